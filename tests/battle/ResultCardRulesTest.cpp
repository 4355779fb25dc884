// The rules the result screens share: the count text, the stage items' numbers and names, and
// the timing of the card pulses and flashes, and the fitting of a label to a width.
#include <gtest/gtest.h>

#include "ResultTestFixture.h"
#include "battle/ResultCardRules.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

using namespace result_test;

namespace {

TEST(ResultCardRulesText, CountsAreWrittenWithACommaEveryThreeDigits) {
    const std::pair<int, const char*> cases[] = {{999, "999"},         {1005, "1,005"},         {1234567, "1,234,567"},
                                                 {1000000, "1,000,000"}, {-5, "-5"},              {0, "0"},
                                                 {100000, "100,000"},    {2000000000, "2000,000,000"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ResultCardRules::commaText(value), text) << value;
}

TEST(ResultCardRulesText, EachStageOfAChapterHasItsItemNumber) {
    const int numbers[10] = {1, 6, 2, 7, 3, 8, 4, 9, 10, 5};
    for (int stage = 1; stage <= 10; ++stage) {
        EXPECT_EQ(ResultCardRules::stageItemNumber(stage), numbers[stage - 1]) << stage;
        EXPECT_EQ(ResultCardRules::isGearStage(stage), numbers[stage - 1] > 5) << stage;
        EXPECT_EQ(ResultCardRules::materialOffset(stage) >= 0, numbers[stage - 1] <= 5) << stage;
    }
    EXPECT_EQ(ResultCardRules::stageItemNumber(0), 0);
    EXPECT_EQ(ResultCardRules::stageItemNumber(11), 0);
    EXPECT_EQ(ResultCardRules::materialOffset(10), 4);
}

class StageItemNames : public ResultTest {};

TEST_F(StageItemNames, NameEveryDropByDifficultyStarItemAndCategory) {
    struct Case {
        int difficulty;
        int star;
        int item;
        int category;
        const char* name;
        int size;
    };
    const Case cases[] = {
        {1, 3, 3, 0, "Material 13", 18},     // a material
        {1, 3, 7, 2, "Armour No.570", 18},   // gear named with its category's word
        {1, 3, 7, 3, "Cap No.570", 18},      // category 3 takes another word here
        {1, 2, 6, 3, "Hood No.564", 18},
        {1, 1, 6, 3, "Helmet No.559", 18},   // category 3's own word
        {1, 4, 9, 5, " No.577", 18},         // no word for category 5
        {1, 6, 6, 1, "Sword No.584", 14},    // long names start smaller
        {1, 6, 6, 3, "Helmet No.584", 15},
        {1, 6, 8, 2, "Armour No.586", 17},
        {1, 7, 8, 2, "Item 68", 17},         // star 7: the item's own name
        {1, 7, 6, 5, "(unchanged)", 14},
        {1, 8, 3, 0, "(unchanged)", 18},     // no star 8
        {2, 2, 3, 0, "Stone 8", 18},
        {2, 2, 7, 2, "Diamonds", 18},
        {3, 7, 5, 5, "Item 175", 18},
        {3, 1, 6, 1, "Diamonds", 18},
        {4, 1, 1, 0, "(unchanged)", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << "/" << c.star << "/" << c.item << "/" << c.category);
        std::string name = "(unchanged)";
        int size = 99;
        ResultCardRules::stageItemName(c.difficulty, c.star, c.item, c.category, name, size);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(size, c.size);
    }
}

// The glow rises by 5 to 255, falls by 2 to just under 51 and rests 20 frames; the gear glow
// falls by 2 to 130, rests 10 frames, rises by 5 to 255 and rests 20 frames.
TEST(ResultCardRulesPulses, TheGlowsSwingWithTheirRests) {
    int opacity = 0, phase = 0, hold = 0;
    int frames = 0;
    while (phase == 0) {
        ResultCardRules::glowStep(opacity, phase, hold);
        ++frames;
    }
    EXPECT_EQ(frames, 51);
    EXPECT_EQ(opacity, 253);  // the fall starts in the frame the rise ends
    while (hold == 0 && phase == 1) {
        ResultCardRules::glowStep(opacity, phase, hold);
        ++frames;
    }
    EXPECT_EQ(opacity, 49);
    int rest = 1;
    while (phase == 1) {
        ResultCardRules::glowStep(opacity, phase, hold);
        ++rest;
    }
    EXPECT_EQ(rest, 20);

    int gear = 255, gearPhase = 0, gearHold = 0;
    int falling = 0;
    while (gearHold == 0) {
        ResultCardRules::gearGlowStep(gear, gearPhase, gearHold);
        ++falling;
    }
    EXPECT_EQ(gear, 130);
    int held = 1;
    while (gearPhase == 0) {
        ResultCardRules::gearGlowStep(gear, gearPhase, gearHold);
        ++held;
    }
    EXPECT_EQ(held, 10);
    while (gearPhase == 1) ResultCardRules::gearGlowStep(gear, gearPhase, gearHold);
    EXPECT_EQ(gear, 255);
    EXPECT_EQ(gearPhase, 2);
}

TEST(ResultCardRulesPulses, AFlashHoldsTenFramesThenFades) {
    int state = 1, hold = 0, opacity = 255;
    int frames = 0;
    while (state != 3) {
        ResultCardRules::flashStep(state, hold, opacity);
        ++frames;
        if (frames == 9) {
            EXPECT_EQ(opacity, 255);
        }
    }
    EXPECT_EQ(opacity, 0);
    // Ten frames held (the tenth already fades), then 7 a frame from 255.
    EXPECT_EQ(frames, 9 + 37);
}

TEST(ResultCardRulesPulses, TheCounterPulsesUpToOneAndAHalfAndBack) {
    float scale = 1.f;
    int pulse = 1, shrinking = 0;
    float highest = scale;
    int frames = 0;
    while (pulse == 1 && frames < 100) {
        ResultCardRules::counterPulseStep(scale, pulse, shrinking);
        highest = std::max(highest, scale);
        ++frames;
    }
    EXPECT_EQ(pulse, 0);
    EXPECT_FLOAT_EQ(scale, 1.f);
    EXPECT_NEAR(highest, 1.56f, 0.001f);
    EXPECT_EQ(frames, 14);
}

// The engine measures a Latin letter as 0.5625 of the size, so "ABCD" is 2.25 x the size wide.
// A label shrinks a point at a time from its start and stops at the first size at or below 6.
struct FitCase {
    const char* what;
    float size;
    float width;
    float expected;
};

class ResultCardFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ResultCardFit, EndsAtTheFirstSizeThatFitsOrAtTheFloor) {
    const FitCase& c = GetParam();
    // Twice: a fit seen before answers the same and leaves the label made the same.
    for (int round = 0; round < 2; ++round) {
        engine::RefPtr<engine::Label> label = engine::Label::create();
        EXPECT_FLOAT_EQ(ResultCardRules::fitLabel(label.get(), "ABCD", "fonts/nanum.otf", c.size, c.width), c.expected);
        EXPECT_FLOAT_EQ(label->getFontSize(), c.expected);
        EXPECT_FLOAT_EQ(label->getContentSize().width, 2.25f * c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ResultCardFit,
    ::testing::Values(FitCase{"fits_at_once", 20.f, 45.f, 20.f}, FitCase{"down_to_the_width", 24.f, 45.f, 20.f},
                      FitCase{"half_points_kept", 20.5f, 45.f, 19.5f}, FitCase{"stops_at_six", 30.f, 1.f, 6.f},
                      // from a half point the last step goes below six
                      FitCase{"past_six_from_a_half_point", 24.5f, 1.f, 5.5f},
                      FitCase{"starts_below_the_floor", 5.f, 1.f, 5.f}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.what); });

}  // namespace
