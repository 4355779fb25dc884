#pragma once

namespace gameserver {

class PageTable;

// The video channel's one-time reward ("reserve_reward"): the first claim of an account books
// 300 diamonds and answers 0; every later claim answers 1 and books nothing. The full load's
// "reserve_reward" reports whether it was taken.
class ChannelPages final {
public:
    static constexpr int kReward = 300;
    static void add(PageTable& table);
};

}  // namespace gameserver
