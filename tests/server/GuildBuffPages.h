#pragma once

#include <cstdint>

#include <json/value.h>

namespace gameserver {

class GameWorld;
class PageTable;
struct Guild;
struct Player;

// The guild's economy on the guild model (GuildState): a member's gold donation to one of the
// three buffs ("guild_donationgold") and the guild point shop ("guild_usershop2").
//
// A donation needs a member of a day (1004 before, with the server time and the join time), at
// least 1,000 gold in whole thousands, the gold and the day's allowance of 100,000 (the day turns
// at 12:00). It adds to the buff's total, the guild's total (which raises the guild level by the
// client table's level marks) and the guild's points, and gives the member a donation point per
// 100 gold. The shop sells the client table's guild-town rows for those points from their guild
// level.
class GuildBuffPages final {
public:
    static constexpr int kDayAllowance = 100000;
    static constexpr int kGoldPerPoint = 100;
    static constexpr int kOneDay = 86400;
    // Cumulative guild donation at which levels 1 to 10 are reached (the client table's marks).
    static constexpr std::int64_t kLevelMarks[] = {0, 1000, 100000, 500000, 1500000,
                                                   4000000, 9000000, 18000000, 35000000, 70000000};

    static void add(PageTable& table);

    // The guild level that a cumulative donation reaches.
    static int levelFor(std::int64_t donationTotal);
    // The [buff id, total] pairs of a guild's buffs, as the join, the full load and the
    // membership read send them.
    static Json::Value donationPairs(const Guild& guild);
    // The full load's donation values of the player: today's donation (uservalue71), the
    // player's total (72) and the donation points (73).
    static void fillUserValues(const GameWorld& world, const Player& player, std::int64_t now,
                               Json::Value& element);

    GuildBuffPages() = delete;
};

}  // namespace gameserver
