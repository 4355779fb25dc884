// The network-wait overlay of the callback requests and the reload popup, driven frame by frame
// with touches and the back key.
#include <gtest/gtest.h>

#include "NetTestFixture.h"
#include "engine/app/Application.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "net/NewServerLoadingPopup.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "testing/Harness.h"

namespace {

// Puts a touchable screen under whatever a test opens. Its counter tells whether a touch got past
// the overlay or popup.
class OverlayFixture : public NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        screen = engine::Layer::create();
        scene->addChild(screen);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBehind;
            return true;
        };
        // Scene-graph priority asks nodes drawn on top first. The screen hears a touch only if
        // nothing above it swallowed the touch.
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
        h.run(scene);
    }

    engine::testkit::Harness h;
    // Owned by the scene; this is only a plain pointer to it.
    engine::Layer* screen = nullptr;
    int touchesBehind = 0;
};

// ----- network-wait overlay ---------------------------------------------------------------

class NetworkWait : public OverlayFixture {
protected:
    // Null once the overlay has left the scene, which is how the tests see that it closed.
    NewServerLoadingPopup* overlay() const { return h.find<NewServerLoadingPopup>(); }
};

// The fields start with leftovers of an earlier request, so the zeros afterwards are the work of
// show(). A stale RELOAD_GAVE_UP, for one, must not be read as the result of the new wait.
TEST_F(NetworkWait, ShowClearsTheWaitAndTakesTouchesAndTheBackKey) {
    data.setwhatserverloading(16);
    data.setfullloadingcnt(1);
    data.setnowloadingcnt(1);
    data.setreloadonoff(RELOAD_GAVE_UP);
    data.setrecaccessindex(90);
    NewServerLoadingPopup* shown = NewServerLoadingPopup::show(screen);
    ASSERT_NE(shown, nullptr);
    // One above the 99999 at which these tests add the reload popup, so the overlay covers the
    // popup while both stand.
    EXPECT_EQ(shown->getLocalZOrder(), 100000);
    EXPECT_EQ(data.getwhatserverloading(), 0);
    EXPECT_EQ(data.getfullloadingcnt(), 0);
    EXPECT_EQ(data.getnowloadingcnt(), 0);
    EXPECT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(GameManager::getInstance()->currentUserIndex, 90);
    h.step(2);
    // Any value but 0 keeps the screens beneath from acting on the back key.
    EXPECT_EQ(data.getbackbuttoncnt(), 5);
    h.touch(640, 360);
    EXPECT_EQ(touchesBehind, 0);
    h.step(60);
    EXPECT_NE(overlay(), nullptr) << "it fires nothing and waits for its caller";
    EXPECT_TRUE(shown->look().spinner()->isVisible());
}

// The overlay uses up the done flag as it closes, so the next wait does not end at once on an old
// success. It also frees the back key and takes itself off the overlay count.
TEST_F(NetworkWait, ClosesOnTheTickAfterASuccessAndClearsTheDoneFlag) {
    NewServerLoadingPopup::show(screen);
    h.step(3);
    GameManager::getInstance()->networkWaitDone = 1;  // what a successful completion leaves
    h.step(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(GameManager::getInstance()->networkWaitDone, 0);
    EXPECT_EQ(data.getbackbuttoncnt(), 0);
    EXPECT_EQ(GameManager::getInstance()->waitOverlayCount, 0);
}

// A failed state alone does not close the overlay: with the retry count at 1, 2 or 3 the caller is
// still trying, so it stays through 30 frames of each failure.
TEST_F(NetworkWait, WaitsThroughTheCallersRetriesAndClosesOnTheirSuccess) {
    GameManager* manager = GameManager::getInstance();
    NewServerLoadingPopup::show(screen);
    for (int failure = 1; failure <= 3; ++failure) {
        data.setreloadonoff(RELOAD_FAILED);
        manager->eventRetryCount = failure;
        h.step(30);
        ASSERT_NE(overlay(), nullptr) << failure;
        data.setreloadonoff(RELOAD_NORMAL);  // the caller's re-send
        h.step(5);
    }
    manager->networkWaitDone = 1;
    h.step(1);
    EXPECT_EQ(overlay(), nullptr);
}

// The caller gives up (997, a reload popup below, the count left at 4); the failing completion
// then sets 999 and the overlay goes in that frame, so the popup can be touched.
TEST_F(NetworkWait, CallerGivingUpClosesItAndLeavesTheReloadPopupUsable) {
    GameManager* manager = GameManager::getInstance();
    NewServerLoadingPopup::show(screen);
    h.step(2);
    // The count decides: 3 still waits, 4 means that the caller has given up.
    manager->eventRetryCount = 4;
    data.setreloadonoff(RELOAD_POPUP_SHOWN);
    ReloadPopup* popup = ReloadPopup::create();
    screen->addChild(popup, 99999);
    // Comes after the popup state on purpose and overwrites it, in the order a failing request
    // leaves them. The overlay then clears both the state and the count but leaves the popup in
    // place.
    data.setreloadonoff(RELOAD_FAILED);
    h.step(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(manager->eventRetryCount, 0);
    EXPECT_EQ(data.getreloadonoff(), 0);
    EXPECT_NE(h.find<ReloadPopup>(), nullptr);
}

// Unlike the give-up above, this state is meant for the popup's opener, which reads it to send
// again. Clearing it here would lose the retry.
TEST_F(NetworkWait, ALaterReloadStateClosesItWithoutChangingTheState) {
    NewServerLoadingPopup::show(screen);
    h.step(2);
    data.setreloadonoff(RELOAD_RETRY_OWN);
    h.step(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(data.getreloadonoff(), RELOAD_RETRY_OWN);
}

// ----- reload popup -------------------------------------------------------------------------

class ReloadPopupFixture : public OverlayFixture {
protected:
    // Sets the state an opener would have set, and the type before the popup joins the screen. The
    // step lets it run one frame. The screen owns the popup, so the pointer must not be used once
    // it has closed.
    ReloadPopup* open(int type) {
        data.setreloadonoff(RELOAD_POPUP_SHOWN);
        ReloadPopup* popup = ReloadPopup::create();
        popup->setPopupType(type);
        screen->addChild(popup, 99999);
        h.step(1);
        return popup;
    }

    // Adds half the height but nothing sideways, which fits a button anchored at the middle of its
    // bottom edge. At (100, 20) with height 80 it gives (100, 60) in the parent's space, then
    // converted to world space for the touch.
    static engine::Vec2 centreOf(engine::Node* button) {
        return button->getParent()->convertToWorldSpace(
            button->getPosition() + engine::Vec2(0.f, button->getContentSize().height * 0.5f));
    }

    ReloadPopup* popup() const { return h.find<ReloadPopup>(); }
};

// Opening raises the reload count from 4 to 5 and wipes the old server result, so that 10000
// cannot be mistaken for the answer to the retry.
TEST_F(ReloadPopupFixture, OpeningCountsAndClearsTheResult) {
    data.setreloadcnt(4);
    data.setautoonoff(1);
    data.setserverreturnvalue(10000);
    open(0);
    EXPECT_EQ(data.getreloadcnt(), 5);
    EXPECT_EQ(data.getautoonoff(), 0);
    EXPECT_EQ(data.getserverreturnvalue(), 0);
    EXPECT_TRUE(h.showsText("Network error"));
    EXPECT_TRUE(h.showsText("The connection to the server failed."));
    EXPECT_TRUE(h.showsText("Please try again."));
    EXPECT_FALSE(h.showsText("Notice"));
}

TEST_F(ReloadPopupFixture, CaptionsShrinkUntilTheyFitTheButton) {
    ReloadPopup* shown = open(0);
    const auto captionOf = [](engine::Node* button) {
        // The caption is taken to be the button's first child. If that is no label the cast gives
        // null, and the assertions below stop the test before it is used.
        return dynamic_cast<engine::Label*>(button->getChildren().front());
    };
    engine::Label* longCaption = captionOf(shown->rightButton());
    engine::Label* shortCaption = captionOf(shown->leftButton());
    ASSERT_NE(longCaption, nullptr);
    ASSERT_NE(shortCaption, nullptr);
    EXPECT_EQ(longCaption->getString(), "Try the connection to the server once more");
    EXPECT_LE(longCaption->getContentSize().width, 190.f);
    EXPECT_LT(longCaption->getTTFConfig().fontSize, 25.f);
    // One size larger would not have fitted.
    engine::Label* larger = engine::Label::createWithTTF(longCaption->getString(), longCaption->getTTFConfig().fontFilePath,
                                                         longCaption->getTTFConfig().fontSize + 1.f);
    // Shows that shrinking goes in steps of one and stops at the first size that fits: had it
    // ended at 18, size 19 would have to be wider than 190. The short caption fits at once and
    // keeps 25.
    EXPECT_GT(larger->getContentSize().width, 190.f);
    EXPECT_EQ(shortCaption->getTTFConfig().fontSize, 25.f);
}

// The popup type and the reload state expected after the right button has closed it.
struct CloseCase {
    const char* name;
    int type;
    int reloadAfter;
};

class ReloadPopupClose : public ReloadPopupFixture, public ::testing::WithParamInterface<CloseCase> {};

// The popup sends nothing itself. It only leaves a state behind, and the type picks which one, so
// that the right opener takes up the retry.
TEST_P(ReloadPopupClose, RightButtonClosesAndAsksTheOpenerToSendAgain) {
    ReloadPopup* shown = open(GetParam().type);
    h.touch(centreOf(shown->rightButton()));
    h.step(1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(data.getreloadonoff(), GetParam().reloadAfter);
}

// Type 5 stands for a type with no retry of its own: the popup closes all the same, but the state
// stays as the opener set it.
INSTANTIATE_TEST_SUITE_P(Types, ReloadPopupClose,
                         ::testing::Values(CloseCase{"RunnerRetry", 0, RELOAD_RETRY},
                                           CloseCase{"OwnRetry", 1, RELOAD_RETRY_OWN},
                                           CloseCase{"OtherTypeLeavesTheState", 5, RELOAD_POPUP_SHOWN}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Three touches must give three page openings, so the button is not used up by the first. The
// popup stays, because the player still has to choose the retry.
TEST_F(ReloadPopupFixture, LeftButtonOpensTheCommunityPageEachTimeAndStays) {
    ReloadPopup* shown = open(0);
    for (int i = 0; i < 3; ++i) {
        h.touch(centreOf(shown->leftButton()));
        h.step(1);
    }
    EXPECT_EQ(popup(), shown);
    EXPECT_EQ(data.getreloadonoff(), RELOAD_POPUP_SHOWN);
    const std::string page = ServerAddresses::communityPage();
    EXPECT_EQ(engine::Application::getOpenedURLs(), (std::vector<std::string>{page, page, page}));
}

// The press darkens the button to 130. Moving off it brings back white and cancels the press, so
// the release outside has no effect.
TEST_F(ReloadPopupFixture, PressThatLeavesTheButtonNeitherClosesNorChangesTheState) {
    ReloadPopup* shown = open(0);
    const engine::Vec2 at = centreOf(shown->rightButton());
    h.touchDown(at.x, at.y);
    EXPECT_EQ(shown->rightButton()->getColor(), engine::Color3B(130, 130, 130));
    h.touchMove(at.x + 400.f, at.y + 200.f);
    EXPECT_EQ(shown->rightButton()->getColor(), engine::Color3B(255, 255, 255));
    h.touchUp(at.x + 400.f, at.y + 200.f);
    h.step(1);
    EXPECT_EQ(popup(), shown);
    EXPECT_EQ(data.getreloadonoff(), RELOAD_POPUP_SHOWN);
}

// The key reaches every listener; the screens beneath act on it only while backbuttoncnt is 0, as
// the runner holds it while a request is out. A screen closed so under the popup would leave the
// retry's answer to no one.
TEST_F(ReloadPopupFixture, TheBackKeyReachesNoScreenBeneathWhileItStands) {
    int backKeysBehind = 0;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this, &backKeysBehind](engine::KeyCode key, engine::Event*) {
        // Acts as a screen beneath would: it counts the key only while the counter is 0.
        if (key == engine::KeyCode::KEY_BACK && data.getbackbuttoncnt() == 0) ++backKeysBehind;
    };
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, screen);
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        // Starts each pass with the key free, so the popup itself has to raise the counter; a
        // value left by the previous pass cannot hide that it did not.
        data.setbackbuttoncnt(0);
        ReloadPopup* shown = open(type);
        h.step(3);
        h.backKey();
        h.step(1);
        EXPECT_EQ(backKeysBehind, 0);
        EXPECT_EQ(popup(), shown);
        // The back key does not close the popup, so it is taken away by hand. Otherwise the next
        // pass would find two of them.
        shown->removeFromParent();
        h.step(1);
    }
}

TEST_F(ReloadPopupFixture, BackKeyDoesNothingAndTouchesOutsideAreTaken) {
    ReloadPopup* shown = open(0);
    h.backKey();
    // A point near the corner, away from both buttons: the popup takes the touch without acting on
    // it, and the screen behind does not hear it.
    h.touch(20, 20);
    h.step(1);
    EXPECT_EQ(popup(), shown);
    EXPECT_EQ(touchesBehind, 0);
    EXPECT_EQ(data.getreloadonoff(), RELOAD_POPUP_SHOWN);
}

}  // namespace
