// The map geometry's tables: where the stages, their covers and the current-stage light sit.
#include <gtest/gtest.h>

#include "battle/CampaignStage.h"
#include "battle/StageMapGeometry.h"

namespace {

using Rect = StageMapGeometry::Rect;
using Point = StageMapGeometry::Point;

// The samples take both item stages and the others, since only the item stages differ between the
// groups: 1-1-1 is 107 wide and 166 high, 3-1-1 only 95 by 122 at the same y.
TEST(StageMapGeometry, StageRectanglesOfBothGroups) {
    struct Case {
        int difficulty, chapter, stage;
        Rect rect;
    };
    const Case cases[] = {
        {1, 1, 1, {94, 471, 107, 166}},   {1, 1, 10, {925, 88, 132, 170}}, {2, 4, 1, {846, 480, 158, 171}},
        {2, 4, 8, {515, 172, 214, 165}},  {1, 7, 9, {507, 178, 211, 164}}, {3, 1, 1, {102, 471, 95, 122}},
        {3, 1, 10, {955, 88, 96, 141}},   {3, 6, 10, {155, 190, 121, 149}}, {3, 7, 5, {664, 470, 110, 151}},
        {3, 2, 4, {489, 302, 152, 151}},
    };
    for (const Case& c : cases) {
        Rect got;
        // Stops the test on a refusal, as the four comparisons below would otherwise read a
        // rectangle that was never filled.
        ASSERT_TRUE(StageMapGeometry::stageRect(c.difficulty, c.chapter, c.stage, got))
            << c.difficulty << "-" << c.chapter << "-" << c.stage;
        EXPECT_EQ(got.x, c.rect.x) << c.difficulty << "-" << c.chapter << "-" << c.stage;
        EXPECT_EQ(got.y, c.rect.y) << c.difficulty << "-" << c.chapter << "-" << c.stage;
        EXPECT_EQ(got.width, c.rect.width) << c.difficulty << "-" << c.chapter << "-" << c.stage;
        EXPECT_EQ(got.height, c.rect.height) << c.difficulty << "-" << c.chapter << "-" << c.stage;
    }
}

// Difficulties 1 and 2 share one picture layout; difficulty 3 moves only the item stages.
TEST(StageMapGeometry, GroupsDifferOnlyOnTheItemStages) {
    for (int chapter = 1; chapter <= CampaignStage::kChapters; ++chapter) {
        for (int stage = 1; stage <= CampaignStage::kStages; ++stage) {
            Rect normal, hard, hell;
            ASSERT_TRUE(StageMapGeometry::stageRect(1, chapter, stage, normal));
            ASSERT_TRUE(StageMapGeometry::stageRect(2, chapter, stage, hard));
            ASSERT_TRUE(StageMapGeometry::stageRect(3, chapter, stage, hell));
            EXPECT_TRUE(normal.x == hard.x && normal.y == hard.y && normal.width == hard.width &&
                        normal.height == hard.height)
                << chapter << "-" << stage;
            // One differing field is enough to count as moved. For stage 1-1 the widths 107 and 95
            // already make this false.
            const bool same = normal.x == hell.x && normal.y == hell.y && normal.width == hell.width &&
                              normal.height == hell.height;
            // Checks both directions: a stage that isOtherStage accepts must keep its rectangle on
            // difficulty 3, and one that it rejects must really have another. Copying a normal
            // rectangle into difficulty 3 for an item stage fails here too.
            EXPECT_EQ(same, CampaignStage::isOtherStage(stage)) << chapter << "-" << stage;
        }
    }
}

TEST(StageMapGeometry, LightPositionsWithTheThreeOfDifficultyThree) {
    struct Case {
        int difficulty, index;
        Point at;
    };
    // The index counts the stages through all chapters, from 1 to 70. Difficulty 3 has its own
    // point at 11, 45 and 60. Index 65 is the counterexample: it shares (718, 495) with 45 on
    // difficulty 1, yet stays there on difficulty 3 while 45 moves to (707, 485).
    const Case cases[] = {
        {1, 1, {149, 495}},  {1, 10, {1002, 112}}, {2, 11, {160, 277}}, {3, 11, {160, 274}}, {1, 45, {718, 495}},
        {2, 45, {718, 495}}, {3, 45, {707, 485}},  {1, 60, {187, 243}}, {3, 60, {220, 214}}, {1, 65, {718, 495}},
        {3, 65, {718, 495}}, {3, 70, {357, 112}},  {2, 31, {936, 504}},
    };
    for (const Case& c : cases) {
        Point got;
        ASSERT_TRUE(StageMapGeometry::lightPosition(c.difficulty, c.index, got)) << c.difficulty << "/" << c.index;
        EXPECT_EQ(got.x, c.at.x) << c.difficulty << "/" << c.index;
        EXPECT_EQ(got.y, c.at.y) << c.difficulty << "/" << c.index;
    }
}

// Each light marks its own stage: a typo in either table puts a light beside its stage spot.
TEST(StageMapGeometry, EveryLightLiesInsideItsStagesTouchArea) {
    // Difficulty 3 has to be walked as well, because its rectangles and some of its lights differ,
    // so a change to either table must keep the pair matched there too.
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        for (int chapter = 1; chapter <= CampaignStage::kChapters; ++chapter) {
            for (int stage = 1; stage <= CampaignStage::kStages; ++stage) {
                Rect rect;
                Point light;
                ASSERT_TRUE(StageMapGeometry::stageRect(difficulty, chapter, stage, rect));
                ASSERT_TRUE(
                    StageMapGeometry::lightPosition(difficulty, CampaignStage::indexOf(chapter, stage), light));
                // The edges count as inside. Stage 1-1-1 spans x from 94 to 201 and y from 471 to
                // 637, and its light at (149, 495) lies within both.
                EXPECT_TRUE(light.x >= rect.x && light.x <= rect.x + rect.width && light.y >= rect.y &&
                            light.y <= rect.y + rect.height)
                    << "difficulty " << difficulty << " stage " << chapter << "-" << stage;
            }
        }
    }
}

// coverNumber takes no chapter, so one row of ten serves every chapter of a difficulty.
TEST(StageMapGeometry, CoverNumbersByGroup) {
    const int groupA[10] = {0, 1, 0, 2, 0, 3, 0, 4, 5, 6};
    // Stages 2, 4, 6, 8 and 9 keep the numbers 1 to 5 of the first group. The item stages get
    // numbers of their own: 7 to 10 in place of 0, and 11 in place of 6 on stage 10.
    const int groupB[10] = {7, 1, 8, 2, 9, 3, 10, 4, 5, 11};
    for (int stage = 1; stage <= 10; ++stage) {
        EXPECT_EQ(StageMapGeometry::coverNumber(1, stage), groupA[stage - 1]) << stage;
        EXPECT_EQ(StageMapGeometry::coverNumber(2, stage), groupA[stage - 1]) << stage;
        EXPECT_EQ(StageMapGeometry::coverNumber(3, stage), groupB[stage - 1]) << stage;
    }
}

TEST(StageMapGeometry, AnythingOutsideTheTablesIsRefusedAndLeavesTheOutputAlone) {
    struct Case {
        int difficulty, chapter, stage;
    };
    const Case outside[] = {{0, 1, 1}, {4, 1, 1}, {1, 0, 1}, {1, 8, 1}, {1, 1, 0}, {1, 1, 11}, {-1, -1, -1}};
    for (const Case& c : outside) {
        // Four different values, so that a write by a refused call shows up in the first or the
        // last field.
        Rect rect{1, 2, 3, 4};
        EXPECT_FALSE(StageMapGeometry::stageRect(c.difficulty, c.chapter, c.stage, rect));
        EXPECT_EQ(rect.x, 1);
        EXPECT_EQ(rect.height, 4);
        // 0 is also a regular answer for stages 1, 3, 5 and 7 of difficulties 1 and 2. The two
        // cases with a bad chapter arrive here as the valid pair (1, 1) and get their 0 that way;
        // on difficulty 3 the same stage would answer 7.
        EXPECT_EQ(StageMapGeometry::coverNumber(c.difficulty, c.stage), 0);
    }
    // 0 and 71 are the direct neighbours of the valid range, the other two lie far outside it.
    for (const int index : {0, -5, 71, 1000}) {
        Point light{9, 9};
        EXPECT_FALSE(StageMapGeometry::lightPosition(1, index, light)) << index;
        EXPECT_EQ(light.x, 9);
    }
    Point light{9, 9};
    // Index 10 is valid on difficulty 1, so this refusal is due to the difficulty alone.
    EXPECT_FALSE(StageMapGeometry::lightPosition(4, 10, light));
}

}  // namespace
