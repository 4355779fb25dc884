/*
 * Holds the rules for experience, tickets, quests, stages and server days, worked out on the
 * player's record and the time passed in. Tickets grow without a timer: ticketFullAt is the moment
 * the count reaches the cap, and ticketsNow derives the count from it. Code that changes tickets
 * must therefore keep the stored count and that clock in step, as spendTicket and addTickets do.
 */
#include "GameRules.h"

#include <algorithm>
#include <array>

#include "Player.h"
#include "core/Saturate.h"
#include "core/ValueData.h"
#include "shop/QuestRewards.h"

namespace gameserver {

int GameRules::xpForLevel(int level) {
    static constexpr std::array<int, 26> table = {100, 100, 100, 100, 100, 150, 170, 200, 200,
        200, 210, 230, 250, 270, 300, 300, 350, 370, 400, 430, 450, 500, 530, 550, 570, 600};
    if (level >= 0 && level <= 25) return table[static_cast<size_t>(level)];
    // Carries on from the table: level 25 needs 600 and level 26 needs 630.
    return 30 * level - 150;
}

int GameRules::ticketCap(int level) { return level < 96 ? level + 4 : 99; }

int GameRules::ticketsNow(const Player& player, std::int64_t now) {
    int cap = ticketCap(player.level);
    // A stored count at or above the cap stands as it is; below the cap only the clock counts, so
    // two and a half ticket times remaining mean three missing.
    if (player.tickets >= cap) return player.tickets;
    std::int64_t remaining = player.ticketFullAt - now;
    if (remaining <= 0) return cap;
    // Whole tickets still to come; a part-grown ticket is not held yet.
    std::int64_t missing = (remaining + kTicketSeconds - 1) / kTicketSeconds;
    return static_cast<int>(std::max<std::int64_t>(0, cap - missing));
}

bool GameRules::spendTicket(Player& player, std::int64_t now) {
    int held = ticketsNow(player, now);
    if (held < 1) return false;
    int cap = ticketCap(player.level);
    int left = held - 1;
    // A full count has no running clock, so one starts now. Below the cap the running clock is
    // pushed back by one ticket, which keeps the part already grown. Above the cap it is left
    // alone.
    if (held == cap) {
        player.ticketFullAt = now + kTicketSeconds;
    } else if (left < cap) {
        player.ticketFullAt += kTicketSeconds;
    }
    player.tickets = left;
    return true;
}

void GameRules::addTickets(Player& player, int count, std::int64_t now) {
    int held = ticketsNow(player, now);
    // held is read first because it depends on this clock.
    player.ticketFullAt -= static_cast<std::int64_t>(kTicketSeconds) * count;
    player.tickets = held + count;
}

void GameRules::addXp(Player& player, int amount, std::int64_t now) {
    player.xp = Saturate::add(player.xp, amount);
    int need = xpForLevel(player.level);
    // One call raises one level at most. At level 5, 140 and 30 more make 170, which leaves 20 at
    // level 6.
    if (player.xp < need) return;
    player.xp -= need;
    raiseLevel(player, now);
}

void GameRules::raiseLevel(Player& player, std::int64_t now) {
    // The popup adds its tickets to the count the lobby showed under the old cap and moves the
    // clock back by their time; the grown cap then counts on that clock.
    addTickets(player, kLevelUpTickets, now);
    player.level += 1;
    player.diamonds = Saturate::add(player.diamonds, kLevelUpDiamonds);
    player.gold += kLevelUpGold;
}

int GameRules::questTarget(int quest) { return QuestRewards::goalOf(quest); }

void GameRules::countQuest(Player& player, int quest, int actions) {
    if (quest < 0 || quest >= 25) return;
    int& value = player.questValue[static_cast<size_t>(quest)];
    value = Saturate::add(value, actions);
}

bool GameRules::questComplete(const Player& player, int quest) {
    if (quest < 0 || quest >= 25) return false;
    // These two quests can also be met by a purchase record, whatever their count.
    if (quest == QuestRewards::kDiamondQuest && player.shop.diaBought[7] != 0) return true;
    if (quest == QuestRewards::kTicketQuest && player.shop.monthTicketDays != 0) return true;
    return player.questValue[static_cast<size_t>(quest)] >= questTarget(quest);
}

int GameRules::stageItem(int stage) {
    static constexpr std::array<int, 10> items = {1, 6, 2, 7, 3, 8, 4, 9, 10, 5};
    if (stage < 1 || stage > 10) return 0;
    return items[static_cast<size_t>(stage - 1)];
}

bool GameRules::gearStage(int stage, int difficulty) {
    // These are the stages for which stageItem gives 1 to 5; the others of the ten give 6 to 10.
    bool oddStage = stage == 1 || stage == 3 || stage == 5 || stage == 7 || stage == 10;
    return difficulty == 3 ? oddStage : !oddStage;
}

int GameRules::tutorialRuneShortfall(const Player& player, int material) {
    if (player.tutorialRewardTaken || material < 0 || material >= static_cast<int>(player.bag1.size())) return 0;
    const SkillState& skill = player.skills[0];
    if (skill.runes[0] > 0) return 0;
    const ValueData values;
    const ValueData::sLunValue need = values.lunvalue(SKILL_TYPE_1, static_cast<SkillGrade>(skill.level), 1, skill.tier);
    for (int i = 0; i < 6; ++i) {
        // Kinds count from 1 and bag places from 0. A need of 9 with 4 in the bag gives 5.
        if (need.kind[i] == material + 1) return std::max(0, need.count[i] - player.bag1[static_cast<size_t>(material)]);
    }
    return 0;
}

std::int64_t GameRules::dayTurningAt(std::int64_t serverTime, int hour) {
    constexpr std::int64_t kDay = 86400;
    const std::int64_t shifted = serverTime - std::int64_t{hour} * 3600;
    // Rounds down below zero too: with hour 5, second 17999 is day -1 and second 18000 day 0.
    return shifted >= 0 ? shifted / kDay : -((-shifted + kDay - 1) / kDay);
}

std::int64_t GameRules::secondsToTurn(std::int64_t serverTime, int hour) {
    constexpr std::int64_t kDay = 86400;
    // Gives 1 to 86400, never 0: at the turn itself a whole day remains.
    return (dayTurningAt(serverTime, hour) + 1) * kDay + std::int64_t{hour} * 3600 - serverTime;
}

}  // namespace gameserver
