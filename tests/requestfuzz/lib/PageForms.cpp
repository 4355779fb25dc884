/*
 * Builds the requests a fuzzed player could send. kForms pairs a page with a function that fills
 * in its fields, and kFlows strings pages together in an order a device would use. A filling
 * function reads the world through its FormContext and appends text pairs to Params, so most
 * values fit what the acting player holds, while fallbacks and some rolls send ones that do not.
 * Nothing here sends a request or changes the world. roll and chance draw from one random engine,
 * so adding, dropping or reordering a roll changes the values that follow it for the same seed.
 */
#include "PageForms.h"

#include <algorithm>

#include "CrystalPrices.h"
#include "EnhancePages.h"
#include "GameTables.h"
#include "GameWorld.h"
#include "GuildState.h"
#include "PlatformGifts.h"
#include "Player.h"
#include "core/ObjRewardInfo.h"
#include "core/RewardManager.h"
#include "core/ValueData.h"

namespace requestfuzz {

namespace {

using gameserver::GearEntry;
using gameserver::Guild;
using gameserver::Player;

std::string s(long long v) { return std::to_string(v); }

// Appends and never replaces, so adding a key twice leaves two pairs in the form. The overloads
// keep numbers and text apart: a string literal cannot turn into a long long, and a plain 0 comes
// to this one, because an integer conversion is preferred to building a std::string from a null
// pointer.
void add(Params& p, const char* key, long long value) { p.emplace_back(key, s(value)); }
void add(Params& p, const char* key, const std::string& value) { p.emplace_back(key, value); }

// A stage the actor may play on a difficulty: mostly the next one, sometimes a cleared one.
void stage(FormContext& c, Params& p, int difficulty) {
    // Difficulties count from 1 and the array from 0, so callers pass 1, 2 or 3.
    const int progress = c.me().progress[static_cast<size_t>(difficulty - 1)];
    // The clamp keeps the number within the 70 stages the split below can write: a progress of 0
    // gives stage 1, and one of 71 gives stage 70.
    int index = std::clamp(c.chance(60) ? progress : c.roll(1, std::max(1, progress)), 1, 70);
    add(p, "boxvalue", c.roll(0, 4));
    // One running number becomes an area and a stage within its ten, both counted from 1. Stage 37
    // gives 4 and 7, and stage 40 gives 4 and 10. Taking 1 off before dividing is what keeps a
    // tenth stage in its own area instead of the next.
    add(p, "nowstage1", (index - 1) / 10 + 1);
    add(p, "nowstage2", (index - 1) % 10 + 1);
}

// One entry drawn from each row, as the device draws them: "kind_index_amount" joined by ",".
std::string drawRows(FormContext& c, const std::vector<const ObjRewardInfo*>& rows) {
    // Entries keep the order of the rows, and an empty list of rows gives an empty text. Each row
    // is read into local copies, so the shared table keeps its own kinds and indexes.
    std::string text;
    for (const ObjRewardInfo* row : rows) {
        int kind = row->nItem;
        // Kinds 100 and 101 stand for a choice among five: the first becomes one of 8 to 12, the
        // second one of 13 to 17. Any other kind is sent as the row has it.
        if (kind == 100) kind = c.roll(8, 12);
        if (kind == 101) kind = c.roll(13, 17);
        int index = row->nItemIndex;
        // An index above 1000 names a group instead of an item. The item sent is the group's first
        // plus 0 to 4, so a group has to span five indexes in a row.
        if (index > 1000) index = RewardManager::firstOfDrawnGroup(index) + c.roll(0, 4);
        // The subtraction is done in long long, since two int ends that lie far apart could
        // overflow an int.
        const long long width = std::abs(static_cast<long long>(row->nMax) - row->nMin);
        // The upper end is left out: a row from 10 to 20 gives 10 to 19. A width of 0 or 1 gives
        // nMin without a roll. The cap of 1000000 keeps the argument within an int and also limits
        // how far above nMin an amount can land.
        const long long amount = row->nMin + (width > 1 ? c.roll(0, static_cast<int>(std::min(width - 1, 1000000LL))) : 0);
        text += (text.empty() ? "" : ",") + s(kind) + "_" + s(index) + "_" + s(amount);
    }
    return text;
}

void crystalRefine(FormContext& c, Params& p) {
    int category = 0;
    // gear writes the category it found the crystal in, and the price lookup below depends on
    // that, so the draw has to come first.
    const GearEntry* e = c.gear(6, 10, category);
    const auto price = e ? gameserver::CrystalPrices(c.world().tables()).refine(category, e->code) : std::nullopt;
    // Item and price travel in one field: item 41 at a price of 300 is sent as "41_300". A price
    // the table does not have goes out as 0, and a player without crystals sends "0_0".
    add(p, "segong", s(e ? e->uid : 0) + "_" + s(price.value_or(0)));
}

void crystalSeparate(FormContext& c, Params& p) {
    int category = 0;
    const GearEntry* e = c.gear(6, 10, category);
    const auto price = e ? gameserver::CrystalPrices(c.world().tables()).separation(category, e->code) : std::nullopt;
    // The draw is the one crystalRefine makes, but this page takes the item and its price as two
    // fields. With no crystal found both are 0.
    add(p, "selid", e ? e->uid : 0);
    add(p, "price", price.value_or(0));
}

// A crystal and a material of its kind and step, one +level up.
void crystalRaise(FormContext& c, Params& p) {
    int category = 0;
    const GearEntry* e = c.gear(6, 10, category);
    int material = 0;
    long long price = 0;
    if (e) {
        // There is no break, so the last match wins. A material is another item of the same code
        // whose plus is no higher than the crystal's. The search runs over the actor's own gear
        // even when c.foreign has taken the crystal from another account, and the material stays 0
        // when nothing matches.
        for (const GearEntry& m : c.me().gear[static_cast<size_t>(category - 1)]) {
            if (m.uid != e->uid && m.code == e->code && m.plus <= e->plus) material = m.uid;
        }
        // The step is priced from the plus the crystal has now, not from the one it would reach. A
        // step without a price counts as 0.
        price = gameserver::CrystalPrices(c.world().tables()).plusStep(category, e->code, e->plus).value_or(0);
    }
    add(p, "ganwha", s(e ? e->uid : 0) + "_" + s(material) + "_" + s(price));
}

// Two to four crystals at once, each with the price the table gives it.
void crystalBatch(FormContext& c, Params& p, bool raise) {
    std::string uids;
    std::string materials;
    long long total = 0;
    const gameserver::CrystalPrices prices(c.world().tables());
    // One to three draws are made, each independent of the others, so the same crystal or the same
    // material can turn up twice in one request.
    const int n = c.roll(1, 3);
    for (int i = 0; i < n; ++i) {
        int category = 0;
        const GearEntry* e = c.gear(6, 10, category);
        // A failed draw ends the batch but keeps what was gathered before it. If the first draw
        // fails, the lists are empty and the price is 0.
        if (!e) break;
        uids += (uids.empty() ? "" : "_") + s(e->uid);
        if (raise) {
            int material = 0;
            for (const GearEntry& m : c.me().gear[static_cast<size_t>(category - 1)]) {
                if (m.uid != e->uid && m.code == e->code && m.plus <= e->plus) material = m.uid;
            }
            // A crystal without a material still writes a 0, which keeps the two lists matched by
            // position. Crystals "41_52" with materials "0_60" mean that 52 uses item 60 and 41
            // has none.
            materials += (materials.empty() ? "" : "_") + s(material);
            total += prices.plusStep(category, e->code, e->plus).value_or(0);
        } else {
            total += prices.refine(category, e->code).value_or(0);
        }
    }
    // The key "ganwha" or "segong" carries the item list alone here, unlike in the single forms,
    // where the price is joined to it. The price for the whole batch follows in a field of its
    // own.
    if (raise) {
        add(p, "ganwha", uids);
        add(p, "geruy", materials);
    } else {
        add(p, "segong", uids);
    }
    add(p, "price", total);
}

// A rune of a skill with the materials the game's rune table names for its grade and tier.
void skillRune(FormContext& c, Params& p) {
    // This rolled pair is what gets sent in the other 40 cases of 100, and also when no skill has
    // a free place, so a rune that is already set can be asked for again.
    int skill = c.roll(1, 5);
    int slot = c.roll(1, 6);
    if (c.chance(60)) {
        // As a player does: the next rune of the skill furthest on.
        int best = -1;
        // Starting below 0 lets a skill with no runes qualify. The comparison is strict, so the
        // first skill wins a tie: with 2, 6, 4, 4 and 0 runes set, the full second skill is passed
        // over and the third is chosen.
        for (int k = 0; k < 5; ++k) {
            const auto& runes = c.me().skills[static_cast<size_t>(k)].runes;
            const int set = static_cast<int>(std::count_if(runes.begin(), runes.end(), [](int r) { return r > 0; }));
            if (set < 6 && set > best) {
                best = set;
                skill = k + 1;
                // The slot is the place of the first 0, counted from 1. Runes of 3, 1, 0, 0, 0, 0
                // give slot 3.
                slot = static_cast<int>(std::find(runes.begin(), runes.end(), 0) - runes.begin()) + 1;
            }
        }
    }
    // Taken after the choice above, because the materials depend on the level and tier of the
    // skill finally picked.
    const auto& state = c.me().skills[static_cast<size_t>(skill - 1)];
    const ValueData values;
    const ValueData::sLunValue need =
        values.lunvalue(static_cast<SkillType>(skill), static_cast<SkillGrade>(state.level), slot, state.tier);
    add(p, "code", skill);
    add(p, "luncode", slot);
    for (int i = 0; i < 6; ++i) p.emplace_back("whatitem" + s(i + 1), s(need.kind[i]));
    // Where a kind is 0 the count goes out as 0 too, whatever number the table holds beside it.
    for (int i = 0; i < 6; ++i) p.emplace_back("whatitemvalue" + s(i + 1), s(need.kind[i] == 0 ? 0 : need.count[i]));
}

// A compose of the spare copies of one star's five items, in whole results of four.
void compose(FormContext& c, Params& p) {
    int category = 0;
    const GearEntry* e = c.gear(1, 5, category);
    // Codes run in fives, one group to a star: code 27 gives (27 - 1) / 5 + 1 = 6, and star 6
    // covers codes 26 to 30. When no gear is found the category is 0, code 1 stands in and the
    // five counts stay 0.
    const int code = e ? e->code : 1;
    const int star = (code - 1) / 5 + 1;
    add(p, "category", category ? category : 1);
    add(p, "star", star);
    int counts[5] = {};
    int total = 0;
    for (int k = 0; k < 5; ++k) {
        // Spare copies are counted in the actor's own gear, even when c.foreign made the drawn
        // item another account's, so the category and star can then come from a player who is not
        // the sender.
        counts[k] = category ? static_cast<int>(gameserver::EnhancePages::spareUids(c.me(), category, 5 * (star - 1) + k + 1).size()) : 0;
        total += counts[k];
    }
    // Cuts from the last item backwards until the total is a multiple of four. Counts of 3, 0, 2,
    // 1, 1 make 7: one goes from the fifth, one from the fourth and one from the third, leaving 3,
    // 0, 1, 0, 0. A total under four ends with no copies at all.
    for (int k = 4; k >= 0 && total % 4 != 0; --k) {
        const int cut = std::min(counts[k], total % 4);
        counts[k] -= cut;
        total -= cut;
    }
    for (int k = 0; k < 5; ++k) p.emplace_back("weaponvalue" + s(k + 1), s(counts[k]));
}

// Stones the actor holds fed to the gold mine, with the experience and level the tables give.
void feedMine(FormContext& c, Params& p) {
    const auto& tables = c.world().tables();
    int stone = c.roll(1, 35);
    // Each held stone that gives experience replaces the earlier pick 60 times in 100, so higher
    // ids are favoured. Ids count from 1 and the bag's places from 0.
    for (int id = 1; id <= 35; ++id) {
        if (c.me().bag2[static_cast<size_t>(id - 1)] > 0 && tables.stoneExp(id, 1) > 0 && c.chance(60)) stone = id;
    }
    // The count is held down to what the bag has, but never below 1, so a stone the actor lacks is
    // still offered once.
    const int n = std::max(1, std::min(c.me().bag2[static_cast<size_t>(stone - 1)], c.roll(1, 3)));
    const long long gained = tables.stoneExp(stone, n);
    add(p, "stons", s(stone) + "_" + s(n));
    add(p, "exp", gained);
    // The level is worked out from the mine's present experience plus the same gain sent in "exp",
    // so the two fields agree with each other and with the tables.
    add(p, "nextlv", tables.mineLevelAt(c.me().goldMineLevel, c.me().goldMineExp + gained));
}

// The number 1001 goes out only when guild() returns null, which takes a world with no guild to
// draw from.
int guildIndex(FormContext& c) {
    const Guild* g = c.guild();
    return g ? g->index : 1001;
}

// A notice of the actor's guild, or a number of none.
int noticeIndex(FormContext& c) {
    // This draws a guild of its own, apart from the one guildIndex draws for the same request, so
    // now and then the notice belongs to a different guild than the one named beside it.
    const Guild* g = c.guild();
    if (!g || g->notices.empty() || c.chance(20)) return c.roll(1, 3);
    return c.oneOf(g->notices).index;
}

// Another member of the actor's guild, else any account.
int guildMember(FormContext& c) {
    // Asks for the actor's real guild and not c.guild(), which may return a stranger's. The
    // members are tried in order at 70 in 100 each, so the first other member is picked 70 times
    // in 100 and the second 21. When none is picked, the account may be outside the guild.
    const Guild* g = c.world().guilds().guildOf(c.me().userIndex);
    if (g) {
        for (const auto& m : g->members) {
            if (m.userIndex != c.me().userIndex && c.chance(70)) return m.userIndex;
        }
    }
    return c.otherAccount();
}

// A member of another guild than the actor's (the duel's opponent), else any account.
int otherGuildMember(FormContext& c) {
    // An actor without a guild has a null `mine`, so every guild counts as another one. The member
    // named is the guild's first, and guilds with no members are skipped because front() on an
    // empty list is undefined.
    const auto& state = c.world().guilds();
    const Guild* mine = state.guildOf(c.me().userIndex);
    for (const auto& [index, g] : state.guilds) {
        if (&g != mine && !g.members.empty() && c.chance(70)) return g.members.front().userIndex;
    }
    return c.otherAccount();
}

// An entry is known by its method and path together: /booknewtouch.php stands here as a GET and as
// a POST. A second entry with the same pair would never be reached by PageForms::find, which stops
// at the first. The filling functions capture nothing and work from the context and Params they
// are given. The table is built during static initialisation, so another source file's static
// initialiser must not count on it being filled.
const std::vector<PageForm> kForms = {
    // The boot road and the account.
    {"POST", "/dist/version.php", Wire::Distribution, 1, [](FormContext&, Params&) {}},
    {"POST", "/dist/servercode.php", Wire::Distribution, 1, [](FormContext&, Params&) {}},
    {"POST", "/user5.php", Wire::Common, 1,
     [](FormContext& c, Params& p) { add(p, "phone_key", c.chance(50) ? c.me().deviceKey : "fuzz-new-" + s(c.roll(1, 3))); }},
    {"POST", "/session.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         add(p, "phone_key", c.me().deviceKey);
         add(p, "code", 1);
         add(p, "clientVer", "gpg(7.8.5),176 1.0 p(0,0,0)");
     }},
    {"POST", "/introrank2.php", Wire::Common, 2, [](FormContext&, Params&) {}},
    {"POST", "/uservalue.php", Wire::Common, 4,
     [](FormContext& c, Params& p) {
         // The codes 10 and 11 are listed twice to give them a larger share of the draws. The same
         // device is used in other lists below.
         add(p, "code", c.oneOf<int>({1, 4, 8, 9, 10, 10, 11, 11}));
         add(p, "changeid", c.name());
     }},
    {"POST", "/pushtoken.php", Wire::Common, 1, [](FormContext&, Params& p) { add(p, "pushtoken", "fcm-token"); }},
    {"POST", "/userallvalue9.php", Wire::Common, 3, [](FormContext&, Params& p) { add(p, "timezone", "UTC"); }},
    {"POST", "/ticketallvalue.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/current_servertime.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/servercheck.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/googleloginserver.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         add(p, "googleloginuid", "g-uid-" + s(c.roll(1, 3)));
         add(p, "code", c.roll(1, 6));
     }},
    {"POST", "/selectserver.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "server_no", c.roll(1, 2));
         add(p, "code", 1);
     }},
    {"POST", "/deluser.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/chulsuc.php", Wire::Plain, 2, [](FormContext&, Params&) {}},
    {"POST", "/chatting_block.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/testcode.php", Wire::Common, 1,
     [](FormContext& c, Params& p) { add(p, "code", c.oneOf<int>({1, 6, 9, 29, 3})); }},
    {"POST", "/orvelcsmobile", Wire::Admin, 1,
     [](FormContext& c, Params& p) {
         add(p, "code", c.oneOf<int>({56, 57, 58, 70, 1, 71}));
         // Mostly the actor's own account, otherwise another one, so the page is also asked about
         // accounts that are not the sender's.
         add(p, "index", c.chance(70) ? c.me().userIndex : c.otherAccount());
     }},
    {"GET", "/testmonster", Wire::Distribution, 1, [](FormContext&, Params&) {}},

    // The full load and the lists.
    {"POST", "/bag.php", Wire::Plain, 2, [](FormContext&, Params&) {}},
    {"GET", "/booknewtouch.php", Wire::Get, 1, [](FormContext&, Params&) {}},
    {"POST", "/booknewtouch.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         // These two rolls hold when the book has no cell at 1, or when the coin below turns each
         // of them down.
         int category = c.roll(1, 5);
         int item = c.roll(1, 35);
         for (int k = 0; k < 5; ++k) {
             for (int i = 0; i < 35; ++i) {
                 // Each cell at 1 takes over half the time, so later cells are favoured. Category
                 // and item are set together, which keeps the pair pointing at one real cell.
                 if (c.me().book[static_cast<size_t>(k)][static_cast<size_t>(i)] == 1 && c.chance(50)) {
                     category = k + 1;
                     item = i + 1;
                 }
             }
         }
         add(p, "code", category);
         add(p, "value", item);
     }},
    {"GET", "/quest2.php", Wire::Get, 1, [](FormContext&, Params&) {}},
    {"GET", "/skill.php", Wire::Get, 1, [](FormContext&, Params&) {}},
    {"POST", "/gear2.php", Wire::Common, 2, [](FormContext& c, Params& p) { add(p, "category", c.roll(1, 10)); }},
    {"POST", "/presetsetting.php", Wire::Common, 2, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 3)); }},

    // Gear and crystals.
    {"POST", "/ganghwagearing2.php", Wire::Common, 3,
     [](FormContext& c, Params& p) {
         int category = 0;
         const GearEntry* e = c.gear(c.chance(70) ? 1 : 6, c.chance(70) ? 5 : 10, category);
         add(p, "weaponcode", e ? e->code : 1);
         add(p, "category", category ? category : 1);
         add(p, "ganghwacnt", e ? e->plus : 0);
     }},
    {"POST", "/ganghwagearingbojo2.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         int category = 0;
         // Both ends are 4, so an item of that category alone is drawn. The page takes no category
         // field.
         const GearEntry* e = c.gear(4, 4, category);
         add(p, "weaponcode", e ? e->code : 5);
         add(p, "ganghwacnt", e ? e->plus : 0);
         add(p, "bojocode", c.roll(1, 2));
     }},
    {"POST", "/gear_upgrade2.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         int category = 0;
         // Prefers an item of codes 26 to 30 at plus 5 or more. This is a preference and not a
         // promise: gear falls back to an unfiltered draw, so an item that does not fit can be
         // sent as well.
         const GearEntry* e = c.gear(1, 5, category, [](const GearEntry& g) { return g.code > 25 && g.code <= 30 && g.plus >= 5; });
         add(p, "weaponindex", e ? e->uid : 0);
     }},
    {"POST", "/cristalsegong2.php", Wire::Common, 3, &crystalRefine},
    {"POST", "/cristalseperate2.php", Wire::Common, 3, &crystalSeparate},
    {"POST", "/cristalgangwha2.php", Wire::Common, 3, &crystalRaise},
    {"POST", "/cristalallgangwha.php", Wire::Common, 2, [](FormContext& c, Params& p) { crystalBatch(c, p, true); }},
    {"POST", "/cristalallsegong.php", Wire::Common, 2, [](FormContext& c, Params& p) { crystalBatch(c, p, false); }},
    {"POST", "/ganghwaplus3.php", Wire::Common, 3,
     [](FormContext& c, Params& p) {
         int category = 0;
         const GearEntry* e = c.gear(1, 5, category);
         // By default the material has the same code as the item being raised. With no item, code
         // 1 goes out beside an item number of 0.
         int material = e ? e->code : 1;
         if (e && c.chance(30)) {
             // The category is passed as both ends of the range by value and as the result by
             // reference, so the ends are fixed before it is overwritten. A failed draw would set
             // it to 0, which does no harm because it is not sent. The draw may also return the
             // same item again.
             const GearEntry* other = c.gear(category, category, category);
             if (other) material = other->code;
         }
         add(p, "descindex", e ? e->uid : 0);
         add(p, "srccode", material);
         add(p, "ganghwacnt", e ? e->plus : 0);
         add(p, "whatitem1", c.chance(50) ? c.roll(1, 3) : 0);
         add(p, "whatitem2", 0);
         add(p, "whatitem3", 0);
     }},
    {"POST", "/ganghwaminus2.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         int category = 0;
         // Prefers gear that has a plus to lose. If the actor has no gear, the fallback plus below
         // is 1 and not 0.
         const GearEntry* e = c.gear(1, 5, category, [](const GearEntry& g) { return g.plus >= 1; });
         add(p, "gear_index", e ? e->uid : 0);
         add(p, "weaponcode", e ? e->code : 1);
         add(p, "category", category ? category : 1);
         add(p, "ganghwacnt", e ? e->plus : 1);
         add(p, "ganghwaonoff", c.roll(0, 2));
     }},
    {"POST", "/deenhance2.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         int category = 0;
         // Looks for codes above 25 that are still at plus 0. Without any gear, code 27 in
         // category 1 is sent.
         const GearEntry* e = c.gear(1, 5, category, [](const GearEntry& g) { return g.code > 25 && g.plus == 0; });
         add(p, "weaponcode", e ? e->code : 27);
         add(p, "category", category ? category : 1);
     }},
    {"POST", "/enhance3.php", Wire::Common, 3, &compose},
    {"POST", "/merge_stuff2.php", Wire::Common, 3,
     [](FormContext& c, Params& p) {
         add(p, "item_cnt", c.roll(1, 3));
         add(p, "area", c.chance(60) ? 1 : c.roll(1, 6));
         add(p, "category", c.chance(70) ? 6 : 7);
     }},
    {"POST", "/crisatalgetstep.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "step", c.roll(1, 25)); }},
    {"POST", "/cristalmultiseperate2.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         // One step serves all five categories, and it is compared with the crystal's code below.
         const int step = c.roll(1, 5);
         std::string counts;
         long long reward = 0;
         const gameserver::CrystalPrices prices(c.world().tables());
         for (int category = 6; category <= 10; ++category) {
             int spare = 0;
             // The comparison adds 1 or 0, so this counts the actor's own crystals of the chosen
             // step that have no plus. Raised ones are left out.
             for (const GearEntry& e : c.me().gear[static_cast<size_t>(category - 1)]) spare += e.code == step && e.plus == 0;
             const int n = spare > 0 ? c.roll(0, spare) : 0;
             // Every category from 6 to 10 is written, even at 0, giving a text such as
             // "6_2,7_0,8_1,9_0,10_0".
             counts += (counts.empty() ? "" : ",") + s(category) + "_" + s(n);
             // The reward grows with the same n that went into the text, so the two always match.
             // For 2 crystals priced at 50 and 1 at 80 it is 180. A category without a price adds
             // nothing.
             reward += n * prices.separation(category, step).value_or(0);
         }
         add(p, "seperate", counts);
         add(p, "step", step);
         add(p, "reward", reward);
     }},
    {"POST", "/enhancevalue.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "category", c.roll(1, 10));
         add(p, "star", c.roll(1, 7));
     }},
    {"POST", "/goldmake_levelup.php", Wire::Common, 2, &feedMine},

    // Stages, the cave, the tower and the daily quests.
    {"POST", "/ticketcheck3.php", Wire::Common, 6, [](FormContext& c, Params& p) { add(p, "code", c.oneOf<int>({1, 1, 2, 3, 3, 7})); }},
    {"POST", "/ticketuse3.php", Wire::Common, 8,
     [](FormContext& c, Params& p) { add(p, "code", c.oneOf<int>({1, 1, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11})); }},
    {"POST", "/gameover.php", Wire::Common, 6,
     [](FormContext& c, Params& p) {
         stage(c, p, 1);
         add(p, "sotangonoff", c.chance(30) ? 1 : 0);
     }},
    {"POST", "/gameover2.php", Wire::Common, 2, [](FormContext& c, Params& p) { stage(c, p, 2); }},
    {"POST", "/gameover3.php", Wire::Common, 2, [](FormContext& c, Params& p) { stage(c, p, 3); }},
    {"POST", "/caveend.php", Wire::Plain, 3,
     [](FormContext& c, Params& p) {
         // A cave opens for each ten stages finished: a progress of 37 gives (37 - 1) / 10 = 3, so
         // caves 1 to 3 are drawn. The clamp lets a new player name cave 1 and stops at cave 7.
         add(p, "whatcave", c.roll(1, std::clamp((c.me().progress[0] - 1) / 10, 1, 7)));
         add(p, "boxvalue", c.roll(1, 3));
     }},
    {"POST", "/dungeonend5.php", Wire::Common, 4,
     [](FormContext& c, Params& p) {
         const int floor = c.me().tower.floor;
         add(p, "stage", floor);
         add(p, "success", c.chance(70) ? 1 : 0);
         // The rewards are drawn from the rows of the same floor sent as "stage", and they are
         // filled in even when "success" is 0.
         add(p, "reward", drawRows(c, c.world().tables().rewardRows(1, floor)));
     }},
    {"POST", "/dungeonsotangend3.php", Wire::Common, 3,
     [](FormContext& c, Params& p) {
         const int floor = c.me().tower.floor;
         add(p, "stage", floor);
         // Same rows as the fought floor in /dungeonend5.php, but this page carries no success
         // field.
         add(p, "reward", drawRows(c, c.world().tables().rewardRows(1, floor)));
     }},
    {"POST", "/questvalue.php", Wire::Common, 2, [](FormContext& c, Params& p) { add(p, "code", c.chance(70) ? 8 : c.roll(1, 25)); }},
    {"POST", "/quest3.php", Wire::Common, 4, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 25)); }},
    {"POST", "/dayquestinit.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/tutorialbosang.php", Wire::Common, 2, [](FormContext&, Params&) {}},
    {"POST", "/event_check2.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/event_gacha2.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 2)); }},

    // Draws, shops and gifts.
    {"POST", "/gacha2.php", Wire::Common, 5, [](FormContext& c, Params& p) { add(p, "code", c.roll(0, 11)); }},
    {"POST", "/boddary3.php", Wire::Common, 2, [](FormContext&, Params&) {}},
    {"POST", "/diashop.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         add(p, "code", c.oneOf<int>({1, 1, 2, 13, 20}));
         // With just three receipts and three tokens to draw from, a long run sends the same one
         // again, from one account or from several. Either field may also be empty.
         add(p, "inapp1", c.chance(50) ? "receipt-" + s(c.roll(1, 3)) : std::string());
         add(p, "purchaseToken", c.chance(50) ? "token-" + s(c.roll(1, 3)) : std::string());
         add(p, "platformcnt", c.roll(0, 2));
     }},
    {"POST", "/diashoporvel3.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         add(p, "code", c.oneOf<int>({2, 5, 13, 15, 20, 33, 34, 10100, 10300, 20005, 20015}));
         add(p, "purchaseToken", c.oneOf<std::string>({"token-1", "token-2", "playpoint", "reserve", ""}));
         add(p, "platformcnt", c.roll(0, 2));
     }},
    {"POST", "/csdia.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "cs_dia", c.oneOf<int>({100, 50, 0}));
         add(p, "code", 0);
         add(p, "purchaseToken", "");
     }},
    {"POST", "/packagecheck.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "code", c.roll(16, 32)); }},
    {"POST", "/reserve_reward.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/equip_ad2.php", Wire::Common, 2, [](FormContext&, Params& p) { add(p, "code", 1); }},
    {"POST", "/adsgift.php", Wire::Common, 2, [](FormContext&, Params& p) { add(p, "code", 1); }},
    {"POST", "/diause.php", Wire::Common, 4, [](FormContext& c, Params& p) { add(p, "code", c.roll(2, 8)); }},
    {"POST", "/dailyrewardget.php", Wire::Common, 2, [](FormContext&, Params&) {}},
    {"POST", "/dailyrewardset.php", Wire::Common, 3,
     [](FormContext& c, Params& p) {
         // Claims one step of the daily line. The form sends both lines in full with the claimed
         // step filled in, plus the items drawn for that step.
         const auto& r = c.me().rewards;
         const bool special = c.chance(30);
         const std::vector<int>& line = special ? r.specialSteps : r.normalSteps;
         // Moves to the first step still at 0. If none is left, it equals the line's length, so
         // the lines go out unchanged and the reward stays empty.
         std::size_t step = 0;
         while (step < line.size() && line[step] != 0) ++step;
         std::string normal;
         std::string specialText;
         std::string reward;
         // One index walks both lines, so specialSteps must be at least as long as normalSteps.
         for (std::size_t i = 0; i < r.normalSteps.size(); ++i) {
             int code = r.normalSteps[i];
             int codeSpecial = r.specialSteps[i];
             if (i == step) {
                 // The tables count steps from 1. Normal steps of 3, 1, 0, 0 stop at place 2, so
                 // the rows asked for are those of step 3 in table 2, and the special line uses
                 // table 3 in the same way.
                 const auto rows = c.world().tables().rewardRows(special ? 3 : 2, static_cast<int>(step) + 1);
                 reward = drawRows(c, rows);
                 // The code comes from the last row as the table has it, before drawRows turns a
                 // group into one item. A step without rows is written as 1, because a 0 would
                 // leave it looking unclaimed.
                 const int written = rows.empty() ? 1 : c.world().tables().dailyStepCode(rows.back()->nItem, rows.back()->nItemIndex);
                 (special ? codeSpecial : code) = written;
             }
             // The copies are written out and the player's own steps stay as they were. With a
             // code of 7 for the claimed step, the steps 3, 1, 0, 0 are sent as "3_1_7_0".
             normal += (i ? "_" : "") + s(code);
             specialText += (i ? "_" : "") + s(codeSpecial);
         }
         add(p, "normal", normal);
         add(p, "special", specialText);
         add(p, "reward", reward);
     }},
    {"POST", "/levelpassmyinfo.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/levelpassget.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         const int special = c.roll(0, 3);
         add(p, "special", special);
         // Asks for the index after the last one recorded. The value 1 follows passBuyIdx, and 0,
         // 2 and 3 follow passIdx.
         add(p, "idx", (special == 1 ? c.me().rewards.passBuyIdx : c.me().rewards.passIdx) + 1);
     }},
    {"POST", "/postbox.php", Wire::Common, 2, [](FormContext&, Params&) {}},
    {"POST", "/postboxget2.php", Wire::Common, 2,
     [](FormContext& c, Params& p) { add(p, "postindex", c.postIndex()); }},
    {"POST", "/worldpostboxget.php", Wire::Common, 1,
     [](FormContext& c, Params& p) { add(p, "postindex", c.postIndex()); }},

    // The arenas, the dungeons, the World.
    {"POST", "/vspurerefresh2.php", Wire::Common, 3, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 2)); }},
    {"POST", "/worldvspurerefresh.php", Wire::Common, 2, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 2)); }},
    {"POST", "/contentsuse7.php", Wire::Common, 8,
     [](FormContext& c, Params& p) {
         const int code = c.roll(1, 7);
         add(p, "code", code);
         // Code 7 needs an opponent from another guild, and the other codes take any other
         // account. Just the chosen helper runs, so the number of rolls used depends on the code.
         add(p, "sangde_index", code == 7 ? otherGuildMember(c) : c.otherAccount());
         add(p, "startrank", c.roll(0, 5));
         add(p, "revs", 0);
     }},
    {"POST", "/worldcontentuse.php", Wire::Common, 3,
     [](FormContext& c, Params& p) {
         add(p, "code", c.oneOf<int>({101, 102, 1, 2, 3, 9}));
         add(p, "sangde_index", c.otherAccount());
         add(p, "sangde_server", 1);
         add(p, "revs", c.roll(0, 1));
         add(p, "startrank", 0);
     }},
    {"POST", "/drahellvspureend3.php", Wire::Common, 5,
     [](FormContext& c, Params& p) {
         add(p, "code", c.roll(2, 6));
         add(p, "record", c.roll(0, 50000));
     }},
    {"POST", "/worldvsend2.php", Wire::Common, 3,
     [](FormContext& c, Params& p) {
         const int code = c.roll(1, 4);
         add(p, "code", code);
         // The comparison serves as the array's index: code 2 reads the fight in place 1, and
         // codes 1, 3 and 4 read place 0. The opponent named is thus the one the server has on
         // record for the actor.
         add(p, "sangde_index", c.me().arena.worldFight[static_cast<size_t>(code == 2)].opponent);
         add(p, "win", c.roll(0, 1));
         add(p, "record", c.roll(0, 900000));
         add(p, "revengeid", 0);
     }},
    {"POST", "/worldbuytiket2.php", Wire::Common, 2, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 4)); }},
    {"POST", "/wolrdbattlecheck.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 3)); }},
    {"POST", "/rank.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 9)); }},
    {"POST", "/worldrank.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 9)); }},
    {"POST", "/worldmyrank.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 9)); }},
    {"POST", "/loserecordtouch2.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "vspure", c.roll(1, 3)); }},
    {"POST", "/worldloserecord.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "vspure", c.roll(1, 2)); }},
    {"POST", "/drahellmyrank.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 2)); }},
    {"POST", "/dragonraidend3.php", Wire::Common, 3,
     [](FormContext& c, Params& p) {
         // The inner max keeps the range valid for a player whose raid stage is still 0, who then
         // sends grade 1.
         add(p, "grade", c.roll(1, std::max(1, c.me().dungeon.raidStage)));
         const int record = c.roll(0, 3000000);
         add(p, "record", record);
         add(p, "sucess", c.roll(0, 1));
     }},
    {"POST", "/wolrdraidenter.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/wolrdraidstart.php", Wire::Common, 2, [](FormContext&, Params&) {}},
    {"POST", "/wolrdtopenter.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/worldenter3.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/goldmake_enter.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/goldmake3.php", Wire::Common, 3,
     [](FormContext& c, Params& p) { add(p, "client_gold", c.chance(40) ? 0 : c.roll(1, 9000)); }},
    {"POST", "/mirrorend.php", Wire::Common, 3, [](FormContext&, Params&) {}},
    {"POST", "/illusion_enter4.php", Wire::Common, 2, [](FormContext&, Params&) {}},
    {"POST", "/illusion_reward_info.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "step", c.roll(1, 3)); }},
    {"POST", "/illusion_end2.php", Wire::Common, 2, [](FormContext& c, Params& p) { add(p, "step", c.roll(1, 15)); }},

    // Skills.
    {"POST", "/skilllunupgrade.php", Wire::Common, 3, &skillRune},
    {"POST", "/skillupgrade.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         int skill = c.roll(1, 5);
         for (int k = 0; k < 5; ++k) {
             const auto& runes = c.me().skills[static_cast<size_t>(k)].runes;
             // A skill whose runes are all set takes over 80 times in 100, the later ones
             // overriding the earlier. Otherwise the rolled skill stays, and it may well have
             // runes missing.
             if (std::all_of(runes.begin(), runes.end(), [](int r) { return r > 0; }) && c.chance(80)) skill = k + 1;
         }
         add(p, "code", skill);
     }},
    {"POST", "/skillup.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "code", c.roll(1, 5)); }},

    // The guild.
    {"POST", "/guilduserindexcode.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildtoprankvalue.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildalarm.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guild_userinfo.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildrecommend.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildvsrecommend4.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildsearch3.php", Wire::Common, 1,
     [](FormContext& c, Params& p) { add(p, "guildname", c.oneOf<std::string>({"Hearth", "Thornmoor", "Nobody"})); }},
    {"POST", "/guildvssearch.php", Wire::Common, 1,
     [](FormContext& c, Params& p) { add(p, "guildname", c.oneOf<std::string>({"Hearth", "Thornmoor", "Nobody"})); }},
    {"POST", "/guildmyapplyguild.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildallrankdetail3.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "guild_index", guildIndex(c)); }},
    {"POST", "/guildallvsrankdetail2.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "guild_index", guildIndex(c)); }},
    {"POST", "/guildmake.php", Wire::Common, 2,
     [](FormContext& c, Params& p) { add(p, "guildname", c.oneOf<std::string>({"Hearth", "Ember", "admins", "Moss" + s(c.roll(1, 3))})); }},
    {"POST", "/guildapply3.php", Wire::Common, 2, [](FormContext& c, Params& p) { add(p, "guild_index", c.roll(1001, 1003)); }},
    {"POST", "/guildapplycancle.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildallrank.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guilvspointlrank.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildweekvspointrank.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/worldguildrank.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildmyguildvalue2.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildexit4.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildmasterexit3.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildapplylist.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildautojoinonoff.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildapproverefuse3.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         const Guild* g = c.guild();
         add(p, "code", c.roll(1, 2));
         // The applicant who has waited at the front of the list is answered first. With no guild
         // or no applicant, some other account is named, one that never applied to this guild.
         add(p, "target_user_index", g && !g->applicants.empty() ? g->applicants.front() : c.otherAccount());
     }},
    {"POST", "/guildmarkchange.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "markcode", c.roll(1, 30)); }},
    {"POST", "/guild_getnotice.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "guild_index", guildIndex(c)); }},
    {"POST", "/guild_addnotice.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "guild_index", guildIndex(c));
         add(p, "notice_title", "Muster");
         add(p, "notice_body", "At the gate at dusk.");
     }},
    {"POST", "/guild_modifynotice.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "guild_index", guildIndex(c));
         add(p, "notice_index", noticeIndex(c));
         add(p, "notice_title", "Muster");
         add(p, "notice_body", "At dawn.");
     }},
    {"POST", "/guild_delnotice.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "guild_index", guildIndex(c));
         add(p, "notice_index", noticeIndex(c));
     }},
    {"POST", "/guild_donationgold.php", Wire::Common, 3,
     [](FormContext& c, Params& p) {
         // Whole thousands, from 1000 to 30000.
         add(p, "donation_gold", 1000 * c.roll(1, 30));
         add(p, "buff_id", c.roll(1, 3));
     }},
    {"POST", "/guild_usershop2.php", Wire::Common, 2, [](FormContext& c, Params& p) { add(p, "item_id", c.roll(3, 5)); }},
    {"POST", "/guildrankinformation5.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "sangde_index", c.otherAccount());
         add(p, "serverindex", 1);
     }},
    {"POST", "/guildmastergive.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "sangde_index", guildMember(c)); }},
    {"POST", "/guildforceexit3.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "sangdeuser_index", guildMember(c)); }},
    {"POST", "/guildvsend5.php", Wire::Common, 4,
     [](FormContext& c, Params& p) {
         const auto& records = c.world().guilds().warRecords;
         // The lookup uses find and compares with end(), so a player without a war record is not
         // given one.
         auto it = records.find(c.me().userIndex);
         add(p, "success", c.roll(1, 2));
         // Names the opponent of the duel on record, so that a result follows the duel that was
         // started. A missing record or an opponent of 0 leads to a member of some other guild.
         // The end() test has to stand first, since the iterator may not be read otherwise.
         add(p, "sandae", it != records.end() && it->second.duelOpponent ? it->second.duelOpponent : otherGuildMember(c));
         add(p, "revengeid", 0);
     }},
    {"POST", "/guildmytowerrecord.php", Wire::Common, 1, [](FormContext&, Params&) {}},
    {"POST", "/guildtowerend2.php", Wire::Common, 3, [](FormContext& c, Params& p) { add(p, "record", c.roll(0, 800000)); }},
    {"POST", "/guildtowerranking.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "myguild_index", guildIndex(c)); }},

    // The world guild war.
    {"POST", "/worldguildvsrecommend.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "myguild_index", guildIndex(c)); }},
    {"POST", "/worldguilddollenter.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "guild_index", guildIndex(c)); }},
    {"POST", "/worldguilddollchange.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "sel", c.roll(1, 14));
         add(p, "guild_index", guildIndex(c));
     }},
    {"POST", "/worldguilddollname.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "changeid", c.name());
         add(p, "guild_index", guildIndex(c));
     }},
    {"POST", "/worldguilddollupgrade.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "type", c.roll(1, 3));
         add(p, "guild_index", guildIndex(c));
     }},
    {"POST", "/worldguilddolldonation.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         add(p, "donation", 1000 * c.roll(1, 20));
         add(p, "guild_index", guildIndex(c));
     }},
    {"POST", "/wroldguildstatecheck.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "guild_index", guildIndex(c)); }},
    {"POST", "/wroldguildvs.php", Wire::Common, 1, [](FormContext& c, Params& p) { add(p, "guild_index", guildIndex(c)); }},
    {"POST", "/wroldguildmatching.php", Wire::Common, 2, [](FormContext& c, Params& p) { add(p, "guild_index", guildIndex(c)); }},
    {"POST", "/wroldguildstart.php", Wire::Common, 2, [](FormContext& c, Params& p) { add(p, "guild_index", guildIndex(c)); }},
    {"POST", "/wroldguildend.php", Wire::Common, 2,
     [](FormContext& c, Params& p) {
         add(p, "damage", c.roll(0, 500000));
         add(p, "win", c.roll(0, 1));
         add(p, "vstime", c.roll(10, 180));
         add(p, "guild_index", guildIndex(c));
     }},
    {"POST", "/wroldguildshop.php", Wire::Common, 1,
     [](FormContext& c, Params& p) {
         add(p, "item_id", c.roll(1, 3));
         add(p, "guild_index", guildIndex(c));
     }},

    // The publisher platform and its older page server.
    {"POST", "/platform", Wire::Platform, 2,
     [](FormContext& c, Params& p) {
         // The same user stands as both the owner and the receiver in the text below, so a gift
         // sent here goes to the actor's own mailbox.
         const std::string user = gameserver::PlatformGifts::userOf(c.world().options().serverNumber, c.me().userIndex);
         // Every field the functions read, so that a flow may name any function.
         add(p, "function", c.oneOf<std::string>({"confirmCoupon", "getMailList", "deleteMail", "getGooglePayLoad",
                                                  "verifyGooglePurchase", "getCurrentTime", "sendMail"}));
         // The text is joined by hand without escaping, so a part put into it must hold no quote
         // or backslash. "listCount" and "itemId" are written as numbers, and the other values as
         // quoted strings.
         add(p, "json", "{\"userId\":\"" + user + "\",\"coupon\":\"WELCOME300\",\"listCount\":5,\"mailId\":\"road-gift-1\"," +
                            "\"itemId\":" + s(c.roll(2, 34)) + ",\"purchaseToken\":\"token-" + s(c.roll(1, 3)) + "\",\"recieverId\":\"" + user +
                            "\",\"item\":\"d100\",\"message\":\"a gift\",\"senderName\":\"Alder\"}");
     }},
    {"POST", "/publisher/InsertData.php", Wire::Distribution, 1,
     [](FormContext& c, Params& p) {
         // The account is written as an "a" before its number, so account 12 is "a12". The other
         // /publisher pages that name a user do the same.
         add(p, "gameid", "a" + s(c.me().userIndex));
         add(p, "g_date", c.now());
     }},
    {"POST", "/publisher/NameChk.php", Wire::Distribution, 1,
     [](FormContext& c, Params& p) {
         add(p, "name", c.name());
         add(p, "temp", c.now());
     }},
    {"POST", "/publisher/GetTime.php", Wire::Distribution, 1, [](FormContext& c, Params& p) { add(p, "temp", c.now()); }},
    {"POST", "/publisher/InsertWarResult.php", Wire::Distribution, 1,
     [](FormContext& c, Params& p) {
         add(p, "userid", "a" + s(c.me().userIndex));
         add(p, "race", c.roll(1, 3));
         add(p, "destroy", c.roll(0, 20));
         add(p, "temp", c.now());
     }},
    {"POST", "/publisher/GetReward.php", Wire::Distribution, 1,
     [](FormContext& c, Params& p) {
         add(p, "userid", "a" + s(c.me().userIndex));
         add(p, "warid", c.roll(0, 3));
         add(p, "temp", c.now());
     }},
};

// A step names its page by method and path, followed by the fields the flow fixes. Each page has
// an entry in kForms, and each fixed key is one that entry also fills, so a renamed path or key
// has to be changed in both tables. The order within a flow matters, as later pages rest on what
// earlier ones set up. A number after the fields names the actor who sends that step.
const std::vector<PageFlow> kFlows = {
    {"a stage battle", {{"POST", "/ticketcheck3.php", {{"code", "1"}}}, {"POST", "/ticketuse3.php", {{"code", "1"}}},
                        {"POST", "/gameover.php", {{"sotangonoff", "0"}}}}},
    // The sweep scene's order: the check, the sweep's cave quest, the result, the ticket use;
    // the stage popup's: the check, the quest, the ticket use, the result.
    {"a stage sweep", {{"POST", "/ticketcheck3.php", {{"code", "3"}}}, {"POST", "/questvalue.php", {{"code", "8"}}},
                       {"POST", "/gameover.php", {{"sotangonoff", "1"}}}, {"POST", "/ticketuse3.php", {{"code", "3"}}}}},
    {"a stage popup's sweep", {{"POST", "/ticketcheck3.php", {{"code", "3"}}}, {"POST", "/questvalue.php", {{"code", "8"}}},
                               {"POST", "/ticketuse3.php", {{"code", "3"}}}, {"POST", "/gameover.php", {{"sotangonoff", "1"}}}}},
    {"a hard stage", {{"POST", "/ticketcheck3.php", {{"code", "1"}}}, {"POST", "/ticketuse3.php", {{"code", "1"}}},
                      {"POST", "/gameover2.php", {}}}},
    {"a hell stage", {{"POST", "/ticketcheck3.php", {{"code", "1"}}}, {"POST", "/ticketuse3.php", {{"code", "1"}}},
                      {"POST", "/gameover3.php", {}}}},
    {"a cave battle", {{"POST", "/ticketcheck3.php", {{"code", "2"}}}, {"POST", "/ticketuse3.php", {{"code", "2"}}},
                       {"POST", "/caveend.php", {}}}},
    {"a cave sweep", {{"POST", "/ticketuse3.php", {{"code", "10"}}}, {"POST", "/caveend.php", {}}}},
    {"a tower floor", {{"POST", "/ticketcheck3.php", {{"code", "1"}}}, {"POST", "/dungeonend5.php", {}}}},
    {"the dragon raid", {{"POST", "/contentsuse7.php", {{"code", "3"}}}, {"POST", "/ticketuse3.php", {{"code", "5"}}},
                         {"POST", "/dragonraidend3.php", {}}}},
    {"hell training", {{"POST", "/contentsuse7.php", {{"code", "5"}}}, {"POST", "/ticketuse3.php", {{"code", "6"}}},
                       {"POST", "/drahellvspureend3.php", {{"code", "2"}}}}},
    {"the mirror battle", {{"POST", "/contentsuse7.php", {{"code", "4"}}}, {"POST", "/ticketuse3.php", {{"code", "4"}}},
                           {"POST", "/mirrorend.php", {}}}},
    {"the mirror's bought entry", {{"POST", "/diause.php", {{"code", "7"}}}, {"POST", "/contentsuse7.php", {{"code", "4"}}},
                                   {"POST", "/ticketuse3.php", {{"code", "4"}}}, {"POST", "/mirrorend.php", {}}}},
    {"an arena fight", {{"POST", "/vspurerefresh2.php", {{"code", "1"}}}, {"POST", "/contentsuse7.php", {{"code", "1"}}},
                        {"POST", "/ticketuse3.php", {{"code", "8"}}}, {"POST", "/drahellvspureend3.php", {{"code", "3"}}}}},
    {"a pure arena fight", {{"POST", "/vspurerefresh2.php", {{"code", "2"}}}, {"POST", "/contentsuse7.php", {{"code", "2"}}},
                            {"POST", "/ticketuse3.php", {{"code", "9"}}}, {"POST", "/drahellvspureend3.php", {{"code", "4"}}}}},
    {"a cross-server fight", {{"POST", "/worldvspurerefresh.php", {{"code", "1"}}}, {"POST", "/worldcontentuse.php", {{"code", "101"}}},
                              {"POST", "/worldvsend2.php", {{"code", "1"}}}}},
    {"the World raid", {{"POST", "/wolrdraidstart.php", {}}, {"POST", "/worldvsend2.php", {{"code", "4"}}}}},
    {"the World tower", {{"POST", "/wolrdtopenter.php", {}}, {"POST", "/worldvsend2.php", {{"code", "3"}}}}},
    {"a guild duel", {{"POST", "/contentsuse7.php", {{"code", "7"}}}, {"POST", "/guildvsend5.php", {}}}},
    {"the guild tower", {{"POST", "/ticketcheck3.php", {{"code", "7"}}}, {"POST", "/guildtowerend2.php", {}}}},
    {"the world guild war", {{"POST", "/wroldguildmatching.php", {}}, {"POST", "/wroldguildstart.php", {}},
                             {"POST", "/wroldguildend.php", {}}, {"POST", "/wroldguildstatecheck.php", {}}}},
    {"the guardian doll's level", {{"POST", "/worldguilddolldonation.php", {{"donation", "20000"}}},
                                   {"POST", "/worldguilddolldonation.php", {{"donation", "20000"}}},
                                   {"POST", "/worldguilddollupgrade.php", {}}}},
    {"the illusion trial", {{"POST", "/illusion_enter4.php", {}}, {"POST", "/illusion_end2.php", {}}}},
    {"the gold mine", {{"POST", "/goldmake3.php", {{"client_gold", "0"}}}, {"POST", "/goldmake3.php", {}}}},
    {"a guild's founding", {{"POST", "/guildexit4.php", {}}, {"POST", "/guildmake.php", {}}, {"POST", "/guild_donationgold.php", {}}}},
    // Thornmoor of Cobalt (actor 2) admits by its master.
    {"a guild's joining", {{"POST", "/guildexit4.php", {}}, {"POST", "/guildapply3.php", {{"guild_index", "1002"}}},
                           {"POST", "/guildapplylist.php", {}, 2}, {"POST", "/guildapproverefuse3.php", {}, 2}}},
    {"the mail", {{"POST", "/postbox.php", {}}, {"POST", "/postboxget2.php", {}}}},
    {"the platform's gifts", {{"POST", "/platform", {{"function", "sendMail"}}}, {"POST", "/platform", {{"function", "getMailList"}}},
                              {"POST", "/csdia.php", {{"cs_dia", "100"}}}}},
};

}  // namespace

// The accounts come in by value and are moved, so the caller's list is left as it was. They should
// include the actor, whom otherAccount filters out.
FormContext::FormContext(std::mt19937_64& random, const gameserver::GameWorld& world, const Player& me,
                         std::vector<int> accounts, std::int64_t now)
    : m_random(random), m_world(world), m_me(me), m_accounts(std::move(accounts)), m_now(now) {}

// Both ends can come up. A range that is empty or has one value returns `low` and draws nothing
// from the engine. The width is worked out in int, so the two ends must not lie further apart than
// an int can hold.
int FormContext::roll(int low, int high) {
    if (high <= low) return low;
    // For 8 to 12 an engine value of 17 gives 17 % 5 = 2, and so 10. Plain modulo gives the same
    // number from the same engine value with any standard library, which
    // std::uniform_int_distribution does not promise.
    return low + static_cast<int>(m_random() % static_cast<std::uint64_t>(high - low + 1));
}

// A percent of 0 is never true and 100 is always true, yet both still use up one draw.
bool FormContext::chance(int percent) { return roll(1, 100) <= percent; }

// When the actor is the sole account its own index comes back, so a caller must not assume the
// result differs from the actor.
int FormContext::otherAccount() {
    std::vector<int> others;
    for (int account : m_accounts) {
        if (account != m_me.userIndex) others.push_back(account);
    }
    return others.empty() ? m_me.userIndex : oneOf(others);
}

// Makes up to 12 draws, each begun with a chance of 95 in 100, and returns the first that fits.
// After that it takes whatever an unfiltered draw gives, so a caller must bear an item that fails
// `fits`. The parameter is a plain function pointer, so a lambda passed here cannot capture
// anything.
const GearEntry* FormContext::gear(int first, int last, int& category, bool (*fits)(const GearEntry&)) {
    for (int tries = 0; tries < 12 && chance(95); ++tries) {
        const GearEntry* e = gear(first, last, category);
        // A null means the range held nothing, and the inner call has then set the category to 0.
        if (!e) return nullptr;
        if (fits(*e)) return e;
    }
    return gear(first, last, category);
}

// The result points into a player's own gear list, so it may be used only until that gear changes.
// The category is always written, and it is 0 exactly when the result is null.
const GearEntry* FormContext::gear(int first, int last, int& category) {
    const Player* owner = &m_me;
    // When `foreign` is set the item comes from some other account, to be sent under the actor's
    // name. If that account has no player in the world, the actor's own gear is used. Each call
    // chooses the account anew.
    if (foreign) {
        if (const Player* other = m_world.find(otherAccount())) owner = other;
    }
    std::vector<std::pair<int, const GearEntry*>> entries;
    // The range is cut to the categories that exist, so ends outside it cannot read past the
    // array. If `first` is above `last`, the loop does not run.
    for (int c = std::max(first, 1); c <= std::min(last, Player::kCategories); ++c) {
        for (const GearEntry& e : owner->gear[static_cast<size_t>(c - 1)]) entries.emplace_back(c, &e);
    }
    if (entries.empty()) {
        category = 0;
        return nullptr;
    }
    // The draw is over items and not categories: with nine items in one category and one in
    // another, the first is nine times as likely.
    const auto& [c, e] = oneOf(entries);
    category = c;
    return e;
}

int FormContext::postIndex() {
    const Player* owner = &m_me;
    if (foreign) {
        if (const Player* other = m_world.find(otherAccount())) owner = other;
    }
    const auto& posts = owner->mail.posts;
    // The test for an empty mailbox comes first, so oneOf is not asked to pick from nothing. One
    // time in ten a number from 1 to 3 is sent although posts exist, and it may or may not match
    // one of them.
    return posts.empty() || chance(10) ? roll(1, 3) : oneOf(posts).index;
}

const Guild* FormContext::guild() {
    const auto& state = m_world.guilds();
    // In the remaining 15 cases of 100 the draw below covers every guild, the actor's own among
    // them, so a world with a single guild still returns that one.
    if (const Guild* mine = state.guildOf(m_me.userIndex); mine && chance(85)) return mine;
    if (state.guilds.empty()) return nullptr;
    std::vector<const Guild*> all;
    for (const auto& [index, g] : state.guilds) all.push_back(&g);
    return oneOf(all);
}

std::string FormContext::name() {
    // Seven equal rolls: the actor's present name, another player's name, a fixed name, and one of
    // three fixed names get one each. The last branch takes the other three.
    switch (roll(0, 6)) {
    case 0:
        return m_me.nickname;
    case 1:
        // Asks for a name that another player already has. An account without a player gives
        // "Rowan" instead.
        if (const Player* other = m_world.find(otherAccount())) return other->nickname;
        return "Rowan";
    case 2:
        return "Wanderer";
    case 3:
        return oneOf<std::string>({"admin", "xoperatorx", "\xEC\x9A\xB4\xEC\x98\x81\xEC\x9E\x90"});
    default:
        // Four names with the digits 1 to 9 make 36 in all, few enough that a long run asks for
        // the same name more than once.
        return oneOf<std::string>({"Rowan", "Birch", "Sorrel", "Ashen"}) + std::to_string(roll(1, 9));
    }
}

// The reference, and pointers to its entries, stay valid for the rest of the run, since the table
// is const and never rebuilt.
const std::vector<PageForm>& PageForms::all() { return kForms; }

const std::vector<PageFlow>& PageForms::flows() { return kFlows; }

// Method and path must match exactly, in upper and lower case too. The result is null for a page
// without a form, so the caller has to test it.
const PageForm* PageForms::find(const std::string& method, const std::string& path) {
    for (const PageForm& form : kForms) {
        if (form.method == method && form.path == path) return &form;
    }
    return nullptr;
}

}  // namespace requestfuzz
