#pragma once

#include <cstdint>

namespace gameserver {

class PageTable;
struct MailState;

// The mailbox's pages: the list ("postbox", 99 posts at most), the claim of an ordinary post
// ("postboxget2": 1 granted, 2 no such post any more) and of an event box ("worldpostboxget",
// kinds 1004 to 1008, with the box's gear), and the reports of the platform's gifts: diamonds
// ("csdia") and tickets (the purchase report with code 20000 + count). A post is claimed once;
// the claims and reports answer a re-send as its first sending. What a post or gift grants is
// the kind's amount as the client shows it (server-trusted for the gifts, as the protocol has it).
class MailPages final {
public:
    static constexpr int kTicketCodeBase = 20000;

    static void add(PageTable& table);
    // Adds a post to a player's mailbox (tests and the first read's welcome posts).
    static void addPost(MailState& mail, int kind, int value, std::int64_t expiresAt);
};

}  // namespace gameserver
