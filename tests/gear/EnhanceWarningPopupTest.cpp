// The compose warning dialog and the compose screen's reading of its answer.
#include <gtest/gtest.h>

#include "gear/EnhanceTestFixture.h"
#include "gear/EnhanceWarningPopup.h"

namespace {

using gear_test::EnhanceTest;

// The tests drive the dialog by raw touches and judge it by three things: whether it is still in
// the tree, whether its cover shows, and what it left in the saved answer.
class WarningDialog : public EnhanceTest {
protected:
    EnhanceWarningPopup* openDialog() {
        dialog = EnhanceWarningPopup::create();
        EXPECT_NE(dialog, nullptr);
        town->addChild(dialog, 99999);
        h().step();
        return dialog;
    }
    // Searches the tree instead of testing the pointer, which openDialog() sets and nothing resets
    // when the dialog closes.
    bool open() const { return !h().findAllOf<EnhanceWarningPopup>(town).empty(); }
    // The dialog takes the raw touch point.
    void pressAt(float x, float y) { h().touchDown(x, y); }
    void liftAt(float x, float y) {
        h().touchUp(x, y);
        h().step();
    }
    EnhanceWarningPopup* dialog = nullptr;
};

TEST_F(WarningDialog, TheRightButtonConfirmsAndTheLeftOnlyCloses) {
    struct Case {
        const char* name;
        float x;
        int confirmed;
    } cases[] = {{"left", 510.f, 0}, {"right", 770.f, 1}};
    for (const Case& c : cases) {
        // Each case starts from 0, so a 1 afterwards can only come from this release.
        save.setwaringenhanceonoff(0);
        openDialog();
        pressAt(c.x, 150.f);
        EXPECT_TRUE(dialog->touchcover->isVisible()) << c.name;
        liftAt(c.x, 150.f);
        EXPECT_FALSE(open()) << c.name;
        EXPECT_EQ(save.getwaringenhanceonoff(), c.confirmed) << c.name;
    }
}

TEST_F(WarningDialog, TheLeftButtonTakesHigherPressesThanReleases) {
    openDialog();
    // At x 510 a press counts at y 250 as well as at 150, but a release counts only at the lower
    // of the two: the cover appears, then goes, and the dialog stays.
    pressAt(510.f, 250.f);
    EXPECT_TRUE(dialog->touchcover->isVisible());
    EXPECT_EQ(dialog->touchcover->getPosition(), engine::Vec2(419.f, 138.f));
    liftAt(510.f, 250.f);
    EXPECT_TRUE(open());
    EXPECT_FALSE(dialog->touchcover->isVisible());
    // The right button's rectangle is the same for every phase.
    pressAt(770.f, 250.f);
    EXPECT_FALSE(dialog->touchcover->isVisible());
}

TEST_F(WarningDialog, TheBackKeyClosesOnlyWhenFree) {
    openDialog();
    // With the guard at 1 the first key is refused; the step after it counts the guard down to 0,
    // and the second key closes.
    save.setbackbuttoncnt(1);
    h().backKey();
    h().step();
    EXPECT_TRUE(open());
    h().backKey();
    h().step();
    EXPECT_FALSE(open());
    EXPECT_EQ(save.getbackbuttoncnt(), 3);  // its tick went with it
    EXPECT_EQ(save.getwaringenhanceonoff(), 0);
}

TEST_F(WarningDialog, AConfirmationLeftWithoutAComposeScreenIsClearedByTheNextOne) {
    openDialog();
    pressAt(770.f, 150.f);
    liftAt(770.f, 150.f);
    ASSERT_EQ(save.getwaringenhanceonoff(), 1);
    h().step(5);
    EXPECT_EQ(save.getwaringenhanceonoff(), 1);
    // Opening the compose screen drops the stale 1, and the frames after it send no request.
    openCompose(1, 1);
    EXPECT_EQ(save.getwaringenhanceonoff(), 0);
    h().step(3);
    EXPECT_EQ(sent("enhance3"), 0u);
}

}  // namespace
