#pragma once

namespace gameserver {

class PageTable;

// Stage play: the ticket check and its event check, ticket use, the stage results of the three
// difficulties, daily quests and the tutorial reward.
class PlayPages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
