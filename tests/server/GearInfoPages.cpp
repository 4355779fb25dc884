/*
 * Handles putting gear on, grading a six-star gear up, refining a crystal and taking one out, and
 * supplies the lookups that other pages share: entry by uid, slot by category, worn or held by a
 * preset. Worn slots store a code and a +level while presets store uids, so the two tests work
 * differently. The crystal pages take their price from the crystal table and require the client to
 * name the same one. Each handler finishes its checks before it changes gold, diamonds or gear.
 */
#include "GearInfoPages.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CrystalPrices.h"
#include "GameWorld.h"
#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

// The same number means different things by page: 0 refuses an equip or a separation but confirms
// a grade-up, and 1 confirms an equip but refuses a grade-up.
constexpr int kDone = 1;
constexpr int kRefused = 0;
constexpr int kNoBalance = 10000;
constexpr int kUpgraded = 0;   // the grade-up's success verdict
constexpr int kNotUpgradable = 1;
constexpr int kNoCristal = 100;
constexpr int kCristalInUse = 2;
constexpr int kUpgradeDiamonds = 100000;

std::vector<GearEntry>& listOf(Player& p, int category) { return p.gear[static_cast<size_t>(category - 1)]; }

int slotOf(int category) { return GearInfoPages::slotOf(category); }

// Counts copies by code and +level together, since that pair is what a slot stores.
int copiesOf(const Player& p, int category, int code, int plus) {
    int n = 0;
    for (const GearEntry& e : p.gear[static_cast<size_t>(category - 1)]) n += e.code == code && e.plus == plus ? 1 : 0;
    return n;
}

GearEntry* findUid(Player& p, int uid, int firstCategory, int lastCategory, int& category) {
    return GearInfoPages::findUid(p, uid, firstCategory, lastCategory, category);
}
bool isWorn(const Player& p, int category, const GearEntry& entry) { return GearInfoPages::isWorn(p, category, entry); }
bool inPreset(const Player& p, int uid) { return GearInfoPages::inPreset(p, uid); }

// "<uid>_<price>" of the refine; false when it is not two whole numbers.
bool splitPair(const std::string& text, long long& first, long long& second) {
    // Splits at the first underscore. stoll stops at the first character it cannot read, so `used`
    // is compared with the full length of each part: "12x_5" and "1_2_3" both fail. An empty or
    // too large part throws and gives false. A minus sign gets through, which is why the caller
    // tests the price for being negative.
    const size_t cut = text.find('_');
    if (cut == std::string::npos) return false;
    try {
        size_t used = 0;
        first = std::stoll(text.substr(0, cut), &used);
        if (used != cut) return false;
        const std::string rest = text.substr(cut + 1);
        second = std::stoll(rest, &used);
        return used == rest.size();
    } catch (...) {
        return false;
    }
}

// A request naming an item the player does not hold.
std::string notHeld(int code, int plus, int category) {
    return PageCall::mismatch("no item " + std::to_string(code) + " +" + std::to_string(plus) + " of category " +
                              std::to_string(category));
}

// The item code and +level of an owned entry of the category are put on in its slot.
PageReply equip(PageCall& call) {
    const int code = call.intParam("weaponcode", 0, 1000000);
    const int category = call.intParam("category", 1, Player::kCategories);
    const int plus = call.intParam("ganghwacnt", 0, 1000000);
    Player& p = call.player();
    const int slot = slotOf(category);
    // Category 4 has two slots, so this request could not say which one is meant.
    if (slot == 0) return PageCall::refusedWith(kRefused, "category 4 is worn through the auxiliary equip");
    if (copiesOf(p, category, code, plus) == 0) {
        return PageCall::refusedWith(kRefused, notHeld(code, plus, category));
    }
    // Only the code and +level are stored, so the slot is not tied to one entry; any equal copy
    // fits it.
    p.equipped[static_cast<size_t>(slot - 1)] = code;
    p.equippedPlus[static_cast<size_t>(slot - 1)] = plus;
    return PageCall::returning(kDone);
}

// An auxiliary gear into slot 4 (bojocode 1) or 5 (2); the same copy cannot fill both.
PageReply auxiliaryEquip(PageCall& call) {
    const int code = call.intParam("weaponcode", 0, 1000000);
    const int slotChoice = call.intParam("bojocode", 1, 2);
    const int plus = call.intParam("ganghwacnt", 0, 1000000);
    Player& p = call.player();
    // These are array positions: 3 is slot 4 and 4 is slot 5.
    const size_t slot = slotChoice == 1 ? 3 : 4;
    const size_t other = slotChoice == 1 ? 4 : 3;
    // If slot 5 already wears code 7 at +0, putting the same into slot 4 takes two such copies in
    // the bag; otherwise one will do.
    const int needed = p.equipped[other] == code && p.equippedPlus[other] == plus ? 2 : 1;
    // Asking for what the slot already wears succeeds without counting copies.
    if (p.equipped[slot] == code && p.equippedPlus[slot] == plus) return PageCall::returning(kDone);
    const int copies = copiesOf(p, 4, code, plus);
    if (copies == 0) {
        return PageCall::refusedWith(kRefused, notHeld(code, plus, 4));
    }
    if (copies < needed) return PageCall::refusedWith(kRefused, "no free auxiliary item " + std::to_string(code));
    p.equipped[slot] = code;
    p.equippedPlus[slot] = plus;
    return PageCall::returning(kDone);
}

// Diamonds returned by the +level the old gear had. A +5 gear may be graded up but falls to the
// default and gets nothing back.
int upgradeReward(int plus) {
    switch (plus) {
        case 6: return 10000;
        case 7: return 30000;
        case 8: return 60000;
        case 9: return 90000;
        default: return 0;
    }
}

PageReply upgradeRefused(int verdict, std::string why) {
    PageReply reply;
    Json::Value element(Json::objectValue);
    element["returnvalue"] = verdict;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(element);
    reply.refusal = std::move(why);
    return reply;
}

// A six-star gear at +5 or more that is not worn nor held by a preset becomes the seven-star
// gear of its item (a new entry at +0) for 100,000 diamonds; the diamonds of its +level come
// back at once, so the balance answered holds them.
PageReply upgrade(PageCall& call) {
    const int uid = call.intParam("weaponindex", 0, 2147483647);
    Player& p = call.player();
    int category = 0;
    GearEntry* entry = findUid(p, uid, 1, 5, category);
    if (!entry) return upgradeRefused(kNotUpgradable, "no gear " + std::to_string(uid));
    // Codes 26 to 30 are the six-star gears; the seven-star gear of the same item lies five codes
    // higher, so 28 becomes 33.
    if (entry->code < 26 || entry->code > 30 || entry->plus < 5) {
        return upgradeRefused(kNotUpgradable, "gear " + std::to_string(uid) + " cannot be graded up");
    }
    if (isWorn(p, category, *entry) || inPreset(p, uid)) {
        return upgradeRefused(kNotUpgradable, "gear " + std::to_string(uid) + " is in use");
    }
    // The whole price must be at hand before the return is added. A +7 gear gives back 30000, for
    // a net cost of 70000, but a balance of 70000 is still refused.
    if (p.diamonds < kUpgradeDiamonds) return upgradeRefused(kNoBalance, "diamonds");
    const GearEntry upgraded{call.world().newGearUid(), entry->code + 5, 0, 1};
    // The old +level has to be read before the erase below, after which `entry` no longer points
    // at this gear.
    const int reward = upgradeReward(entry->plus);
    std::vector<GearEntry>& list = listOf(p, category);
    list.erase(std::remove_if(list.begin(), list.end(), [uid](const GearEntry& e) { return e.uid == uid; }), list.end());
    list.push_back(upgraded);
    p.diamonds = p.diamonds - kUpgradeDiamonds + reward;
    int& found = p.book[static_cast<size_t>(category - 1)][static_cast<size_t>(upgraded.code - 1)];
    if (found == 0) found = 1;

    PageReply reply;
    Json::Value element(Json::objectValue);
    element["returnvalue"] = kUpgraded;
    element["new_gear_index"] = upgraded.uid;
    // "use_dia" is the full price, while "result_dia" already includes the diamonds given back, so
    // the two need not differ by the price alone.
    element["use_dia"] = kUpgradeDiamonds;
    element["result_dia"] = p.diamonds;
    element["new_gear_category"] = category;
    element["new_gear_code"] = upgraded.code;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(element);
    return reply;
}

PageReply cristalAnswer(int verdict, double gold, std::string why = {}) {
    return GearInfoPages::cristalAnswer(verdict, gold, std::move(why));
}

// The price a crystal page names against the table's price of the stored crystal; empty when they
// agree. A crystal the table cannot price is taken at no price.
std::string priceMismatch(const std::optional<long long>& priced, long long named, const GearEntry& cristal) {
    // The optional must be tested before it is read; a step the table does not know yields a
    // refusal text and never passes as free.
    if (!priced) return GearInfoPages::unpriced(cristal);
    if (*priced == named) return {};
    return PageCall::mismatch("crystal " + std::to_string(cristal.uid) + " costs " + std::to_string(*priced) +
                              ", not " + std::to_string(named));
}

// A crystal not worn becomes its next step at +0 for the gold of its step in the crystal table,
// which the client names too.
PageReply refine(PageCall& call) {
    long long uid = 0;
    long long price = 0;
    if (!splitPair(call.textParam("segong"), uid, price) || price < 0) throw BadRequest("segong");
    Player& p = call.player();
    std::string why;
    // A zero verdict also guarantees that the crystal exists, so the lookup below is used without
    // a null test.
    if (const int verdict = GearInfoPages::refineRefusal(p, static_cast<int>(uid), why)) {
        return cristalAnswer(verdict, p.gold, why);
    }
    int category = 0;
    const GearEntry* cristal = findUid(p, static_cast<int>(uid), 6, 10, category);
    const CrystalPrices prices(call.world().tables());
    // The price belongs to the step the crystal has now, so it is read before refineCristal raises
    // the code.
    const std::string mismatch = priceMismatch(prices.refine(category, cristal->code), price, *cristal);
    if (!mismatch.empty()) return cristalAnswer(kNoCristal, p.gold, mismatch);
    if (p.gold < static_cast<double>(price)) return cristalAnswer(kNoBalance, p.gold, "gold");
    p.gold -= static_cast<double>(price);
    GearInfoPages::refineCristal(p, static_cast<int>(uid));
    return cristalAnswer(kDone, p.gold);
}

// A crystal at +0, not worn nor held by a preset, is taken out of its socket for the gold of its
// step in the crystal table, which the client names too.
PageReply separate(PageCall& call) {
    const int uid = call.intParam("selid", 0, 2147483647);
    const int price = call.intParam("price", 0, 2147483647);
    Player& p = call.player();
    int category = 0;
    GearEntry* entry = findUid(p, uid, 6, 10, category);
    if (!entry) return cristalAnswer(kRefused, p.gold, PageCall::mismatch("no crystal " + std::to_string(uid)));
    if (entry->plus != 0 || isWorn(p, category, *entry) || inPreset(p, uid)) {
        return cristalAnswer(kRefused, p.gold, "the crystal cannot be taken out");
    }
    // Both the price and the refusal text need the stored entry, so this comes before the erase.
    const std::string mismatch =
        priceMismatch(CrystalPrices(call.world().tables()).separation(category, entry->code), price, *entry);
    if (!mismatch.empty()) return cristalAnswer(kRefused, p.gold, mismatch);
    std::vector<GearEntry>& list = listOf(p, category);
    list.erase(std::remove_if(list.begin(), list.end(), [uid](const GearEntry& e) { return e.uid == uid; }), list.end());
    // The gold goes to the player here, and the crystal's entry is deleted rather than moved back
    // to the bag.
    p.gold += price;
    return cristalAnswer(kDone, p.gold);
}

PageRoute route(const char* path, PageReply (*handler)(PageCall&)) {
    return postPage(path, handler, Refusal::ReturnCode);
}

}  // namespace

// Category 4 takes slots 4 and 5, which pushes the later ones up by one: 5 goes to slot 6, 6 to 7
// and 10 to 11. The result is 0 for category 4 and for numbers outside 1 to 10, so callers must
// deal with 0 before using it as an index.
int GearInfoPages::slotOf(int category) {
    if (category >= 1 && category <= 3) return category;
    if (category == 5) return 6;
    if (category >= 6 && category <= 10) return category + 1;
    return 0;
}

// Searches the categories from first to last, both included. `category` is written only when the
// uid is found. The pointer leads into the player's list and holds only until entries are added to
// or removed from it.
GearEntry* GearInfoPages::findUid(Player& p, int uid, int firstCategory, int lastCategory, int& category) {
    for (int c = firstCategory; c <= lastCategory; ++c) {
        for (GearEntry& e : listOf(p, c)) {
            if (e.uid == uid) {
                category = c;
                return &e;
            }
        }
    }
    return nullptr;
}

// Compares code and +level, so if two equal copies are owned and one is worn, both count as worn.
// Category 4 has no single slot and is tested against slots 4 and 5; any other category passed in
// must have a slot, because slot 0 has no place in the array.
bool GearInfoPages::isWorn(const Player& p, int category, const GearEntry& entry) {
    const auto wears = [&](int slot) {
        return p.equipped[static_cast<size_t>(slot - 1)] == entry.code &&
               p.equippedPlus[static_cast<size_t>(slot - 1)] == entry.plus;
    };
    if (category == 4) return wears(4) || wears(5);
    return wears(slotOf(category));
}

// Presets name the uid, so only that very copy is held and an equal one stays free.
bool GearInfoPages::inPreset(const Player& p, int uid) {
    for (const auto& preset : p.presets) {
        if (std::find(preset.begin(), preset.end(), uid) != preset.end()) return true;
    }
    return false;
}

// Shared by the refine, separation and +level pages, so a crystal without a table row is reported
// in the same words.
std::string GearInfoPages::unpriced(const GearEntry& cristal) {
    return "the crystal table holds no price for crystal " + std::to_string(cristal.uid) + " of step " +
           std::to_string(cristal.code);
}

// Used for success as well as refusal: a success passes its verdict with an empty reason. The gold
// is added in both cases, so callers must pass the balance as it stands after any payment.
PageReply GearInfoPages::cristalAnswer(int verdict, double gold, std::string why) {
    PageReply reply = PageCall::refusedWith(verdict, std::move(why));
    reply.body[0]["returngold"] = gold;
    return reply;
}

// Step 25 is the last, so a code of 24 can still be refined. A worn crystal and one at the last
// step share a verdict, and only `why` tells them apart.
int GearInfoPages::refineRefusal(Player& p, int uid, std::string& why) {
    int category = 0;
    const GearEntry* entry = findUid(p, uid, 6, 10, category);
    if (!entry) {
        why = PageCall::mismatch("no crystal " + std::to_string(uid));
        return kNoCristal;
    }
    if (isWorn(p, category, *entry)) {
        why = "the crystal is worn";
        return kCristalInUse;
    }
    if (entry->code >= 25) {
        why = "the last step";
        return kCristalInUse;
    }
    return 0;
}

// Must follow a refineRefusal that returned 0, as a missing crystal is not checked for. The uid
// stays, so a preset naming the crystal still finds it, but the +level is lost. No slot needs
// updating because a worn crystal was refused.
void GearInfoPages::refineCristal(Player& p, int uid) {
    int category = 0;
    GearEntry* entry = findUid(p, uid, 6, 10, category);
    entry->code += 1;
    entry->plus = 0;
}

void GearInfoPages::add(PageTable& table) {
    table.add(route("/ganghwagearing2.php", &equip));
    table.add(route("/ganghwagearingbojo2.php", &auxiliaryEquip));
    table.add(route("/gear_upgrade2.php", &upgrade));
    table.add(route("/cristalsegong2.php", &refine));
    table.add(route("/cristalseperate2.php", &separate));
}

}  // namespace gameserver
