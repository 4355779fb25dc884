// Taps on the compose screen's boxes and slots by real touches at 1/59 s, and the coloured
// letters of the Korean lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/EnhanceTestFixture.h"

namespace {

using gear_test::EnhanceTest;

// One frame, previewframe, is moved for the flights in both directions, so its position and
// visibility tell how far a flight has come.
class ComposeTaps : public EnhanceTest {
protected:
    engine::Vec2 preview() const { return named("previewframe")->getPosition(); }
    bool previewShown() const { return named("previewframe")->isVisible(); }
};

TEST_F(ComposeTaps, EntriesKeepTheOrderInWhichTheirItemsWereFirstPicked) {
    spares(1, {5, 5, 5, 5, 5});
    openCompose(1);
    // The second tap on box 2 comes after item 1 was picked, yet it raises the first entry instead
    // of opening a third.
    tapBox(2);
    tapBox(0);
    tapBox(2);
    EXPECT_EQ(entries(), (std::vector<std::string>{"itemname3 x2", "itemname1 x1"}));
    EXPECT_EQ(boxes(), (std::vector<int>{4, 5, 3, 5, 5}));

    // Each tap on a slot gives one item back. After two, item 3 has none left and its entry goes,
    // while item 1 keeps its own.
    tapSlot(0);
    tapSlot(0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"itemname1 x1"}));
    EXPECT_EQ(boxes(), (std::vector<int>{4, 5, 5, 5, 5}));
}

TEST_F(ComposeTaps, TheFlyingFrameTakesTenFramesAndEndsOnItsStepsSum) {
    spares(1, {5, 5, 5, 5, 5});
    openCompose(1);
    // Items 5, 4, 3, 2, 1 picked: item 1 lies in entry 4, item 3 in entry 2.
    for (int box : {4, 3, 2, 1, 0}) tapBox(box);

    // The flights run in this order on one selection: the second gives item 1 back, and the third
    // picks it again.
    struct Flight {
        const char* name;
        bool fromBox;
        int index;
        engine::Vec2 afterFive;
        engine::Vec2 landed;
    } flights[] = {
        // Box 2 to entry 2: straight down, 24 a frame.
        {"box 2 to its entry", true, 2, {561.f, 261.f}, {561.f, 141.f}},
        // Slot 4 (item 1) back to box 0: x step (231 - 891) / 10 = -66.
        {"slot 4 to box 0", false, 4, {561.f, 261.f}, {231.f, 381.f}},
        // Box 0 to entry 4 again (item 1 went to the end): step 66.
        {"box 0 to entry 4", true, 0, {561.f, 261.f}, {891.f, 141.f}},
    };
    // The touch itself runs the first frame. Four more make five, four more make nine with the
    // frame still shown, and the tenth hides it. Box 2 starts at height 381 and falls 24 a frame,
    // so it is at 261 after five and at 141 after ten.
    for (const Flight& f : flights) {
        // Touches land 78 points to the right of the frame's own x: box 2 is touched at 639 while
        // its frame stands at 561.
        if (f.fromBox) tap(boxX(f.index), 460.f);
        else tap(boxX(f.index), 220.f);
        EXPECT_TRUE(previewShown()) << f.name;
        h().step(4);
        EXPECT_EQ(preview(), f.afterFive) << f.name;
        h().step(4);
        EXPECT_TRUE(previewShown()) << f.name;
        h().step();
        EXPECT_FALSE(previewShown()) << f.name;
        EXPECT_EQ(preview(), f.landed) << f.name;
    }
}

// Steps are whole points, so the fraction is lost. One box is 165 apart and gives 16 instead of
// 16.5: from 396 the frame is at 316 after five steps and at 236 after ten, 5 away from 231. Two
// boxes, 330 apart, divide evenly into 33.
TEST_F(ComposeTaps, AFlightOverAnOddNumberOfBoxesEndsFivePointsShort) {
    spares(1, {5, 5, 0, 0, 0});
    openCompose(1);
    // Box 1 to the first entry: (231 - 396) / 10 is -16 a frame, so it stops at 236.
    tap(boxX(1), 460.f);
    h().step(4);
    EXPECT_EQ(preview(), engine::Vec2(316.f, 261.f));
    h().step(5);
    EXPECT_FALSE(previewShown());
    EXPECT_EQ(preview(), engine::Vec2(236.f, 141.f));
    EXPECT_EQ(entries(), (std::vector<std::string>{"itemname2 x1"}));
}

// The press and the lift are sent apart so that the cover can be checked while the finger is still
// down.
TEST_F(ComposeTaps, AnEmptyBoxIsNotArmed) {
    spares(1, {0, 2, 0, 0, 0});
    openCompose(1);
    // Sounds are compared with the count from before the touch, since earlier steps may have
    // played the same one.
    const std::size_t sounds = played("Sound/normalbutton.mp3");
    press(boxX(0), 460.f);
    EXPECT_FALSE(named("touchcover")->isVisible());
    lift(boxX(0), 460.f);
    h().step(10);
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(played("Sound/normalbutton.mp3"), sounds);
    EXPECT_FALSE(previewShown());
    // An empty slot is not armed either.
    tapSlot(0);
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(boxes(), (std::vector<int>{0, 2, 0, 0, 0}));
}

// Touching the shown star must not count as a change of star, because a change empties the
// selection.
TEST_F(ComposeTaps, TheTabOfTheShownStarDoesNothing) {
    spares(1, {5, 0, 0, 0, 0});
    openCompose(1);
    tapBox(0);
    const std::size_t before = played("Sound/normalbutton.mp3");
    tapTab(0);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), before);
    EXPECT_EQ(entries(), (std::vector<std::string>{"itemname1 x1"}));
    // Tab 1 (star 2) changes the star and empties the selection.
    spares(2, {0, 3, 0, 0, 0});
    tapTab(1);
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(boxes(), (std::vector<int>{0, 3, 0, 0, 0}));
    // The cover is hidden on the tab of the shown star and visible on the one just left.
    EXPECT_FALSE(named("startabcover1")->isVisible());
    EXPECT_TRUE(named("startabcover0")->isVisible());
}

// ----- coloured letters

struct Colour {
    int r, g, b;
    // Member by member comparison, which EXPECT_EQ needs for this type.
    bool operator==(const Colour&) const = default;
};

// The letter is used without a check, so i must name a letter that the label has.
Colour letterColour(engine::Label* label, int i) {
    const engine::Color3B c = label->getLetter(i)->getColor();
    return Colour{c.r, c.g, c.b};
}

TEST_F(ComposeTaps, KoreanTitleLettersTakeTheTwoStarColoursExactly) {
    // Language 8 makes the screen read the Korean texts, which the fixture copies from the English
    // ones. It is set before opening because the title is built then.
    gm()->language = 8;
    spares(3, {1, 0, 0, 0, 0});
    openCompose(1, 11);
    auto* title = named<engine::Label>("titlelabel");
    ASSERT_EQ(title->getString(), "3 globalstr549 to 4 globalstr549");
    const Colour three{0, 132, 235};
    const Colour four{190, 50, 255};
    const Colour white{255, 255, 255};
    for (int i = 0; i < title->getStringLength(); ++i) {
        // The colours go by fixed positions, not by words. In this text letters 0 to 4 are "3 glo"
        // and letters 14 to 18 are " to 4", so a change of the title's format moves what is
        // coloured.
        const Colour expected = i <= 4 ? three : (i >= 14 && i <= 18 ? four : white);
        EXPECT_EQ(letterColour(title, i), expected) << i;
    }
    // The hint "need 3": letters 5 to 9 green, those past its end skipped.
    auto* hint = named<engine::Label>("hintlabel");
    tapBox(0);
    ASSERT_EQ(hint->getString(), "need 3");
    // One of four is picked, so 3 are needed. The text has six letters, 0 to 5, and the digit is
    // the last.
    EXPECT_EQ(letterColour(hint, 4), white);
    EXPECT_EQ(letterColour(hint, 5), (Colour{30, 255, 30}));
}

// The same title as in the Korean test but without the language set, so each letter has to stay
// white.
TEST_F(ComposeTaps, OtherLanguagesKeepOneColour) {
    spares(3, {1, 0, 0, 0, 0});
    openCompose(1, 11);
    auto* title = named<engine::Label>("titlelabel");
    for (int i = 0; i < title->getStringLength(); ++i) EXPECT_EQ(letterColour(title, i), (Colour{255, 255, 255})) << i;
}

}  // namespace
