#pragma once

#include <json/value.h>

#include <cstdint>

namespace gameserver {

class PageTable;
struct Player;

// Hell training and the dragon raid: the player's rank ("drahellmyrank"), the entries granted
// ("contentsuse7" codes 3 and 5) and bought within the VIP level's limit ("diause" codes 6 and
// 8), the battles' ticket uses ("ticketuse3" kinds 5 and 6) and end reports (hell's
// "drahellvspureend3" code 2, "dragonraidend3"), and the cross-server raid's information, ticket
// buy ("worldbuytiket2" code 4) and start. The gold mine: its level ("goldmake_enter") and its
// twelve-hour cycle started and collected ("goldmake3") against the server clock. Entries and
// buys are reset each server day.
class DungeonPages final {
public:
    static constexpr int kCycleSeconds = 43200;
    static constexpr int kEarliestCollect = 7200;

    // After ArenaPages, PlayPages and CavePages: the shared pages keep their other codes.
    static void add(PageTable& table);
    // The dungeon and gold-mine values of the full user load.
    static void fillUserValues(Player& player, std::int64_t now, Json::Value& element);
    // The most gold the mine makes in `minutes` of a cycle (at most 720): (10 x mine level + 2000)
    // x player level a cycle, doubled by the monthly gold.
    static std::int64_t mineYield(int mineLevel, int playerLevel, std::int64_t minutes, bool monthlyGold);

    DungeonPages() = delete;
};

}  // namespace gameserver
