// Each stage's drop: its text key and grade, and the grade words and colours.
#include <gtest/gtest.h>

#include "battle/CampaignStage.h"
#include "battle/StageDrop.h"

namespace {

// Spot checks of valid stages. A failed lookup ends the test at its ASSERT_TRUE, so key and grade
// are never compared on a row that was not filled.
TEST(StageDrop, KeysAndGradesOfTheThreeDifficulties) {
    struct Case {
        int difficulty, chapter, stage;
        const char* key;
        int grade;
    };
    // The numbered keys run five to a chapter. Stages 1, 5, 7 and 10 hold the 1st, 3rd, 4th and
    // 5th item, so 2-3-7 gives 35 + 5 * 2 + 4 = material49 and 3-5-5 gives 140 + 5 * 4 + 3 =
    // itemname163. The globalstr keys of difficulties 2 and 3 follow no such count, so each one
    // listed is a value of its own.
    const Case cases[] = {
        {1, 1, 1, "material1", 1},        {1, 1, 7, "material4", 1},         {1, 1, 10, "material5", 3},
        {1, 1, 2, "stageDropItem1", 2},   {1, 3, 9, "stageDropItem15", 4},   {1, 6, 4, "stageDropItem27", 7},
        {1, 7, 9, "stageDropItem35", 7},  {1, 7, 10, "material35", 3},       {2, 1, 1, "material36", 2},
        {2, 3, 7, "material49", 2},       {2, 7, 10, "material70", 2},       {2, 1, 2, "globalstr1080", 1},
        {2, 5, 8, "globalstr1084", 1},    {2, 7, 4, "globalstr1693", 1},     {3, 1, 1, "itemname141", 2},
        {3, 5, 5, "itemname163", 6},      {3, 7, 10, "itemname175", 7},      {3, 1, 6, "globalstr1086", 1},
        {3, 4, 6, "globalstr1084", 1},    {3, 5, 2, "globalstr1085", 1},     {3, 6, 9, "globalstr1089", 1},
        {3, 7, 8, "globalstr1694", 1},
    };
    for (const Case& c : cases) {
        StageDrop::Row row;
        ASSERT_TRUE(StageDrop::lookup(c.difficulty, c.chapter, c.stage, row))
            << c.difficulty << "-" << c.chapter << "-" << c.stage;
        EXPECT_EQ(row.key, c.key) << c.difficulty << "-" << c.chapter << "-" << c.stage;
        EXPECT_EQ(row.grade, c.grade) << c.difficulty << "-" << c.chapter << "-" << c.stage;
    }
}

// The material bag links a material back to the stage that drops it: bag b's material of star r,
// item k comes from difficulty b, chapter r, the k-th item stage.
TEST(StageDrop, TheBagsMaterialsComeFromTheItemStagesOfTheirStar) {
    for (int bag = 1; bag <= 2; ++bag) {
        for (int star = 1; star <= CampaignStage::kChapters; ++star) {
            for (int item = 1; item <= 5; ++item) {
                StageDrop::Row row;
                ASSERT_TRUE(StageDrop::lookup(bag, star, CampaignStage::itemStageOfSlot(item), row));
                // 35 is one bag's size, seven stars of five items: bag 2, star 7, item 5 gives 35
                // + 30 + 5 = material70, the key the table above expects for 2-7-10.
                EXPECT_EQ(row.key, "material" + std::to_string(35 * (bag - 1) + 5 * (star - 1) + item))
                    << "bag " << bag << " star " << star << " item " << item;
            }
        }
    }
}

TEST(StageDrop, NoRowOutsideTheThreeDifficultiesSevenChaptersAndTenStages) {
    struct Case {
        int difficulty, chapter, stage;
    };
    // Each case puts one coordinate a single step past its range and keeps the other two valid, so
    // a refusal can come only from that coordinate's check.
    const Case outside[] = {{0, 1, 1}, {4, 1, 1}, {1, 0, 1}, {1, 8, 1}, {1, 1, 0}, {1, 1, 11}};
    for (const Case& c : outside) {
        // The row is filled beforehand because a refused lookup must leave the caller's values as
        // they were.
        StageDrop::Row row{"kept", 5};
        EXPECT_FALSE(StageDrop::lookup(c.difficulty, c.chapter, c.stage, row));
        EXPECT_EQ(row.key, "kept");
        EXPECT_EQ(row.grade, 5);
    }
}

TEST(StageDrop, GradeWordsAndColours) {
    struct Case {
        int grade;
        const char* word;
        engine::Color3B colour;
    };
    // Grades run from 1 to 7. The last two cases step past both ends, where the colour falls back
    // to white.
    const Case cases[] = {
        {1, "globalstr1043", {0, 255, 0}},   {2, "globalstr1044", {50, 200, 10}}, {3, "globalstr1045", {30, 170, 255}},
        {4, "globalstr1046", {230, 180, 0}}, {5, "globalstr1047", {230, 100, 0}}, {6, "globalstr1048", {255, 30, 30}},
        {7, "globalstr1049", {120, 50, 255}}, {0, "", {255, 255, 255}},           {8, "", {255, 255, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageDrop::gradeWordKey(c.grade), c.word) << c.grade;
        EXPECT_EQ(StageDrop::gradeColour(c.grade), c.colour) << c.grade;
    }
}

}  // namespace
