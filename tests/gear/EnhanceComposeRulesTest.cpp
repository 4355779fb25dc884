// The compose screen's rules by mode: what a compose press sends or refuses, and auto-fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gear/EnhanceTestFixture.h"

namespace {

using gear_test::EnhanceTest;
using gear_test::Reply;

// Both answers are set up as refusals (10000), so a compose that gets as far as sending is counted
// by its request and leaves no reveal behind.
class ComposeRules : public EnhanceTest {
protected:
    void SetUp() override {
        // The base set-up goes first because it zeroes the counts, the mine and the codes these
        // tests then fill in.
        EnhanceTest::SetUp();
        // Nothing answers: what matters is what was sent.
        answer("enhance3", Reply::ok(R"([{},{},{"returnvalue":10000}])"));
        answer("merge_stuff2", Reply::ok(R"([{},{},{"returnvalue":10000}])"));
    }
    // A count of zero or less taps nothing. The NothingPicked case relies on this: its -1 differs
    // from 0, so it skips auto-fill, and the loop body then runs no times.
    void pickByTaps(int box, int times) {
        for (int n = 0; n < times; ++n) tapBox(box);
    }
};

// One row per press of the compose button. The result fields and the body are read only when
// message is 0, so refused rows leave them at 0 and empty.
struct GearCase {
    const char* name;
    // Codes count through the stars five at a time: 11 is the first item of star 3 and 26 the
    // first of star 6.
    int code;       // the gear opened on (its star is shown)
    int owned;      // spares of item 1
    // Any value other than 0 taps box 0 instead, and -1 stands for no tap at all.
    int taps;       // 0: auto-fill
    int diamonds;
    int message;    // 0: request 10 is sent
    int results;
    int resultStar;
    // A part of the request body that must occur in it, not the whole body.
    const char* body;
};

class GearComposeRule : public ComposeRules, public ::testing::WithParamInterface<GearCase> {};

TEST_P(GearComposeRule, SendsOrRefuses) {
    const GearCase& c = GetParam();
    save.setmydiavalue(c.diamonds);
    // Integer division gives the star from the code: (11 - 1) / 5 + 1 = 3 and (26 - 1) / 5 + 1 =
    // 6. The spares must lie on that star, since it is the one the screen shows.
    spares((c.code - 1) / 5 + 1, {c.owned, 0, 0, 0, 0});
    openCompose(1, c.code);
    if (c.taps == 0) {
        pressAutoFill();
    } else {
        pickByTaps(0, c.taps);
    }
    pressCompose();
    // Waits are run out for refused rows as well, so a request sent late would still be counted
    // below.
    finishWaits();
    if (c.message != 0) {
        EXPECT_TRUE(shows(c.message)) << c.name;
        EXPECT_EQ(sent("enhance3"), 0u) << c.name;
    } else {
        // This stops the test when nothing was sent, because the body and the results below mean
        // something only after a request.
        ASSERT_EQ(sent("enhance3"), 1u) << c.name;
        EXPECT_NE(lastBody("enhance3").find(c.body), std::string::npos) << lastBody("enhance3");
        // Four spares make one result of the next star: 4 of star 3 give 1 of star 4, and 8 of
        // star 6 give 2 of star 7.
        EXPECT_EQ(save.getrealtempvalue3(), c.results) << c.name;
        EXPECT_EQ(save.getrealtempvalue4(), c.resultStar) << c.name;
    }
}

// The 204 spares are a multiple of four, so it is not unevenness that refuses them with 72. The
// two star 6 rows sit on either side of the price: two results cost 2,000 diamonds, so 1999 is
// refused with 3 and 2000 goes through.
INSTANTIATE_TEST_SUITE_P(
    Gear, GearComposeRule,
    ::testing::Values(
        GearCase{"FourOfStarThree", 11, 4, 0, 100, 0, 1, 4,
                 "weaponvalue1=4&weaponvalue2=0&weaponvalue3=0&weaponvalue4=0&weaponvalue5=0&category=1&star=3"},
        GearCase{"TwoHundredFourPicked", 11, 204, 0, 100, 72, 0, 0, ""},
        GearCase{"StarSixEightPickedShortOfDiamonds", 26, 8, 0, 1999, 3, 0, 0, ""},
        GearCase{"StarSixEightPickedWithTheDiamonds", 26, 8, 0, 2000, 0, 2, 7, "weaponvalue1=8&"},
        GearCase{"NothingPicked", 11, 4, -1, 100, 73, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Six picked are one full four with 2 over, and 2 more would complete the second four. The bottom
// line tells this before the press; the press stores both numbers in the save and shows the same
// text as a single banner.
TEST_F(ComposeRules, AnUnevenMultipleNamesWhatIsMissingAndWhatIsOver) {
    spares(3, {6, 0, 0, 0, 0});
    openCompose(1, 11);
    pickByTaps(0, 6);
    EXPECT_EQ(bottomLine(), "add 2 over 2");
    pressCompose();
    EXPECT_EQ(save.getenhancejeryu1(), 2);
    EXPECT_EQ(save.getenhancejeryu2(), 2);
    EXPECT_EQ(banners("add 2 over 2"), 1u);
}

TEST_F(ComposeRules, TheSixStarPriceShowsOnTheComposeButton) {
    spares(6, {8, 0, 0, 0, 0});
    openCompose(1, 26);
    // The price group takes the place of the plain label as soon as a star 6 item is open, before
    // anything is picked.
    EXPECT_TRUE(named("pricegroup")->isVisible());
    EXPECT_FALSE(named("composelabel")->isVisible());
    pressAutoFill();
    // Auto-fill takes all 8 spares, which make two results, and the price shown is for both
    // together.
    EXPECT_EQ(line("pricelabel"), "2,000");
    EXPECT_EQ(bottomLine(), "star 7 globalstr549 x2");
    EXPECT_EQ(picture("composebutton"), "Gear/composebutton1.png");
}

// A bag compose takes the same count of each of the five materials, so a row needs five owned
// counts.
struct BagCase {
    const char* name;
    std::vector<int> owned;
    // Taps made after auto-fill, which has already picked equal counts. One more stone from box 0
    // is what makes the sets uneven.
    int extraTapsOnBox0;
    int message;
    const char* body;
};

class BagComposeRule : public ComposeRules, public ::testing::WithParamInterface<BagCase> {};

TEST_P(BagComposeRule, SendsEqualSetsOnly) {
    const BagCase& c = GetParam();
    // The bag must match the category: category 100 shows the first bag, filled here at star 1.
    bag(1, 1, c.owned);
    openCompose(100);
    pressAutoFill();
    for (int n = 0; n < c.extraTapsOnBox0; ++n) tapBox(0);
    // With {3, 2, 2, 2, 2} auto-fill picks 2 of each and leaves 1 in box 0. The extra tap takes
    // it, the picked counts become 3, 2, 2, 2, 2, and the press is refused with 160.
    pressCompose();
    finishWaits();
    if (c.message != 0) {
        EXPECT_TRUE(shows(c.message)) << c.name;
        EXPECT_EQ(sent("merge_stuff2"), 0u);
    } else {
        ASSERT_EQ(sent("merge_stuff2"), 1u);
        EXPECT_EQ(lastBody("merge_stuff2").find(c.body) != std::string::npos, true) << lastBody("merge_stuff2");
        // Star 1 materials merge into star 2, whatever the number of sets.
        EXPECT_EQ(save.getrealtempvalue4(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Bags, BagComposeRule,
                         ::testing::Values(BagCase{"EqualSets", {2, 2, 2, 2, 2}, 0, 0, "item_cnt=2&area=1&category=6"},
                                           BagCase{"UnevenSets", {3, 2, 2, 2, 2}, 1, 160, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The line follows the number of different materials picked: none leaves 5 missing, three leave 2.
// One of each makes a full set, and a second stone of one kind makes the counts uneven, which
// changes the line and the button's picture.
TEST_F(ComposeRules, BagLinesNameWhatIsMissingOrUneven) {
    bag(2, 1, {3, 3, 3, 3, 3});
    openCompose(101);
    EXPECT_EQ(bottomLine(), "missing 5");
    tapBox(0);
    tapBox(1);
    tapBox(2);
    EXPECT_EQ(bottomLine(), "missing 2");
    tapBox(3);
    tapBox(4);
    EXPECT_EQ(bottomLine(), "bag star 2 globalstr1125 x1");
    tapBox(2);
    EXPECT_EQ(bottomLine(), "globalstr1729");
    EXPECT_EQ(picture("composebutton"), "Gear/autogearbutton0.png");
}

// Crystals have a refusal of their own, 180, where an empty gear selection is refused with 73.
TEST_F(ComposeRules, CrystalsWithNothingPickedRefuse) {
    openCompose(7, 3);
    pressCompose();
    EXPECT_TRUE(shows(180));
    EXPECT_EQ(sent("cristalmultiseperate2"), 0u);
}

// Level 4 is the last in the fixture's table. Message 179 comes although nothing is picked, while
// the same press at a lower level shows no banner.
TEST_F(ComposeRules, TheGoldMineAtItsTopLevelTakesNoStones) {
    gm()->goldMakeLevel = 4;
    bag(2, 1, {5, 0, 0, 0, 0});
    openCompose(101, 1, true);
    pressCompose();
    EXPECT_TRUE(shows(179));
    EXPECT_EQ(sent("goldmake_levelup"), 0u);
}

TEST_F(ComposeRules, AStoneThatWouldPassTheTopLevelIsRefused) {
    // 590 of 600: one stone of 10 brings the mine to the top; the next tap is refused.
    gm()->goldMakeLevel = 3;
    // Set after the fixture's own reset to level 1 and before the screen opens. Level 3 begins at
    // 300 experience and the top at 600, so 10 are missing.
    gm()->goldMakeExp = 590;
    bag(2, 1, {5, 0, 0, 0, 0});
    openCompose(101, 1, true);
    tapBox(0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"material36 x1"}));
    EXPECT_FALSE(shows(190));
    tapBox(0);
    EXPECT_TRUE(shows(190));
    EXPECT_EQ(entries(), (std::vector<std::string>{"material36 x1"}));
    // The refused tap takes nothing from the box: one of the five stones is picked and four
    // remain.
    EXPECT_EQ(boxes(), (std::vector<int>{4, 0, 0, 0, 0}));
}

TEST_F(ComposeRules, QuickTapsPastTheTopLevelAreRefusedBeforeTheStonesLand) {
    // The same 590 of 600, three taps one frame apart: the second and third come while the first
    // stone still flies, and are refused all the same.
    gm()->goldMakeLevel = 3;
    gm()->goldMakeExp = 590;
    bag(2, 1, {5, 0, 0, 0, 0});
    openCompose(101, 1, true);
    // Zero extra frames keep the first stone in the air for the next taps, so the limit has to
    // count stones that have not landed.
    tapBox(0, 0);
    tapBox(0, 0);
    tapBox(0, 0);
    EXPECT_TRUE(shows(190));
    // Twelve frames are more than the ten of a flight, so whatever was picked has landed before
    // the slots are read.
    h().step(12);
    EXPECT_EQ(entries(), (std::vector<std::string>{"material36 x1"}));
    EXPECT_EQ(boxes(), (std::vector<int>{4, 0, 0, 0, 0}));
}

// A stone picked and the feed pressed at once, while the stone still flies to its slot: the
// experience sent is that of the stones sent with it (a first sending of none, kept for its
// re-sends, was refused by the server).
TEST_F(ComposeRules, AGoldMineFeedPressedWhileAStoneFliesNamesItsExperience) {
    bag(2, 1, {5, 0, 0, 0, 0});
    answer("goldmake_levelup", Reply::ok(R"([{"return":1,"level":1,"gold_exp":10}])"));
    openCompose(101, 1, true);
    // No frames are run after the tap, so the compose press comes before the stone reaches its
    // slot.
    tapBox(0, 0);
    pressCompose();
    h().step();
    ASSERT_EQ(sent("goldmake_levelup"), 1u);
    const std::string body = lastBody("goldmake_levelup");
    // One stone of star 1's first kind, 10 experience.
    EXPECT_NE(body.find("exp=10&"), std::string::npos) << body;
    // The stones go as id_count pairs for all five kinds, zeros included, joined by an encoded
    // comma (%2C).
    EXPECT_NE(body.find("stons=1_1%2C2_0%2C3_0%2C4_0%2C5_0"), std::string::npos) << body;
}

// At level 1 an empty feed is silent apart from the button's sound: no request and no message,
// unlike gear or crystals.
TEST_F(ComposeRules, AGoldMineComposeWithNothingPickedOnlySounds) {
    bag(2, 1, {5, 0, 0, 0, 0});
    openCompose(101, 1, true);
    pressCompose();
    finishWaits();
    EXPECT_EQ(sent("goldmake_levelup"), 0u);
    EXPECT_EQ(bannerCount(), 0u);
    EXPECT_GE(played("Sound/normalbutton.mp3"), 1u);
}

// ----- auto-fill

struct FillCase {
    // Labels the row in failure output and in the generated test name, so it must be unique and
    // made of letters, digits or underscores.
    const char* name;
    int category;
    bool goldMake;
    std::vector<int> owned;
    // Picks one item of the last box before auto-fill, to show whether an earlier selection is
    // kept or given back.
    bool pickFirst;
    std::vector<std::string> entries;
    std::vector<int> boxesAfter;
    // 0 means that no banner at all may show.
    int message;
};

class AutoFill : public ComposeRules, public ::testing::WithParamInterface<FillCase> {};

TEST_P(AutoFill, PicksInBoxOrder) {
    const FillCase& c = GetParam();
    // At most one store is filled, the one the category reads; the fixture has left the others at
    // zero.
    if (c.category == 1) spares(1, c.owned);
    if (c.category == 100) bag(1, 1, c.owned);
    if (c.category == 101) bag(2, 1, c.owned);
    openCompose(c.category, 1, c.goldMake);
    if (c.pickFirst) tapBox(4);
    pressAutoFill();
    if (c.message != 0) EXPECT_TRUE(shows(c.message)) << c.name;
    else EXPECT_EQ(bannerCount(), 0u) << c.name;
    EXPECT_EQ(entries(), c.entries) << c.name;
    EXPECT_EQ(boxes(), c.boxesAfter) << c.name;
}

// Gear with {3, 0, 5, 0, 1} holds 9, and the largest multiple of four is 8, so boxes 0 and 2 are
// emptied and the last item stays. Bags take the smallest count of each: {4, 2, 7, 3, 5} gives 2.
// Refused rows leave boxes and entries as they were, the one item picked by hand included.
INSTANTIATE_TEST_SUITE_P(
    Table, AutoFill,
    ::testing::Values(
        FillCase{"GearLargestMultipleOfFour", 1, false, {3, 0, 5, 0, 1}, false,
                 {"itemname1 x3", "itemname3 x5"}, {0, 0, 0, 0, 1}, 0},
        FillCase{"GearAllInTheLastBox", 1, false, {0, 0, 0, 0, 4}, false, {"itemname5 x4"}, {0, 0, 0, 0, 0}, 0},
        FillCase{"GearAlreadyPicked", 1, false, {4, 0, 0, 0, 1}, true, {"itemname5 x1"}, {4, 0, 0, 0, 0}, 74},
        FillCase{"GearFewerThanFour", 1, false, {1, 1, 1, 0, 0}, false, {}, {1, 1, 1, 0, 0}, 95},
        FillCase{"BagTheSmallestCount", 100, false, {4, 2, 7, 3, 5}, false,
                 {"material1 x2", "material2 x2", "material3 x2", "material4 x2", "material5 x2"}, {2, 0, 5, 1, 3}, 0},
        FillCase{"BagAMaterialMissing", 100, false, {4, 0, 7, 3, 5}, false, {}, {4, 0, 7, 3, 5}, 158},
        FillCase{"GoldMineNoStone", 101, true, {0, 0, 0, 0, 0}, false, {}, {0, 0, 0, 0, 0}, 189},
        // Stones of 10 and 20: the 30th stone (counted at 20 each) reaches 600, the top.
        FillCase{"GoldMineStopsAtTheTopLevel", 101, true, {10, 30, 0, 0, 0}, false,
                 {"material36 x10", "material37 x20"}, {0, 10, 0, 0, 0}, 0},
        // The picked stone goes back first; the first stone of box 4, counted as the 21st at 50
        // each (1,050), reaches the top.
        FillCase{"GoldMineGivesBackFirst", 101, true, {10, 10, 0, 0, 3}, true,
                 {"material36 x10", "material37 x10", "material40 x1"}, {0, 0, 0, 0, 2}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComposeRules, GoldMineTitleCountsTheExperienceOfThePickedStones) {
    bag(2, 1, {10, 10, 0, 0, 0});
    openCompose(101, 1, true);
    pressAutoFill();
    // 10 x 10 + 10 x 20
    EXPECT_EQ(line("titlelabel"), "exp 300");
    EXPECT_EQ(gm()->goldMakeAddExp, 300);
    // 300 experience is exactly where level 3 begins, and 300 more are short of the 600 for level
    // 4.
    EXPECT_EQ(line("resultlabel"), "lv 1 to 3");
    EXPECT_EQ(line("levellabel"), "short 300");
}

}  // namespace
