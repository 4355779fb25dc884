// The five bonus percentages of a character: totals and details from the stored parts, the
// level, the crystals and the guild buff; its close and help buttons on 1280 and 1520 wide
// windows and the back key.
#include <array>
#include <vector>

#include "lobby/InformationPopup.h"
#include "lobby/PersentInformationPopup.h"
#include "support/GearInfoFixture.h"

namespace {

using gearinfo_test::GearInfoTest;

// Checks the five percentage rows of the popup against values placed in the save and the game
// manager, then its layout, buttons and back key. The popup takes no figures as arguments, so a
// test stores them first, opens the popup through openPercentages() and reads its labels by node
// name. The button tests send presses and lifts at screen points and judge closing by whether the
// popup still has a parent.
class PercentTest : public GearInfoTest {
public:
    // As the equipment screen opens it: at (0, 0) on the screen that stands at the offset.
    PersentInformationPopup* openPercentages() {
        PersentInformationPopup* popup = PersentInformationPopup::openOn(screen, {0.f, 0.f});
        EXPECT_NE(popup, nullptr);
        return popup;
    }
};

// A case fills the leading members and leaves the rest at their defaults, so Parts{9999, 7} is
// level 7 with every bonus zero.
struct Parts {
    // 9999 makes the level part come from mainlv; another value is used as the level itself. Rank
    // 2 with mainlv 50 therefore shows no level part, while rank 30 with mainlv 1 shows 10%. The
    // expected figures fit a third of the level, rounded down: 7 gives 2, 30 gives 10 and 2 gives
    // 0.
    int rank = 9999;  // tempranklv
    int level = 1;    // mainlv
    std::array<int, 4> special{};  // rows 1, 2, 3, 5
    // Auxiliary and passive bonuses have one entry for each row, unlike the special ones, which
    // skip row 4.
    std::array<int, 5> auxiliary{};
    std::array<int, 5> passive{};
    std::array<std::array<int, 2>, 3> cristals{};  // code and +level of kinds 1, 2, 3
    // Multiplies the sum of rows 1 to 3 instead of adding to it: 30% with a buff of 20 becomes
    // 36%. With nothing to multiply the total stays 0%, yet the buff is still named in the detail.
    std::array<int, 3> guild{};
};

// In EveryPart, row 1 adds 10 + 5 + 1 + 10 + 5 = 31, and the guild buff of 20% makes 37.2, shown
// as +37%. Row 3 adds up to 50 and its buff of 50% makes 75. Zero parts are left out of the
// details, except that a crystal with a code is listed even at 0%. Row 4 shows a fixed 10% in each
// case.
struct PercentCase {
    const char* name;
    Parts parts;
    std::array<const char*, 5> totals;
    std::array<const char*, 5> details;
};

class PercentRows : public PercentTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentRows, EachRowShowsItsTotalAndWhereItComesFrom) {
    const PercentCase& c = GetParam();
    const Parts& p = c.parts;
    save.settempranklv(p.rank);
    save.setmainlv(p.level);
    save.setspecialpersent1(p.special[0]);
    save.setspecialpersent2(p.special[1]);
    save.setspecialpersent3(p.special[2]);
    save.setspecialpersent5(p.special[3]);
    save.setbojopersent1(p.auxiliary[0]);
    save.setbojopersent2(p.auxiliary[1]);
    save.setbojopersent3(p.auxiliary[2]);
    save.setbojopersent4(p.auxiliary[3]);
    save.setbojopersent5(p.auxiliary[4]);
    save.setpassivepersent1(p.passive[0]);
    save.setpassivepersent2(p.passive[1]);
    save.setpassivepersent3(p.passive[2]);
    save.setpassivepersent4(p.passive[3]);
    save.setpassivepersent5(p.passive[4]);
    // Crystal kinds 1 to 3 sit in gear slots 6 to 8 and feed rows 1 to 3, as do the three guild
    // buffs. Code 0 means no crystal, so that row lists none.
    for (int k = 0; k < 3; ++k) {
        save.setrecsangdegear(6 + k, p.cristals[static_cast<size_t>(k)][0]);
        save.setserversangdeganghwa(6 + k, p.cristals[static_cast<size_t>(k)][1]);
        gm()->shownGuildBuff[k] = p.guild[static_cast<size_t>(k)];
    }
    PersentInformationPopup* popup = openPercentages();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 5; ++i) {
        // The trace names rows from 1, while the label names count from 0.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(text(popup, "total" + std::to_string(i)), c.totals[static_cast<size_t>(i)]);
        EXPECT_EQ(text(popup, "detail" + std::to_string(i)), c.details[static_cast<size_t>(i)]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, PercentRows,
    ::testing::Values(
        PercentCase{"ThePlayerAtLevelSeven",
                    Parts{9999, 7},
                    {"+2%", "+2%", "+2%", "+10%", "+0%"},
                    {"(globalstr811 2%)", "(globalstr811 2%)", "(globalstr811 2%)", "(globalstr1304 10%)", ""}},
        PercentCase{"AShownCharacterOfLevelTwo",
                    Parts{2, 50},
                    {"+0%", "+0%", "+0%", "+10%", "+0%"},
                    {"", "", "", "(globalstr1304 10%)", ""}},
        PercentCase{"EveryPart",
                    Parts{30, 1, {5, 6, 7, 8}, {1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}, {{{3, 1}, {7, 2}, {0, 0}}},
                          {20, 0, 50}},
                    {"+37%", "+68%", "+75%", "+54%", "+63%"},
                    {"(globalstr811 10%+globalstr806 5%+globalstr807 1%+globalstr809 10%+globalstr17675%)"
                     "*globalstr1531 20%",
                     "(globalstr811 10%+globalstr806 6%+globalstr807 2%+globalstr809 20%+globalstr176730%)",
                     "(globalstr811 10%+globalstr806 7%+globalstr807 3%+globalstr809 30%)*globalstr1531 50%",
                     "(globalstr1304 10%+globalstr807 4%+globalstr809 40%)",
                     "(globalstr806 8%+globalstr807 5%+globalstr809 50%)"}},
        PercentCase{"AGuildBuffOfTwentyOnThirty",
                    Parts{9999, 1, {30, 0, 0, 0}, {}, {}, {}, {20, 0, 0}},
                    {"+36%", "+0%", "+0%", "+10%", "+0%"},
                    {"(globalstr806 30%)*globalstr1531 20%", "", "", "(globalstr1304 10%)", ""}},
        PercentCase{"OnlyTheGuildBuff",
                    Parts{9999, 1, {}, {}, {}, {}, {0, 15, 0}},
                    {"+0%", "+0%", "+0%", "+10%", "+0%"},
                    {"", "globalstr1531 15%", "", "(globalstr1304 10%)", ""}},
        PercentCase{"ACristalThatAddsNothingIsListed",
                    Parts{9999, 1, {}, {}, {}, {{{9, 0}, {0, 0}, {12, 2}}}},
                    {"+0%", "+0%", "+9%", "+10%", "+0%"},
                    {"(globalstr17670%)", "", "(globalstr17679%)", "(globalstr1304 10%)", ""}}),
    [](const ::testing::TestParamInfo<PercentCase>& info) { return std::string(info.param.name); });

TEST_F(PercentTest, TheLabelsStandAfterTheirRowTitles) {
    // Gives the first row a part to list, so its detail label has text to place.
    save.setspecialpersent1(12);
    PersentInformationPopup* popup = openPercentages();
    auto* title = named<engine::Label>(popup, "rowTitle0");
    auto* total = named<engine::Label>(popup, "total0");
    auto* detail = named<engine::Label>(popup, "detail0");
    EXPECT_EQ(title->getPosition(), engine::Vec2(45.f, 205.f));
    // The total starts 5 points after the title, which begins at 45: 45 + width + 5. The detail
    // leaves the same gap after the total, so both move when a translated title is longer or
    // shorter.
    EXPECT_EQ(total->getPosition(), engine::Vec2(title->getContentSize().width + 50.f, 191.f));
    EXPECT_EQ(detail->getPosition(),
              engine::Vec2(title->getContentSize().width + 55.f + total->getContentSize().width, 207.f));
    EXPECT_EQ(named<engine::Label>(popup, "rowTitle4")->getPosition(), engine::Vec2(45.f, 45.f));
    EXPECT_EQ(total->getColor(), engine::Color3B(0, 255, 80));
    // "globalstr450" fits its 320 at 23 points; "globalstr299" is shrunk to 65.
    EXPECT_FLOAT_EQ(named<engine::Label>(popup, "rowTitle3")->getTTFConfig().fontSize, 23.f);
    EXPECT_LE(named<engine::Label>(popup, "rowTitle2")->getContentSize().width, 65.f);
}

// Two parts of 2147483647 add up to 4294967294, beyond a 32-bit int. Floats just below 2^32 are
// 256 apart, so the sum rounds up to 4294967296, and the label must print that in full.
TEST_F(PercentTest, SumsAsLargeAsTheStoredValuesHoldDoNotWrap) {
    save.setspecialpersent1(2147483647);
    save.setbojopersent1(2147483647);
    PersentInformationPopup* popup = openPercentages();
    EXPECT_EQ(text(popup, "total0"), "+4294967296%") << "the float nearest 2 x (2^31 - 1)";
}

// The points sit on the edges or one point past them. Both edges count as inside: close spans x
// 980 to 1090 and y 430 to 540, help x 160 to 297 and y 402 to 580.
struct ButtonCase {
    const char* name;
    float x;  // design points (the offset is added)
    float y;
    int acts;  // 0 nothing, 1 close, 2 help
};

class PercentButtons : public PercentTest, public ::testing::WithParamInterface<std::tuple<ButtonCase, float>> {};

TEST_P(PercentButtons, CloseAndHelpActInsideTheirEdges) {
    const auto& [c, width] = GetParam();
    // The window comes first, because the popup is opened on the screen that this window holds.
    openWindow(width);
    // Cleared so that 13 afterwards can only come from this press.
    save.setwhatpopupcnt(0);
    PersentInformationPopup* popup = openPercentages();
    // Closing takes the popup off its parent, which could free it; the extra reference keeps
    // getParent() readable until the release at the end.
    popup->retain();
    press(c.x, c.y);
    // The cover shows while a button is held, so it must stay hidden for a press that hits
    // neither.
    EXPECT_EQ(h().isShown(named<engine::Sprite>(popup, "pressCover")), c.acts != 0);
    lift(c.x, c.y);
    EXPECT_EQ(popup->getParent() == nullptr, c.acts == 1);
    EXPECT_EQ(buttonSounds(), c.acts == 1 ? 1u : 0u) << "help plays no sound";
    EXPECT_EQ(save.getwhatpopupcnt(), c.acts == 2 ? 13 : 0);
    // Help topic 13 on this popup at z 99999, so at the popup's place on the wide window.
    const std::vector<InformationPopup*> help = h().findAllOf<InformationPopup>();
    ASSERT_EQ(help.size(), c.acts == 2 ? 1u : 0u);
    if (c.acts == 2) {
        EXPECT_EQ(help[0]->getParent(), popup);
        EXPECT_EQ(help[0]->getLocalZOrder(), 99999);
        EXPECT_EQ(help[0]->convertToWorldSpace(engine::Vec2(0.f, 0.f)), engine::Vec2(offset(), 0.f));
    }
    popup->release();
}

INSTANTIATE_TEST_SUITE_P(Edges, PercentButtons,
                         ::testing::Combine(::testing::Values(ButtonCase{"CloseLowerLeft", 980.f, 430.f, 1},
                                                              ButtonCase{"CloseUpperRight", 1090.f, 540.f, 1},
                                                              ButtonCase{"RightOfClose", 1091.f, 500.f, 0},
                                                              ButtonCase{"BelowClose", 1000.f, 429.f, 0},
                                                              ButtonCase{"HelpLowerLeft", 160.f, 402.f, 2},
                                                              ButtonCase{"HelpUpperRight", 297.f, 580.f, 2},
                                                              ButtonCase{"LeftOfHelp", 159.f, 500.f, 0},
                                                              ButtonCase{"AboveHelp", 200.f, 581.f, 0}),
                                            ::testing::Values(1280.f, 1520.f)),
                         [](const ::testing::TestParamInfo<std::tuple<ButtonCase, float>>& info) {
                             // Each point runs at both widths and test names must be unique, hence
                             // the suffix; 1300 merely lies between 1280 and 1520.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) > 1300.f ? "Wide" : "");
                         });

TEST_F(PercentTest, ASlideOffTheCloseButtonKeepsItOpenAndTheBackKeyWaitsForTheGuard) {
    PersentInformationPopup* popup = openPercentages();
    popup->retain();
    auto* cover = named<engine::Sprite>(popup, "pressCover");
    press(1035.f, 485.f);
    EXPECT_EQ(pictureOf(cover), "ButtonCover/xcover.png");
    EXPECT_EQ(cover->getPosition(), engine::Vec2(795.f, 248.f));
    move(600.f, 300.f);
    EXPECT_FALSE(h().isShown(cover));
    lift(600.f, 300.f);
    EXPECT_NE(popup->getParent(), nullptr);
    // Both buttons share one cover sprite, which changes its picture and place. Lifting away from
    // the help button opens no help, so the back keys below meet this popup alone.
    press(200.f, 500.f);
    EXPECT_EQ(pictureOf(cover), "ButtonCover/mulumcover.png");
    EXPECT_EQ(cover->getPosition(), engine::Vec2(14.f, 243.f));
    lift(600.f, 300.f);

    // The count falls by one with each back() and with the step: 3, 2, 1, then 0, and the key
    // closes the popup only once it has run out.
    save.setbackbuttoncnt(3);
    back();
    back();
    EXPECT_NE(popup->getParent(), nullptr) << "within three frames of another popup's back key";
    EXPECT_EQ(save.getbackbuttoncnt(), 1);
    h().step();
    back();
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

}  // namespace
