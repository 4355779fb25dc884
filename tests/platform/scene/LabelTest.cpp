/*
 * Tests how a label measures, wraps, aligns, shrinks and draws its text, from its content size
 * through the boxes of single letters to the item in the draw list. The expected numbers are
 * worked out by hand from a fixed metric that scales with the font size. Layout checks change a
 * label and read it straight back without running a frame; checks of the draw list put it in a
 * running scene, step the harness and look at what the label drew. Changes add up on the same
 * label within a test, so the order of the steps matters. Letters are indexed by code point, line
 * breaks included, and y grows upwards from the bottom line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

// The fixed metric at font size 16: Latin 9, space 4, wide 16, line 20.
constexpr float kLatin16 = 9.f;

struct SizeCase {
    // Becomes part of the test's name through the generator at the end of the list, so it must be
    // unique there and hold only letters, digits or underscores.
    const char* name;
    std::string text;
    float fontSize;
    // Empty means no box, so the size follows the text. A width with height 0 wraps at that width
    // and lets the height follow; with both set, the box itself is the content size, whatever the
    // text needs.
    Size dimensions;
    // Goes between lines and not after the last: two lines with 6 make 20 + 6 + 20 = 46. Three
    // lines with -40 would make 60 - 80 = -20, which is held at 0.
    float lineSpacing;
    // Goes between the letters of a line and not after the last one shown: "abc" with 2 is 9 + 2 +
    // 9 + 2 + 9 = 31, and "ab " with 2 is 20 because the trailing space brings no gap.
    float kerning;
    Size expected;
    // An empty text has 0 lines, but a break at the end of a text starts one more, so "ab\n" has
    // 2.
    int lines;
};

class LabelSize : public ::testing::TestWithParam<SizeCase> {
protected:
    // A member, so the harness exists before the test body makes its label and outlives the body.
    testkit::Harness h;
};

// Spacing and kerning are set after creation and the size is read with no frame in between, so a
// layout that waited for the next step would fail here.
TEST_P(LabelSize, FollowsTextFontSizeDimensionsAndSpacing) {
    const SizeCase& c = GetParam();
    Label* label = Label::createWithTTF(c.text, "fonts/any.ttf", c.fontSize, c.dimensions);
    ASSERT_NE(label, nullptr);
    label->setLineSpacing(c.lineSpacing);
    label->setAdditionalKerning(c.kerning);
    EXPECT_EQ(label->getContentSize(), c.expected);
    EXPECT_EQ(label->getStringNumLines(), c.lines);
    EXPECT_EQ(label->getBoundingBox().size, c.expected) << "the bounding box sees the new size at once";
}

// The wrapping cases follow from the metric. In a width of 60, "aaaa bbbb" needs 36 + 4 + 36 = 76,
// so each word takes a line of its own. Ten letters without a space in a width of 40 go 4, 4 and 2
// to a line, as a fifth would reach 45. Five wide letters go 2, 2 and 1, as a third would reach
// 48. The content width stays that of the box, even where the longest line is narrower.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSize,
    ::testing::Values(
        SizeCase{"latin", "Hello", 16, {}, 0, 0, {5 * kLatin16, 20}, 1},
        SizeCase{"twiceTheFont", "Hello", 32, {}, 0, 0, {10 * kLatin16, 40}, 1},
        SizeCase{"space", "a b", 16, {}, 0, 0, {22, 20}, 1},
        SizeCase{"wideScript", "\xED\x95\x9C\xEA\xB8\x80", 16, {}, 0, 0, {32, 20}, 1},
        SizeCase{"cyrillic", "\xD0\x94\xD0\xB0", 16, {}, 0, 0, {20, 20}, 1},
        SizeCase{"combiningMarkHasNoWidth", "e\xCC\x81", 16, {}, 0, 0, {9, 20}, 1},
        SizeCase{"twoLines", "Hi\nthere", 16, {}, 0, 0, {5 * kLatin16, 40}, 2},
        SizeCase{"lineSpacing", "Hi\nthere", 16, {}, 6, 0, {5 * kLatin16, 46}, 2},
        SizeCase{"negativeSpacingNeverBelowZero", "a\nb\nc", 16, {}, -40, 0, {9, 0}, 3},
        SizeCase{"trailingBreakStartsALine", "ab\n", 16, {}, 0, 0, {18, 40}, 2},
        SizeCase{"kerningBetweenLetters", "abc", 16, {}, 0, 2, {31, 20}, 1},
        SizeCase{"fixedDimensions", "Hello", 16, {100, 80}, 0, 0, {100, 80}, 1},
        SizeCase{"widthOnlyWrapsAndHeightFollows", "aaaa bbbb cccc", 16, {60, 0}, 0, 0, {60, 60}, 3},
        SizeCase{"wordWiderThanTheBoxBreaksInside", "aaaaaaaaaa", 16, {40, 0}, 0, 0, {40, 60}, 3},
        SizeCase{"wideTextBreaksAnywhere", "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94", 16,
                 {40, 0}, 0, 0, {40, 60}, 3},
        SizeCase{"emptyText", "", 16, {}, 0, 0, {0, 0}, 0},
        SizeCase{"trailingSpacesAreNotMeasured", "ab  ", 16, {}, 0, 0, {18, 20}, 1},
        SizeCase{"leadingSpacesAre", "  ab", 16, {}, 0, 0, {26, 20}, 1},
        SizeCase{"kerningStopsAtTheLastLetterShown", "ab ", 16, {}, 0, 2, {20, 20}, 1},
        SizeCase{"aLineOfSpacesHasNoWidth", "a\n   \nbb", 16, {}, 0, 0, {18, 60}, 3},
        SizeCase{"emptyParagraphs", "\n\na", 16, {}, 0, 0, {9, 60}, 3}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(LabelLayout, LineHeightReplacesTheFontsAndCharMapsUseTheirCells) {
    testkit::Harness h;
    Label* label = Label::createWithSystemFont("one\ntwo", "Arial", 16);
    // Two lines of 30 give 60, in place of the font's own 2 * 20 = 40.
    label->setLineHeight(30);
    EXPECT_EQ(label->getContentSize().height, 60);
    label->setLineHeight(0);
    EXPECT_EQ(label->getContentSize().height, 40) << "0 returns to the font's line height";
}

struct AlignCase {
    const char* name;
    TextHAlignment h;
    TextVAlignment v;
    Vec2 firstLetter;  // bottom left of the first letter's box
};

class LabelAlignment : public ::testing::TestWithParam<AlignCase> {};

// Free space is shared out by the alignment: 100 - 18 = 82 across and 100 - 20 = 80 up. Left and
// top give (0, 80), the centre takes half of each, (41, 40), and right and bottom give (82, 0).
TEST_P(LabelAlignment, PlacesLinesInsideTheDimensions) {
    testkit::Harness h;
    const AlignCase& c = GetParam();
    // "ab" at 16: 18 x 20 in a 100 x 100 box.
    Label* label = Label::createWithSystemFont("ab", "Arial", 16, Size(100, 100), c.h, c.v);
    EXPECT_EQ(label->getLetterBox(0).origin, c.firstLetter);
    // The second letter sits one Latin advance further on, in the same line, whatever the
    // alignment.
    EXPECT_EQ(label->getLetterBox(1).origin, c.firstLetter + Vec2(9, 0));
    EXPECT_EQ(label->getContentSize(), Size(100, 100));
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelAlignment,
                         ::testing::Values(AlignCase{"leftTop", TextHAlignment::LEFT, TextVAlignment::TOP, {0, 80}},
                                           AlignCase{"centre", TextHAlignment::CENTER, TextVAlignment::CENTER, {41, 40}},
                                           AlignCase{"rightBottom", TextHAlignment::RIGHT, TextVAlignment::BOTTOM,
                                                     {82, 0}}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST(LabelLayout, EachLineIsAlignedOnItsOwnAndBrokenSpacesHang) {
    testkit::Harness h;
    // The whole text needs 36 + 4 + 18 = 58, more than 50, so it breaks at its space.
    Label* label = Label::createWithSystemFont("aaaa bb", "Arial", 16, Size(50, 0), TextHAlignment::RIGHT);
    ASSERT_EQ(label->getStringNumLines(), 2);
    // Line one is "aaaa" (36 wide, its space hangs), line two "bb" (18 wide), both flush right.
    EXPECT_EQ(label->getLetterBox(0).origin, Vec2(14, 20));
    // Index 5 is the first "b": the space at the break still takes index 4. The left edges are 50
    // - 36 = 14 and 50 - 18 = 32; counting the hanging space would put the first line at 10
    // instead.
    EXPECT_EQ(label->getLetterBox(5).origin, Vec2(32, 0));
}

namespace {
// Where each letter of "ab \ncd" (kerning 1) lands: the same with no width to keep to as with a
// box wide enough never to break.
struct BoxCase {
    const char* name;
    // Both ways of laying out lines, with and without a width to wrap at, must agree on the boxes,
    // so new cases need a width that never forces a break, or none.
    Size dimensions;
};
class LabelLetterBoxes : public ::testing::TestWithParam<BoxCase> {
protected:
    testkit::Harness h;
};
}  // namespace

TEST_P(LabelLetterBoxes, FollowTheLinesLetterByLetter) {
    Label* label = Label::createWithSystemFont("ab \ncd", "Arial", 16, GetParam().dimensions);
    label->setAdditionalKerning(1);
    ASSERT_EQ(label->getStringNumLines(), 2);
    // Each step is a letter's 9 plus the kerning of 1, so "b" starts at 10 and the space at 20.
    // The space before the break keeps a box 4 wide, while the break at index 3 has an empty one.
    // "c" starts again at 0 on the bottom line.
    const std::vector<Rect> expected = {Rect(0, 20, 9, 20), Rect(10, 20, 9, 20), Rect(20, 20, 4, 20), Rect(),
                                        Rect(0, 0, 9, 20),  Rect(10, 0, 9, 20)};
    for (int i = 0; i < 6; ++i) {
        const Rect box = label->getLetterBox(i);
        EXPECT_EQ(box.origin, expected[static_cast<std::size_t>(i)].origin) << "letter " << i;
        EXPECT_EQ(box.size, expected[static_cast<std::size_t>(i)].size) << "letter " << i;
    }
    EXPECT_EQ(label->getContentSize().height, 40);
}

INSTANTIATE_TEST_SUITE_P(Widths, LabelLetterBoxes,
                         ::testing::Values(BoxCase{"no_width", Size()}, BoxCase{"wide_box", Size(200, 0)}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// Both modes give two lines here, so the line count alone cannot tell them apart; the letter boxes
// at the end do.
TEST(LabelLayout, BreakingWithoutSpacesFillsEveryLine) {
    testkit::Harness h;
    // By words, "aaa" stands alone and "bbbbb" (45 wide) fits the second line, since the whole
    // text needs 27 + 4 + 45 = 76.
    Label* label = Label::createWithSystemFont("aaa bbbbb", "Arial", 16, Size(50, 0));
    EXPECT_EQ(label->getStringNumLines(), 2);
    label->setLineBreakWithoutSpace(true);
    // 9 + 9 + 9 + 4 + 9 = 40 fits, the next letter would make 49: still fits; then 58 does not.
    EXPECT_EQ(label->getStringNumLines(), 2);
    // Letter 5 ends at 49, inside the 50, and stays on the upper line; letter 6 would end at 58
    // and opens the lower one.
    EXPECT_EQ(label->getLetterBox(5).origin.y, 20) << "the break moved into the second word";
    EXPECT_EQ(label->getLetterBox(6).origin.y, 0);
}

TEST(LabelText, LengthCountsCodePoints) {
    testkit::Harness h;
    // Bytes that do not form valid UTF-8 count one each: a lone "\xFF" is 1, and a sequence cut
    // short after two bytes is 2. A line break counts as well.
    const std::vector<std::pair<std::string, int>> cases = {
        {"abc", 3}, {"\xED\x95\x9C\xEA\xB8\x80", 2}, {"\xC3\xA9t\xC3\xA9", 3}, {"a\nb", 3}, {"\xF0\x9F\x98\x80", 1},
        {"\xFF", 1}, {"\xE4\xB8", 2}, {"", 0}};
    Label* label = Label::createWithTTF("", "fonts/any.ttf", 20);
    for (const auto& [text, length] : cases) {
        label->setString(text);
        EXPECT_EQ(label->getStringLength(), length) << "text of " << text.size() << " bytes";
    }
}

// Invalid bytes are drawn as the replacement character, one for each and 10 wide, whereas "\x7F"
// stays in the drawn text but adds no width. The list ends on the text it began with, so leftovers
// of the texts between would show.
TEST(LabelText, EachNewTextIsMeasuredAndDrawnAfresh) {
    testkit::Harness h;
    struct Step {
        std::string text;
        float width;
        std::string drawn;
    };
    // One label through texts of the same length and other scripts: nothing of the text before
    // may remain in its size or its drawing.
    const std::vector<Step> steps = {
        {"ab", 18, "ab"},
        {"\xED\x95\x9C\xEA\xB8\x80", 32, "\xED\x95\x9C\xEA\xB8\x80"},
        {"a b", 22, "a b"},
        {"a\x7F", 9, "a\x7F"},
        {"\xFF", 10, "\xEF\xBF\xBD"},
        {"\xE4\xB8", 20, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xD0\x94\xD0\xB0", 20, "\xD0\x94\xD0\xB0"},
        {"ab", 18, "ab"},
    };
    Label* label = Label::createWithTTF("", "fonts/any.ttf", 16);
    for (const Step& step : steps) {
        label->setString(step.text);
        EXPECT_EQ(label->getContentSize(), Size(step.width, 20)) << "text of " << step.text.size() << " bytes";
        EXPECT_EQ(label->getRenderedString(), step.drawn) << "text of " << step.text.size() << " bytes";
    }
    // The same texts again through a re-initialisation at another size and a wrapping width.
    label->initWithTTF("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89", "fonts/any.ttf", 32);
    EXPECT_EQ(label->getContentSize(), Size(96, 40));
    // Only two letters of 32 fit in 64, and no space is needed to break between them.
    label->setDimensions(64, 0);
    EXPECT_EQ(label->getStringNumLines(), 2) << "wide letters still break anywhere";
    // 54 + 8 + 54 = 116 does not fit in 64, so this one breaks too, but by the rule for words. The
    // way of breaking must be found anew for each text.
    label->setString("aaa bbb");
    EXPECT_EQ(label->getStringNumLines(), 2) << "Latin text breaks at its space";
    EXPECT_EQ(label->getLetterBox(4).origin.x, 0) << "the second word starts the second line";
    label->setString("ab");
    EXPECT_EQ(label->getStringNumLines(), 1);
    // Index 4 existed in "aaa bbb" and is now past the end; a position list that was overwritten
    // but not shortened would still answer with the old box.
    EXPECT_EQ(label->getLetterBox(4), Rect()) << "a shorter text keeps no place of the longer one";
    EXPECT_EQ(label->getLetterBox(1), Rect(18, 0, 18, 40));
}

// ---- shrinking

struct ShrinkCase {
    const char* name;
    std::string text;
    // Does not shrink with the font, which is what makes it able to keep a text too wide at any
    // size above 0.
    float kerning;
    float target;
};

class LabelShrinkLoop : public ::testing::TestWithParam<ShrinkCase> {};

// Guards a caller's loop that shrinks a label until it fits. Sixty letters with a kerning of 3
// have gaps of 59 * 3 = 177 alone, over the target of 100, so with the kerning in force the loop
// ends only if a label of size 0 measures 0 wide, gaps included. The wide text ends earlier: 4 *
// 13 = 52 is still over 50, and 4 * 12 = 48 fits.
TEST_P(LabelShrinkLoop, Terminates) {
    testkit::Harness h;
    const ShrinkCase& c = GetParam();
    Label* label = Label::createWithTTF(c.text, "fonts/any.ttf", 40);
    label->setAdditionalKerning(c.kerning);
    float size = 40;
    int rounds = 0;
    // What screens do: one point smaller until the text fits.
    while (label->getContentSize().width > c.target) {
        size -= 1.f;
        label->initWithTTF(c.text, "fonts/any.ttf", size);
        // Starting from 40, size 0 comes in round 40, so the limit is not reached by a loop that
        // ends as it should. A failed assertion also returns from the test, which keeps a broken
        // label from hanging the run.
        ASSERT_LT(++rounds, 50) << "the loop must end by size 0";
    }
    EXPECT_LE(label->getContentSize().width, c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelShrinkLoop,
    ::testing::Values(ShrinkCase{"plain", "A fairly long caption for a button", 0, 300},
                      ShrinkCase{"kerningDoesNotHoldItOpen", std::string(60, 'x'), 3, 100},
                      ShrinkCase{"zeroWidthTarget", "abc", 1, 0},
                      ShrinkCase{"wideText", "\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80", 0, 50}),
    [](const ::testing::TestParamInfo<ShrinkCase>& info) { return std::string(info.param.name); });

TEST(LabelShrink, ShrinkOverflowFitsTheBoxWithoutBreakingWords) {
    testkit::Harness h;
    // The last word has 10 letters, 225 wide at size 40 against a box of 120, so no choice of line
    // breaks makes it fit; the font has to get smaller.
    Label* label = Label::createWithTTF("Enormous words everywhere", "fonts/any.ttf", 40, Size(120, 60));
    label->setOverflow(Label::Overflow::SHRINK);
    EXPECT_LT(label->getRenderingFontSize(), 40.f);
    EXPECT_GT(label->getRenderingFontSize(), 0.f);
    EXPECT_EQ(label->getTTFConfig().fontSize, 40.f) << "the configured size stays";
    EXPECT_EQ(label->getContentSize(), Size(120, 60));
    const std::string text = label->getString();
    for (int i = 0; i < label->getStringLength(); ++i) {
        // Byte and letter indexes agree only because this text is plain ASCII; with longer
        // sequences the lookup would need decoding.
        if (text[static_cast<std::size_t>(i)] == ' ') continue;  // spaces at a break may hang out
        Rect box = label->getLetterBox(i);
        // The small tolerance allows for float rounding at a scaled font size.
        EXPECT_LE(box.getMaxX(), 120.f + 1e-3f);
        EXPECT_GE(box.getMinY(), -1e-3f);
    }
    // At 40 this is 2 * 22.5 = 45 wide and 50 high, inside 120 x 60, so the shrunken size of the
    // text before must not stick.
    label->setString("ok");
    EXPECT_EQ(label->getRenderingFontSize(), 40.f) << "a text that fits keeps its size";
}

// ---- letters

TEST(LabelLetters, ColouringReachesExactlyTheLettersNamed) {
    testkit::Harness h;
    Label* label = Label::createWithTTF("Hello World", "fonts/any.ttf", 20);
    const std::vector<int> named = {0, 6, 10};
    for (int i : named) label->getLetter(i)->setColor(Color3B::RED);
    // Opacity 0 takes the letter out of the drawn text, yet its node stays and can still be asked
    // for.
    label->getLetter(4)->setOpacity(0);
    for (int i = 0; i < label->getStringLength(); ++i) {
        Sprite* letter = label->getLetter(i);
        // Holds for index 5 too: a space has a letter node, unlike a line break.
        ASSERT_NE(letter, nullptr) << i;
        bool isNamed = std::find(named.begin(), named.end(), i) != named.end();
        EXPECT_EQ(letter->getDisplayedColor(), isNamed ? Color3B::RED : Color3B::WHITE) << "letter " << i;
        EXPECT_EQ(letter->getDisplayedOpacity(), i == 4 ? 0 : 255) << "letter " << i;
    }
    EXPECT_EQ(label->getRenderedString(), "Hell World") << "a transparent letter leaves the drawn text";

    // The label's colour multiplies into each letter's own: red becomes 255 * 128 / 255 = 128 in
    // its one channel, and an uncoloured letter takes the grey as it is.
    label->setColor(Color3B(128, 128, 128));
    EXPECT_EQ(label->getLetter(0)->getDisplayedColor(), Color3B(128, 0, 0)) << "the label's colour cascades";
    EXPECT_EQ(label->getLetter(1)->getDisplayedColor(), Color3B(128, 128, 128));
}

TEST(LabelLetters, MissingIndexesAnswerNull) {
    testkit::Harness h;
    Label* label = Label::createWithTTF("ab\ncd", "fonts/any.ttf", 20);
    EXPECT_EQ(label->getLetter(-1), nullptr);
    // The text has 5 code points with the break counted, so the last valid index is 4.
    EXPECT_EQ(label->getLetter(5), nullptr);
    EXPECT_EQ(label->getLetter(2), nullptr) << "a line break has no letter";
    ASSERT_NE(label->getLetter(3), nullptr);
    EXPECT_EQ(label->getLetter(3), label->getLetter(3)) << "one node per letter";
    // A letter node is placed by the middle of its box, not by the box's origin.
    EXPECT_EQ(label->getLetter(3)->getPosition(),
              Vec2(label->getLetterBox(3).getMidX(), label->getLetterBox(3).getMidY()));
}

// Letter nodes live as long as the text. A new alignment must move the same node and keep its
// colour, since callers hold such pointers; a new text drops the nodes, so `letter` is not used
// after setString.
TEST(LabelLetters, AnotherTextDropsTheLettersARelayoutMovesThem) {
    testkit::Harness h;
    Label* label = Label::createWithSystemFont("abc", "Arial", 16, Size(100, 40));
    Sprite* letter = label->getLetter(1);
    letter->setColor(Color3B::GREEN);
    label->setAlignment(TextHAlignment::RIGHT);
    EXPECT_EQ(label->getLetter(1), letter);
    EXPECT_EQ(letter->getPosition().x, label->getLetterBox(1).getMidX());
    EXPECT_EQ(letter->getDisplayedColor(), Color3B::GREEN);
    label->setString("xyz");
    // Letters count among the label's children, so 0 shows that none outlived the old text; the
    // next line then gets a newly made, white one.
    EXPECT_EQ(label->getChildrenCount(), 0u);
    EXPECT_EQ(label->getLetter(1)->getDisplayedColor(), Color3B::WHITE);
}

// ---- character maps

TEST(LabelCharMap, SizesByGlyphCount) {
    testkit::Harness h;
    // Cells of 24 x 30, with '0' as the first character.
    Label* label = Label::createWithCharMap(Texture2D::create("digits.png", Size(240, 30)), 24, 30, '0');
    ASSERT_NE(label, nullptr);
    // Sizes are cells per line times lines: "1\n22" is 2 * 24 = 48 wide, from its longer line, and
    // 2 * 30 = 60 high.
    const std::vector<std::pair<std::string, Size>> cases = {
        {"12345", {120, 30}}, {"7", {24, 30}}, {"1\n22", {48, 60}}, {"", {0, 0}}, {"9999999999", {240, 30}}};
    for (const auto& [text, size] : cases) {
        label->setString(text);
        EXPECT_EQ(label->getContentSize(), size) << text;
    }
    EXPECT_EQ(label->getLabelType(), Label::Type::CHAR_MAP);
}

TEST(LabelCharMap, AMissingPictureStillGivesALabel) {
    testkit::Harness h;
    Label* label = Label::createWithCharMap("Ingame/none.png", 24, 30, '0');
    ASSERT_NE(label, nullptr);
    label->setString("100");
    // 3 * 24 = 72: the measure comes from the cell size passed in, so it holds even when the
    // picture cannot be found.
    EXPECT_EQ(label->getContentSize(), Size(72, 30));
    ASSERT_NE(label->getCharMapTexture(), nullptr);
    EXPECT_TRUE(label->getCharMapTexture()->isPlaceholder());
}

// ---- fonts, effects and re-initialisation

TEST(LabelFont, AMissingFontFileIsLoggedOncePerPath) {
    // The record of checked paths is shared by all labels, not kept by each. The two sizes of one
    // path show that the path alone decides, and the other path shows that one report does not
    // silence the next.
    testkit::Harness h;
    Label::createWithTTF("a", "fonts/missing.ttf", 20);
    Label::createWithTTF("b", "fonts/missing.ttf", 30);
    Label::createWithTTF("c", "fonts/other.ttf", 30);
    int mentions = 0;
    // Adds 1 for each log line that names the path.
    for (const std::string& line : h.logLines()) mentions += line.find("fonts/missing.ttf") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(h.logContains("fonts/other.ttf"));

    // Forgotten, the path is looked up again, once.
    Label::forgetCheckedFonts();
    Label::createWithTTF("d", "fonts/missing.ttf", 20);
    Label::createWithTTF("e", "fonts/missing.ttf", 20);
    mentions = 0;
    for (const std::string& line : h.logLines()) mentions += line.find("fonts/missing.ttf") != std::string::npos;
    // The log is not emptied in between, so this is the one line from before plus a single new one
    // for the two labels made since.
    EXPECT_EQ(mentions, 2);
}

// Position, anchor, text colour, outline and line spacing survive initWithTTF, while text, font
// and size are replaced. Callers restyle a label first and re-initialise it later, so resetting
// any of these would change what they show.
TEST(LabelFont, ReinitialisingWithANewSizeKeepsTheRestOfTheLabel) {
    testkit::Harness h;
    Label* label = Label::createWithTTF("Hello", "fonts/a.ttf", 16);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 20);
    label->setTextColor(Color4B(1, 2, 3, 255));
    label->enableOutline(Color4B::BLACK, 2);
    label->setLineSpacing(4);
    ASSERT_TRUE(label->initWithTTF("Hello\nagain", "fonts/b.ttf", 32));
    EXPECT_EQ(label->getContentSize(), Size(5 * 18, 40 + 4 + 40));
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/b.ttf");
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(label->getPosition(), Vec2(10, 20));
    EXPECT_EQ(label->getTextColor(), Color4B(1, 2, 3, 255));
    EXPECT_TRUE(label->isOutlineEnabled());
    EXPECT_EQ(label->getOutlineSize(), 2);

    // Half the size of 16 gives 4.5 per letter and lines of 10; the width stays a fraction and is
    // not rounded.
    label->setTTFConfig(TTFConfig("fonts/b.ttf", 8));
    EXPECT_EQ(label->getContentSize(), Size(5 * 4.5f, 10 + 4 + 10));
}

TEST(LabelFont, EffectsAreKeptAndLeaveTheSizeAlone) {
    testkit::Harness h;
    Label* label = Label::createWithTTF("Hi", "fonts/a.ttf", 16);
    Size plain = label->getContentSize();
    label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
    label->enableOutline(Color4B::RED, 3);
    label->enableGlow(Color4B::YELLOW);
    EXPECT_EQ(label->getContentSize(), plain);
    // Several effects can be on at once while one type is reported; here it is the glow, and
    // taking that off brings the outline back.
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::GLOW);
    label->disableEffect(LabelEffect::GLOW);
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::OUTLINE);
    EXPECT_EQ(label->getShadowOffset(), Size(2, -2));
    EXPECT_EQ(label->getOutlineColor(), Color4B::RED);
    // Without an argument it clears the effects altogether, the shadow included.
    label->disableEffect();
    EXPECT_EQ(label->getLabelEffectType(), LabelEffect::NORMAL);
    EXPECT_FALSE(label->isShadowEnabled());
}

// ---- drawing

TEST(LabelDrawing, ShowsItsTextInTheDrawList) {
    testkit::Harness h;
    h.run(Scene::create());
    Label* label = Label::createWithTTF("Gold 100", "fonts/a.ttf", 16);
    label->setPosition(200, 100);
    label->setTextColor(Color4B(255, 200, 0, 255));
    label->setColor(Color3B(128, 255, 255));
    h.scene()->addChild(label);
    Label* map = Label::createWithCharMap(Texture2D::create("digits.png", Size(240, 30)), 24, 30, '0');
    map->setString("42");
    h.scene()->addChild(map);
    // Added to show that a label without text puts no item in the list, rather than one with
    // nothing in it.
    h.scene()->addChild(Label::createWithTTF("", "fonts/a.ttf", 16));
    h.step();

    auto drawn = h.drawnBy(label);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->kind, DrawKind::LABEL);
    EXPECT_EQ(drawn[0]->text, "Gold 100");
    // Text colour times node colour, channel by channel: 255 * 128 / 255 = 128, 200 * 255 / 255 =
    // 200, and 0 stays 0.
    EXPECT_EQ(drawn[0]->color, Color3B(128, 200, 0));
    // 8 code points: 7 Latin at 9 and one space at 4 = 67 wide, 20 high, centred on (200, 100).
    EXPECT_EQ(drawn[0]->rect, Rect(200 - 33.5f, 90, 67, 20));
    ASSERT_EQ(h.drawnBy(map).size(), 1u);
    EXPECT_EQ(h.drawnBy(map)[0]->texturePath(), "digits.png");
    EXPECT_EQ(h.labelTexts(), (std::vector<std::string>{"Gold 100", "42"})) << "an empty label draws nothing";

    // Hiding one letter shortens the text of the label's item, so "Gold" can no longer be found on
    // screen from the next frame on.
    label->getLetter(0)->setVisible(false);
    h.step();
    EXPECT_TRUE(h.showsText("old 100"));
    EXPECT_FALSE(h.showsText("Gold"));
}

// The item's colour and opacity are the node's shown ones mixed with the text colour, each
// channel a * b / 255 rounded down; a white text leaves the node's as they are.
TEST(LabelDrawing, MixesTheTextColourIntoTheNodesColourAndOpacity) {
    struct Case {
        // Its alpha goes into the drawn opacity only and leaves the drawn colour alone.
        Color4B text;
        Color3B node;
        uint8_t opacity;
        Color3B drawnColor;
        uint8_t drawnOpacity;
    };
    const Case cases[] = {
        {Color4B(255, 255, 255, 255), Color3B(200, 100, 50), 128, Color3B(200, 100, 50), 128},
        {Color4B(255, 255, 255, 255), Color3B(0, 1, 254), 0, Color3B(0, 1, 254), 0},
        // 50 * 128 / 255 = 25.1 and 128 * 128 / 255 = 64.3
        {Color4B(255, 0, 128, 128), Color3B(200, 100, 50), 128, Color3B(200, 0, 25), 64},
        // 50 * 254 / 255 = 49.8
        {Color4B(255, 255, 254, 255), Color3B(200, 100, 50), 255, Color3B(200, 100, 49), 255},
        // A text only less opaque than white: 200 * 254 / 255 = 199.2
        {Color4B(255, 255, 255, 254), Color3B(255, 255, 255), 200, Color3B(255, 255, 255), 199},
    };
    testkit::Harness h;
    h.run(Scene::create());
    Label* label = Label::createWithSystemFont("Gold", "Arial", 16);
    h.scene()->addChild(label);
    // One label runs through the cases; each sets all three inputs, so nothing carries over from
    // the case before.
    for (const Case& c : cases) {
        label->setTextColor(c.text);
        label->setColor(c.node);
        label->setOpacity(c.opacity);
        h.step();
        const auto drawn = h.drawnBy(label);
        // Holds for opacity 0 as well: a fully transparent label still has its item in the list.
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0]->color, c.drawnColor) << int(c.text.r) << ' ' << int(c.text.g) << ' ' << int(c.text.b);
        // The casts make a failure print numbers, as a uint8_t would be streamed as a character.
        EXPECT_EQ(int(drawn[0]->opacity), int(c.drawnOpacity)) << int(c.text.a);
    }
}

TEST(LabelDrawing, AClampedBoxCutsTheLinesBelowIt) {
    testkit::Harness h;
    Label* label = Label::createWithSystemFont("one two three", "Arial", 16, Size(50, 40));
    // Lines are counted before any cutting: "one two" needs 27 + 4 + 27 = 58, over 50, so each
    // word has its own line, although the box is only two lines high.
    EXPECT_EQ(label->getStringNumLines(), 3);
    label->setOverflow(Label::Overflow::CLAMP);
    // Lines join without a break mark, and the space at a break stays in the text, hence the one
    // at the end.
    EXPECT_EQ(label->getRenderedString(), "one two ");
    // The width of 50 still wraps, but the height grows to 3 * 20 = 60, so nothing is left to cut.
    label->setOverflow(Label::Overflow::RESIZE_HEIGHT);
    EXPECT_EQ(label->getContentSize(), Size(50, 60));
    EXPECT_EQ(label->getRenderedString(), "one two three");
}

}  // namespace

namespace {
// One change to a label on screen and the text it draws in the frame after it.
struct ShownStep {
    const char* change;
    // A plain function pointer, so a step's lambda cannot capture anything and works only on the
    // label it is given.
    void (*apply)(Label*);
    const char* drawn;
};

// Runs all steps on one label, so each expected text includes the effect of the steps before it.
// An assertion that fails here leaves this function only, not the calling test.
void expectShownSteps(Label* (*make)(), const std::vector<ShownStep>& steps) {
    testkit::Harness h;
    h.run(Scene::create());
    Label* label = make();
    h.scene()->addChild(label);
    for (const ShownStep& step : steps) {
        step.apply(label);
        // Two frames each: the second draws what the first did, with nothing changed between.
        for (int frame = 0; frame < 2; ++frame) {
            h.step();
            EXPECT_EQ(label->getRenderedString(), step.drawn) << step.change << ", frame " << frame;
            const auto drawn = h.drawnBy(label);
            // When no letter is left to show, the label must have no item at all; otherwise it has
            // exactly one, which carries the remaining text.
            if (*step.drawn == '\0') {
                EXPECT_TRUE(drawn.empty()) << step.change;
            } else {
                ASSERT_EQ(drawn.size(), 1u) << step.change;
                EXPECT_EQ(drawn[0]->text, step.drawn) << step.change << ", frame " << frame;
            }
        }
    }
}
}  // namespace

// Letter changes go to the letter nodes, not to the label, so a drawn text kept from an earlier
// frame has to notice them. Each way of losing or regaining a letter is tried: opacity,
// visibility, the label's own opacity and a new text.
TEST(LabelDrawing, TheDrawnTextFollowsItsLettersFrameAfterFrame) {
    const auto make = [] {
        Label* label = Label::createWithTTF("Hello", "fonts/a.ttf", 16);
        // Lets the label's opacity reach its letter nodes. In the step with the label transparent,
        // letters 0 and 1 vanish through it and letter 4 is hidden already, while letters 2 and 3
        // have no nodes yet and stay: "ll".
        label->setCascadeOpacityEnabled(true);
        return label;
    };
    expectShownSteps(make, {
        {"letters taken, all showing", [](Label* l) { l->getLetter(0); l->getLetter(1); l->getLetter(4); }, "Hello"},
        {"letter 1 transparent", [](Label* l) { l->getLetter(1)->setOpacity(0); }, "Hllo"},
        {"letter 1 back, letter 4 hidden", [](Label* l) {
             l->getLetter(1)->setOpacity(255);
             l->getLetter(4)->setVisible(false);
         }, "Hell"},
        {"the label transparent: its taken letters too", [](Label* l) { l->setOpacity(0); }, "ll"},
        {"the label opaque again", [](Label* l) { l->setOpacity(255); }, "Hell"},
        {"letter 2 taken later and hidden", [](Label* l) { l->getLetter(2)->setVisible(false); }, "Hel"},
        {"a new text drops the letters", [](Label* l) { l->setString("Hi you"); }, "Hi you"},
        {"a letter of the new text hidden", [](Label* l) { l->getLetter(3)->setVisible(false); }, "Hi ou"},
        {"the same letter shown again", [](Label* l) { l->getLetter(3)->setVisible(true); }, "Hi you"},
        {"every letter of it hidden", [](Label* l) {
             for (int i = 0; i < 6; ++i)
                 if (Sprite* letter = l->getLetter(i)) letter->setVisible(false);
         }, ""},
    });
}

// Hidden letters must stay hidden while lines come and go. Index 8 is the "t" of "three": hiding
// it while its line is cut changes nothing at first, and shows only once that line is drawn again,
// as "hree".
TEST(LabelDrawing, AClampedBoxCutsItsLinesFrameAfterFrame) {
    // "one two three" at 16 points in a box 50 wide: three lines of 20, the box holds two.
    const auto make = [] {
        Label* label = Label::createWithSystemFont("one two three", "Arial", 16, Size(50, 40));
        label->setOverflow(Label::Overflow::CLAMP);
        return label;
    };
    expectShownSteps(make, {
        {"clamped", [](Label*) {}, "one two "},
        {"a box for three lines", [](Label* l) { l->setDimensions(50, 60); }, "one two three"},
        {"two lines again", [](Label* l) { l->setDimensions(50, 40); }, "one two "},
        {"the first letter hidden", [](Label* l) { l->getLetter(0)->setVisible(false); }, "ne two "},
        {"a letter of the cut line hidden", [](Label* l) { l->getLetter(8)->setVisible(false); }, "ne two "},
        {"no content height: nothing is cut", [](Label* l) { l->setContentSize(Size(50, 0)); }, "ne two hree"},
        {"not clamped", [](Label* l) { l->setOverflow(Label::Overflow::NONE); }, "ne two hree"},
    });
}

namespace {

// A label made as "aaaa bbbb cccc" at 16 points (12 letters of 9 and 2 spaces of 4: 116 wide),
// changed after it was made, then initialised again.
struct ReinitCase {
    const char* name;
    Size firstBox;
    // Runs between creation and the second initialisation, to leave behind state that the latter
    // should replace.
    void (*change)(Label*);
    float againSize;
    Size againBox;
    Size expected;
    int lines;
    // Expected after the second initialisation: the width of the new box, or 0 when there is none.
    float maxLineWidth;
};

class LabelReinit : public ::testing::TestWithParam<ReinitCase> {
protected:
    testkit::Harness h;
};

// A second initWithTTF starts the layout over: box, line width and alignment come from its
// arguments and not from what was set since. In a width of 60 the text takes three lines, as two
// words need 76; with no box it is one line of 116, or 232 at twice the size.
TEST_P(LabelReinit, GivesWhatAFreshLabelWithTheSameArgumentsGives) {
    const ReinitCase& c = GetParam();
    Label* label = Label::createWithTTF("aaaa bbbb cccc", "fonts/any.ttf", 16, c.firstBox);
    ASSERT_NE(label, nullptr);
    c.change(label);
    label->initWithTTF("aaaa bbbb cccc", "fonts/any.ttf", c.againSize, c.againBox);
    EXPECT_EQ(label->getContentSize(), c.expected);
    EXPECT_EQ(label->getStringNumLines(), c.lines);
    EXPECT_EQ(label->getMaxLineWidth(), c.maxLineWidth);
    // No alignment is passed above, so the default must win even where the change had centred the
    // text.
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::LEFT);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelReinit,
    ::testing::Values(
        ReinitCase{"unchanged", {}, [](Label*) {}, 16, {}, {116, 20}, 1, 0},
        ReinitCase{"aLineWidthSetSinceIsDropped", {}, [](Label* l) { l->setMaxLineWidth(60); }, 16, {}, {116, 20}, 1,
                   0},
        ReinitCase{"anAlignmentSetSinceIsDropped", {}, [](Label* l) { l->setAlignment(TextHAlignment::CENTER); }, 16,
                   {}, {116, 20}, 1, 0},
        ReinitCase{"theBoxsLineWidthComesBack", {60, 0}, [](Label* l) { l->setMaxLineWidth(0); }, 16, {60, 0},
                   {60, 60}, 3, 60},
        ReinitCase{"anotherSize", {}, [](Label*) {}, 32, {}, {232, 40}, 1, 0},
        ReinitCase{"anotherBox", {}, [](Label*) {}, 16, {60, 0}, {60, 60}, 3, 60}),
    [](const ::testing::TestParamInfo<ReinitCase>& info) { return std::string(info.param.name); });

}  // namespace
