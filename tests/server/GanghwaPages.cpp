/*
 * Handles the requests that change a +level: raising a gear by chance, raising a crystal for
 * certain, lowering a gear for diamonds and splitting a high-star gear in two. Each handler reads
 * its parameters, checks them against the stored player and only then spends or changes anything,
 * so a refusal leaves the player as it was. Entries are found by uid, but worn slots remember just
 * a code and a +level, so a change to a worn entry must be copied to its slot. The crystal check
 * and step are public and work as a pair: the check has to pass before the step is called.
 */
#include "GanghwaPages.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CrystalPrices.h"
#include "GameWorld.h"
#include "GearInfoPages.h"
#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

// The verdicts overlap in value: 1 is success throughout, while 2 means a failed roll for a gear
// and the top +level for a crystal.
constexpr int kRaised = 1;
constexpr int kNotRaised = 2;
constexpr int kNoGear = 100;
constexpr int kDone = 1;
constexpr int kRefused = 10000;
constexpr int kTopLevel = 9;

// The game's tables: the chance of a +level step by the level it starts from, its gold by star,
// and the diamonds a lowering gives back per +level by star.
constexpr int kRates[kTopLevel] = {90, 70, 50, 30, 10, 7, 5, 3, 1};
constexpr int kPrices[7] = {10000, 20000, 30000, 50000, 70000, 100000, 1000000};
constexpr int kRefunds[7] = {10, 50, 100, 300, 500, 1000, 5000};

// Five codes make a star: 1 to 5 give 1, 26 to 30 give 6, 31 to 35 give 7. Any other code gives 0,
// which must not reach the price and refund tables, as they are read at star - 1.
int starOf(int code) { return code >= 1 && code <= 35 ? (code - 1) / 5 + 1 : 0; }

std::vector<GearEntry>& listOf(Player& p, int category) { return p.gear[static_cast<size_t>(category - 1)]; }

// Erasing moves the later entries down, so pointers and references into this list must not be used
// afterwards; callers copy what they still need first.
void removeUid(Player& p, int category, int uid) {
    std::vector<GearEntry>& list = listOf(p, category);
    list.erase(std::remove_if(list.begin(), list.end(), [uid](const GearEntry& e) { return e.uid == uid; }), list.end());
}

// The worn +level of the slots that wear the entry follows its change.
void followWornLevel(Player& p, int category, const GearEntry& before, int level) {
    // A slot holds no uid, so it is matched by the old code and +level. `before` must therefore
    // still carry the old +level: call this before writing the new one, or no slot will match. If
    // a +3 gear is worn and becomes +4, its slot goes from 3 to 4 as well.
    const auto follow = [&](int slot) {
        const size_t s = static_cast<size_t>(slot - 1);
        if (p.equipped[s] == before.code && p.equippedPlus[s] == before.plus) p.equippedPlus[s] = level;
    };
    // Category 4 is the one with two slots, and slotOf gives 0 for it, so both are tried here.
    if (category == 4) {
        follow(4);
        follow(5);
    } else if (const int slot = GearInfoPages::slotOf(category)) {
        follow(slot);
    }
}

// The reply is an array with a single object. The key is a parameter because the split page
// answers under "return" and the others under "returnvalue".
PageReply answer(const char* key, int verdict, std::string why = {}) {
    PageReply reply;
    Json::Value element(Json::objectValue);
    element[key] = verdict;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(element);
    reply.refusal = std::move(why);
    return reply;
}

// One +level step of a gear: the material (a spare +0 copy of the same star, in no preset and
// not worn), the stones and the gold are spent whether the step succeeds or not. The stones are
// the client's to name (server-trusted): each named one must be held.
PageReply raise(PageCall& call) {
    const int uid = call.intParam("descindex", 0, 2147483647);
    const int material = call.intParam("srccode", 0, 1000000);
    const int level = call.intParam("ganghwacnt", 0, 1000000);
    int stones[3] = {call.intParam("whatitem1", 0, 1000000), call.intParam("whatitem2", 0, 1000000),
                     call.intParam("whatitem3", 0, 1000000)};
    Player& p = call.player();
    int category = 0;
    GearEntry* gear = GearInfoPages::findUid(p, uid, 1, 5, category);
    if (!gear) return answer("returnvalue", kNoGear, PageCall::mismatch("no gear " + std::to_string(uid)));
    // The client names the +level it believes the gear has, so a repeated or outdated request is
    // refused instead of raising the gear once more.
    if (gear->plus != level) {
        return answer("returnvalue", kNoGear,
                      PageCall::mismatch("gear " + std::to_string(uid) + " is at +" + std::to_string(gear->plus) +
                                         ", not +" + std::to_string(level)));
    }
    if (level >= kTopLevel) return answer("returnvalue", kNoGear, "at the top +level");
    const int star = starOf(gear->code);
    if (starOf(material) != star) {
        return answer("returnvalue", kNoGear, PageCall::mismatch("a material of another star"));
    }
    const GearEntry* spare = nullptr;
    for (const GearEntry& e : listOf(p, category)) {
        // The gear itself can match when it is at +0 and the material has its code, so it is
        // excluded by uid.
        if (e.uid == uid || e.code != material || e.plus != 0) continue;
        // Wearing is judged by code and +level, so a spare that equals a worn +0 item counts as
        // worn too; presets are checked by uid.
        if (GearInfoPages::isWorn(p, category, e) || GearInfoPages::inPreset(p, e.uid)) continue;
        spare = &e;
        break;
    }
    if (!spare) return answer("returnvalue", kNoGear, "no spare item " + std::to_string(material));
    for (const int stone : stones) {
        if (stone == 0) continue;
        // A stone named twice is spent twice.
        const int named = static_cast<int>(std::count(std::begin(stones), std::end(stones), stone));
        if (stone < 1 || stone > 35 || p.bag2[static_cast<size_t>(stone - 1)] < named) {
            return answer("returnvalue", kNoGear, "stone " + std::to_string(stone) + " is not held " +
                                                      std::to_string(named) + " times");
        }
    }
    const int price = kPrices[star - 1];
    if (p.gold < price) return answer("returnvalue", kNoGear, "gold");

    // From here on nothing can refuse. The uid is kept by value so the material can be removed at
    // the end without its pointer.
    const int spareUid = spare->uid;
    for (const int stone : stones) {
        if (stone != 0) --p.bag2[static_cast<size_t>(stone - 1)];
    }
    p.gold -= price;
    // The roll is 0 to 99, so a rate of 90 succeeds on 0 to 89, and the step from +8 only on 0. A
    // failure leaves the +level where it was.
    const bool raised = call.world().roll(100) < kRates[level];
    GearEntry* kept = GearInfoPages::findUid(p, uid, category, category, category);
    if (raised) {
        followWornLevel(p, category, *kept, level + 1);
        kept->plus = level + 1;
    }
    // Copied because removing the material may shift this entry to another place in the same list.
    const GearEntry result = *kept;
    removeUid(p, category, spareUid);

    PageReply reply = answer("returnvalue", raised ? kRaised : kNotRaised);
    reply.body[0]["gear_category"] = category;
    reply.body[0]["gear_code"] = result.code;
    reply.body[0]["gear_ganghwa"] = result.plus;
    return reply;
}

// "<crystal uid>_<material uid>_<price>" of a crystal's step; false unless three whole numbers.
bool splitThree(const std::string& text, long long (&parts)[3]) {
    // "12_34_5000" gives 12, 34 and 5000. The last part runs to the end of the text, so a fourth
    // part would leave an underscore in it and fail the character test.
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t cut = i < 2 ? text.find('_', start) : text.size();
        // An empty part, as in "12__5" or a text ending in an underscore, is refused here.
        if (cut == std::string::npos || cut == start) return false;
        const std::string part = text.substr(start, cut - start);
        // stoll by itself would skip leading spaces, accept a plus sign and stop quietly at a
        // letter; this test refuses those first. Numbers too large for long long make it throw,
        // which also ends in false.
        if (part.find_first_not_of("0123456789-") != std::string::npos) return false;
        try {
            parts[i] = std::stoll(part);
        } catch (...) {
            return false;
        }
        start = cut + 1;
    }
    return true;
}

// One +level step of a crystal for the gold of its step and +level in the crystal table, which
// the client names too. It always succeeds.
PageReply raiseCristal(PageCall& call) {
    long long parts[3] = {};
    // Text that cannot be read is thrown as a bad request, while a well-formed request that does
    // not fit the player gets an ordinary answer with a verdict.
    if (!splitThree(call.textParam("ganwha"), parts) || parts[2] < 0 || parts[2] > 2147483647) {
        throw BadRequest("ganwha");
    }
    Player& p = call.player();
    const int uid = static_cast<int>(parts[0]);
    const int material = static_cast<int>(parts[1]);
    std::string why;
    // Zero means the step is allowed. Passing this check is also what makes the lookups below and
    // in stepCristal certain to find the crystal.
    if (const int verdict = GanghwaPages::cristalStepRefusal(call.world().tables(), p, uid, material, why)) {
        return GearInfoPages::cristalAnswer(verdict, p.gold, why);
    }
    int category = 0;
    const GearEntry* cristal = GearInfoPages::findUid(p, uid, 6, 10, category);
    const std::optional<long long> priced =
        CrystalPrices(call.world().tables()).plusStep(category, cristal->code, cristal->plus);
    if (!priced) return GearInfoPages::cristalAnswer(kNoGear, p.gold, GearInfoPages::unpriced(*cristal));
    // The table decides the price; the client's figure only has to agree with it, so a client with
    // another table is refused rather than charged a different sum.
    if (*priced != parts[2]) {
        return GearInfoPages::cristalAnswer(kNoGear, p.gold,
                                            PageCall::mismatch("crystal " + std::to_string(uid) + " +" +
                                                               std::to_string(cristal->plus) + " costs " +
                                                               std::to_string(*priced) + ", not " +
                                                               std::to_string(parts[2])));
    }
    if (p.gold < static_cast<double>(parts[2])) return GearInfoPages::cristalAnswer(kRefused, p.gold, "gold");
    p.gold -= static_cast<double>(parts[2]);
    GanghwaPages::stepCristal(p, uid, material);
    return GearInfoPages::cristalAnswer(kDone, p.gold);
}

// A gear's +level back to +0 for the diamonds of the levels given up.
PageReply lower(PageCall& call) {
    const int uid = call.intParam("gear_index", 0, 2147483647);
    const int code = call.intParam("weaponcode", 0, 1000000);
    const int category = call.intParam("category", 1, 5);
    const int level = call.intParam("ganghwacnt", 0, 1000000);
    call.intParam("ganghwaonoff", 0, 2);
    Player& p = call.player();
    int found = 0;
    GearEntry* gear = GearInfoPages::findUid(p, uid, category, category, found);
    // Code and +level must both match the stored gear. After a lowering the gear is at +0, so the
    // same request sent again finds no match and gives no second refund.
    if (!gear || gear->code != code || gear->plus != level) {
        return answer("returnvalue", kRefused,
                      PageCall::mismatch("no gear " + std::to_string(uid) + " of code " + std::to_string(code) +
                                         " at +" + std::to_string(level)));
    }
    if (level < 1) return answer("returnvalue", kRefused, "already at +0");
    // The refund is per level: code 27 is six-star, so at +4 it gives 1000 * 4 = 4000 diamonds.
    p.diamonds += kRefunds[starOf(code) - 1] * level;
    followWornLevel(p, category, *gear, 0);
    gear->plus = 0;
    return answer("returnvalue", kDone);
}

// Codes that may not be split: 26, 31 and 33 of categories 1, 2, 3 and 5; 28 and 33 of category 4.
bool splitRefused(int category, int code) {
    if (category == 4) return code == 28 || code == 33;
    return code == 26 || code == 31 || code == 33;
}

// A 6- or 7-star gear at +0, not worn nor in a preset, becomes two gears of the star below.
PageReply split(PageCall& call) {
    const int code = call.intParam("weaponcode", 0, 1000000);
    const int category = call.intParam("category", 1, 5);
    Player& p = call.player();
    const int star = starOf(code);
    if ((star != 6 && star != 7) || splitRefused(category, code)) return answer("return", kRefused, "may not be split");
    const GearEntry* gear = nullptr;
    for (const GearEntry& e : listOf(p, category)) {
        if (e.code != code || e.plus != 0) continue;
        if (GearInfoPages::isWorn(p, category, e) || GearInfoPages::inPreset(p, e.uid)) continue;
        gear = &e;
        break;
    }
    if (!gear) return answer("return", kRefused, "no free item " + std::to_string(code));
    // `gear` points into the list being erased from and is not used after this; the star was
    // worked out earlier.
    removeUid(p, category, gear->uid);
    PageReply reply = answer("return", kDone);
    for (int i = 0; i < 2; ++i) {
        // A six-star gear gives codes 21 to 25 and a seven-star gear 26 to 30. The two rolls are
        // independent, so both new gears can have the same code.
        const int made = 5 * (star - 2) + 1 + call.world().roll(5);
        listOf(p, category).push_back(GearEntry{call.world().newGearUid(), made, 0, 0});
        int& book = p.book[static_cast<size_t>(category - 1)][static_cast<size_t>(made - 1)];
        // Only an unknown item is marked; a higher book value, such as the 2 of the starting
        // items, is kept.
        if (book == 0) book = 1;
        reply.body[0]["realcode" + std::to_string(i)] = made;
    }
    Json::Value worn(Json::objectValue);
    // The second element lists slots 1 to 6 under names counted from 0, so slot 1 is "mygearing0".
    for (int s = 0; s < 6; ++s) worn["mygearing" + std::to_string(s)] = p.equipped[static_cast<size_t>(s)];
    reply.body.append(worn);
    return reply;
}

PageRoute route(const char* path, PageReply (*handler)(PageCall&)) {
    return postPage(path, handler, Refusal::ReturnCode);
}

}  // namespace

// The step takes a spare copy of the same step: not worn, at most the crystal's +level. The
// crystal table says up to which +level a step is raised.
int GanghwaPages::cristalStepRefusal(const GameTables& tables, Player& p, int uid, int material, std::string& why) {
    int category = 0;
    GearEntry* cristal = GearInfoPages::findUid(p, uid, 6, 10, category);
    if (!cristal) {
        why = PageCall::mismatch("no crystal " + std::to_string(uid));
        return kNoGear;
    }
    // An empty optional means the table has no row for this step, whereas false means the row
    // exists but the crystal is at its top; the two get different verdicts.
    const std::optional<bool> open = CrystalPrices(tables).raisable(category, cristal->code, cristal->plus);
    if (!open) {
        why = GearInfoPages::unpriced(*cristal);
        return kNoGear;
    }
    if (!*open) {
        why = "the top +level";
        return kNotRaised;
    }
    int materialCategory = 0;
    const GearEntry* spare = GearInfoPages::findUid(p, material, category, category, materialCategory);
    // The lookup stays within the crystal's own category. A +3 crystal can use up another copy of
    // its code at +0 to +3, but not one at +4, nor itself.
    if (!spare || spare->uid == cristal->uid || spare->code != cristal->code || spare->plus > cristal->plus ||
        GearInfoPages::isWorn(p, category, *spare)) {
        why = PageCall::mismatch("no spare crystal " + std::to_string(material));
        return kNoGear;
    }
    return 0;
}

// Does not check for a missing crystal, so it relies on cristalStepRefusal having returned 0 for
// the same player, uid and material.
void GanghwaPages::stepCristal(Player& p, int uid, int material) {
    int category = 0;
    GearEntry* cristal = GearInfoPages::findUid(p, uid, 6, 10, category);
    followWornLevel(p, category, *cristal, cristal->plus + 1);
    cristal->plus += 1;
    // Removal comes last because it may move the raised crystal and leave `cristal` pointing at
    // another entry.
    removeUid(p, category, material);
}

void GanghwaPages::add(PageTable& table) {
    table.add(route("/ganghwaplus3.php", &raise));
    table.add(route("/cristalgangwha2.php", &raiseCristal));
    table.add(route("/ganghwaminus2.php", &lower));
    table.add(route("/deenhance2.php", &split));
}

}  // namespace gameserver
