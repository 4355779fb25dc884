// The illusion set's figures over sets worked out by hand from the gear table, and how the
// screen shows them and hands the percentages to the percent popup.
#include <gtest/gtest.h>

#include "IllusionTestFixture.h"
#include "contents/IllusionSetValues.h"
#include "core/ValueData.h"
#include "lobby/PersentInformationPopup.h"

using namespace illusion_test;

namespace {

struct SetCase {
    const char* name;
    std::array<int, 6> codes;
    std::array<int, 6> levels;
    int playerLevel;
    std::array<int, 3> guildBuff;
    std::array<int, 3> stats;  // the raised stats 1 to 3
    std::array<int, 2> aux;    // the auxiliary slots' values
    int power;
    std::array<int, 5> auxByKind;
    std::array<int, 4> specialByKind;  // kinds 1, 2, 3, 5
};

// Code 1: HP 10 x 20, defence 7, attack 20, auxiliary 3, power 60, auxiliary power 112, set
// bonus 5/15/35/50. Code 2: HP 37 x 20, set 10. Code 3: HP 50 x 20, set 70 for four. Code 5:
// HP 94 x 20, defence 31, attack 94, auxiliary 5. Code 7: HP 141 x 25, defence 47, attack 141,
// auxiliary 5, power 184, set 40 for three. Code 10: auxiliary 10.
const SetCase kSets[] = {
    // Four code 1: 50 to kind 3; both empty auxiliary slots are kind 1 (3 + 3). Level 10: +3.
    // HP 200 + 100 at 6 + 3 = 9 %: 0.9 x 30 + 300; ATK 20 at 53 %: 5.3 x 2 + 20.
    {"six code-1 gear", {1, 1, 1, 1, 1, 1}, {}, 10, {}, {327, 7, 30}, {3, 3}, 464, {6, 0, 0, 0, 0}, {0, 0, 50, 0}},
    // 7 x 3: 40, 2 x 1: 10, both kind 2. DEF 47 at 50 %: 5 x 4.7 + 47; HP 3525 + 370 at 6 %.
    {"codes 7, 7, 7 and 2", {7, 7, 7, 1, 1, 2}, {}, 1, {}, {4128, 70, 141}, {3, 3}, 888, {6, 0, 0, 0, 0}, {0, 50, 0, 0}},
    // Code 5 makes no set bonus; auxiliary codes 2 and 7 are both kind 2: 3 + 5 = 8 % of DEF 31.
    {"no set bonus, two auxiliary of one kind", {5, 5, 5, 2, 7, 5}, {}, 1, {}, {2820, 33, 94}, {3, 5}, 925,
     {0, 8, 0, 0, 0}, {0, 0, 0, 0}},
    // Kinds 5 only: code 3 x 4 (70) and auxiliary codes 5 and 10 (5 + 10); the stats stay.
    {"kinds at the ends of their arrays", {3, 3, 3, 5, 10, 3}, {}, 1, {}, {1500, 16, 50}, {5, 10}, 761,
     {0, 0, 0, 0, 15}, {0, 0, 0, 70}},
    // +2 on slot 1 (HP 240) and +1 on slot 4 (auxiliary 4) count in the power (62 and 114); the
    // bonuses do not: HP 340 at 7 %.
    {"+levels in the power", {1, 1, 1, 1, 1, 1}, {2, 0, 0, 1, 0, 0}, 1, {}, {363, 7, 30}, {4, 3}, 468,
     {7, 0, 0, 0, 0}, {0, 0, 50, 0}},
    // A 5 % guild buff: 6 % becomes 6.3 %: 0.63 x 389.5 + 3895.
    {"a 5 % guild buff", {7, 7, 7, 1, 1, 2}, {}, 1, {5, 0, 0}, {4140, 70, 141}, {3, 3}, 888, {6, 0, 0, 0, 0},
     {0, 50, 0, 0}},
};

class IllusionSetTable : public ::testing::TestWithParam<SetCase> {};

TEST_P(IllusionSetTable, FiguresOfTheSet) {
    const SetCase& c = GetParam();
    IllusionSetValues::Input in;
    in.codes = c.codes;
    in.levels = c.levels;
    in.playerLevel = c.playerLevel;
    in.guildBuff = c.guildBuff;
    IllusionSetValues v;
    v.compute(ValueData(), in);
    EXPECT_EQ(v.setStat[0], c.stats[0]);
    EXPECT_EQ(v.setStat[1], c.stats[1]);
    EXPECT_EQ(v.setStat[2], c.stats[2]);
    EXPECT_EQ(v.setStat[3], c.aux[0]);
    EXPECT_EQ(v.setStat[4], c.aux[1]);
    EXPECT_EQ(v.setPower, c.power);
    for (int kind = 1; kind <= 5; ++kind) EXPECT_EQ(v.aux(kind), c.auxByKind[kind - 1]) << "auxiliary kind " << kind;
    const int kinds[4] = {1, 2, 3, 5};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v.special(kinds[i]), c.specialByKind[i]) << "set kind " << kinds[i];
    EXPECT_EQ(v.special(4), 0);
    EXPECT_EQ(v.aux(0), 0);
    EXPECT_EQ(v.aux(6), 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, IllusionSetTable, ::testing::ValuesIn(kSets), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(IllusionSetBonus, TheBuffIsAPercentageInFloatingPoint) {
    IllusionSetValues::Input in;
    in.codes = {7, 7, 7, 1, 1, 2};
    in.guildBuff = {5, 0, 0};
    IllusionSetValues v;
    v.compute(ValueData(), in);
    EXPECT_NEAR(v.bonus(1), 6.3f, 1e-4f);
    EXPECT_NEAR(v.bonus(2), 50.f, 1e-4f);
    EXPECT_FLOAT_EQ(v.bonus(3), 0.f);
    EXPECT_FLOAT_EQ(v.bonus(4), 0.f);
}

// ----- On the screen -----------------------------------------------------------------------------

class IllusionSetScreen : public IllusionTest {};

TEST_F(IllusionSetScreen, TheEmptySetShowsItsFiguresAndHandsThePercentagesOn) {
    savedata.setmainlv(10);
    gm()->myGuildBuff[0] = 4;
    gm()->myGuildBuff[2] = 7;
    IllusionPopup* s = openScreen();
    // 9 % x 1.04 of HP 300, 3 % of DEF 7, 53 % x 1.07 of ATK 20.
    EXPECT_EQ(s->statLabels[0]->getString(), "328");
    EXPECT_EQ(s->statLabels[1]->getString(), "7");
    EXPECT_EQ(s->statLabels[2]->getString(), "31");
    EXPECT_EQ(s->statLabels[3]->getString(), "globalstr297 +3%") << "an empty auxiliary slot reads as kind 1";
    EXPECT_EQ(s->statLabels[4]->getString(), "globalstr297 +3%");
    EXPECT_EQ(s->powerLabel->getString(), "464");
    EXPECT_EQ(s->bonusLabels[0]->getString(), "(+9%)");
    EXPECT_EQ(s->bonusLabels[1]->getString(), "(+3%)");
    EXPECT_EQ(s->bonusLabels[2]->getString(), "(+57%)");
    EXPECT_EQ(savedata.getspecialpersent3(), 50);
    EXPECT_EQ(savedata.getbojopersent1(), 6);
    EXPECT_EQ(savedata.getbojopersent5(), 0);
    EXPECT_EQ(gm()->shownGuildBuff[0], 4);
    EXPECT_EQ(gm()->shownGuildBuff[2], 7);
    EXPECT_EQ(savedata.gettempranklv(), 9999);

    tapCentre(s->persentButton);
    h().step();
    EXPECT_NE(h().find<PersentInformationPopup>(s), nullptr);
}

TEST_F(IllusionSetScreen, ABonusOfZeroHidesItsLabel) {
    savedata.setmainlv(1);
    storeOffers({211221252, 240230250, 230210240, 270280220, 320250270, 260310210});
    // Slots 1, 2, 3 and 6 with codes that make no set bonus; auxiliary kinds 4 and 5.
    storeChoice(1, 25);
    storeChoice(2, 25);
    storeChoice(3, 25);
    storeChoice(4, 24);
    storeChoice(5, 25);
    storeChoice(6, 25);
    IllusionPopup* s = openScreen();
    EXPECT_FALSE(h().isShown(s->bonusLabels[0]));
    EXPECT_FALSE(h().isShown(s->bonusLabels[1]));
    EXPECT_FALSE(h().isShown(s->bonusLabels[2]));
    EXPECT_EQ(s->statLabels[3]->getString(), "globalstr450 +12%");
    EXPECT_EQ(s->statLabels[4]->getString(), "globalstr451 +25%");
}

}  // namespace
