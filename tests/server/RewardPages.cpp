/*
 * Answers the daily-reward season and the level pass, each with a page that reads the state and
 * one that claims. The season's handlers and addToFullLoad call seasonDay first, because it starts
 * the season and sizes the step lists they then read. A season claim is checked in full before the
 * record changes and is booked through RewardBooking. The pass stores only the last claimed row of
 * each line, and waiting derives from the level how many rows can be claimed now.
 */
#include "RewardPages.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "GameRules.h"
#include "GameTables.h"
#include "GameWorld.h"
#include "RewardBooking.h"
#include "RewardRows.h"
#include "PageTable.h"
#include "Player.h"
#include "core/Saturate.h"

namespace gameserver {

namespace {

constexpr int kDone = 1;
constexpr int kRefused = 0;
constexpr int kPassRows = 5;
// The reward table's content kinds of the two daily-reward lines.
constexpr int kNormalLine = 2;
constexpr int kSpecialLine = 3;
constexpr int kPassLastRow = 50;

// The season's days: as many as the reward table gives either line (one at least).
int seasonDays(const GameWorld& world) {
    const GameTables& tables = world.tables();
    // The 1 keeps the upper bound of the clamp in seasonDay from falling below its lower one when
    // the table gives neither line a stage.
    return std::max({1, tables.lastRewardStage(kNormalLine), tables.lastRewardStage(kSpecialLine)});
}

// The day of the season, the season started at the first read and its lines one step a day.
int seasonDay(const GameWorld& world, Player& me, std::int64_t now) {
    const int days = seasonDays(world);
    const std::int64_t today = GameRules::dayOf(now);
    // A negative start day means that no season has begun for this account.
    if (me.rewards.seasonStartDay < 0) me.rewards.seasonStartDay = today;
    // Runs on each call: steps already taken keep their codes and added days start at 0, which
    // means not taken.
    me.rewards.normalSteps.resize(static_cast<std::size_t>(days), 0);
    me.rewards.specialSteps.resize(static_cast<std::size_t>(days), 0);
    const std::int64_t day = today - me.rewards.seasonStartDay + 1;
    // The start day is day 1, and the season stays on its last day once it is over. With 28 days,
    // a call 40 days after the start works out 41 and gives 28.
    return static_cast<int>(std::clamp<std::int64_t>(day, 1, days));
}

// A day is worth 100 points, the same measure seasonClaim uses to tell which steps are reached.
int seasonPoints(int day) { return 100 * day; }

std::string joined(const std::vector<int>& steps) {
    std::string text;
    // The steps 1, 0 and 5 become "1_0_5", the form readSteps takes apart again.
    for (std::size_t i = 0; i < steps.size(); ++i) text += (i ? "_" : "") + std::to_string(steps[i]);
    return text;
}

// "_"-separated step codes; false when the text is not a list of the season's length.
bool readSteps(const std::string& text, std::size_t days, std::vector<int>& out) {
    out.clear();
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '_')) {
        // At most six digits and no sign, so std::stoi neither throws nor overflows on the part.
        if (part.empty() || part.size() > 6 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        out.push_back(std::stoi(part));
    }
    return out.size() == days;
}

PageReply seasonRead(PageCall& call) {
    Player& me = call.player();
    // Even this read may change the record, as the first call fixes the season's start day.
    const int day = seasonDay(call.world(), me, call.now());
    Json::Value e(Json::objectValue);
    e["return"] = kDone;
    e["normal"] = joined(me.rewards.normalSteps);
    e["special"] = joined(me.rewards.specialSteps);
    e["tiketcount"] = seasonPoints(day);
    e["today"] = day;
    e["special_buy"] = me.shop.superPass ? 1 : 0;
    e["endday"] = seasonDays(call.world());
    e["dailydate"] = static_cast<Json::Int64>(me.rewards.seasonStartDay);
    PageReply reply;
    reply.body.append(e);
    return reply;
}

// The client sends both lists as they would stand after the claim. The claimed step is found by
// comparing them with the stored ones, and a difference that is not one newly taken, reached step
// is refused.
PageReply seasonClaim(PageCall& call) {
    Player& me = call.player();
    const int day = seasonDay(call.world(), me, call.now());
    const int points = seasonPoints(day);
    const std::size_t days = me.rewards.normalSteps.size();
    std::vector<int> normal;
    std::vector<int> special;
    // Equal lengths are needed here because the loop below indexes the sent and the stored lists
    // with the same i.
    if (!readSteps(call.textParam("normal"), days, normal) || !readSteps(call.textParam("special"), days, special)) {
        return PageCall::refusedWith(kRefused, "step lists of another season");
    }
    std::vector<RewardEntry> rewards;
    if (!RewardRows::parse(call.textParam("reward"), rewards)) {
        return PageCall::refusedWith(kRefused, "rewards that are not kind_index_amount entries");
    }
    int changed = 0;
    int step = 0;
    bool specialLine = false;
    for (int n = 0; n < static_cast<int>(days); ++n) {
        const auto i = static_cast<std::size_t>(n);
        // Step n counts from 0: n = 2 needs 300 points, which day 3 gives.
        const bool stepDone = points >= 100 * n + 100;
        for (const bool line : {false, true}) {
            const int before = line ? me.rewards.specialSteps[i] : me.rewards.normalSteps[i];
            const int after = line ? special[i] : normal[i];
            if (after == before) continue;
            // A step may only go from 0 to a code, so one already taken can be neither cleared nor
            // rewritten.
            if (before != 0 || after == 0) return PageCall::refusedWith(kRefused, "a taken step changed");
            if (!stepDone) return PageCall::refusedWith(kRefused, "step not reached");
            if (line && !me.shop.superPass) return PageCall::refusedWith(kRefused, "special line without the pass");
            ++changed;
            step = n;
            specialLine = line;
        }
    }
    // No change at all is refused too, as when a step already taken is claimed again. From here on
    // step and specialLine describe the single change.
    if (changed != 1) return PageCall::refusedWith(kRefused, "one step per claim");
    // The rewards are the ones the step's rows of the reward table draw, and the step is written
    // with the code of the last of them, as the popup writes it.
    const GameTables& tables = call.world().tables();
    const std::string what =
        std::string("daily reward step ") + std::to_string(step + 1) + (specialLine ? " of the special line" : "");
    // The table's stages count from 1 and the lists from 0, hence step + 1.
    const std::string mismatch =
        RewardRows::mismatchOf(tables.rewardRows(specialLine ? kSpecialLine : kNormalLine, step + 1), rewards, what);
    if (!mismatch.empty()) return PageCall::refusedWith(kRefused, mismatch);
    // Asked before the first write, because book checks nothing itself.
    if (const std::string why = RewardBooking::problemOf(call.world(), rewards); !why.empty()) {
        return PageCall::refusedWith(kRefused, what + ": " + why);
    }
    const int written = (specialLine ? special : normal)[static_cast<std::size_t>(step)];
    // An empty lot has no last reward to take a code from, so the code the client wrote stands.
    const int code = rewards.empty() ? written : tables.dailyStepCode(rewards.back().kind, rewards.back().index);
    if (written != code) {
        return PageCall::refusedWith(kRefused, PageCall::mismatch(what + " is written " + std::to_string(code) + ", not " +
                                                                  std::to_string(written)));
    }
    // No refusal follows from here on. The lists can be stored whole because they differ from the
    // record in the one checked step only.
    me.rewards.normalSteps = normal;
    me.rewards.specialSteps = special;
    RewardBooking::book(call.world(), me, rewards, call.now());
    Json::Value e(Json::objectValue);
    e["return"] = kDone;
    // Read after the booking, so the values answered already include the reward.
    e["result_ticket"] = GameRules::ticketsNow(me, call.now());
    e["result_tickettime"] = static_cast<Json::Int64>(me.ticketFullAt);
    e["result_sotang"] = me.sweepTickets;
    e["result_gold"] = me.gold;
    e["result_dia"] = me.diamonds;
    // A step of experience may have raised the level (its rewards are in the balances above).
    e["result_lv"] = me.level;
    e["result_xp"] = me.xp;
    PageReply reply;
    reply.body.append(e);
    return reply;
}

// ---- the level pass ------------------------------------------------------------------------

int waiting(const Player& me, bool paid) {
    // The paid line has nothing waiting until the pass is bought; its rows up to the current level
    // then all count at once.
    if (paid && !me.shop.levelPass) return 0;
    const int last = paid ? me.rewards.passBuyIdx : me.rewards.passIdx;
    // Each row takes two levels, rounded down, and row 50 is the last. At level 25 with row 9
    // claimed, 12 rows are reachable and 3 wait.
    const int reachable = std::min(kPassLastRow, me.level / 2);
    return std::max(0, reachable - last);
}

Json::Value passLine(const Player& me, bool paid) {
    const int last = paid ? me.rewards.passBuyIdx : me.rewards.passIdx;
    // The window opens one row before the last claimed one and is held within rows 1 to 50. Last
    // 10 shows rows 9 to 13; last 49 would start at 48 but is moved back to 46, so that five rows
    // still fit.
    const int first = std::clamp(last - 1, 1, kPassLastRow - kPassRows + 1);
    Json::Value line(Json::objectValue);
    for (int k = 0; k < kPassRows; ++k) {
        const std::string n = std::to_string(k);
        const int idx = first + k;
        line["idx" + n] = idx;
        line["level" + n] = 2 * idx;
        line["type" + n] = paid ? 2 : 3;
        // These amounts must match what claimRows pays, or the client shows a reward other than
        // the one booked.
        line["cnt" + n] = paid ? 1000 * idx : 10 * idx;
        line["itemid" + n] = 0;
        line["special" + n] = paid ? 1 : 0;
    }
    return line;
}

PageReply passState(PageCall& call) {
    const Player& me = call.player();
    Json::Value head(Json::objectValue);
    head["return"] = kDone;
    head["levelpass_buy"] = me.shop.levelPass ? 1 : 0;
    head["levelpass_idx"] = me.rewards.passIdx;
    head["levelpass_buy_idx"] = me.rewards.passBuyIdx;
    // The level of the highest row that is claimed or can be claimed: row 9 claimed and 3 waiting
    // gives 24.
    head["total_normal_lv"] = 2 * (me.rewards.passIdx + waiting(me, false));
    head["total_special_lv"] = 2 * (me.rewards.passBuyIdx + waiting(me, true));
    head["total_normal_cnt"] = waiting(me, false);
    head["total_special_cnt"] = waiting(me, true);
    PageReply reply;
    reply.body.append(head);
    reply.body.append(passLine(me, false));
    reply.body.append(passLine(me, true));
    return reply;
}

void claimRows(Player& me, bool paid, int upTo) {
    // A reference into the record, so moving it at the end marks the rows as claimed. The callers
    // check level and pass beforehand; an upTo at or below it pays nothing.
    int& last = paid ? me.rewards.passBuyIdx : me.rewards.passIdx;
    for (int idx = last + 1; idx <= upTo; ++idx) {
        if (paid) {
            // The paid line gives 1000 gold times the row number, so rows 3 to 5 add 12000, with
            // the total held at 2.0e9.
            me.gold = std::min(me.gold + 1000.0 * idx, 2.0e9);
        } else {
            me.diamonds = Saturate::add(me.diamonds, 10 * idx);
        }
    }
    last = std::max(last, upTo);
}

// Answers 1 claimed, 2 the paid line without the pass, 3 the level not reached, 4 not the next
// row, 10000 nothing to claim.
PageReply passClaim(PageCall& call) {
    Player& me = call.player();
    const int special = call.intParam("special", 0, 3);
    const int idx = call.intParam("idx", 0, 1000000);
    // These two values claim everything waiting, 2 on the free line and 3 on both, and idx plays
    // no part.
    if (special == 2 || special == 3) {
        const int free = waiting(me, false);
        // Both counts are taken before any row is paid, so the refusal below comes with the record
        // unchanged.
        const int paid = special == 3 ? waiting(me, true) : 0;
        if (free + paid == 0) return PageCall::refusedWith(10000, "nothing waits");
        claimRows(me, false, me.rewards.passIdx + free);
        // With paid at 0 the target equals the last claimed row and the call does nothing.
        claimRows(me, true, me.rewards.passBuyIdx + paid);
    } else {
        const bool paid = special == 1;
        if (paid && !me.shop.levelPass) return PageCall::refusedWith(2, "the pass is not bought");
        const int last = paid ? me.rewards.passBuyIdx : me.rewards.passIdx;
        // Tested before the level, so a row that is both out of turn and too high answers 4 and
        // not 3. A row claimed earlier also ends here.
        if (idx != last + 1 || idx > kPassLastRow) return PageCall::refusedWith(4, "not the next row");
        if (me.level < 2 * idx) return PageCall::refusedWith(3, "level not reached");
        claimRows(me, paid, idx);
    }
    Json::Value e(Json::objectValue);
    e["return"] = kDone;
    e["ticket"] = GameRules::ticketsNow(me, call.now());
    e["dia"] = me.diamonds;
    e["lv"] = me.level;
    e["xp"] = me.xp;
    e["sotang"] = me.sweepTickets;
    e["gold"] = me.gold;
    PageReply reply;
    reply.body.append(e);
    return reply;
}

// Gives the four pages the same method and the same way of refusing, so a handler's refusal code
// goes out as its return code.
PageRoute page(const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute route;
    route.method = "POST";
    route.path = path;
    route.refusal = Refusal::ReturnCode;
    route.handler = handler;
    return route;
}

}  // namespace

void RewardPages::addToFullLoad(const GameWorld& world, Player& player, std::int64_t now, Json::Value& element) {
    // A full load also starts the season when none has begun. It must come before the lists are
    // joined, as it gives them their length.
    const int day = seasonDay(world, player, now);
    element["daily_enable"] = 1;
    element["normal"] = joined(player.rewards.normalSteps);
    element["special"] = joined(player.rewards.specialSteps);
    element["tiketcount"] = seasonPoints(day);
    element["dailydate"] = static_cast<Json::Int64>(player.rewards.seasonStartDay);
}

void RewardPages::add(PageTable& table) {
    table.add(page("/dailyrewardget.php", &seasonRead));
    table.add(page("/dailyrewardset.php", &seasonClaim));
    table.add(page("/levelpassmyinfo.php", &passState));
    table.add(page("/levelpassget.php", &passClaim));
}

}  // namespace gameserver
