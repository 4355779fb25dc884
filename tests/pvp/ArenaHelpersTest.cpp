// The helpers the arenas share with the player sheet, the illusion trial and the tower: the
// stored opponent block, the gear and skill power of a build, and the small gear pictures with
// their item offsets.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveDataRows.h"
#include "core/TempSettingsStore.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "pvp/ArenaOpponentTable.h"
#include "pvp/GearPower.h"
#include "pvp/MiniGearItemOffset.h"
#include "pvp/MiniGearSlot.h"
#include "pvp/SkillPower.h"
#include "testing/Harness.h"

namespace {

// Gives each test its own settings store, a running engine harness and a player without gear
// levels, skills, runes or tiers, so an expected power is the sum of what the test itself sets.
class ArenaHelpers : public TempSettingsStore {
protected:
    void SetUp() override {
        // The store comes first and the harness second. TearDown goes the other way round, so the
        // harness is gone before the store is.
        TempSettingsStore::SetUp();
        harness = std::make_unique<engine::testkit::Harness>();
        GameManager::getInstance()->language = 0;
        for (int s = 0; s < 11; ++s) data.setserverganghwa(s, 0);
        // Skills are numbered from 1 for their grade and runes but from 0 for their tier, hence
        // the k - 1.
        for (int k = 1; k <= 5; ++k) {
            data.setskilllv(k, 0);
            for (int j = 0; j < 6; ++j) data.setskilllunonoff(k, j, 0);
            data.setserverskillupcnt(k - 1, 0);
        }
    }
    void TearDown() override {
        // The game manager is a singleton that outlives the test, so a language set by one test
        // would otherwise reach the next.
        GameManager::getInstance()->language = 0;
        harness.reset();
        TempSettingsStore::TearDown();
    }

    // Position 0 of the codes goes to the first gearing setter and position 5 to the sixth. The
    // seventh setter is left alone, since the power does not count that slot.
    void wear(const GearPower::Codes& codes) {
        data.setwhatitemgearing1(codes[0]);
        data.setwhatitemgearing2(codes[1]);
        data.setwhatitemgearing3(codes[2]);
        data.setwhatitemgearing4(codes[3]);
        data.setwhatitemgearing5(codes[4]);
        data.setwhatitemgearing6(codes[5]);
    }

    // A missing sprite or texture gives an empty text, so a comparison fails with a readable
    // message instead of a null access.
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }

    // The power helpers take no SaveData, yet they see what is written here: the instances all
    // work on the one settings store.
    SaveData data;
    std::unique_ptr<engine::testkit::Harness> harness;
};

// Slots 3 and 4, counted from 0, are the auxiliary ones. The same code is worth different amounts
// in the two tables: code 2 is 112 in a main slot and 88 in an auxiliary one.
TEST_F(ArenaHelpers, GearPowerCountsTheSixShownSlotsAuxiliaryOnesByTheirOwnTable) {
    wear({1, 2, 3, 4, 5, 6});
    // 60 + 112 + 88 + 60 (code 4 as auxiliary, not 137) + 137 (code 5 as auxiliary) + 272.
    EXPECT_EQ(GearPower::ofPlayer(), 729);
    // Each plus level adds the code's base power divided by 50 in whole numbers, at least 1. Code
    // 1 has base 60, so 60 / 50 = 1 and five levels add 5.
    data.setserverganghwa(0, 5);
    // Code 1 at +5: 5 x max(1, 60 / 50).
    EXPECT_EQ(GearPower::ofPlayer(), 734);
    // The seventh slot gets a code and a plus level, and neither may change the total.
    data.setwhatitemgearing7(25);
    data.setserverganghwa(6, 9);
    EXPECT_EQ(GearPower::ofPlayer(), 734) << "a crystal adds nothing";

    // Code 2 at +3: 112 + 3 x 2 in a main slot, 88 + 3 x 1 in an auxiliary one.
    EXPECT_EQ(GearPower::of({2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}), 118);
    // Base 88 gives 88 / 50 = 1 per level, so three levels bring 91. In a main slot the base 112
    // gives 2 per level.
    EXPECT_EQ(GearPower::of({0, 0, 0, 2, 0, 0}, {0, 0, 0, 3, 0, 0}), 91);
    // A code outside the range also loses its plus levels: the two 9s here must not add anything
    // on their own.
    EXPECT_EQ(GearPower::of({0, 36, -1, 0, 0, 0}, {0, 9, 9, 0, 0, 0}), 0) << "codes outside 1 to 35";
    // The plus levels alone overflow an int, and there are six of them. The total has to stop at
    // INT_MAX and not wrap to a negative power.
    EXPECT_EQ(GearPower::of({35, 35, 35, 35, 35, 35}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}),
              INT_MAX);
}

// Skill power is worked out per skill and then added up: the grade's base, plus a bonus per rune,
// times the factor of the tier.
TEST_F(ArenaHelpers, SkillPowerSumsTheFiveSkillsByGradeRunesAndTier) {
    struct Case {
        const char* name;
        // Three parallel arrays with one place per skill: position 0 of each belongs to the first
        // skill.
        SkillPower::Values grades, runes, tiers;
        int power;
    };
    // The bonus per rune is 10 x the grade for grades 1 to 5: grade 5 with six runes is 1000 + 6 x
    // 50 = 1300. Grade 6 is a flat 1500. Tier 1 leaves the sum as it is, tier 2 adds half and tier
    // 3 doubles it. A grade outside 1 to 6 gives 0 whatever its runes and tier.
    const Case cases[] = {
        // 100 + 190 + 20 + 370 + 60 + 640 + 120 + 1000 + 300.
        {"OneOfEachGrade", {1, 2, 3, 4, 5}, {0, 1, 2, 3, 6}, {1, 1, 1, 1, 1}, 2800},
        {"GradeSixIgnoresRunes", {6, 0, 0, 0, 0}, {6, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, 1500},
        {"TierThreeDoubles", {6, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {3, 1, 1, 1, 1}, 3000},
        // (100 + 10) x 1.5, the half rounded down: 110 + 55.
        {"TierTwoAddsHalf", {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 1, 1, 1, 1}, 165},
        {"NoGradeNoPower", {0, 7, -1, 0, 0}, {6, 6, 6, 0, 0}, {3, 3, 3, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkillPower::of(c.grades, c.runes, c.tiers), c.power);
    }
}

TEST_F(ArenaHelpers, ThePlayersSkillPowerCountsTheFittedRunes) {
    // Skill 1 keeps the tier 0 from SetUp and must still count in full, as with tier 1.
    data.setskilllv(1, 2);
    // Three of the six rune places are filled with the value 4. The result below is 3, so the
    // filled places are counted and their values are not added.
    for (int slot : {0, 2, 5}) data.setskilllunonoff(1, slot, 4);
    data.setskilllv(5, 6);
    // Index 4 is the tier of skill 5, whose grade 6 gives 1500, doubled by tier 3.
    data.setserverskillupcnt(4, 3);
    EXPECT_EQ(SkillPower::playerRunes(1), 3);
    EXPECT_EQ(SkillPower::playerRunes(2), 0);
    // 190 + 3 x 20, and grade 6 at tier 3.
    EXPECT_EQ(SkillPower::ofPlayer(), 250 + 3000);
}

// The lookup reports whether the pair of folder and code has an entry of its own, and writes an
// offset in both cases: without an entry it is the default (5, 101).
TEST_F(ArenaHelpers, ItemOffsetsByFolderAndCode) {
    struct Case {
        int folder, code;
        bool entry;
        float x, y;
    };
    // The rows without an entry cover codes 6, 11, 16, 21 and 26 in folder 4, codes above 30, two
    // folders without entries and code 0. Code 11 has an entry in folder 8, so the gap belongs to
    // folder 4 and not to the code.
    const Case cases[] = {
        {1, 1, true, 5, 98},    {2, 2, true, 5, 100},   {3, 2, true, 3, 101},  {4, 4, true, 4, 98},
        {8, 11, true, 5, 101},  {4, 30, true, 3, 99},   {3, 19, true, 3, 98},  {1, 23, true, 5, 100},
        {4, 6, false, 5, 101},  {4, 11, false, 5, 101}, {4, 16, false, 5, 101}, {4, 21, false, 5, 101},
        {4, 26, false, 5, 101}, {1, 31, false, 5, 101}, {8, 35, false, 5, 101}, {5, 3, false, 5, 101},
        {7, 3, false, 5, 101},  {1, 0, false, 5, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "folder " << c.folder << ", code " << c.code);
        // Starting at (-1, -1) shows whether the call wrote the offset, which the default cases
        // depend on.
        engine::Vec2 at(-1.f, -1.f);
        EXPECT_EQ(MiniGearItemOffset::find(c.folder, c.code, at), c.entry);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

// Slot and code choose all three pictures. The slot gives the item folder (0 to 1, 1 to 2, 2 to 3,
// 3 and 4 to 4, 5 to 8), and the code gives the star count and the place within it.
TEST_F(ArenaHelpers, AMiniGearShowsTheSlotsPicturesAtTheirOffset) {
    struct Case {
        const char* name;
        int slot, code, language;
        const char* frame;
        const char* star;
        const char* item;
        float x, y;
    };
    // Codes run in fives per star count: 28 is the third of the six-star group, so "3-6", and 33
    // is "3-7". Code 0 falls out as "5-0" with frame and star 0. The Chinese picture is used with
    // language 1, six stars and folder 1 or 8. Five stars or the armour folder keep the common
    // one.
    const Case cases[] = {
        {"ChineseHelmet", 0, 28, 1, "Gear/gearingframe6.png", "Gear/star6.png", "Item/1/3-6_cn.png", 5, 99},
        {"ChineseSixth", 5, 30, 1, "Gear/gearingframe6.png", "Gear/star6.png", "Item/8/5-6_cn.png", 5, 100},
        {"ArmourHasNoChinesePicture", 1, 28, 1, "Gear/gearingframe6.png", "Gear/star6.png", "Item/2/3-6.png", 5, 99},
        {"FiveStarsInEveryLanguage", 0, 23, 1, "Gear/gearingframe5.png", "Gear/star5.png", "Item/1/3-5.png", 5, 100},
        {"EnglishHelmet", 0, 28, 0, "Gear/gearingframe6.png", "Gear/star6.png", "Item/1/3-6.png", 5, 99},
        {"Auxiliary", 3, 30, 0, "Gear/gearingframe6.png", "Gear/star6.png", "Item/4/5-6.png", 3, 99},
        {"AuxiliaryWithoutOffset", 4, 26, 0, "Gear/gearingframe6.png", "Gear/star6.png", "Item/4/1-6.png", 5, 101},
        {"SevenStars", 2, 33, 0, "Gear/gearingframe7.png", "Gear/star7.png", "Item/3/3-7.png", 5, 101},
        {"NothingWorn", 0, 0, 0, "Gear/gearingframe0.png", "Gear/star0.png", "Item/1/5-0.png", 5, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::getInstance()->language = c.language;
        MiniGearSlot mini = MiniGearSlot::create("Gear/gearingframe2.png");
        // The frame gets no parent in this test, so this reference is what holds it, and with it
        // the star and the item that are its children.
        engine::RefPtr<engine::Sprite> keep(mini.frame);
        // The place is set before the dressing because the frame's picture is replaced there, and
        // the frame must neither move nor change its anchor.
        mini.frame->setPosition(engine::Vec2(16.f, 150.f));
        mini.dress(c.slot, c.code, 0.54f);
        EXPECT_EQ(picture(mini.frame), c.frame);
        EXPECT_EQ(picture(mini.star), c.star);
        EXPECT_EQ(picture(mini.item), c.item);
        EXPECT_EQ(mini.item->getPosition(), engine::Vec2(c.x, c.y));
        EXPECT_EQ(mini.frame->getAnchorPoint(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(mini.frame->getPosition(), engine::Vec2(16.f, 150.f)) << "a new picture keeps the place";
        EXPECT_FLOAT_EQ(mini.frame->getScale(), 0.54f);
        EXPECT_EQ(mini.star->getAnchorPoint(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(mini.star->getPosition(), engine::Vec2(6.f, 6.f));
        EXPECT_FLOAT_EQ(mini.star->getScale(), 0.66f);
        // The item is anchored at (0, 1) while the frame and star use (0, 0), so its offset places
        // a different corner. Changing the anchor would make the whole offset table wrong.
        EXPECT_EQ(mini.item->getAnchorPoint(), engine::Vec2(0.f, 1.f));
        EXPECT_FLOAT_EQ(mini.item->getScale(), 0.66f);
        EXPECT_EQ(mini.star->getParent(), mini.frame);
        EXPECT_EQ(mini.item->getParent(), mini.frame);
    }
}

// The badge goes on before the dressing, so the test also shows that a new frame picture does not
// drop children added earlier.
TEST_F(ArenaHelpers, ABadgeShowsTheLevelAndADressKeepsTheFramesScaleWhenAskedTo) {
    MiniGearSlot mini = MiniGearSlot::create("Gear/gearingframe2.png");
    engine::RefPtr<engine::Sprite> keep(mini.frame);
    mini.addBadge(7);
    // Without a scale argument the frame keeps the scale it has, here the initial 1.
    mini.dress(1, 12);
    EXPECT_EQ(picture(mini.badge), "Popup/ganghwa7.png");
    EXPECT_EQ(mini.badge->getPosition(), engine::Vec2(85.f, 89.f));
    EXPECT_FLOAT_EQ(mini.badge->getScale(), 0.8f);
    EXPECT_EQ(mini.badge->getLocalZOrder(), 130);
    EXPECT_FLOAT_EQ(mini.frame->getScale(), 1.f);
    EXPECT_EQ(mini.badge->getParent(), mini.frame) << "the new picture keeps the children";
}

// Opponent i is spread over the block: gear in row i, plus levels in row 5 + i, and column i of
// rows 3, 4, 8, 9 and 10 for level, rank, user index, server and score. The name has a key of its
// own.
TEST_F(ArenaHelpers, TheOpponentBlockReadsEachOpponentFromItsRowsAndColumns) {
    engine::SettingsStore::getInstance().setString("vspurerefreshid1", "Tor&Ash");
    data.setsendvspuregear(3, 1, 44);
    data.setsendvspuregear(4, 1, 12);
    // Nine columns are filled but an opponent takes the first six, so the values 16 to 18 and 6 to
    // 8 must not appear.
    for (int s = 0; s < 9; ++s) {
        data.setsendvspuregear(1, s, 10 + s);
        data.setsendvspuregear(6, s, s);
    }
    data.setsendvspuregear(8, 1, 10452);
    data.setsendvspuregear(9, 1, 7);
    data.setsendvspuregear(10, 1, 3100);
    const ArenaOpponentTable::Opponent o = ArenaOpponentTable::opponent(1);
    EXPECT_EQ(o.name, "Tor&Ash");
    EXPECT_EQ(o.level, 44);
    EXPECT_EQ(o.rank, 12);
    EXPECT_EQ(o.gear, (std::array<int, 6>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(o.plus, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(o.userIndex, 10452);
    EXPECT_EQ(o.server, 7);
    EXPECT_EQ(o.score, 3100);
    EXPECT_FALSE(o.empty());
    EXPECT_TRUE(ArenaOpponentTable::opponent(0).empty());
    // There are three opponents, 0 to 2. Row 3 does hold data, the levels written above, so an
    // unchecked index 3 would read those levels as gear.
    EXPECT_TRUE(ArenaOpponentTable::opponent(3).empty());
    EXPECT_EQ(ArenaOpponentTable::opponent(-1).name, "");

    // Rows 11 and 12 hold the pending fight of each arena, server in column 0 and opponent index
    // in column 1.
    ArenaOpponentTable::setPending(ArenaOpponentTable::kPendingPureRow, 4, 55);
    EXPECT_EQ(data.getsendvspuregear(12, 0), 4);
    EXPECT_EQ(data.getsendvspuregear(12, 1), 55);
    EXPECT_TRUE(ArenaOpponentTable::pending(12).open());
    // The index decides whether a fight is open: server 4 with index 0 counts as none.
    ArenaOpponentTable::setPending(ArenaOpponentTable::kPendingVsRow, 4, 0);
    EXPECT_FALSE(ArenaOpponentTable::pending(11).open());
}

// An opponent read as its row of the store is what the single getters give for its entries,
// however they were written, defaults and a clear included.
struct OpponentReadCase {
    const char* name;
    // Fills the store of the case before anything is compared. It may also read an opponent in
    // between, to see that later writes still show.
    std::function<void()> write;
    int opponent;
    ArenaOpponentTable::Opponent expected;
};

// Builds an expected opponent in one expression for the table. An empty {} for gear or plus levels
// means six zeros.
ArenaOpponentTable::Opponent opponentOf(std::string name, int level, int rank, std::array<int, 6> gear,
                                        std::array<int, 6> plus, int userIndex, int server, int score) {
    ArenaOpponentTable::Opponent o;
    o.name = std::move(name);
    o.level = level;
    o.rank = rank;
    o.gear = gear;
    o.plus = plus;
    o.userIndex = userIndex;
    o.server = server;
    o.score = score;
    return o;
}

// Nine values per row as a list stores them, of which an opponent shows six. The levels and ranks
// have one value per opponent.
const int kListGear[9] = {11, 12, 13, 14, 15, 16, 17, 18, 19};
const int kListPlus[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
const int kListLevels[3] = {31, 32, 33};
const int kListRanks[3] = {4, 5, 6};

// What an opponent list's reply stores for the first opponent.
void storeFirstOfAList() {
    SaveDataRows::setsendvspuregearrow(0, kListGear, 9);
    SaveDataRows::setsendvspuregearrow(5, kListPlus, 9);
    SaveDataRows::setsendvspuregearrow(3, kListLevels, 3);
    SaveDataRows::setsendvspuregearrow(4, kListRanks, 3);
    engine::SettingsStore::getInstance().setString("vspurerefreshid0", "Alder");
}

// The cases mix the two ways of writing, whole rows and single entries, and put reads between
// them. A number stored as text under an entry's key must read as that number: "8" at row 4,
// column 1 is rank 8 of opponent 1.
const OpponentReadCase kOpponentReads[] = {
    {"nothingStored", [] {}, 2, opponentOf("", 0, 0, {}, {}, 0, 0, 0)},
    {"bySaveData",
     [] {
         SaveData data;
         for (int s = 0; s < 6; ++s) {
             data.setsendvspuregear(2, s, 20 + s);
             data.setsendvspuregear(7, s, 1 + s);
         }
         data.setsendvspuregear(3, 2, 41);
         data.setsendvspuregear(4, 2, 9);
         data.setsendvspuregear(8, 2, 501);
         data.setsendvspuregear(9, 2, 3);
         data.setsendvspuregear(10, 2, 777);
     },
     2, opponentOf("", 41, 9, {20, 21, 22, 23, 24, 25}, {1, 2, 3, 4, 5, 6}, 501, 3, 777)},
    {"asAListStoresIt", storeFirstOfAList, 0,
     opponentOf("Alder", 31, 4, {11, 12, 13, 14, 15, 16}, {1, 2, 3, 4, 5, 6}, 0, 0, 0)},
    // The second opponent's columns of the same rows.
    {"theNextOfTheList",
     [] {
         storeFirstOfAList();
         // Level 32 and rank 5 come from column 1 of the rows the list wrote, while row 1 holds
         // this single entry and reads as 0 elsewhere.
         SaveData().setsendvspuregear(1, 0, 27);
     },
     1, opponentOf("", 32, 5, {27, 0, 0, 0, 0, 0}, {}, 0, 0, 0)},
    {"aListThenBySaveData",
     [] {
         storeFirstOfAList();
         // This early read matters: if it left a parsed row behind, the single writes after it
         // would not show in the next one.
         ArenaOpponentTable::opponent(0);
         SaveData data;
         data.setsendvspuregear(3, 0, 50);
         // A stored 0 has to replace the 6 the list put there. It must not be taken for a missing
         // entry.
         data.setsendvspuregear(5, 5, 0);
         engine::SettingsStore::getInstance().setString("vspurerefreshid0", "Briar");
     },
     0, opponentOf("Briar", 50, 4, {11, 12, 13, 14, 15, 16}, {1, 2, 3, 4, 5, 0}, 0, 0, 0)},
    {"clearedAfterARead",
     [] {
         storeFirstOfAList();
         ArenaOpponentTable::opponent(0);
         // After the clear the values of the earlier read have to be gone, so the expected
         // opponent holds nothing but the one gear code written next.
         engine::SettingsStore::getInstance().clear();
         SaveData().setsendvspuregear(0, 4, 5);
     },
     0, opponentOf("", 0, 0, {0, 0, 0, 0, 5, 0}, {}, 0, 0, 0)},
    {"aTextHoldingANumber", [] { engine::SettingsStore::getInstance().setString("savsetsendvspuregear[4][1]", "8"); },
     1, opponentOf("", 0, 8, {}, {}, 0, 0, 0)},
};

// Lets googletest print a failing case by its name. It has to stay in the namespace of the struct,
// where the library finds it by argument lookup.
void PrintTo(const OpponentReadCase& c, std::ostream* os) { *os << c.name; }

// Makes two opponents comparable and printable as tuples. A field added to Opponent must be added
// here too, or the tests below stop noticing differences in it.
auto fieldsOf(const ArenaOpponentTable::Opponent& o) {
    return std::tuple(o.name, o.level, o.rank, o.gear, o.plus, o.userIndex, o.server, o.score);
}

// Needs a fresh store per case but no engine, so it goes without the harness the other tests use.
class OpponentReads : public TempSettingsStore, public ::testing::WithParamInterface<OpponentReadCase> {};

TEST_P(OpponentReads, giveWhatTheSingleGettersGive) {
    const OpponentReadCase& c = GetParam();
    // Both readings below come after the write, so they look at the same state of the store.
    c.write();
    const int i = c.opponent;
    const SaveData data;
    ArenaOpponentTable::Opponent single;
    single.name = engine::SettingsStore::getInstance().getString("vspurerefreshid" + std::to_string(i));
    single.level = data.getsendvspuregear(3, i);
    single.rank = data.getsendvspuregear(4, i);
    for (int s = 0; s < 6; ++s) {
        single.gear[s] = data.getsendvspuregear(i, s);
        // The plus levels of opponent i lie five rows below its gear: opponent 2 has gear in row 2
        // and plus levels in row 7.
        single.plus[s] = data.getsendvspuregear(5 + i, s);
    }
    single.userIndex = data.getsendvspuregear(8, i);
    single.server = data.getsendvspuregear(9, i);
    single.score = data.getsendvspuregear(10, i);
    const ArenaOpponentTable::Opponent read = ArenaOpponentTable::opponent(i);
    // Two comparisons are needed. The written-out opponent catches both readers being wrong in the
    // same way, and the single getters catch the row reading drifting away from them.
    EXPECT_EQ(fieldsOf(read), fieldsOf(c.expected));
    EXPECT_EQ(fieldsOf(read), fieldsOf(single));
}

INSTANTIATE_TEST_SUITE_P(Cases, OpponentReads, ::testing::ValuesIn(kOpponentReads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
