// The overlays of the game state over a screen, driven at 1/59 s through the harness.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CoreTestFixture.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/director/actions/Animation.h"
#include "engine/resources/AnimationCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/scene/SpriteFrame.h"
#include "net/NewServerLoadingPopup.h"
#include "testing/Harness.h"

namespace {

// Puts a full-screen layer, screen, on a running scene and counts the touches that get through to
// it. A test shows an overlay on or above that layer, touches the window and reads touchesBelow:
// an unchanged count means that the overlay took the touch.
class GameManagerOverlaysTest : public CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        useResources("ui");
        m_harness = std::make_unique<engine::testkit::Harness>();
        manager = GameManager::getInstance();
        manager->language = 0;
        scene = engine::Scene::create();
        harness().run(scene);
        screen = engine::Layer::create();
        scene->addChild(screen);
        // Whatever lies under the overlays counts the touches it receives.
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Counts once per touch, when it begins; returning true claims the touch.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        // With scene graph priority the nodes drawn in front are asked first, so this listener
        // hears only the touches that nothing above it swallowed.
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    }
    void TearDown() override {
        m_harness.reset();
        // The cache is a singleton that outlives the test, so an animation added by one test would
        // still be found by the next.
        engine::AnimationCache::getInstance().removeAllAnimations();
        CoreTestFixture::TearDown();
    }
    engine::testkit::Harness& harness() { return *m_harness; }

    // The result is a snapshot of the tree at the time of the call. Call it again after an overlay
    // is shown or hidden, since the old pointers may refer to removed nodes.
    std::vector<engine::Node*> named(const char* name) {
        return harness().findAll([name](const engine::Node* n) { return n->getName() == name; });
    }

    int touchesBelow = 0;
    GameManager* manager = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* screen = nullptr;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
};

TEST_F(GameManagerOverlaysTest, AToastGrowsStaysAndGoesAfterThreeSeconds) {
    manager->showMessage("Mail sent", screen);
    // A second toast does not replace the first: both labels are on the screen, and the first one
    // shown is the first one found.
    manager->showMessage("Second notice", screen);
    auto toasts = harness().findAllOf<engine::Label>(screen);
    ASSERT_EQ(toasts.size(), 2u);
    engine::Label* toast = toasts[0];
    EXPECT_EQ(toast->getString(), "Mail sent");
    EXPECT_EQ(toast->getLocalZOrder(), 999999);
    EXPECT_FLOAT_EQ(toast->getScale(), 0.f);
    EXPECT_EQ(toast->getOutlineSize(), 5);
    EXPECT_EQ(toast->getOutlineColor(), engine::Color4B(0, 0, 0, 255));
    EXPECT_FLOAT_EQ(toast->getTTFConfig().fontSize, 30.f);
    EXPECT_EQ(toast->getTTFConfig().fontFilePath, manager->getLanguageString3());
    EXPECT_EQ(toast->getPosition(), engine::Vec2(640.f, 360.f));

    float largest = 0.f;
    // 18 frames are about 0.31 s, enough for the growth to finish. The peak is tracked frame by
    // frame because the final scale of 1 would not reveal the overshoot.
    for (int frame = 0; frame < 18; ++frame) {
        harness().step();
        largest = std::max(largest, toast->getScale());
    }
    EXPECT_GT(largest, 1.0f);  // the back-out easing overshoots
    EXPECT_NEAR(toast->getScale(), 1.0f, 1e-3);
    harness().step(140);  // 2.7 s: the wait is over
    EXPECT_EQ(toast->getOpacity(), 255);
    // 170 frames in all, about 2.88 s: the toast is already fading but still attached, as the
    // count below confirms.
    harness().step(12);
    EXPECT_LT(toast->getOpacity(), 255);
    EXPECT_EQ(harness().findAllOf<engine::Label>(screen).size(), 2u);
    harness().step(9);  // 3.03 s
    // The labels are searched for afresh because toast may point to a destroyed node by now.
    EXPECT_TRUE(harness().findAllOf<engine::Label>(screen).empty());
}

TEST_F(GameManagerOverlaysTest, AToastOnAParentWithoutSizeSitsAtItsOrigin) {
    // The holder keeps its default empty content size, so half of its size is (0, 0), whereas on
    // the screen layer the toast sat at (640, 360).
    engine::Node* holder = engine::Node::create();
    screen->addChild(holder);
    manager->showMessage("x", holder);
    EXPECT_EQ(harness().find<engine::Label>(holder)->getPosition(), engine::Vec2(0.f, 0.f));
    // There is nothing to look up afterwards; the test passes if a null parent is simply
    // tolerated.
    manager->showMessage("nowhere", nullptr);
}

TEST_F(GameManagerOverlaysTest, TheLoadingOverlayCoversEverythingUntilHidden) {
    manager->showLoading(screen, true);
    EXPECT_EQ(manager->loadingOverlayShown, 1);
    ASSERT_EQ(named("loading").size(), 1u);
    engine::Node* overlay = named("loading")[0];
    EXPECT_EQ(overlay->getLocalZOrder(), 111100000);

    engine::ui::Button* cover = harness().find<engine::ui::Button>(overlay);
    ASSERT_NE(cover, nullptr);
    // Cover and spinner are siblings within the overlay: the cover at 0 is drawn first and the
    // spinner at 100000 lies on top of it.
    EXPECT_EQ(cover->getLocalZOrder(), 0);
    engine::Sprite* spinner = harness().find<engine::Sprite>(overlay);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(cover->getNormalFile(), "Popup/popupblackcover.png");
    EXPECT_EQ(cover->getPressedFile(), "");
    // The cover is anchored at its bottom left corner and starts 300 units left of the window, so
    // its doubled size stretches to the right from there.
    EXPECT_EQ(cover->getPosition(), engine::Vec2(-300.f, 0.f));
    EXPECT_EQ(cover->getAnchorPoint(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(cover->getOpacity(), 100);
    EXPECT_FLOAT_EQ(cover->getScale(), 2.f);
    EXPECT_EQ(spinner->getTexture()->getPath(), "Popup/loadingjum.png");
    EXPECT_EQ(spinner->getLocalZOrder(), 100000);
    // The spinner sits 30 above the window's centre of (640, 360), and the text further down 53
    // below it.
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(640.f, 390.f));

    engine::Label* text = harness().find<engine::Label>(overlay);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Loading");
    EXPECT_EQ(text->getTTFConfig().fontFilePath, "fonts/nanum.otf");
    EXPECT_FLOAT_EQ(text->getTTFConfig().fontSize, 27.f);
    EXPECT_EQ(text->getTextColor(), engine::Color4B(235, 235, 235, 255));
    EXPECT_EQ(text->getOutlineColor(), engine::Color4B(50, 120, 255, 180));
    EXPECT_EQ(text->getOutlineSize(), 2);
    EXPECT_EQ(text->getPosition(), engine::Vec2(640.f, 307.f));

    harness().step(59);
    // 59 frames make one second, so the spinner turns at half a turn per second; the tolerance of
    // one degree absorbs rounding over the frames.
    EXPECT_NEAR(spinner->getRotation(), 180.f, 1.f);
    harness().touch(640.f, 360.f);
    EXPECT_EQ(touchesBelow, 0);
    // More than ten seconds pass and the overlay is still there: it does not time out within that
    // span and waits for hideLoading.
    harness().step(600);
    EXPECT_EQ(named("loading").size(), 1u);

    manager->hideLoading(screen);
    EXPECT_EQ(manager->loadingOverlayShown, 0);
    EXPECT_TRUE(named("loading").empty());
    harness().step();
    harness().touch(640.f, 360.f);
    // The same touch now arrives, which shows that the zero above was due to the overlay and not
    // to a listener that hears nothing.
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(GameManagerOverlaysTest, LoadingWithoutTextShowsCoverAndSpinnerOnly) {
    manager->showLoading(screen, false);
    engine::Node* overlay = named("loading").at(0);
    EXPECT_NE(harness().find<engine::ui::Button>(overlay), nullptr);
    EXPECT_NE(harness().find<engine::Sprite>(overlay), nullptr);
    EXPECT_EQ(harness().find<engine::Label>(overlay), nullptr);
}

// The flag follows the calls, not the nodes.
TEST_F(GameManagerOverlaysTest, HidingRemovesOneOverlayAndClearsTheFlag) {
    manager->showLoading(screen, true);
    // showLoading does not look for an overlay that is already there, so two calls leave two nodes
    // with the same name.
    manager->showLoading(screen, false);
    EXPECT_EQ(named("loading").size(), 2u);
    harness().clearLog();
    // One call removes one overlay but clears the flag at once, so the flag can be 0 while an
    // overlay still covers the screen.
    manager->hideLoading(screen);
    EXPECT_EQ(named("loading").size(), 1u);
    EXPECT_EQ(manager->loadingOverlayShown, 0);
    // The log texts are matched exactly as they are written in the manager, so a change of wording
    // there has to be repeated here.
    EXPECT_TRUE(harness().logContains("!!!!iapTag hideLoading!!!!"));
    EXPECT_TRUE(harness().logContains("remove child loadind"));
    EXPECT_TRUE(harness().logContains("hide loading"));

    manager->showLoading(screen, true);
    harness().clearLog();
    // With a null parent the flag is cleared but no node can be removed: the overlay left from
    // before plus the new one make two.
    manager->hideLoading(nullptr);
    EXPECT_EQ(manager->loadingOverlayShown, 0);
    EXPECT_EQ(named("loading").size(), 2u);
    EXPECT_FALSE(harness().logContains("remove child loadind"));
    // The log was cleared just before the call, so these two lines are all it wrote; the line
    // about the removed child is absent.
    EXPECT_EQ(harness().logLines().size(), 2u);

    // Gone with its parent: the flag stays until the next hide.
    manager->showLoading(screen, true);
    screen->removeFromParent();
    EXPECT_EQ(manager->loadingOverlayShown, 1);
}

TEST_F(GameManagerOverlaysTest, APopupsBlackCoverTakesTheTouchesBehindIt) {
    engine::Layer* popup = engine::Layer::create();
    scene->addChild(popup, 99999);
    manager->blackSpriteCreate(popup, 150);
    engine::ui::Button* cover = harness().find<engine::ui::Button>(popup);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getNormalFile(), "Popup/popupblackcover.png");
    // A negative order puts the cover behind the popup's other children, so it dims and blocks
    // what is below without hiding the popup's own content.
    EXPECT_EQ(cover->getLocalZOrder(), -1);
    EXPECT_EQ(cover->getOpacity(), 150);
    EXPECT_FLOAT_EQ(cover->getScale(), 3.f);
    EXPECT_EQ(cover->getPosition(), engine::Vec2(640.f, 360.f));
    harness().step();
    // The two touches are near opposite corners of the 1280 x 720 window, so the cover has to span
    // all of it and not just the popup's middle.
    harness().touch(10.f, 10.f);
    harness().touch(1270.f, 710.f);
    EXPECT_EQ(touchesBelow, 0);

    popup->setVisible(false);  // a hidden popup lets the touches through
    harness().touch(10.f, 10.f);
    EXPECT_EQ(touchesBelow, 1);
    popup->setVisible(true);
    popup->removeFromParent();
    harness().step();
    harness().touch(10.f, 10.f);
    EXPECT_EQ(touchesBelow, 2);

    engine::Layer* other = engine::Layer::create();
    // 300 does not fit in a byte and wraps to 300 - 256 = 44. The layer was never added to a
    // scene, so the cover can be made before the popup is shown.
    manager->blackSpriteCreate(other, 300);  // taken as a byte
    EXPECT_EQ(harness().find<engine::ui::Button>(other)->getOpacity(), 44);
}

TEST_F(GameManagerOverlaysTest, TheNetworkWaitOverlayClearsTheRequestValues) {
    // The manager is never handed this object, so the zeros read back below show that SaveData
    // objects share their values. All four start non-zero to make the clearing visible.
    SaveData data;
    data.setwhatserverloading(31);
    data.setfullloadingcnt(2);
    data.setnowloadingcnt(1);
    data.setreloadonoff(999);
    manager->showNetworkLoading(screen);
    EXPECT_EQ(data.getwhatserverloading(), 0);
    EXPECT_EQ(data.getfullloadingcnt(), 0);
    EXPECT_EQ(data.getnowloadingcnt(), 0);
    EXPECT_EQ(data.getreloadonoff(), 0);
    auto* overlay = harness().find<NewServerLoadingPopup>(screen);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 100000);
    EXPECT_EQ(overlay->getPosition(), engine::Vec2(0.f, 0.f));
}

TEST_F(GameManagerOverlaysTest, TheOpeningFadeCoversTheDesignCentreAndGoes) {
    manager->showBlackFadeOut(scene);
    // The fade is recognised by its order in the tree, 1100000, which has to match the one used by
    // showBlackFadeOut.
    auto fades = harness().findAll([](const engine::Node* n) { return n->getLocalZOrder() == 1100000; });
    ASSERT_EQ(fades.size(), 1u);
    auto* fade = dynamic_cast<engine::Sprite*>(fades[0]);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getPosition(), engine::Vec2(640.f, 360.f));
    EXPECT_EQ(fade->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(fade->getOpacity(), 255);
    EXPECT_FLOAT_EQ(fade->getScale(), 2.f);
    // After 6 frames, about 0.1 s, the fade is under way; after 14 frames it must have removed
    // itself.
    harness().step(6);
    EXPECT_LT(fade->getOpacity(), 255);
    harness().step(8);  // 0.24 s
    EXPECT_TRUE(harness().findAll([](const engine::Node* n) { return n->getLocalZOrder() == 1100000; }).empty());
}

TEST_F(GameManagerOverlaysTest, CachedAnimationsRunOnceLoopOrRemoveTheirSprite) {
    engine::Animation* blink = engine::Animation::create();
    blink->addSpriteFrame(engine::SpriteFrame::create("Effect/a.png", engine::Rect(0, 0, 10, 10)));
    blink->addSpriteFrame(engine::SpriteFrame::create("Effect/b.png", engine::Rect(0, 0, 10, 10)));
    // Two frames of 0.1 s each make one pass 0.2 s long, so the 30 frames stepped below outlast a
    // single run but not a loop.
    blink->setDelayPerUnit(0.1f);
    engine::AnimationCache::getInstance().addAnimation(blink, "blink");

    struct Case {
        bool loop, removeWhenDone;
        bool runningAfter, removedAfter;
    };
    // The last case sets both flags: a loop has no end, so the removal never comes and the sprite
    // keeps running in its parent.
    for (const Case& c : {Case{false, false, false, false}, Case{false, true, false, true},
                          Case{true, false, true, false}, Case{true, true, true, false}}) {
        engine::Sprite* sprite = engine::Sprite::create("Effect/a.png");
        screen->addChild(sprite);
        // Holds a reference so that the sprite survives its own removal; without it the checks
        // after the steps could read a destroyed object.
        engine::RefPtr<engine::Sprite> keep = sprite;
        manager->runAnimation(sprite, "blink", c.loop, c.removeWhenDone);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
        harness().step(30);  // 0.5 s, more than the two frames take
        EXPECT_EQ(sprite->getNumberOfRunningActions() == 1, c.runningAfter) << c.loop << c.removeWhenDone;
        EXPECT_EQ(sprite->getParent() == nullptr, c.removedAfter) << c.loop << c.removeWhenDone;
        sprite->removeFromParent();
    }

    engine::Sprite* other = engine::Sprite::create("Effect/a.png");
    screen->addChild(other);
    // A name missing from the cache starts no action, even with loop set, and is written to the
    // log.
    manager->runAnimation(other, "unknown", true, false);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(harness().logContains("unknown"));
}

}  // namespace
