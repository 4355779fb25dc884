// The skill screen's touch-down by real touches on a 1280 and a 1520 wide window: which control
// each point presses and where its cover goes, the borders two controls share, the rune slots of
// a grade-6 skill, the busy states, and a release away from the pressed control.
#include <gtest/gtest.h>

#include "SkillScreenFixture.h"

using namespace skill_test;

namespace {

// Runs each test at the window width it is given, and names points from the frame's corner, which
// pt turns into window points. A test opens the screen, presses with pressAt, checks the recorded
// code and the one shared cover, then lifts the finger before the next press. The screen must be
// open first, since pressAt and the cover checks dereference it.
class SkillScreenTouch : public SkillScreenTest, public ::testing::WithParamInterface<float> {
protected:
    // The base sets up the saves and the server and opens a 1280 window; opening again replaces
    // that harness and its scene with one of the tested width.
    void SetUp() override {
        SkillScreenTest::SetUp();
        openWindow(GetParam());
    }

    engine::Sprite* cover() const { return namedAs<engine::Sprite>("touchCover"); }
    // Presses at a frame point and answers the recorded control; the finger stays down.
    int pressAt(float x, float y) {
        // The code is read with no frame run after the touch, so it must be recorded by the
        // touch-down itself.
        const engine::Vec2 p = pt(x, y);
        h().touchDown(p.x, p.y);
        return screen()->getButtontouchcnt();
    }
    // Lifts the finger far from every control.
    void liftOutside() { h().touchUp(pt(600.f, 300.f).x, pt(600.f, 300.f).y); }
};

// The press point and the cover's corner are separate because the touch area and the picture
// differ: close takes presses from y 450, but its cover starts at 488.
struct PressCase {
    const char* what;
    float x, y;  // from the frame's corner
    int code;
    const char* cover;
    float coverX, coverY;  // the cover's corner, from the frame's corner
};

TEST_P(SkillScreenTouch, EachControlRecordsItsCodeAndPlacesItsCover) {
    // Close is 1, tab s is s + 1, rune k is k + 6 and upgrade is 13. A rune takes presses up to 60
    // from its centre: rune 1 at x 165 answers at 105 but not at 104. Where areas overlap, tab 5
    // wins over close.
    const PressCase cases[] = {
        {"close, lower left corner", 855.f, 450.f, 1, "ButtonCover/bookxcover.png", 855.f, 488.f},
        {"close, upper right corner", 1005.f, 600.f, 1, "ButtonCover/bookxcover.png", 855.f, 488.f},
        {"tab 2", 174.f, 487.f, 3, "ButtonCover/geardepcover.png", 173.f, 484.f},
        {"tab 2 and 3 border", 344.f, 500.f, 4, "ButtonCover/geardepcover.png", 343.f, 484.f},
        {"tab 3 and 4 border", 514.f, 650.f, 5, "ButtonCover/geardepcover.png", 513.f, 484.f},
        {"tab 5", 700.f, 600.f, 6, "ButtonCover/geardepcover.png", 683.f, 484.f},
        {"tab 5 over the close button", 855.f, 500.f, 6, "ButtonCover/geardepcover.png", 683.f, 484.f},
        {"rune 1", 165.f, 420.f, 7, "ButtonCover/luncover.png", 115.f, 376.f},
        {"rune 1, corner", 105.f, 360.f, 7, "ButtonCover/luncover.png", 115.f, 376.f},
        {"rune 2", 377.f, 480.f, 8, "ButtonCover/luncover.png", 267.f, 376.f},
        {"rune 3", 37.f, 234.f, 9, "ButtonCover/luncover.png", 47.f, 250.f},
        {"rune 4", 447.f, 354.f, 10, "ButtonCover/luncover.png", 337.f, 250.f},
        {"rune 5", 108.f, 106.f, 11, "ButtonCover/luncover.png", 118.f, 122.f},
        {"rune 6", 378.f, 226.f, 12, "ButtonCover/luncover.png", 268.f, 122.f},
        {"upgrade, lower left", 193.f, 15.f, 13, "ButtonCover/upgradebuttoncover.png", 193.f, 22.f},
        {"upgrade, upper right", 451.f, 90.f, 13, "ButtonCover/upgradebuttoncover.png", 193.f, 22.f},
        {"beside the upgrade", 452.f, 90.f, 0, nullptr, 0.f, 0.f},
        {"beside rune 1", 104.f, 420.f, 0, nullptr, 0.f, 0.f},
        {"the panel's text", 600.f, 300.f, 0, nullptr, 0.f, 0.f},
        {"the selected tab 1", 90.f, 560.f, 0, nullptr, 0.f, 0.f},
    };
    // One screen serves all the cases, so each must end with nothing pressed and skill 1 still
    // selected, or the tab codes after it would change.
    openScreen();
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pressAt(c.x, c.y), c.code);
        if (c.cover) {
            EXPECT_TRUE(cover()->isVisible());
            EXPECT_EQ(picture("touchCover"), c.cover);
            // For rune 1 with no x-offset the cover stands at 211 + 115 = 326.
            EXPECT_FLOAT_EQ(cover()->getPosition().x, 211.f + offset() + c.coverX);
            EXPECT_FLOAT_EQ(cover()->getPosition().y, 90.f + c.coverY);
            EXPECT_FLOAT_EQ(cover()->getAnchorPoint().x, 0.f);
        } else {
            EXPECT_FALSE(cover()->isVisible());
        }
        liftOutside();
        h().step();
        EXPECT_EQ(screen()->getButtontouchcnt(), 0);
        EXPECT_FALSE(cover()->isVisible());
    }
    EXPECT_FALSE(anyAlarm());
    EXPECT_EQ(runePopup(), nullptr);
}

TEST_P(SkillScreenTouch, TheSharedBorderGoesToTheTabThatIsNotSelected) {
    openScreen();
    tap(tab(3));
    ASSERT_EQ(screen()->getSelectedskill(), 3);
    // The same point gave 4 while tab 1 was selected.
    EXPECT_EQ(pressAt(344.f, 500.f), 3) << "tab 3 is selected: the border is tab 2's";
    liftOutside();
    EXPECT_EQ(pressAt(514.f, 500.f), 5);
    liftOutside();
    EXPECT_EQ(pressAt(400.f, 560.f), 0) << "the selected tab takes no press";
    EXPECT_FALSE(cover()->isVisible());
    liftOutside();
}

TEST_P(SkillScreenTouch, AGradeSixSkillsRuneSlotsRecordNothing) {
    // The runes are left unset, so it is the grade that keeps the slots from answering, not a rune
    // already in them.
    setSkill(1, 6, 1, 0);
    openScreen();
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const engine::Vec2 c = runeCentre(k);
        EXPECT_EQ(pressAt(c.x, c.y), 0);
        EXPECT_FALSE(cover()->isVisible());
        // Lifting on the slot itself makes this a whole tap, so the popup check below covers the
        // release too.
        h().touchUp(rune(k).x, rune(k).y);
        h().step();
    }
    EXPECT_EQ(runePopup(), nullptr);
    EXPECT_EQ(pressAt(320.f, 50.f), 13) << "the upgrade button still presses";
    liftOutside();
}

TEST_P(SkillScreenTouch, WhileBusyATouchIsClaimedAndPressesNothing) {
    openScreen();
    for (int busy : {77, 78, 80}) {
        SCOPED_TRACE(busy);
        savedata.setrealtempvalue(busy);
        // No frame runs while the value is busy, because the screen's own frame would move 77 on
        // to 78.
        EXPECT_EQ(pressAt(930.f, 520.f), 0);
        EXPECT_FALSE(cover()->isVisible());
        // The busy state ends before the finger lifts: the release still acts on nothing.
        savedata.setrealtempvalue(0);
        h().touchUp(closeButton().x, closeButton().y);
        h().step();
        EXPECT_EQ(screen(), h().find<SkillUpgradePopup>());
        ASSERT_NE(screen(), nullptr);
    }
}

TEST_P(SkillScreenTouch, AReleaseAwayFromThePressedControlOnlyHidesItsCover) {
    openScreen();
    const engine::Vec2 close = closeButton();
    h().touchDown(close.x, close.y);
    EXPECT_TRUE(cover()->isVisible());
    // 300 to the left is x 630 from the frame's corner, which is over tab 4, so the finger slides
    // onto another control.
    h().touchMove(close.x - 300.f, close.y);
    EXPECT_FALSE(cover()->isVisible());
    h().touchMove(close.x, close.y);
    EXPECT_TRUE(cover()->isVisible()) << "back inside, the cover shows again";
    h().touchMove(close.x - 300.f, close.y);
    h().touchUp(close.x - 300.f, close.y);
    h().step();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getButtontouchcnt(), 0);
    EXPECT_FALSE(cover()->isVisible());
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 0u);

    // Pressed on a rune, released on the upgrade button: neither acts.
    h().touchDown(rune(1).x, rune(1).y);
    // The finger lands on the other control with no move in between, so the release has to compare
    // its own point with the pressed control.
    h().touchUp(upgrade().x, upgrade().y);
    h().step();
    EXPECT_EQ(runePopup(), nullptr);
    EXPECT_FALSE(anyAlarm());

    // A whole tap on close closes.
    tap(close);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);
}

INSTANTIATE_TEST_SUITE_P(Windows, SkillScreenTouch, ::testing::Values(1280.f, 1520.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // The cast drops the decimals, giving "Wide1280"; a test name may not
                             // contain the point that a float's text would bring.
                             return "Wide" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
