/*
 * Runs a paid trial from entry to payout, with its state held in the player's `illusion` member.
 * An entry checks the day's allowance and the price, charges the player and sets runOpen; the end
 * page pays only while that flag is set and clears it first, so a paid entry brings at most one
 * payout. The reward table page and the payout both read kTables, which keeps the types and
 * material numbers shown in step with those paid. The daily count has no timer: newDay resets it
 * when an entry or a full load comes in.
 */
#include "IllusionPages.h"

#include <algorithm>
#include <string>

#include "GameRules.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "Player.h"
#include "core/ContentsType.h"
#include "core/ValueData.h"

namespace gameserver {

namespace {

constexpr int kDone = 0;
constexpr int kNoEntry = 100;
constexpr int kNoDiamonds = 101;
constexpr int kRefused = 10000;
constexpr int kSteps = 15;
constexpr int kDifficulties = 3;
constexpr int kIllusionQuest = 24;  // the illusion quest (index 24)

// A difficulty's five stages: the reward type and its value (a material's number, a gear's
// first step) with the markers of the steps above it.
struct Stage {
    int type, value, marks[4];
};
constexpr int kExperience = 1, kMaterial = 2, kGear = 3, kGold = 5;
// Indexed by difficulty, then stage. The zero values of experience and gold are not their payouts,
// which end() works out from the group and the stage; the marks are sent by rewardTable alone.
constexpr Stage kTables[kDifficulties][5] = {
    {{kExperience, 0, {0, 0, 0, 0}}, {kMaterial, 5, {0, 0, 0, 0}}, {kGold, 0, {0, 0, 0, 0}},
     {kExperience, 0, {0, 0, 0, 0}}, {kGear, 4, {1, 1, 0, 0}}},
    {{kExperience, 0, {0, 0, 0, 0}}, {kMaterial, 10, {0, 0, 0, 0}}, {kGold, 0, {0, 0, 0, 0}},
     {kExperience, 0, {0, 0, 0, 0}}, {kGear, 5, {1, 1, 1, 0}}},
    {{kExperience, 0, {0, 0, 0, 0}}, {kMaterial, 15, {0, 0, 0, 0}}, {kGold, 0, {0, 0, 0, 0}},
     {kExperience, 0, {0, 0, 0, 0}}, {kGear, 6, {1, 1, 1, 1}}},
};

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// Only the entry count starts afresh. runOpen, best and the offers stay, so a run opened before
// the day changed can still be ended after it.
void newDay(Player& p, std::int64_t now) {
    const std::int64_t today = GameRules::dayOf(now);
    if (p.illusion.day == today) return;
    p.illusion.day = today;
    p.illusion.entriesUsed = 0;
}

// Three offers of star-5 to star-7 gear with their +levels, packed as the client reads them.
int drawOffers(GameWorld& world) {
    int packed = 0;
    // Each offer takes three decimal digits, two for the code (21 to 35) and one for the plus
    // level. Offers of 21 +3, 30 +0 and 35 +2 pack as 213, then 213300, then 213300352; the
    // largest result, 353353353, still fits an int.
    for (int g = 0; g < 3; ++g) packed = packed * 1000 + (21 + world.roll(15)) * 10 + world.roll(4);
    return packed;
}

PageReply enter(PageCall& call) {
    Player& p = call.player();
    // Must precede the allowance check, or yesterday's entries would count against today.
    newDay(p, call.now());
    const ValueData values;
    const int allowed = values.vipaddbuycnt(values.vipcntFunction(p.vipPoints, 1), CONTENTS_ILLUSION);
    if (p.illusion.entriesUsed >= allowed) return PageCall::refusedWith(kNoEntry, "no illusion entry left today");
    // The price depends on how many entries were used before this one, so it is looked up before
    // the count goes up. Both refusals come before the charge and cost the player nothing.
    const int price = values.todaycontentsprice(CONTENTS_ILLUSION, p.illusion.entriesUsed);
    if (p.diamonds < price) return PageCall::refusedWith(kNoDiamonds, "too few diamonds for the entry");
    p.diamonds -= price;
    // Diamonds spent count as VIP points, and the next entry's allowance is worked out from the
    // raised total.
    p.vipPoints += price;
    p.illusion.entriesUsed += 1;
    // A flag and not a count: entering again while a run is open charges again, replaces the
    // offers and still leaves one end to be paid.
    p.illusion.runOpen = true;
    Json::Value head(Json::objectValue);
    head["return"] = kDone;
    head["result_illusionbuy"] = p.illusion.entriesUsed;
    head["result_dia"] = p.diamonds;
    for (int k = 1; k <= 6; ++k) {
        p.illusion.offers[static_cast<std::size_t>(k - 1)] = drawOffers(call.world());
        head[numbered("item_id_in_category", k)] = std::to_string(p.illusion.offers[static_cast<std::size_t>(k - 1)]);
    }
    static const char* const kViews[6] = {"easy0", "easy1", "normal0", "normal1", "hard0", "hard1"};
    for (int i = 0; i < 6; ++i) head[kViews[i]] = 0;
    return PageCall::withElement(std::move(head));
}

// Changes nothing in the player. Its "step" is the difficulty, 1 to 3, unlike the "step" of end(),
// which runs from 1 to 15.
PageReply rewardTable(PageCall& call) {
    const int step = call.intParam("step", 1, kDifficulties);
    Json::Value rows(Json::objectValue);
    for (int i = 0; i < 5; ++i) {
        const Stage& s = kTables[step - 1][i];
        rows[numbered("type", i)] = s.type;
        rows[numbered("value", i)] = s.value;
        // The marker's number leads the key and the stage ends it: "1gear0" to "4gear4".
        for (int m = 0; m < 4; ++m) rows[numbered((std::to_string(m + 1) + "gear").c_str(), i)] = s.marks[m];
    }
    PageReply reply = PageCall::returning(kDone);
    reply.body.append(rows);
    return reply;
}

// The rows of the step reached: one per stage of its last group of five, by that group's table,
// applied to the player (the experience summed, one level at most, as on the device).
PageReply end(PageCall& call) {
    const int step = call.intParam("step", 1, kSteps);
    Player& p = call.player();
    // The device counts the illusion quest on every answer it reads, a refused end's too.
    GameRules::countQuest(p, kIllusionQuest);
    if (!p.illusion.runOpen) return PageCall::refusedWith(kRefused, "no illusion run is open");
    p.illusion.runOpen = false;
    p.illusion.best = std::max(p.illusion.best, step);
    // Step 7 gives group 1 and count 2: 40 experience, then 2 of material 10. A multiple of five
    // has remainder 0 but completes its group, so step 10 gives group 1 and count 5.
    const int group = std::min((step - 1) / 5, kDifficulties - 1);
    const int count = step % 5 == 0 ? 5 : step % 5;
    Json::Value rows(Json::objectValue);
    int experience = 0;
    for (int r = 0; r < count; ++r) {
        const Stage& s = kTables[group][r];
        int value = 0, amount = 0, category = 0, code = 0;
        switch (s.type) {
            case kExperience:
                value = 20 * (group + 1) + 5 * r;
                experience += value;
                break;
            case kMaterial:
                value = s.value;
                amount = group + 1;
                // Material numbers start at 1, bag slots at 0.
                p.bag1[static_cast<std::size_t>(value - 1)] += amount;
                break;
            case kGold:
                amount = 1000 * (group + 1);
                p.gold += amount;
                break;
            default: {
                category = 1 + call.world().roll(3);
                code = 5 * s.value + 1;  // item 1 of the range's first star
                std::vector<GearEntry>& list = p.gear[static_cast<std::size_t>(category - 1)];
                // A full list takes no more gear, while the book entry and the reply's row are
                // made all the same.
                if (list.size() < static_cast<std::size_t>(Player::kGearListSize))
                    list.push_back(GearEntry{call.world().newGearUid(), code, 0, 1});
                int& found = p.book[static_cast<std::size_t>(category - 1)][static_cast<std::size_t>(code - 1)];
                // Raised only from 0: setting a seen entry (2) back to 1 would let its first-look
                // reward be paid again.
                if (found == 0) found = 1;
                break;
            }
        }
        rows[numbered("reward_type", r)] = s.type;
        rows[numbered("reward_value", r)] = value;
        rows[numbered("reward_count", r)] = amount;
        rows[numbered("gear_category", r)] = category;
        rows[numbered("gear_code", r)] = code;
    }
    if (experience > 0) GameRules::addXp(p, experience, call.now());
    PageReply reply = PageCall::returning(kDone);
    // Element 0 carries the return code and gets the experience total; the reward rows follow as
    // element 1.
    reply.body[0]["result_xp"] = experience;
    reply.body.append(rows);
    return reply;
}

PageRoute route(const char* path, PageReply (*handler)(PageCall&)) {
    PageRoute r;
    r.method = "POST";
    r.path = path;
    r.refusal = Refusal::ReturnCode;
    r.handler = handler;
    return r;
}

}  // namespace

void IllusionPages::add(PageTable& table) {
    table.add(route("/illusion_enter4.php", &enter));
    table.add(route("/illusion_reward_info.php", &rewardTable));
    table.add(route("/illusion_end2.php", &end));
}

void IllusionPages::fillUserValues(Player& player, std::int64_t now, Json::Value& head) {
    // Resets first, so the first load of a new day reports no entries used.
    newDay(player, now);
    head["illusionbuy"] = player.illusion.entriesUsed;
    head["illusionbest"] = player.illusion.best;
}

}  // namespace gameserver
