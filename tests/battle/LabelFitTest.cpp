// The campaign screens' text fitting: the size a label ends at, and the label made at it. The
// engine measures a Latin letter as 0.5625 of the size, a space as 0.25 and a Hangul syllable as
// a whole size, so the sizes below are worked out from the letters.
#include <gtest/gtest.h>

#include <string>

#include "battle/LabelFit.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

namespace {

struct FitCase {
    const char* what;
    const char* text;
    float size;
    float width;
    float smallest;
    float expected;
    float kerning = 0.f;  // between two letters
};

class LabelFitSizes : public ::testing::TestWithParam<FitCase> {};

TEST_P(LabelFitSizes, EndsAtTheFirstSizeCountingDownThatFits) {
    const FitCase& c = GetParam();
    engine::RefPtr<engine::Label> label = engine::Label::create();
    label->setAdditionalKerning(c.kerning);
    const float answered = LabelFit::fitToWidth(label.get(), c.text, "fonts/nanum.otf", c.size, c.width, c.smallest);
    EXPECT_FLOAT_EQ(answered, c.expected);
    // The label is left made at the answered size, whatever sizes were tried on the way.
    EXPECT_FLOAT_EQ(label->getFontSize(), c.expected);
    EXPECT_EQ(label->getString(), c.text);
    engine::RefPtr<engine::Label> fresh = engine::Label::createWithTTF(c.text, "fonts/nanum.otf", c.expected);
    fresh->setAdditionalKerning(c.kerning);
    EXPECT_FLOAT_EQ(label->getContentSize().width, fresh->getContentSize().width);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelFitSizes,
    ::testing::Values(
        // four letters are 2.25 x the size wide
        FitCase{"fits at once", "ABCD", 10.f, 45.f, 1.f, 10.f},
        FitCase{"exactly at the width", "ABCD", 30.f, 45.f, 1.f, 20.f},
        FitCase{"one point down", "ABCD", 21.f, 45.f, 1.f, 20.f},
        FitCase{"stops at its smallest", "ABCD", 30.f, 45.f, 25.f, 25.f},
        FitCase{"nothing fits", "ABCD", 30.f, 0.f, 1.f, 1.f},
        FitCase{"smallest above the start", "ABCD", 10.f, 1.f, 12.f, 10.f},
        FitCase{"half points kept", "ABCD", 20.5f, 45.f, 1.f, 19.5f},
        // the widest line counts: six letters, 3.375 x the size
        FitCase{"widest line", "AB\nABCDEF", 20.f, 27.f, 1.f, 8.f},
        // letter, space, letter: 1.375 x the size
        FitCase{"a space", "A B", 30.f, 11.f, 1.f, 8.f},
        FitCase{"wide letters", "한글", 40.f, 30.f, 1.f, 15.f},
        FitCase{"a long way down", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 200.f, 100.f, 1.f, 6.f},
        // the kerning does not grow with the size: 2.25 x the size, and 9 or -6 more
        FitCase{"wider kerning", "ABCD", 30.f, 45.f, 1.f, 16.f, 3.f},
        FitCase{"narrower kerning", "ABCD", 30.f, 39.f, 1.f, 20.f, -2.f}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Screens fit the same texts again on every build: each fit, seen before or not, answers the size
// its own label and width call for, and leaves its label made at it.
TEST(LabelFit, FittingAgainAnswersForEachLabelAndWidth) {
    struct Fit {
        float width;
        float kerning;
        float expected;
    };
    for (const Fit& f : {Fit{45.f, 0.f, 20.f}, Fit{45.f, 0.f, 20.f}, Fit{45.f, 3.f, 16.f}, Fit{45.f, 0.f, 20.f},
                         Fit{22.5f, 0.f, 10.f}, Fit{45.f, 3.f, 16.f}}) {
        SCOPED_TRACE(testing::Message() << "width " << f.width << ", kerning " << f.kerning);
        engine::RefPtr<engine::Label> label = engine::Label::createWithTTF("other", "fonts/nanum.otf", 50.f);
        label->setAdditionalKerning(f.kerning);
        EXPECT_FLOAT_EQ(LabelFit::fitToWidth(label.get(), "ABCD", "fonts/nanum.otf", 30.f, f.width), f.expected);
        EXPECT_EQ(label->getString(), "ABCD");
        EXPECT_FLOAT_EQ(label->getFontSize(), f.expected);
        EXPECT_LE(label->getContentSize().width, f.width);
    }
}

TEST(LabelFit, NoLabelAnswersTheStartingSize) {
    EXPECT_FLOAT_EQ(LabelFit::fitToWidth(nullptr, "ABCD", "fonts/nanum.otf", 30.f, 1.f), 30.f);
}

}  // namespace
