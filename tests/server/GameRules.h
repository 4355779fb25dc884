#pragma once

#include <cstdint>

namespace gameserver {

struct Player;

// The game's formulas that the server must apply the same way the client does, so that the next
// full user load agrees with what the client showed.
class GameRules final {
public:
    static constexpr int kTicketSeconds = 600;

    // Experience that completes a level.
    static int xpForLevel(int level);
    // Stamina-ticket cap: level + 4, 99 from level 96 on.
    static int ticketCap(int level);
    // Tickets held at server time `now`, by the ticket clock.
    static int ticketsNow(const Player& player, std::int64_t now);
    // Spends one ticket and moves the clock as the client's stage screens do; false when none is held.
    static bool spendTicket(Player& player, std::int64_t now);
    // Adds tickets and moves the clock back by their time.
    static void addTickets(Player& player, int count, std::int64_t now);
    // What every level-up grants, as the level-up popup grants it on the device.
    static constexpr int kLevelUpDiamonds = 20;
    static constexpr double kLevelUpGold = 3000.0;
    static constexpr int kLevelUpTickets = 5;

    // Adds experience; a single award raises at most one level, as the result scenes do.
    static void addXp(Player& player, int amount, std::int64_t now);
    // One level up with its grants.
    static void raiseLevel(Player& player, std::int64_t now);
    // The daily quests (index 0..24) as the game's quest list counts them: each one's target,
    // one more action counted, and whether the quest is done (the monthly diamonds' and the
    // month ticket's are done while their product runs).
    static int questTarget(int quest);
    static void countQuest(Player& player, int quest, int actions = 1);
    static bool questComplete(const Player& player, int quest);
    // Stage index 1..70 of chapter 1..7, stage 1..10.
    static int stageIndex(int chapter, int stage) { return 10 * (chapter - 1) + stage; }
    // The item number a stage drops: 1, 6, 2, 7, 3, 8, 4, 9, 10, 5 for stages 1..10.
    static int stageItem(int stage);
    // Whether a stage drops gear on a difficulty (else materials).
    static bool gearStage(int stage, int difficulty);
    // How many of first-bag material `material` (index 0..34) the tutorial's rune, the first
    // skill's first rune, still needs beyond what the player holds: 0 once the rune is set or the
    // tutorial's reward taken, and for a material the rune does not need.
    static int tutorialRuneShortfall(const Player& player, int material);
    // The two daily resets the server tells the device ("remain_inittime04", "remain_inittime12")
    // and turns its counters at, by its own clock: the daily contents at 04:00, the guild
    // donations at 12:00.
    static constexpr int kDailyResetHour = 4;
    static constexpr int kDonationResetHour = 12;
    // The server day a time falls in, the day turning at the hour (earlier times too).
    static std::int64_t dayTurningAt(std::int64_t serverTime, int hour);
    // The seconds from a time to the next turn at the hour (a whole day at the turn itself).
    static std::int64_t secondsToTurn(std::int64_t serverTime, int hour);
    // The day of every daily counter.
    static std::int64_t dayOf(std::int64_t serverTime) { return dayTurningAt(serverTime, kDailyResetHour); }
};

}  // namespace gameserver
