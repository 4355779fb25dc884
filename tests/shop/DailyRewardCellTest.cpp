/*
 * Checks one day's column of the daily reward list by itself, with no popup around it. The tests
 * that draw first set the season (both lines of steps, the points, the pass and the days) and only
 * then make a column, so each change of season is examined on a new column. They find rows and
 * buttons by tag and parts by name, then compare pictures, texts and visibility. Gear codes are
 * also decoded directly, without a column, and the last test follows a claimed gear into the save
 * data and through the frames of its light.
 */
#include <gtest/gtest.h>

#include "RewardsTestFixture.h"
#include "engine/Engine.h"
#include "shop/DailyRewardCell.h"

namespace {

class DailyRow : public RewardsTestFixture {
public:
    void SetUp() override {
        RewardsTestFixture::SetUp();
        openWindow();
    }
    // A day column with both rows of day n + 1, on the running scene.
    DailyRewardCell* column(int n) {
        // Tags tie a column together: index n has its special row at 2n and its normal row at 2n +
        // 1, and each claim button's tag is its row's tag plus 1. For day 3, n is 2, the rows are
        // 4 and 5 and the buttons 5 and 6. A row and a button can therefore share a number, which
        // is why they are looked up in different ways.
        DailyRewardCell* cell = DailyRewardCell::create();
        cell->initWithCellSize(engine::Size(170.f, 576.f), n, [this](engine::Ref*) { ++presses; });
        cell->setRow(2 * n, 0);
        cell->setRow(2 * n + 1, 1);
        h().scene()->addChild(cell);
        return cell;
    }
    static engine::Node* row(DailyRewardCell* cell, int a) { return cell->getChildByTag(a); }
    int presses = 0;
};

// The end-day picture wins over the first-day picture.
TEST_F(DailyRow, RowPicturesFollowTheDayOfTheSeason) {
    struct Case {
        int endDay;
        int n;
        const char* special;
        const char* normal;
    };
    // With a last day of 1, index 0 is both first and last and takes picture 3. With a last day of
    // 3, the first, middle and last days take pictures 1, 2 and 3.
    const Case cases[] = {
        {1, 0, "daily_down_3.png", "daily_up_3.png"},
        {3, 0, "daily_down_1.png", "daily_up_1.png"},
        {3, 1, "daily_down_2.png", "daily_up_2.png"},
        {3, 2, "daily_down_3.png", "daily_up_3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.endDay) + " / " + std::to_string(c.n));
        // The step strings keep three entries even when the season ends on day 1, so the picture
        // has to follow the end day and not the number of steps.
        season("0_0_0", "0_0_0", 0, false, 1, c.endDay);
        DailyRewardCell* cell = column(c.n);
        EXPECT_TRUE(endsWith(pictureOf(row(cell, 2 * c.n)), c.special)) << pictureOf(row(cell, 2 * c.n));
        EXPECT_TRUE(endsWith(pictureOf(row(cell, 2 * c.n + 1)), c.normal));
        EXPECT_GT(row(cell, 2 * c.n + 1)->getPositionY(), row(cell, 2 * c.n)->getPositionY()) << "normal row above";
    }
}

// Each segment stands for 20 of the step's 100 points.
TEST_F(DailyRow, ThePointsBarFillsTwentyPointsASegment) {
    struct Case {
        int points;
        const char* fills[5];
        float percent[5];
    };
    // Day 3's bar covers points 200 to 300. At 250 the step has 50 points: two segments are full
    // (40) and the third holds 10 of its 20, so 50 percent. At 150 the step has not begun and all
    // five stay at 0.
    const Case cases[] = {
        {250, {"full", "full", "partial", "partial", "partial"}, {0.f, 0.f, 50.f, 0.f, 0.f}},
        {300, {"full", "full", "full", "full", "full"}, {0.f, 0.f, 0.f, 0.f, 0.f}},
        {150, {"partial", "partial", "partial", "partial", "partial"}, {0.f, 0.f, 0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        season("0_0_0_0", "0_0_0_0", c.points, false, 3, 4);
        engine::Node* normal = row(column(2), 5);
        for (int i = 0; i < 5; ++i) {
            engine::Node* segment = h().findByName("segment" + std::to_string(i), normal);
            ASSERT_NE(segment, nullptr);
            engine::Node* fill = h().findByName(c.fills[i], segment);
            ASSERT_NE(fill, nullptr) << "segment " << i;
            // Percentage and rotation are compared only when the fill is a progress timer, so the
            // 0 listed beside a "full" segment does not mean that it is empty.
            if (auto* bar = dynamic_cast<engine::ProgressTimer*>(fill)) {
                EXPECT_FLOAT_EQ(bar->getPercentage(), c.percent[i]) << "segment " << i;
                EXPECT_FLOAT_EQ(bar->getRotation(), -90.f);
            }
        }
        EXPECT_EQ(h().findByName("segment0", row(column(2), 4)), nullptr) << "the special row has no bar";
    }
}

TEST_F(DailyRow, StoredGearCodesDecodeByTheirHundreds) {
    struct Case {
        int value;
        int category;
        const char* name;
        const char* picture;
    };
    // The hundreds digit picks the category, with 2 and 3 swapped: 203 is category 3 and 335 is
    // category 2. The remainder counts from 1, five items to a star, so 110 is item 5 of star 2,
    // picture 5-2. The name keys here fit (category - 1) * 35 + remainder: 203 gives 70 + 3 = 73.
    // Category 5 takes its pictures from folder 8.
    const Case cases[] = {
        {203, 3, "itemname73", "Item/3/3-1.png"},  {110, 1, "itemname10", "Item/1/5-2.png"},
        {335, 2, "itemname70", "Item/2/5-7.png"},  {401, 4, "itemname106", "Item/4/1-1.png"},
        {505, 5, "itemname145", "Item/8/5-1.png"}, {8, 0, "", ""},
        {599, 0, "", ""},                          {100, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const DailyRewardCell::GearCode gear = DailyRewardCell::decodeStep(c.value);
        EXPECT_EQ(gear.category, c.category);
        // Category 0 marks a value that is no gear: no hundreds (8), a remainder of zero (100) or
        // one too large (599). Such a result has no name or picture to compare.
        if (c.category == 0) continue;
        EXPECT_EQ(DailyRewardCell::gearNameKey(gear), c.name);
        EXPECT_EQ(DailyRewardCell::gearPicture(gear), c.picture);
    }
}

TEST_F(DailyRow, ATakenGearStepShowsTheGearWonAndANonGearStepTheTable) {
    GameManager::getInstance()->textTable["itemname73"]["en"] = "blade 73";
    // Both day 1 and day 3 are taken. The 203 decodes to a gear, which replaces the table's reward
    // on day 3, while 8 has no hundreds, so day 1 goes on showing its gold.
    season("8_0_203", "0_0_0", 300, false, 3, 5);
    engine::Node* third = row(column(2), 5);
    EXPECT_EQ(textNamed("rewardName", third), "blade 73");
    EXPECT_TRUE(endsWith(pictureOf(h().findByName("rewardIcon", third)), "Item/3/3-1.png"));
    EXPECT_NE(h().findByName("takenImage", third), nullptr);
    engine::Node* first = row(column(0), 1);
    EXPECT_EQ(textNamed("rewardName", first), "globalstr460") << "day 1's gold keeps its name";
    EXPECT_TRUE(endsWith(pictureOf(h().findByName("rewardIcon", first)), "Popup/gamegold.png"));
    EXPECT_EQ(textNamed("rewardAmount", first), "1,000");
}

TEST_F(DailyRow, ADayWithoutARewardRowShowsAnAmountOfNothing) {
    season("0_0_0_0_0", "0_0_0_0_0", 0, false, 1, 5);
    DailyRewardCell* fourth = column(3);
    for (int a : {6, 7}) {
        EXPECT_EQ(h().findByName("rewardIcon", row(fourth, a)), nullptr);
        EXPECT_EQ(textNamed("rewardAmount", row(fourth, a)), "0");
    }
}

// Without the pass the special row is locked under its cover and the normal row carries the
// day and the video mark; an owner sees neither, and can press both.
TEST_F(DailyRow, TheStepStatesFollowThePass) {
    season("0_0_0", "0_0_0", 100, false, 1, 3);
    DailyRewardCell* plain = column(0);
    EXPECT_NE(h().findByName("lockCover", row(plain, 0)), nullptr);
    EXPECT_EQ(itemTagged(1, plain), nullptr);
    RQMenuItem* normal = itemTagged(2, plain);
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(h().findByName("videoMark", normal)->isVisible());
    EXPECT_NE(h().findByName("dayText", row(plain, 1)), nullptr);

    season("0_0_0", "0_0_0", 100, true, 1, 3);
    // The first column is still on the scene with the same tags, so the lookups from here on start
    // at the owner's column.
    DailyRewardCell* owner = column(0);
    ASSERT_NE(itemTagged(1, owner), nullptr);
    normal = itemTagged(2, owner);
    ASSERT_NE(normal, nullptr);
    EXPECT_FALSE(h().findByName("videoMark", normal)->isVisible());
    // With the video mark hidden, the step text moves to the middle of the button.
    EXPECT_FLOAT_EQ(h().findByName("stepText", normal)->getPositionX(), normal->getContentSize().width / 2.f);
    EXPECT_EQ(h().findByName("dayText", row(owner, 1)), nullptr);
    tap(normal);
    EXPECT_EQ(presses, 1);
}

// The day just claimed: a light over the gear won, four pictures at 0.09 s each, then hidden;
// the gear goes into the collection book as new.
TEST_F(DailyRow, TheClaimedGearIsRevealedUnderALight) {
    season("0_0_0", "0_0_0", 200, false, 2, 3);
    RewardManager::getInstance()->settingClientReward(DUNGEON_KIND_DAILY_NORMAL, 2);
    const ObjRewardInfo* gear = RewardManager::getInstance()->getServerRewardArray().back();
    ASSERT_GE(gear->nItem, 8);
    ASSERT_LE(gear->nItem, 12);
    // Item kinds 8 to 12 map to categories in the same order as the hundreds of a stored code,
    // again with 2 and 3 swapped: kind 9 is category 3.
    const int categories[5] = {1, 3, 2, 4, 5};
    const int category = categories[gear->nItem - 8];
    // The gear index counts from 1, five to a star. Index 7 gives star 2, item 2; index 10 gives
    // remainder 0, which stands for item 5 of star 2.
    const int star = (gear->nItemIndex - 1) / 5 + 1;
    const int item = gear->nItemIndex % 5 == 0 ? 5 : gear->nItemIndex % 5;
    ASSERT_EQ(star, 2) << "the table's 2-star draw";
    // Both marks are cleared first, so the 1 read later can only come from the reveal. The book
    // counts stars and items from 0.
    save.setbooknewonoff(category, star - 1, item - 1, 0);
    save.setnewredonoff(1, 0);
    DailyRewardManager* daily = DailyRewardManager::getInstance();
    // The claimed step and the reveal switch must be set before the column is made, as making day
    // 2's normal row is what starts the light and marks the book.
    daily->setDailyUpdateStep(2);
    daily->setShowEquipAniEnable(true);

    engine::Node* second = row(column(1), 3);
    engine::Node* light = h().findByName("gearLight", second);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(save.getbooknewonoff(category, star - 1, item - 1), 1);
    EXPECT_EQ(save.getnewredonoff(1), 1);
    EXPECT_EQ(save.getmainvaluenew(), 9);
    h().step(7);  // 0.119 s: the second picture
    EXPECT_TRUE(endsWith(pictureOf(light), "randomGearEffectLight2.png")) << pictureOf(light);
    // Four pictures of 0.09 s end at 0.36 s. After 21 frames the last one is still up, and two
    // frames more pass the end, so changing a step count or the frame time can move a check across
    // that edge.
    h().step(14);  // 0.356 s
    EXPECT_TRUE(light->isVisible());
    h().step(2);  // 0.390 s
    EXPECT_FALSE(light->isVisible());
    EXPECT_FALSE(daily->getShowEquipAniEnable());
    EXPECT_EQ(h().findByName("gearLight", row(column(0), 1)), nullptr) << "only the claimed day";
}

}  // namespace
