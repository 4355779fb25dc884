// The purchase popup's two buttons and the back key: their rectangles on the 1280-wide design
// (also on a wide window), the press cover, closing, and when input is held back.
#include "ShopTestFixture.h"
#include "engine/scene/Sprite.h"

namespace {

// Drives the popup with raw touches and the back key, then reads the result from three places:
// whether the popup still stands, whether the host activity was asked for purchaseItem, and which
// value alarmcnt holds. The helpers take design coordinates and add the window's offset, so the
// same numbers serve at any width. A hold on input is set after the popup is open and before the
// touch or key it should stop.
class PurchaseInput : public ShopTestFixture {
public:
    void pressAt(float x, float y) { h().touchDown(x + offset(), y); }
    void moveTo(float x, float y) { h().touchMove(x + offset(), y); }
    // Runs one step after the touch, so a test can check the outcome at once; pressAt and moveTo
    // run none.
    void releaseAt(float x, float y) {
        h().touchUp(x + offset(), y);
        h().step();
    }
    // Read at every call, since openWindow may have changed the width since the last one.
    static float offset() { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }
    bool bought() const { return activity.count("purchaseItem") > 0; }
};

TEST_F(PurchaseInput, TheButtonsActOnlyWhenPressedAndReleasedInsideTheirRectangle) {
    struct Case {
        float width;
        float downX, downY, upX, upY;
        bool buys;
        bool closes;
    };
    // Buy takes x 660 to 880 and y 120 to 233, edges included: 659, 881 and 234 all miss. Close
    // reaches from 400 to 620, and its press area is taller than its release area: a press at y
    // 250 counts if released at 200, but not if released at 250, and a press at 264 doesn't count.
    // Pressing one button and releasing on the other does nothing.
    const Case cases[] = {
        {1280.f, 660.f, 120.f, 880.f, 233.f, true, false},  {1520.f, 770.f, 175.f, 770.f, 175.f, true, false},
        {1280.f, 659.f, 175.f, 770.f, 175.f, false, false}, {1280.f, 770.f, 234.f, 770.f, 175.f, false, false},
        {1280.f, 770.f, 175.f, 881.f, 175.f, false, false}, {1280.f, 400.f, 120.f, 620.f, 233.f, false, true},
        {1520.f, 510.f, 175.f, 510.f, 175.f, false, true},  {1280.f, 510.f, 250.f, 510.f, 200.f, false, true},
        {1280.f, 510.f, 250.f, 510.f, 250.f, false, false}, {1280.f, 510.f, 264.f, 510.f, 200.f, false, false},
        {1280.f, 510.f, 175.f, 770.f, 175.f, false, false}, {1280.f, 640.f, 175.f, 640.f, 175.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide: down " << c.downX << "," << c.downY << " up " << c.upX
                                        << "," << c.upY);
        activity.clearCalls();
        // Closing leaves 9999, so a 5 still in place shows that the close path didn't run.
        save.setalarmcnt(5);
        openWindow(c.width);
        ASSERT_NE(DiaOkPopup::openFor(h().scene(), 5), nullptr);
        h().step();
        pressAt(c.downX, c.downY);
        releaseAt(c.upX, c.upY);
        EXPECT_EQ(bought(), c.buys);
        EXPECT_EQ(popupOpen(), !c.closes);
        EXPECT_EQ(save.getalarmcnt(), c.closes ? 9999 : 5);
    }
}

TEST_F(PurchaseInput, ThePressCoverFollowsTheFinger) {
    DiaOkPopup* popup = open(4);
    engine::Sprite* cover = popup->getPressCover();
    pressAt(770.f, 175.f);
    EXPECT_TRUE(cover->isVisible());
    // The cover's position has no window offset in it, unlike the touches.
    EXPECT_EQ(cover->getPosition(), engine::Vec2(659.f, 138.f));
    moveTo(900.f, 175.f);
    EXPECT_FALSE(cover->isVisible());
    moveTo(700.f, 200.f);
    EXPECT_TRUE(cover->isVisible());
    releaseAt(900.f, 175.f);
    EXPECT_FALSE(cover->isVisible());
    pressAt(510.f, 250.f);
    EXPECT_EQ(cover->getPosition(), engine::Vec2(419.f, 138.f));
    // The finger hasn't moved, yet the cover goes: a move is tested against the release rectangle,
    // not the taller one for presses.
    moveTo(510.f, 250.f);
    EXPECT_FALSE(cover->isVisible()) << "the close button's release rectangle ends at 233";
    releaseAt(510.f, 250.f);
    EXPECT_TRUE(popupOpen());
}

TEST_F(PurchaseInput, TheBackKeyClosesOnlyWhenNothingHoldsIt) {
    struct Case {
        int backCount;
        int purchaseBlock;
        bool loading;
        bool closes;
    };
    // The first case has nothing in the way; each of the others sets a single hold, so every hold
    // is shown to be enough alone.
    for (const Case c : {Case{0, 0, false, true}, Case{2, 0, false, false}, Case{0, 1, false, false},
                         Case{0, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.backCount << " " << c.purchaseBlock << " " << c.loading);
        DiaOkPopup* popup = open(6);
        // Set after opening, so that these are the values in force when the key arrives.
        save.setbackbuttoncnt(c.backCount);
        save.setbackbuttoninapponoff(c.purchaseBlock);
        if (c.loading) GameManager::getInstance()->showLoading(popup, true);
        save.setalarmcnt(96);
        h().backKey();
        EXPECT_EQ(popupOpen(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(save.getalarmcnt(), 9999);
            EXPECT_EQ(save.getbackbuttoncnt(), 3);
        }
        // The pointer may be used only while the popup still stands. Removing it here keeps it
        // from being taken for the next case's popup.
        if (popupOpen()) {
            GameManager::getInstance()->hideLoading(popup);
            popup->removeFromParent();
        }
        save.setbackbuttoninapponoff(0);
    }
}

TEST_F(PurchaseInput, TouchesAreTakenButIgnoredWhileAPurchaseHoldsThem) {
    open(2);
    save.setbackbuttoninapponoff(1);
    h().touch(offset() + 510.f, 175.f);
    h().touch(offset() + 770.f, 175.f);
    h().step();
    EXPECT_TRUE(popupOpen());
    EXPECT_FALSE(bought());
}

TEST_F(PurchaseInput, WhileTheStoreIsUpTheOverlayTakesEveryTouch) {
    open(2);
    tapBuy();
    // The activity records the call but reports no result, so the purchase stays pending for the
    // taps that follow.
    ASSERT_EQ(activity.count("purchaseItem"), 1u);
    tapBuy();
    tapClose();
    EXPECT_EQ(activity.count("purchaseItem"), 1u) << "no second purchase";
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 1);
}

}  // namespace
