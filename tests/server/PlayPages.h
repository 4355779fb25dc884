#pragma once

#include "PageCall.h"

namespace gameserver {

class PageTable;

// Stage play: the ticket check and its event check, ticket use, the stage results of the three
// difficulties, daily quests and the tutorial reward.
class PlayPages final {
public:
    static void add(PageTable& table);
    // The answer of a granted ticket use of a kind: the counts the player holds after it.
    static PageReply ticketUseAnswer(PageCall& call, int kind);
};

}  // namespace gameserver
