// The point-shop notice: its texts and warning sound, its OK button by press and release inside
// the fixed rectangle, and the back key; both close the notice and the application runs on.
#include <algorithm>

#include "ToolsTestFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "support/EffectsPlayed.h"
#include "tools/pointShopOkPopup.h"

namespace {

class PointShopNotice : public ToolsTestFixture {
public:
    pointShopOkPopup* openNotice(float width = 1280.f) {
        openWindow(width);
        pointShopOkPopup* notice = pointShopOkPopup::create();
        // Anchor and position are both put at the origin, so the notice's lower left corner lies
        // on that of the scene.
        notice->setAnchorPoint(engine::Vec2(0.f, 0.f));
        notice->setPosition(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(notice, 99999);
        h().step();
        return notice;
    }
    // Asked of the scene's tree and not of a kept pointer, because the notice may be gone once it
    // has closed.
    bool open() const { return h().find<pointShopOkPopup>() != nullptr; }
    // Closing the notice must neither end the director nor leave it without a running scene.
    bool applicationRuns() const {
        const engine::Director* director = engine::Director::getInstance();
        return !director->isEnded() && director->getRunningScene() != nullptr;
    }
};

TEST_F(PointShopNotice, ItSaysWhatThePurchaseBroughtWithOneWarning) {
    openNotice();
    EXPECT_TRUE(h().showsText("포인트 구매"));
    EXPECT_TRUE(h().showsText("보석 300 받았습니다."));
    const auto effects = effectsPlayed();
    // An exact count, so a sound started twice fails as well as a missing one.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Sound/warning.mp3"), 1);
}

TEST_F(PointShopNotice, OkClosesTheNoticeOnlyForAPressThatBeganAndEndedOnIt) {
    struct Case {
        const char* name;
        float downX, downY, upX, upY;
        bool closes;
    };
    // The edges belong to the button: a press at 540, 140 released at 740, 213 closes the notice,
    // while x 741 is already outside. Both ends of the press are needed, as the two mixed rows
    // show.
    const Case cases[] = {
        {"inside", 640.f, 175.f, 640.f, 175.f, true},
        {"the rectangle's corners count", 540.f, 140.f, 740.f, 213.f, true},
        {"ends outside", 640.f, 175.f, 640.f, 300.f, false},
        {"begins outside", 640.f, 300.f, 640.f, 175.f, false},
        {"just right of it", 741.f, 175.f, 741.f, 175.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pointShopOkPopup* notice = openNotice();
        h().touchDown(c.downX, c.downY);
        h().touchMove(c.upX, c.upY);
        h().touchUp(c.upX, c.upY);
        h().step();
        EXPECT_EQ(open(), !c.closes);
        // The pointer from openNotice() is read just in the cases where the notice is still open.
        if (!c.closes) {
            EXPECT_FALSE(notice->okCover()->isVisible());
        }
        EXPECT_TRUE(applicationRuns());
    }
}

// Sliding off the button hides the cover without giving up the press: sliding back shows it again,
// and a release there still closes the notice.
TEST_F(PointShopNotice, ThePressCoverFollowsTheFinger) {
    pointShopOkPopup* notice = openNotice();
    h().touchDown(600.f, 180.f);
    EXPECT_TRUE(notice->okCover()->isVisible());
    EXPECT_EQ(notice->okCover()->getPosition(), engine::Vec2(539.f, 138.f));
    h().touchMove(600.f, 400.f);
    EXPECT_FALSE(notice->okCover()->isVisible());
    h().touchMove(600.f, 180.f);
    EXPECT_TRUE(notice->okCover()->isVisible());
    h().touchUp(600.f, 180.f);
    h().step();
    EXPECT_FALSE(open());
}

TEST_F(PointShopNotice, TheBackKeyClosesItOnceTheGuardHasRunOut) {
    openNotice();
    // With the guard at 2 the first back key does nothing. Two frames run it down, and the same
    // key then closes the notice.
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_TRUE(open());
    h().step(2);
    h().backKey();
    h().step();
    EXPECT_FALSE(open());
    EXPECT_TRUE(applicationRuns());
}

// The window is 240 wider than the design's 1280, so a centred button would move by 120, from 640
// to 760. The notice does not move its button: 760 lies beyond the right edge at 740, and 640
// still works.
TEST_F(PointShopNotice, OnAWideScreenTheButtonStaysOnTheDesign) {
    openNotice(1520.f);
    h().touch(760.f, 175.f);  // OK shifted by the wide-screen offset: not OK
    h().step();
    EXPECT_TRUE(open());
    h().touch(640.f, 175.f);
    h().step();
    EXPECT_FALSE(open());
}

}  // namespace
