// The member sheet's figures against values worked out by hand for the fixture's build, the
// hand-off to the percentage popup and the gear squares' pictures.
#include "GuildCharInfoPopupFixture.h"

using namespace guild_sheet_test;
using engine::Vec2;

namespace {

std::vector<std::string> rows(const GuildCharInfoPopup* sheet) {
    std::vector<std::string> out;
    for (engine::Label* label : sheet->statValueLabel) out.push_back(SheetTest::textOf(label));
    for (engine::Label* label : sheet->statBonusLabel) out.push_back(SheetTest::textOf(label));
    out.push_back(SheetTest::textOf(sheet->gearPowerLabel));
    out.push_back(SheetTest::textOf(sheet->skillPowerLabel));
    return out;
}

// Stats 1 to 3, the versus rows, the three bonus labels, gear power, skill power.
using Rows = std::vector<std::string>;

TEST_F(SheetTest, FiguresOfTheFixtureBuild) {
    // Stale values of an earlier sheet are replaced.
    save.setbojopersent2(9);
    save.setpassivepersent4(9);
    save.setspecialpersent1(9);
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // Stat 2 with the set bonus: trunc(40 / 10 x 47 / 10 + 47) = 65; versus row 4 the same sum.
    EXPECT_EQ(rows(sheet), (Rows{"5,287", "65", "50", "65", "50", "", "(+40%)", "", "640", "0"}));
    EXPECT_EQ(sheet->figuresReady, 1);
    EXPECT_EQ(sheet->bonusPercent[0], 0.f);
    EXPECT_EQ(sheet->bonusPercent[1], 40.f);
    EXPECT_EQ(sheet->statValue[0], 5287);
    const int stored[14] = {save.getspecialpersent1(), save.getspecialpersent2(), save.getspecialpersent3(),
                            save.getspecialpersent5(), save.getbojopersent1(),    save.getbojopersent2(),
                            save.getbojopersent3(),    save.getbojopersent4(),    save.getbojopersent5(),
                            save.getpassivepersent1(), save.getpassivepersent2(), save.getpassivepersent3(),
                            save.getpassivepersent4(), save.getpassivepersent5()};
    const int expected[14] = {0, 40, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(stored[i], expected[i]) << i;
}

TEST_F(SheetTest, LevelTwoAddsNothingAndThreeAddsOne) {
    save.settempranklv(3);
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // Stat 1: 0.1 x 528.7 + 5287 = 5339.87; stat 2: 4.1 x 4.7 + 47 = 66.27; stat 3: 0.1 x 5 + 50.
    EXPECT_EQ(rows(sheet), (Rows{"5,339", "66", "50", "66", "50", "(+1%)", "(+41%)", "(+1%)", "640", "0"}));
}

// Skill 4 at grade 2 with one rune: passive 1 = 6 x 2 + 1 - 2 = 11, skill power 190 + 20 = 210.
// Auxiliary codes 8 and 13 are both item 3: 15 + 25 = 40 onto stat 3. Guild buff 1 is 10 %.
TEST_F(SheetTest, SkillsAuxiliaryGearAndTheGuildBuff) {
    save.setrecskill(3, 2);
    save.setrecsangdelun(3, 4, 3);
    save.setrecsangdegear(3, 8);
    save.setrecsangdegear(4, 13);
    gm()->shownGuildBuff[0] = 10;
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // Stat 1: 1.1 x 11 = 12.1 %, 1.21 x 528.7 + 5287 = 5926.7; stat 3: 4 x 5 + 50 = 70.
    // Gear power 640 + bojoitempower 308 + 551.
    EXPECT_EQ(rows(sheet), (Rows{"5,926", "65", "70", "65", "70", "(+12%)", "(+40%)", "(+40%)", "1,499", "210"}));
    EXPECT_EQ(save.getpassivepersent1(), 11);
    EXPECT_EQ(save.getbojopersent3(), 40);
    EXPECT_EQ(sheet->auxBonus[0], 15);
    EXPECT_EQ(sheet->auxBonus[1], 25);
}

// A reply's negative or oversized code names no auxiliary kind and no set.
TEST_F(SheetTest, CodesOutsideTheTableAddNothing) {
    save.setrecsangdegear(3, -7);
    save.setrecsangdegear(4, 40);
    save.setrecsangdegear(2, -2);
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(sheet->auxBonusTotal[k], 0) << k;
    EXPECT_EQ(save.getspecialpersent5(), 0);
    EXPECT_EQ(textOf(sheet->statValueLabel[2]), "0");
}

struct PictureCase {
    int slot;
    int code;
    int language;
    const char* frame;
    const char* star;
    const char* item;
    Vec2 itemAt;
};

class SquarePictures : public SheetTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(SquarePictures, ByCodeSlotAndLanguage) {
    const PictureCase& c = GetParam();
    save.setrecsangdegear(c.slot, c.code);
    gm()->language = c.language;
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(picture(sheet->slotFrame[c.slot]), c.frame);
    EXPECT_EQ(picture(sheet->slotStar[c.slot]), c.star);
    EXPECT_EQ(picture(sheet->slotItem[c.slot]), c.item);
    EXPECT_EQ(sheet->slotItem[c.slot]->getPosition(), c.itemAt);
    if (c.code > 0) {
        EXPECT_FLOAT_EQ(sheet->slotItem[c.slot]->getScale(), 0.66f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Squares, SquarePictures,
    ::testing::Values(
        PictureCase{0, 7, 0, "Gear/gearingframe2.png", "Gear/star2.png", "Item/1/2-2.png", Vec2(5.f, 96.f)},
        PictureCase{2, 13, 0, "Gear/gearingframe3.png", "Gear/star3.png", "Item/3/3-3.png", Vec2(4.f, 100.f)},
        PictureCase{3, 6, 0, "Gear/gearingframe2.png", "Gear/star2.png", "Item/4/1-2.png", Vec2(5.f, 101.f)},
        PictureCase{3, 0, 0, "Gear/gearingframe0.png", "", "", Vec2(5.f, 101.f)},
        PictureCase{0, 28, 1, "Gear/gearingframe6.png", "Gear/star6.png", "Item/1/3-6_cn.png", Vec2(5.f, 99.f)},
        PictureCase{5, 30, 1, "Gear/gearingframe6.png", "Gear/star6.png", "Item/8/5-6_cn.png", Vec2(5.f, 100.f)},
        PictureCase{0, 28, 0, "Gear/gearingframe6.png", "Gear/star6.png", "Item/1/3-6.png", Vec2(5.f, 99.f)},
        PictureCase{1, 28, 1, "Gear/gearingframe6.png", "Gear/star6.png", "Item/2/3-6.png", Vec2(5.f, 99.f)},
        PictureCase{0, 26, 1, "Gear/gearingframe6.png", "Gear/star6.png", "Item/1/1-6.png", Vec2(5.f, 100.f)},
        PictureCase{0, 33, 0, "Gear/gearingframe7.png", "Gear/star7.png", "Item/1/3-7.png", Vec2(5.f, 101.f)}));

}  // namespace
