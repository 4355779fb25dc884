/*
 * Turns a player's spare gear, materials, crystals and stones into better items, gold or mine
 * experience, and answers each request with JSON. The handlers check their parameters against the
 * Player and the world's tables and change the Player only after the last check, so a refusal
 * leaves it as it was. Gear and crystals are spent the same way: spareUids picks the copies that
 * may go, and removeUids takes them out by uid. Where the client names the gold or mine experience
 * it expects, the server works out its own figure and refuses on a difference.
 */
#include "EnhancePages.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CrystalPrices.h"
#include "GameRules.h"
#include "GameTables.h"
#include "GameWorld.h"
#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

// Compose and merge report success as 0, while the crystal and mine handlers use kDone, 1, and
// separateMany refuses with 0. A code therefore has meaning only together with its handler.
constexpr int kComposed = 0;
constexpr int kTooFewDiamonds = 100;
constexpr int kRefused = 10000;
constexpr int kDone = 1;
constexpr int kStonesShort = 3;
constexpr int kSixStarPrice = 1000;
constexpr int kResultSlots = 50;
constexpr int kComposeQuest = 8;

// Categories count from 1 and p.gear from 0. The result refers to the player's own list, so
// callers change it in place.
std::vector<GearEntry>& listOf(Player& p, int category) { return p.gear[static_cast<size_t>(category - 1)]; }

// Presets hold uids, so they protect one exact copy, unlike the worn slots, which are matched by
// code and plus.
bool inPreset(const Player& p, int uid) {
    for (const auto& preset : p.presets) {
        if (std::find(preset.begin(), preset.end(), uid) != preset.end()) return true;
    }
    return false;
}

// The slots (0-based) a category is worn in.
std::vector<size_t> slotsOf(int category) {
    if (category >= 1 && category <= 3) return {static_cast<size_t>(category - 1)};
    // Category 4 fills two slots, which shifts what follows: category 3 is slot 2, but 5 is slot 5
    // and 6 is slot 6.
    if (category == 4) return {3, 4};
    if (category == 5) return {5};
    if (category >= 6 && category <= 10) return {static_cast<size_t>(category)};
    return {};
}

// The uids of the copies of a code at +0 that may be spent: not held by a preset, and one copy
// per slot wearing the code at +0 kept back.
std::vector<int> spareUids(const Player& p, int category, int code) {
    int keptBack = 0;
    // A slot records a code and a plus but no uid, so a number of copies is held back rather than
    // a particular one. With code 7 worn at +0 in both slots of category 4 and five such copies
    // outside the presets, two stay and three uids are returned.
    for (size_t slot : slotsOf(category)) keptBack += p.equipped[slot] == code && p.equippedPlus[slot] == 0 ? 1 : 0;
    std::vector<int> uids;
    for (const GearEntry& e : p.gear[static_cast<size_t>(category - 1)]) {
        // Copies in a preset drop out before the count below, so they do not use up keptBack.
        if (e.code != code || e.plus != 0 || inPreset(p, e.uid)) continue;
        if (keptBack > 0) {
            --keptBack;
            continue;
        }
        uids.push_back(e.uid);
    }
    return uids;
}

// The remaining gear keeps its order, which decides the copies spareUids holds back and offers
// next. The category must be the one the uids came from, as other lists are not searched.
void removeUids(Player& p, int category, const std::vector<int>& uids) {
    std::vector<GearEntry>& list = listOf(p, category);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const GearEntry& e) { return std::find(uids.begin(), uids.end(), e.uid) != uids.end(); }),
               list.end());
}

// Pads to two digits: with the prefix "value", 6 gives value06 and 12 gives value12.
std::string materialKey(const char* prefix, int n) {
    return prefix + std::string(n <= 9 ? "0" : "") + std::to_string(n);
}

// Places the verdict after `element` empty objects, so that a refusal carries it at the same index
// as a success: 2 makes it the third element. The reason goes into reply.refusal, not into the
// body.
PageReply verdictIn(int element, const char* key, int verdict, std::string why = {}) {
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    for (int i = 0; i < element; ++i) reply.body.append(Json::Value(Json::objectValue));
    Json::Value last(Json::objectValue);
    last[key] = verdict;
    reply.body.append(last);
    reply.refusal = std::move(why);
    return reply;
}

// Four spare gear of a star become one of the next star, four by four; the results are the
// next star's items in turn from the first picked item on. Six-star results cost 1,000 diamonds
// each.
PageReply compose(PageCall& call) {
    int counts[5];
    int total = 0;
    for (int k = 0; k < 5; ++k) {
        counts[k] = call.intParam("weaponvalue" + std::to_string(k + 1), 0, 1000);
        total += counts[k];
    }
    const int category = call.intParam("category", 1, 5);
    const int star = call.intParam("star", 1, 7);
    Player& p = call.player();
    // Star 7 has no next star, and the reply has room for 50 results, so at most 200 pieces can go
    // in at once.
    if (star >= 7 || total == 0 || total % 4 != 0 || total / 4 > kResultSlots) {
        return verdictIn(2, "returnvalue", kRefused, "not a whole compose");
    }
    const int results = total / 4;
    // The charge follows the star of the gear spent: eight pieces of star 6 give two results for
    // 2000 diamonds, and lower stars cost nothing.
    const int price = star == 6 ? results * kSixStarPrice : 0;
    if (p.diamonds < price) return verdictIn(2, "returnvalue", kTooFewDiamonds, "diamonds");
    std::vector<int> spent;
    int first = 0;
    for (int k = 0; k < 5; ++k) {
        if (counts[k] == 0) continue;
        // Remembers the lowest item number picked, counted from 1. The total is not 0 here, so
        // some count sets it.
        if (first == 0) first = k + 1;
        // Each pass asks for a different code, so no copy is picked twice even though nothing is
        // removed until all five have passed.
        const std::vector<int> spare = spareUids(p, category, 5 * (star - 1) + k + 1);
        if (static_cast<int>(spare.size()) < counts[k]) {
            return verdictIn(2, "returnvalue", kRefused, "too few of item " + std::to_string(k + 1));
        }
        spent.insert(spent.end(), spare.begin(), spare.begin() + counts[k]);
    }
    removeUids(p, category, spent);
    p.diamonds -= price;
    // The compose's card scene counts the compose quest.
    GameRules::countQuest(p, kComposeQuest);
    Json::Value codes(Json::objectValue);
    for (int n = 0; n < kResultSlots; ++n) {
        int code = 0;
        if (n < results) {
            // With star 2 and first 4, three results get codes 14, 15 and 11: the remainder wraps
            // within the five items of star 3.
            code = 5 * star + (first - 1 + n) % 5 + 1;
            listOf(p, category).push_back(GearEntry{call.world().newGearUid(), code, 0, 0});
            // Only a 0 entry becomes 1; an entry with another value is left alone.
            int& found = p.book[static_cast<size_t>(category - 1)][static_cast<size_t>(code - 1)];
            if (found == 0) found = 1;
        }
        // All 50 keys are sent, with 0 in the places past the last result.
        codes["realcode" + std::to_string(n)] = code;
    }
    Json::Value worn(Json::objectValue);
    for (int i = 0; i < 6; ++i) worn["mygearing" + std::to_string(i)] = p.equipped[static_cast<size_t>(i)];
    Json::Value verdict(Json::objectValue);
    verdict["returnvalue"] = kComposed;
    verdict["result_dia"] = p.diamonds;
    verdict["category"] = category;
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(codes);
    reply.body.append(worn);
    reply.body.append(verdict);
    return reply;
}

// Sets of one of each of a bag's five materials of a star become as many of one material of the
// next star (the star's own item number in turn).
PageReply merge(PageCall& call) {
    const int sets = call.intParam("item_cnt", 0, 100000);
    const int star = call.intParam("area", 1, 7);
    const int kind = call.intParam("category", 6, 7);
    Player& p = call.player();
    auto& bag = kind == 6 ? p.bag1 : p.bag2;
    if (sets < 1 || star >= 7) return verdictIn(2, "returnvalue", kRefused, "no set to merge");
    // All five materials are checked before any is taken, so a shortage in the last one leaves the
    // bag whole.
    for (int k = 0; k < 5; ++k) {
        if (bag[static_cast<size_t>(5 * (star - 1) + k)] < sets) {
            return verdictIn(2, "returnvalue", kRefused, "material " + std::to_string(5 * (star - 1) + k + 1));
        }
    }
    for (int k = 0; k < 5; ++k) bag[static_cast<size_t>(5 * (star - 1) + k)] -= sets;
    // A 0-based index: star 2 gives 10 + 1 = 11, the second material of star 3, and star 6 wraps
    // round to the first of star 7. The reply key counts from 1, so index 11 goes out as number
    // 12.
    const int gained = 5 * star + (star - 1) % 5;
    bag[static_cast<size_t>(gained)] += sets;
    Json::Value rows(Json::objectValue);
    rows[materialKey(kind == 6 ? "value" : "value2_", gained + 1)] = sets;
    Json::Value verdict(Json::objectValue);
    verdict["returnvalue"] = kComposed;
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(rows);
    reply.body.append(Json::Value(Json::objectValue));
    reply.body.append(verdict);
    return reply;
}

// Spare crystals at +0 of each kind at the step.
std::vector<int> spareCrystals(const Player& p, int kind, int step) {
    // Crystals sit in the gear lists as categories 6 to 10 with the step as their code, so the
    // preset and worn-slot rules protect them too.
    return spareUids(p, kind + 5, step);
}

PageReply stepCounts(PageCall& call) {
    const int step = call.intParam("step", 1, 25);
    Player& p = call.player();
    PageReply reply = PageCall::returning(kDone);
    for (int k = 1; k <= 5; ++k) reply.body[0]["gearlist" + std::to_string(k)] = static_cast<int>(spareCrystals(p, k, step).size());
    return reply;
}

// "6_n,7_n,8_n,9_n,10_n": how many of each crystal kind leave, for the crystal table's price of
// each at the step; the client names the total too.
PageReply separateMany(PageCall& call) {
    const int step = call.intParam("step", 1, 25);
    const int reward = call.intParam("reward", 0, 2147483647);
    const std::string list = call.textParam("seperate");
    Player& p = call.player();
    int counts[5] = {};
    std::stringstream in(list);
    std::string pair;
    int seen = 0;
    while (std::getline(in, pair, ',')) {
        const size_t cut = pair.find('_');
        if (cut == std::string::npos) throw BadRequest("seperate");
        int category = 0;
        int count = 0;
        try {
            category = std::stoi(pair.substr(0, cut));
            count = std::stoi(pair.substr(cut + 1));
        } catch (...) {
            throw BadRequest("seperate");
        }
        if (category < 6 || category > 10 || count < 0) throw BadRequest("seperate");
        counts[category - 6] = count;
        ++seen;
    }
    // Five pairs are required, so a kind with nothing to give is still sent, with count 0.
    if (seen != 5) throw BadRequest("seperate");
    const CrystalPrices prices(call.world().tables());
    long long priced = 0;
    for (int k = 1; k <= 5; ++k) {
        // A kind with count 0 needs no price, so a gap in the table matters only for crystals
        // actually given up.
        if (counts[k - 1] == 0) continue;
        const std::optional<long long> one = prices.separation(k + 5, step);
        if (!one) {
            return PageCall::refusedWith(0, "the crystal table holds no price for crystals of kind " + std::to_string(k) +
                                                " at step " + std::to_string(step));
        }
        priced += *one * counts[k - 1];
    }
    // At prices of 300 and 500, two crystals of the first kind and one of the second must come
    // with a reward of 1100.
    if (priced != reward) {
        return PageCall::refusedWith(0, PageCall::mismatch("the separation pays " + std::to_string(priced) + ", not " +
                                                           std::to_string(reward)));
    }
    // The uids of all five kinds are gathered first, so a shortage in a later kind cannot leave
    // earlier ones already removed.
    std::vector<std::vector<int>> spent(5);
    for (int k = 1; k <= 5; ++k) {
        const std::vector<int> spare = spareCrystals(p, k, step);
        if (static_cast<int>(spare.size()) < counts[k - 1]) {
            PageReply refused = PageCall::refusedWith(0, "too few crystals of kind " + std::to_string(k));
            return refused;
        }
        spent[static_cast<size_t>(k - 1)].assign(spare.begin(), spare.begin() + counts[k - 1]);
    }
    for (int k = 1; k <= 5; ++k) removeUids(p, k + 5, spent[static_cast<size_t>(k - 1)]);
    p.gold += reward;
    PageReply reply = PageCall::returning(kDone);
    reply.body[0]["returngold"] = p.gold;
    return reply;
}

// Stones of bag 2 fed to the gold mine. The experience they add (the stone table's) and the
// level the mine's experience then reaches (the level table's) are the server's; the client
// names both too.
PageReply goldMine(PageCall& call) {
    const int exp = call.intParam("exp", 0, 2147483647);
    const int nextLevel = call.intParam("nextlv", 0, 1000000);
    const std::string list = call.textParam("stons");
    Player& p = call.player();
    const GameTables& tables = call.world().tables();
    std::vector<std::pair<int, int>> stones;
    std::stringstream in(list);
    std::string pair;
    while (std::getline(in, pair, ',')) {
        const size_t cut = pair.find('_');
        if (cut == std::string::npos) throw BadRequest("stons");
        try {
            stones.emplace_back(std::stoi(pair.substr(0, cut)), std::stoi(pair.substr(cut + 1)));
        } catch (...) {
            throw BadRequest("stons");
        }
        if (stones.back().first < 1 || stones.back().first > 35 || stones.back().second < 0) throw BadRequest("stons");
    }
    long long added = 0;
    for (const auto& [id, count] : stones) {
        if (p.bag2[static_cast<size_t>(id - 1)] < count) {
            return PageCall::refusedWith(kStonesShort, "stone " + std::to_string(id));
        }
        added += tables.stoneExp(id, count);
    }
    // Capped at the largest value the exp parameter accepts, so a huge sum can still match it.
    added = std::min<long long>(added, 2147483647);
    if (added != exp) {
        return PageCall::refusedWith(kRefused, PageCall::mismatch("the stones add " + std::to_string(added) +
                                                                  " experience, not " + std::to_string(exp)));
    }
    // Widened before adding, because the sum may pass the int range; the cap then makes the cast
    // back to int below lossless.
    const long long total = std::min<long long>(static_cast<long long>(p.goldMineExp) + added, 2147483647);
    const int reached = tables.mineLevelAt(p.goldMineLevel, total);
    // The level is worked out from the total after feeding, and it must match before any stone is
    // taken.
    if (reached != nextLevel) {
        return PageCall::refusedWith(kRefused, PageCall::mismatch("the mine reaches level " + std::to_string(reached) +
                                                                  ", not " + std::to_string(nextLevel)));
    }
    for (const auto& [id, count] : stones) p.bag2[static_cast<size_t>(id - 1)] -= count;
    p.goldMineExp = static_cast<int>(total);
    p.goldMineLevel = reached;
    PageReply reply = PageCall::returning(kDone);
    reply.body[0]["level"] = p.goldMineLevel;
    reply.body[0]["gold_exp"] = p.goldMineExp;
    return reply;
}

// The routes below leave out the refusal argument, so they all take Refusal::ReturnCode.
PageRoute route(const char* path, PageReply (*handler)(PageCall&), Refusal refusal = Refusal::ReturnCode) {
    PageRoute page;
    page.method = "POST";
    page.path = path;
    page.refusal = refusal;
    page.handler = handler;
    return page;
}

}  // namespace

std::vector<int> EnhancePages::spareUids(const Player& player, int category, int code) {
    // The namespace qualifier is needed: a bare spareUids would find this member first and call
    // itself without end.
    return gameserver::spareUids(player, category, code);
}

// Binds each path to its handler. The handlers keep no state between calls; what they change lives
// in the Player.
void EnhancePages::add(PageTable& table) {
    table.add(route("/enhance3.php", &compose));
    table.add(route("/merge_stuff2.php", &merge));
    table.add(route("/crisatalgetstep.php", &stepCounts));
    table.add(route("/cristalmultiseperate2.php", &separateMany));
    table.add(route("/goldmake_levelup.php", &goldMine));
}

}  // namespace gameserver
