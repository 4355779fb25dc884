#pragma once

#include <cstdint>
#include <vector>

namespace gameserver {

// The game server's mailbox of one player: its posts in the order they arrived. A new player's
// mailbox is filled at its first read with a diamond post and a ticket post, good for a week.
struct MailState {
    struct Post {
        int kind = 0;
        int value = 0;
        std::int64_t expiresAt = 0;  // server time
        int index = 0;               // what a claim names
    };

    bool filled = false;
    std::vector<Post> posts;
    int nextIndex = 1;
};

}  // namespace gameserver
