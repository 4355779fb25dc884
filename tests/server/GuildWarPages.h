#pragma once

#include <cstdint>

#include <json/value.h>

namespace gameserver {

class GameWorld;
class PageTable;
struct Player;

// The guild wars of this server, on the guild model (GuildState::warRecords): a member's sheet
// ("guildrankinformation5"), the master's pass ("guildmastergive") and expel
// ("guildforceexit3"), the guild versus duel (the house's check "wolrdbattlecheck" code 3, the
// opponent's build "contentsuse7" code 7, the end "guildvsend5", the defender's record
// "loserecordtouch2" vspure 3 with its revenge), and the guild tower defence (the
// record "guildmytowerrecord", the entry check "ticketcheck3" code 7, the end "guildtowerend2",
// the damage ranking "guildtowerranking"). Registered after the arenas' and the play pages,
// whose shared pages it answers for its own codes.
class GuildWarPages final {
public:
    // A member's tower runs and duels of a server day.
    static constexpr int kDailyTowerRuns = 3;
    static constexpr int kDailyDuels = 5;
    // A new member waits a day before the first tower run.
    static constexpr int kJoinWaitSeconds = 86400;
    // A reported tower damage is kept within an unsigned 32-bit figure.
    static constexpr std::int64_t kMostTowerRecord = 4294967295LL;
    // One reward card per this much damage of a run, at most five.
    static constexpr std::int64_t kDamagePerCard = 100000;

    static void add(PageTable& table);

    // The full load's guild-war values: "guild_vs" (duels left), "guild_tower_count" (tower runs
    // left) and "guild_tower_damage" (the member's record).
    static void fillUserValues(GameWorld& world, const Player& player, std::int64_t now, Json::Value& element);

    GuildWarPages() = delete;
};

}  // namespace gameserver
