/*
 * Drives synthetic touches through the event dispatcher and checks which listeners hear them and
 * in what order. Pads placed in the harness's scene append their name and the callback to one
 * shared list, so a test builds a scene, sends touches and compares the whole list. A pad can
 * decline a touch or let it pass to listeners behind it, and its two hooks let a test change the
 * scene or the listeners in the middle of a dispatch. Listeners made without a pad cover fixed
 * priorities and the coordinates a touch carries.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// A layer whose touch listener writes "name.began" and so on to a shared list.
class Pad : public Layer {
public:
    // Registers the listener but leaves the pad without a parent; add() or the test puts it in the
    // tree. The log must outlive the pad, which keeps only its address. claims is what
    // onTouchBegan returns, and swallows decides whether a claimed touch stops at this pad.
    static Pad* make(const std::string& name, Strings& log, bool claims = true, bool swallows = true) {
        Pad* pad = createNode<Pad>();
        pad->m_name = name;
        pad->m_log = &log;
        pad->m_claims = claims;
        pad->listener = EventListenerTouchOneByOne::create();
        pad->listener->setSwallowTouches(swallows);
        // The callbacks hold a plain pointer to the pad, so they may run only while it exists.
        // Registering the listener with the pad as its node, below, ties the two lifetimes
        // together.
        pad->listener->onTouchBegan = [pad](Touch* t, Event* e) { return pad->onTouchBegan(t, e); };
        pad->listener->onTouchMoved = [pad](Touch* t, Event* e) { pad->onTouchMoved(t, e); };
        pad->listener->onTouchEnded = [pad](Touch* t, Event* e) { pad->onTouchEnded(t, e); };
        pad->listener->onTouchCancelled = [pad](Touch* t, Event* e) { pad->onTouchCancelled(t, e); };
        pad->getEventDispatcher()->addEventListenerWithSceneGraphPriority(pad->listener, pad);
        return pad;
    }
    bool onTouchBegan(Touch* touch, Event*) override {
        note("began");
        last = touch->getLocation();
        // Called after the note is written, so whatever the hook does to the scene or the
        // listeners, this pad's entry comes first in the list.
        if (onBegan) onBegan();
        return m_claims;
    }
    void onTouchMoved(Touch* touch, Event*) override {
        note("moved");
        last = touch->getLocation();
    }
    void onTouchEnded(Touch* touch, Event*) override {
        note("ended");
        last = touch->getLocation();
        // Comes last because the hook may take this pad out of the scene; no member is used once
        // it returns.
        if (onEnded) onEnded();
    }
    void onTouchCancelled(Touch*, Event*) override { note("cancelled"); }

    EventListenerTouchOneByOne* listener = nullptr;
    std::function<void()> onBegan;
    std::function<void()> onEnded;
    // Location of the latest began, moved or ended; a cancel leaves it as it was.
    Vec2 last;

private:
    void note(const char* what) { m_log->push_back(m_name + "." + what); }
    std::string m_name;
    Strings* m_log = nullptr;
    bool m_claims = true;
};

class Touches : public ::testing::Test {
protected:
    void SetUp() override { h.run(Scene::create()); }
    // The pointer returned is not an owner: it is good only while the scene, or something else,
    // holds the pad. A higher z is offered the touch earlier.
    Pad* add(const std::string& name, int z, bool claims = true, bool swallows = true) {
        Pad* pad = Pad::make(name, log, claims, swallows);
        h.scene()->addChild(pad, z);
        return pad;
    }
    // Declared before the harness and so destroyed after it: pads still in the scene can reach the
    // list until they are gone.
    Strings log;
    testkit::Harness h;
};

}  // namespace

TEST_F(Touches, APopupAboveTheSceneTakesTheTouch) {
    add("screen", 0);
    add("popup", 99999);
    h.touch(640, 360);
    EXPECT_EQ(log, (Strings{"popup.began", "popup.ended"}));
}

// The list claims without swallowing, so the began travels on and the screen claims the same
// finger too. Moves and the end then go to both, front first.
TEST_F(Touches, ANonSwallowingLayerLetsTheTouchThrough) {
    add("screen", 0);
    add("list", 10, true, false);
    h.touchDown(100, 100);
    h.touchMove(120, 100);
    h.touchUp(130, 100);
    EXPECT_EQ(log, (Strings{"list.began", "screen.began", "list.moved", "screen.moved", "list.ended",
                            "screen.ended"}));
}

// Swallowing takes effect only together with a claim. The popup returns false, so it stops nothing
// and gets no end.
TEST_F(Touches, ADeclinedTouchGoesOnEvenPastASwallowingListener) {
    add("screen", 0);
    add("popup", 99999, false, true);
    h.touch(1, 1);
    EXPECT_EQ(log, (Strings{"popup.began", "screen.began", "screen.ended"}));
}

// What claimed a touch is counted as it begins: a finger that every listener declines, or that
// meets none, adds nothing.
TEST_F(Touches, TheClaimsOfBeganTouchesAreCounted) {
    EventDispatcher* dispatcher = h.scene()->getEventDispatcher();
    // Compared by difference, so claims counted before this point do not matter.
    const std::uint64_t before = dispatcher->getTouchesClaimed();
    h.touch(640, 360);
    EXPECT_EQ(dispatcher->getTouchesClaimed(), before) << "no listener";
    Pad* declining = add("declining", 1, false);
    h.touch(640, 360);
    EXPECT_EQ(dispatcher->getTouchesClaimed(), before);
    add("claiming", 0);
    h.touch(640, 360);
    EXPECT_EQ(dispatcher->getTouchesClaimed(), before + 1);
    // With the declining pad switched off the claiming one is still counted once per touch: one
    // for the touch before and one for the next make before + 2.
    declining->listener->setEnabled(false);
    h.touch(640, 360);
    EXPECT_EQ(dispatcher->getTouchesClaimed(), before + 2);
}

TEST_F(Touches, OnlyTheClaimingListenerReceivesMovesAndTheEnd) {
    Pad* screen = add("screen", 0);
    add("overlay", 5, false);
    // Four steps give four moves, the last one at (50, 90). The overlay declined the began, so it
    // hears none of them.
    h.drag(Vec2(10, 10), Vec2(50, 90), 4);
    EXPECT_EQ(log, (Strings{"overlay.began", "screen.began", "screen.moved", "screen.moved", "screen.moved",
                            "screen.moved", "screen.ended"}));
    EXPECT_EQ(screen->last, Vec2(50, 90));
}

TEST_F(Touches, SwallowingCanBeSwitchedWhileATouchIsClaimed) {
    add("screen", 0);
    Pad* top = add("top", 1, true, false);
    h.touchDown(5, 5);
    // The screen has already claimed this finger, yet from here on top takes the move and the end
    // for itself; the screen gets neither, nor a cancel.
    top->listener->setSwallowTouches(true);
    h.touchMove(6, 6);
    h.touchUp(7, 7);
    EXPECT_EQ(log, (Strings{"top.began", "screen.began", "top.moved", "top.ended"}));
    log.clear();
    h.touch(5, 5);
    EXPECT_EQ(log, (Strings{"top.began", "top.ended"}));
}

TEST_F(Touches, DrawOrderDecidesWhoIsFrontMost) {
    Pad* parent = add("parent", 0);
    Pad* below = Pad::make("below", log, false);
    Pad* above = Pad::make("above", log, false);
    // Front to back this makes later_same_z, above, parent, below. Among equal z the one added
    // later is in front, ahead of the parent's whole subtree. The parent claims and swallows, so
    // below is not reached.
    parent->addChild(above, 0);
    parent->addChild(below, -1);
    add("later_same_z", 0, false);
    h.touch(1, 1);
    EXPECT_EQ(log, (Strings{"later_same_z.began", "above.began", "parent.began", "parent.ended"}))
        << "a child behind its parent (negative z) comes after the parent";
    EXPECT_EQ(below->listener->getClaimedTouches().size(), 0u);
}

TEST_F(Touches, HiddenNodesStillReceiveTouchesButPausedOnesDoNot) {
    Pad* hidden = add("hidden", 2, false);
    hidden->setVisible(false);
    Pad* paused = add("paused", 1, false);
    paused->pause();
    add("screen", 0);
    h.touch(1, 1);
    EXPECT_EQ(log, (Strings{"hidden.began", "screen.began", "screen.ended"}));
    log.clear();
    // Resuming puts the listener back at its place by z, between hidden and screen.
    paused->resume();
    h.touch(1, 1);
    EXPECT_EQ(log, (Strings{"hidden.began", "paused.began", "screen.began", "screen.ended"}));
}

TEST_F(Touches, DisabledListenersAndNodesOffScreenReceiveNothing) {
    Pad* off = add("off", 3);
    off->listener->setEnabled(false);
    // No parent owns this pad, so the RefPtr keeps it alive. Its listener is registered, but its
    // node is not in the running scene.
    RefPtr<Pad> detached = Pad::make("detached", log);
    add("screen", 0);
    h.touch(1, 1);
    EXPECT_EQ(log, (Strings{"screen.began", "screen.ended"}));
}

TEST_F(Touches, FixedPrioritiesGoBeforeAndAfterTheSceneGraph) {
    add("screen", 0, false);
    // Each of these listeners declines, so one press visits them all. Negative priorities come
    // before the scene graph and positive ones after it, lower numbers first: -5, the scene, 1, 2,
    // whatever the order of registration.
    auto fixed = [&](const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        // The name is copied, since the parameter is a reference that may not outlast the call.
        l->onTouchBegan = [&, name](Touch*, Event*) {
            log.push_back(name);
            return false;
        };
        h.director().getEventDispatcher()->addEventListenerWithFixedPriority(l, priority);
    };
    fixed("after2", 2);
    fixed("before", -5);
    fixed("after1", 1);
    h.touch(1, 1);
    EXPECT_EQ(log, (Strings{"before", "screen.began", "after1", "after2"}));
}

TEST_F(Touches, APopupClosingItselfOnTheEndLeavesTheNextTouchToTheScreen) {
    add("screen", 0);
    Pad* popup = add("popup", 99999);
    popup->onEnded = [popup] { popup->removeFromParent(); };
    h.touch(1, 1);
    h.step();
    h.touch(1, 1);
    EXPECT_EQ(log, (Strings{"popup.began", "popup.ended", "screen.began", "screen.ended"}));
}

TEST_F(Touches, AListenerRemovedDuringDispatchIsNotCalledAgain) {
    Pad* screen = add("screen", 0, true, false);
    Pad* top = add("top", 1, true, false);
    // Neither pad swallows, so the screen would be next in line. Removed in the middle of the
    // began, it hears neither that nor the end.
    top->onBegan = [&] { h.director().getEventDispatcher()->removeEventListener(screen->listener); };
    h.touchDown(1, 1);
    h.touchUp(1, 1);
    EXPECT_EQ(log, (Strings{"top.began", "top.ended"}));
    EXPECT_FALSE(screen->listener->isRegistered());
}

TEST_F(Touches, AListenerAddedDuringDispatchWaitsForTheNextTouch) {
    Pad* top = add("top", 1, false);
    // The hook runs at each began, so the name check keeps it from adding a second node. The new
    // pad lies behind top, where the running dispatch could still have come to it, but it is first
    // called for the second touch.
    top->onBegan = [&] {
        if (!h.scene()->getChildByName("new")) h.scene()->addChild(Pad::make("new", log), 0, "new");
    };
    h.touch(1, 1);
    EXPECT_EQ(log, (Strings{"top.began"}));
    h.touch(1, 1);
    EXPECT_EQ(log, (Strings{"top.began", "top.began", "new.began", "new.ended"}));
}

TEST_F(Touches, ListenersGoWithTheirNode) {
    EventDispatcher* dispatcher = h.director().getEventDispatcher();
    std::size_t before = dispatcher->getListenerCount();
    Pad* pad = add("pad", 0);
    EXPECT_EQ(dispatcher->getListenerCount(), before + 1);
    pad->removeFromParent();
    h.step();
    EXPECT_EQ(dispatcher->getListenerCount(), before) << "removed when the node is freed";
}

TEST_F(Touches, TouchesCarryStartPreviousAndCurrentLocationInDesignPoints) {
    h.director().setFrameSize(640, 360);  // half the design size: points stay design points
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Overwritten at each move, so the check sees the second one: the start stays (100, 200),
        // the previous is (110, 205), and the delta is (130 - 110, 215 - 205) = (20, 10).
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, h.scene());
    h.touchDown(100, 200);
    h.touchMove(110, 205);
    h.touchMove(130, 215);
    EXPECT_EQ(seen, (std::vector<Vec2>{{100, 200}, {110, 205}, {130, 215}, {20, 10}}));
    // One frame point is two design points here, so x 50 becomes 100. Frame y counts down from the
    // top and design y up from the bottom, so 0 becomes the design height of 720.
    EXPECT_EQ(h.director().getView()->frameToDesign(Vec2(50, 0)), Vec2(100, 720));
}

TEST_F(Touches, ACancelledTouchEndsTheClaimWithCancel) {
    add("screen", 0);
    h.touchDown(1, 1);
    h.touchCancel();
    // The claim is already over, so this release adds nothing to the list.
    h.touchUp(1, 1);
    EXPECT_EQ(log, (Strings{"screen.began", "screen.cancelled"}));
}

TEST_F(Touches, AHandlerMayFreeItsOwnNodeAndGoOnUsingIt) {
    Pad* popup = add("popup", 99999);
    Strings* sink = &log;
    // Both pointers are copied into the handler, so clearing the test's own popup pointer below
    // does not affect it.
    popup->onEnded = [popup, sink] {
        popup->removeFromParent();
        popup->setPosition(1, 1);  // the dispatcher holds the node until the handler returns
        sink->push_back("still here");
    };
    popup = nullptr;
    h.step();  // from now on only the scene holds the popup
    h.touch(1, 1);
    EXPECT_EQ(log, (Strings{"popup.began", "popup.ended", "still here"}));
    EXPECT_EQ(h.scene()->getChildrenCount(), 0u);
}
