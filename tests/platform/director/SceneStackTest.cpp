/*
 * Checks how the director moves between scenes on its stack, with and without transitions, by
 * comparing recorded lifecycle calls, tick counts, input and drawn items frame by frame. A test
 * asks for a change through replace, push, pop or end, and the request takes effect only when the
 * harness steps the next frame. Recorded scenes write into one shared log, and taking the log
 * empties it, so each comparison covers only the calls made since the last take. A transition
 * spreads a change over several frames: the old scene starts to leave and the new one enters on
 * the first, and the rest follows on the last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/support/Recording.h"
#include "testing/Harness.h"

using namespace engine;
using testsupport::CallLog;
using testsupport::Recording;
using Strings = std::vector<std::string>;

namespace {

// The fixture pairs the log with the harness that drives the frames. Tests take the log after
// setting up their first scenes, so that the calls of the setup do not show up in the comparison
// that matters.
class SceneStack : public ::testing::Test {
protected:
    // The name becomes the prefix of the logged calls, so scene("A") yields entries such as
    // "A.enter".
    Scene* scene(const std::string& name) { return Recording<Scene>::make(name, log); }

    CallLog log;  // outlives the harness, whose reset still reports exits
    testkit::Harness h;
};

}  // namespace

TEST_F(SceneStack, ReplaceExitsAndCleansUpTheOldSceneBeforeTheNewOneEnters) {
    Scene* a = scene("A");
    Node* child = Recording<Node>::make("a1", log);
    a->addChild(child);
    h.run(a);
    // Entering runs child first: a1 has entered before A reports it, and the whole tree has
    // entered before the first enterDone.
    EXPECT_EQ(log.take(), (Strings{"a1.enter", "A.enter", "a1.enterDone", "A.enterDone"}));

    h.director().replaceScene(scene("B"));
    EXPECT_EQ(h.scene(), a) << "the change waits for the next frame";
    h.step();
    // The recorder notes an exit before passing it on, so a parent's exit shows before its child's.
    EXPECT_EQ(log.take(), (Strings{"A.exitStart", "a1.exitStart", "A.exit", "a1.exit", "A.cleanup", "a1.cleanup",
                                   "B.enter", "B.enterDone"}));
    EXPECT_EQ(h.director().getSceneCount(), 1u);
}

// A covered scene exits but is not cleaned up, and that is what lets it enter again later. Cleanup
// appears only for B, which leaves the stack for good.
TEST_F(SceneStack, PushKeepsTheCoveredSceneAndPopEntersItAgain) {
    Scene* a = scene("A");
    h.run(a);
    log.take();

    h.director().pushScene(scene("B"));
    h.step();
    EXPECT_EQ(log.take(), (Strings{"A.exitStart", "A.exit", "B.enter", "B.enterDone"})) << "no cleanup on push";
    EXPECT_EQ(h.director().getSceneCount(), 2u);

    h.director().popScene();
    h.step();
    EXPECT_EQ(log.take(), (Strings{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone"}))
        << "the popped scene's enter-transition-finished runs again";
    EXPECT_EQ(h.scene(), a);
}

TEST_F(SceneStack, AReplaceAtALevelDropsTheScenesAboveIt) {
    Scene* a = scene("A");
    h.run(a);
    h.director().pushScene(scene("B"));
    h.step();
    h.director().pushScene(scene("C"));
    h.step();
    log.take();

    Scene* d = scene("D");
    // Levels count from 1 at the bottom, so with A, B and C stacked, level 2 is B. D takes that
    // place and C above it goes too, leaving A and D. Only C logs an exit, because B had already
    // exited when C covered it.
    h.director().replaceSceneAt(2, d);
    h.step();
    EXPECT_EQ(log.take(), (Strings{"C.exitStart", "C.exit", "C.cleanup", "B.cleanup", "D.enter", "D.enterDone"}))
        << "the covered B leaves the stack without entering again, cleaned up as a popped scene is";
    EXPECT_EQ(h.director().getSceneCount(), 2u);
    EXPECT_EQ(h.scene(), d);
    // Popping D has to uncover A, which shows that the replace left the levels below its own
    // alone.
    h.director().popScene();
    h.step();
    EXPECT_EQ(h.scene(), a);

    // Beyond the top it is a plain replace.
    Scene* e = scene("E");
    // Only A is on the stack here, so level 9 does not exist. The top scene is replaced and the
    // count stays 1, with no gap filled up to 9.
    h.director().replaceSceneAt(9, e);
    h.step();
    EXPECT_EQ(h.director().getSceneCount(), 1u);
    EXPECT_EQ(h.scene(), e);
}

// Every covered scene a replace at the bottom drops leaves at the change, top-down after the
// scene on screen, as pops one by one would take them; none enters again.
TEST_F(SceneStack, AReplaceAtTheBottomCleansUpEveryCoveredSceneAtTheChange) {
    h.run(scene("A"));
    h.director().pushScene(scene("B"));
    h.step();
    h.director().pushScene(scene("C"));
    h.step();
    log.take();

    h.director().replaceSceneAt(1, scene("D"));
    EXPECT_TRUE(log.take().empty()) << "nothing leaves before the change";
    h.step();
    EXPECT_EQ(log.take(), (Strings{"C.exitStart", "C.exit", "C.cleanup", "B.cleanup", "A.cleanup", "D.enter",
                                   "D.enterDone"}));
    EXPECT_EQ(h.director().getSceneCount(), 1u);
    // The lookup uses the same numbering from 1 as the replace, and a level above the top gives
    // null.
    EXPECT_EQ(h.director().getSceneAt(1), h.scene());
    EXPECT_EQ(h.director().getSceneAt(2), nullptr);
    // Further idle frames must log nothing, so no dropped scene is cleaned up twice or entered
    // late.
    h.step(3);
    EXPECT_TRUE(log.take().empty());
}

TEST_F(SceneStack, ACoveredSceneKeepsItsActionsAndSchedulesForWhenItComesBack) {
    Scene* a = scene("A");
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    h.run(a);
    h.step(2);
    EXPECT_EQ(ticks, 2);

    h.director().pushScene(scene("B"));
    h.step(5);
    // Scheduled ticks run before the scene change within a frame. Of these five frames only the
    // first still ticks A, so the count goes from 2 to 3.
    EXPECT_EQ(ticks, 3) << "the tick of the switching frame runs, then the covered scene stands still";
    h.director().popScene();
    h.step(3);
    // For the same reason the frame that pops B gives A no tick, since A returns after the ticks
    // have run. The other two frames take the count from 3 to 5.
    EXPECT_EQ(ticks, 5);
}

TEST_F(SceneStack, PoppingTheLastSceneEndsTheDirector) {
    h.run(scene("A"));
    log.take();
    // With nothing beneath A there is no scene to return to, so the pop ends the director and
    // leaves no running scene.
    h.director().popScene();
    h.step();
    EXPECT_TRUE(h.director().isEnded());
    EXPECT_EQ(log.take(), (Strings{"A.exitStart", "A.exit", "A.cleanup"}));
    EXPECT_EQ(h.scene(), nullptr);
}

TEST_F(SceneStack, EndCleansUpEveryStackedScene) {
    h.run(scene("A"));
    h.director().pushScene(scene("B"));
    h.step();
    log.take();
    h.director().end();
    h.step();
    // B is on screen and goes through a full exit. A exited when B covered it, so it gets only the
    // cleanup it still lacked.
    EXPECT_EQ(log.take(), (Strings{"B.exitStart", "B.exit", "B.cleanup", "A.cleanup"}));
    EXPECT_TRUE(h.director().isEnded());
}

namespace {
struct TransitionCase {
    const char* name;
    float duration;
    // Picks the class of transition under test: true for TransitionCrossFade, false for
    // TransitionFade.
    bool crossFade;
    int framesAfterStart;  // frames after the one that started it until it ends
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class TransitionTiming : public SceneStack, public ::testing::WithParamInterface<TransitionCase> {};
}  // namespace

// Pins the end to an exact frame: nothing may be logged one frame before it, and the whole ending
// must come in the next. The old scene's exit and cleanup and the new scene's enterDone wait for
// that last frame.
TEST_P(TransitionTiming, EndsOnTheFrameItsDurationSays) {
    const TransitionCase& c = GetParam();
    h.run(scene("A"));
    log.take();
    Scene* b = scene("B");
    // The two create calls return pointers to different classes, and a conditional expression
    // needs one common type, hence the casts to Scene.
    Scene* t = c.crossFade ? static_cast<Scene*>(TransitionCrossFade::create(c.duration, b))
                           : static_cast<Scene*>(TransitionFade::create(c.duration, b));
    h.director().replaceScene(t);
    h.step();
    EXPECT_EQ(log.take(), (Strings{"A.exitStart", "B.enter"}));
    EXPECT_EQ(h.scene(), b) << "the scene being entered counts as running";
    ASSERT_NE(h.director().getTransition(), nullptr);

    // For zero_duration this steps 0 frames: even a transition without length starts in one frame
    // and ends in the following one.
    h.step(c.framesAfterStart - 1);
    EXPECT_TRUE(log.calls.empty()) << "still running one frame before its end";
    h.step();
    EXPECT_EQ(log.take(), (Strings{"A.exit", "A.cleanup", "B.enterDone"}));
    EXPECT_EQ(h.director().getTransition(), nullptr);
}

// If every frame adds the same time, the counts confine that step. Reaching 1 s in 59 frames needs
// at least 1/59 s, about 0.01695, and not reaching 2 s in 117 frames needs less than 2/117 s,
// about 0.01709. A change to the harness's frame time would therefore shift these numbers.
INSTANTIATE_TEST_SUITE_P(Durations, TransitionTiming,
                         ::testing::Values(TransitionCase{"fade_half_second", 0.5f, false, 30},
                                           TransitionCase{"fade_one_second", 1.f, false, 59},
                                           TransitionCase{"cross_fade_half_second", 0.5f, true, 30},
                                           TransitionCase{"cross_fade_two_seconds", 2.f, true, 118},
                                           TransitionCase{"zero_duration", 0.f, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneStack, PushWithATransitionKeepsTheCoveredScene) {
    h.run(scene("A"));
    log.take();
    h.director().pushScene(TransitionFade::create(0.5f, scene("B")));
    // One frame starts the transition and 30 more finish its half second, as in the
    // fade_half_second case. A.cleanup is absent from the log because a push keeps A.
    h.step(31);
    EXPECT_EQ(log.take(), (Strings{"A.exitStart", "B.enter", "A.exit", "B.enterDone"}));
    h.director().popScene();
    h.step();
    EXPECT_EQ(log.take(), (Strings{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone"}));
}

// The second change comes two frames after the start of a fade that would need 59. The next frame
// first finishes the fade, up to B.enterDone, and only then takes B off the screen, so B still
// gets its calls in full and in order.
TEST_F(SceneStack, ASceneChangeDuringATransitionCompletesItFirst) {
    h.run(scene("A"));
    log.take();
    h.director().replaceScene(TransitionCrossFade::create(1.f, scene("B")));
    h.step(3);
    h.director().replaceScene(scene("C"));
    h.step();
    EXPECT_EQ(log.take(), (Strings{"A.exitStart", "B.enter", "A.exit", "A.cleanup", "B.enterDone", "B.exitStart",
                                   "B.exit", "B.cleanup", "C.enter", "C.enterDone"}));
}

TEST_F(SceneStack, TouchesAreHeldBackWhileATransitionRuns) {
    h.run(Scene::create());
    Scene* b = Scene::create();
    Layer* layer = Layer::create();
    b->addChild(layer);
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // The comma operator counts the touch and then returns true, which claims it for this
    // listener.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    h.director().replaceScene(TransitionFade::create(0.5f, b));
    h.step();
    h.touch(10, 10);
    EXPECT_EQ(began, 0);
    // These 30 frames bring the half-second fade to its end, after which the same touch gets
    // through.
    h.step(30);
    h.touch(10, 10);
    EXPECT_EQ(began, 1);
}

// The scene on screen asks for a change on the back key; a second key and a touch of the same
// frame reach no scene, and the scene that came takes the input of the next frame.
enum class Change { Pop, Push, Replace };

class InputAfterAChange : public SceneStack, public ::testing::WithParamInterface<Change> {};

TEST_P(InputAfterAChange, IsHeldBackUntilTheChange) {
    h.run(Scene::create());
    Scene* screen = Scene::create();
    // A second scene lies under the one on screen so that a pop has somewhere to go. With a single
    // scene it would end the director, and the check on isEnded below would fail.
    h.director().pushScene(screen);
    h.step();
    int keys = 0;
    int touches = 0;
    auto* keyboard = EventListenerKeyboard::create();
    // The handler asks for its change at every key it receives, so a second key getting through
    // would ask twice. For Pop that would mean two pops on a stack of two.
    keyboard->onKeyReleased = [&](KeyCode, Event*) {
        ++keys;
        switch (GetParam()) {
            case Change::Pop: h.director().popScene(); break;
            case Change::Push: h.director().pushScene(Scene::create()); break;
            case Change::Replace: h.director().replaceScene(Scene::create()); break;
        }
    };
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, screen);
    h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, screen);
    const std::size_t before = h.director().getSceneCount();

    // No frame is stepped between these inputs, so the change is still pending when the second key
    // and the touch arrive.
    h.backKey();
    h.backKey();
    h.touch(10, 10);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(touches, 0);
    h.step();
    // The stack holds 2 scenes before the change, so the expected count is 1 after Pop, 3 after
    // Push and 2 after Replace.
    EXPECT_EQ(h.director().getSceneCount(), GetParam() == Change::Pop ? before - 1 : GetParam() == Change::Push ? before + 1 : before);
    EXPECT_FALSE(h.director().isEnded());
    EXPECT_FALSE(h.director().getEventDispatcher()->isInputBlocked()) << "the scene that came takes input";
}

INSTANTIATE_TEST_SUITE_P(Changes, InputAfterAChange, ::testing::Values(Change::Pop, Change::Push, Change::Replace),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             return std::string(info.param == Change::Pop ? "Pop" : info.param == Change::Push ? "Push" : "Replace");
                         });

TEST_F(SceneStack, FadeCoversTheMiddleWithItsColourAndCrossFadeBlendsTheOldSceneOut) {
    Scene* a = Scene::create();
    a->addChild(Sprite::create("old.png"));
    h.run(a);
    Scene* b = Scene::create();
    b->addChild(Sprite::create("new.png"));

    h.director().replaceScene(TransitionFade::create(1.f, b, Color3B::RED));
    h.step(1 + 29);  // start, then just short of the middle
    ASSERT_EQ(h.drawnWithTexture("old.png").size(), 1u);
    EXPECT_TRUE(h.drawnWithTexture("new.png").empty());
    // The cover is the last item drawn, so it lies over the scene. At 29 of 59 frames the fade is
    // just short of its middle: the old scene is still the one drawn, and the cover is almost
    // opaque.
    const DrawItem& cover = h.drawList().back();
    EXPECT_EQ(cover.color, Color3B::RED);
    EXPECT_GT(cover.opacity, 240);
    // 29 and 30 make the 59 frames of a one-second fade, so the transition is over and only the
    // new scene is drawn.
    h.step(30);
    EXPECT_EQ(h.drawnWithTexture("new.png").size(), 1u);
    EXPECT_TRUE(h.drawnWithTexture("old.png").empty());

    Scene* c = Scene::create();
    c->addChild(Sprite::create("third.png"));
    h.director().replaceScene(TransitionCrossFade::create(1.f, c));
    h.step(1 + 15);
    // The scene with new.png came in through the fade above, so it is the old one in this
    // cross-fade.
    auto oldOnes = h.drawnWithTexture("new.png");
    auto newOnes = h.drawnWithTexture("third.png");
    ASSERT_EQ(oldOnes.size(), 1u);
    ASSERT_EQ(newOnes.size(), 1u);
    EXPECT_EQ(newOnes[0]->opacity, 255);
    // Only the old scene changes opacity, falling in a straight line: 15 of 59 frames in, it is
    // 255 * (1 - 15/59), about 190. The new one stays at 255 beneath it.
    EXPECT_NEAR(oldOnes[0]->opacity, 255.0 * (1.0 - 15.0 / 59.0), 1.0);
    // Subtracting the address of the first item gives each item's place in the draw list, which
    // needs drawnWithTexture to point into that same list. The higher place is drawn later, so it
    // lies on top.
    EXPECT_GT(oldOnes[0] - &h.drawList()[0], newOnes[0] - &h.drawList()[0]) << "the old scene lies on top";
}
