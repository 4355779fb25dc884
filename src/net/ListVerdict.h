#pragma once

class ServerReply;

// The verdict of a list's reply (the arenas' opponents, the rankings), in its first element: a
// list answered without one is accepted. Any other verdict is a refusal, whose reply holds no
// list: read as one, it would be a list of defaults ("unknown" players of level 0, a rank of 0).
// A verdict that is no whole number makes the reply unreadable.
class ListVerdict final {
public:
    static constexpr int kAccepted = 1;

    static bool read(const ServerReply& reply, int& out);

    ListVerdict() = delete;
};
