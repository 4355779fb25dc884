/*
 * Runs builds that the director spreads over frames, a part a frame and then a show, and checks
 * what waits meanwhile. The fixture puts a front scene on screen whose tick, touch and key
 * callbacks write into one list, and the build's own functions write there too, so comparing the
 * list checks order as well as absence. Time moves only when a test steps the harness, which lets
 * each check name the exact frame. Some tests pass the director their own functions to reach
 * refusals, nesting, a transition or a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/actions/FadeIn.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "testing/Harness.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// The screen in front: it notes its ticks, its actions' steps, touches and keys.
class BuildOverFrames : public ::testing::Test {
protected:
    void SetUp() override {
        front = Scene::create();
        front->schedule([this](float) { notes.push_back("tick"); }, "tick");
        auto* touches = EventListenerTouchOneByOne::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this](Touch*, Event*) {
            notes.push_back("touch");
            return true;
        };
        front->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, front);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode, Event*) { notes.push_back("key"); };
        front->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, front);
        h.run(front);
        // Drops whatever was noted while the scene was started, so each test compares against a
        // list that begins empty.
        notes.clear();
    }

    // Counts the touches that reach `scene`.
    static void countTouches(Scene* scene, int& touched) {
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [&touched](Touch*, Event*) {
            ++touched;
            return true;
        };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    }

    // A build of `parts` parts that notes each one and shows `built` by replacing the front.
    // The build holds the scene until it shows or is dropped.
    void startBuild(int parts, Scene* built) {
        h.director().buildOverFrames(
            [this, parts]() {
                // The return value tells the director whether more parts follow: with 3 parts the
                // calls give true, true, false, and the false one is still a full part.
                notes.push_back("part " + std::to_string(++made));
                return made < parts;
            },
            [this, held = RefPtr<Scene>(built)]() {
                notes.push_back("show");
                h.director().replaceScene(held.get());
            });
    }

    testkit::Harness h;
    Scene* front = nullptr;
    Strings notes;
    // Counts across the whole test and is not set back by a new build, so a second use of the
    // helper would number its parts on from here.
    int made = 0;
};

// The build counts as running from the call itself, before any step. Parts take frames 1 to 3, and
// the show has frame 4 to itself.
TEST_F(BuildOverFrames, APartAFrameThenTheShowOnTheFrameAfterTheLast) {
    Scene* built = Scene::create();
    startBuild(3, built);
    EXPECT_TRUE(h.director().isBuildingOverFrames());
    h.step();
    EXPECT_EQ(notes, (Strings{"part 1"})) << "the front does not tick while the build runs";
    h.step(2);
    EXPECT_EQ(notes, (Strings{"part 1", "part 2", "part 3"}));
    EXPECT_EQ(h.scene(), front) << "the front is on screen until the show";
    h.step();
    EXPECT_EQ(notes, (Strings{"part 1", "part 2", "part 3", "show"})) << "the show frame does not tick the front";
    EXPECT_EQ(h.scene(), built) << "the change takes place in the show's frame";
    EXPECT_FALSE(h.director().isBuildingOverFrames());
}

TEST_F(BuildOverFrames, TheFrontStandsStillAndIsStillDrawn) {
    auto* picture = LayerColor::create(Color4B(10, 20, 30, 255));
    picture->setOpacity(0);
    front->addChild(picture);
    picture->runAction(FadeIn::create(1.f));
    h.step();
    const auto before = picture->getOpacity();
    // Proves the fade is under way; at zero, the later check for an unchanged opacity would pass
    // even if the action had never started.
    ASSERT_GT(before, 0);
    const uint64_t framesBefore = h.director().getTotalFrames();

    // Four parts for four steps: the show is never reached, so the front is still the scene being
    // drawn at the checks.
    startBuild(4, Scene::create());
    h.step(4);
    EXPECT_EQ(picture->getOpacity(), before) << "the front's actions wait";
    EXPECT_EQ(h.director().getTotalFrames(), framesBefore + 4) << "the frames still count";
    EXPECT_FALSE(h.director().getRenderer()->getDrawList().empty()) << "the front is drawn on the build's frames";
}

TEST_F(BuildOverFrames, QueuedFunctionsWaitForTheShowAndRunInOrderAfterIt) {
    startBuild(2, Scene::create());
    MainThreadQueue::instance().post([this] { notes.push_back("reply 1"); });
    MainThreadQueue::instance().post([this] { notes.push_back("reply 2"); });
    // Two frames for the parts and one for the show; the queued functions run only on the fourth.
    h.step(3);
    EXPECT_EQ(notes, (Strings{"part 1", "part 2", "show"}));
    h.step();
    EXPECT_EQ(notes, (Strings{"part 1", "part 2", "show", "reply 1", "reply 2"}));
}

TEST_F(BuildOverFrames, TouchesAndKeysGoNowhereWhileItRuns) {
    startBuild(2, Scene::create());
    h.touch(640.f, 360.f);
    h.backKey();
    h.step();
    // This touch falls between the two parts, while the earlier touch and key came before the
    // first; none of them may leave a note.
    h.touch(640.f, 360.f);
    EXPECT_EQ(notes, (Strings{"part 1"}));
}

TEST_F(BuildOverFrames, InputComesBackAfterTheShow) {
    Scene* built = Scene::create();
    int touched = 0;
    countTouches(built, touched);
    startBuild(1, built);
    h.step(2);
    ASSERT_EQ(h.scene(), built);
    h.touch(640.f, 360.f);
    EXPECT_EQ(touched, 1);
}

TEST_F(BuildOverFrames, AShowThroughATransitionKeepsInputBlockedUntilItEnds) {
    Scene* built = Scene::create();
    int touched = 0;
    countTouches(built, touched);
    // The show captures a plain pointer, so this reference keeps the scene alive over the frames
    // until then. It is given back only after the transition made with it has been handed to the
    // director.
    built->retain();
    h.director().buildOverFrames([] { return false; },
                                 [this, built] {
                                     h.director().replaceScene(TransitionFade::create(0.5f, built));
                                     built->release();
                                 });
    h.step(2);
    h.touch(640.f, 360.f);
    EXPECT_EQ(touched, 0) << "the fade still runs";
    // 0.6 seconds outlasts the 0.5 second fade, so the next touch must arrive.
    h.stepSeconds(0.6f);
    h.touch(640.f, 360.f);
    EXPECT_EQ(touched, 1);
}

TEST_F(BuildOverFrames, ASecondBuildFinishesTheFirstAtOnce) {
    Scene* first = Scene::create();
    first->retain();
    startBuild(3, first);
    h.step();
    Scene* second = Scene::create();
    second->retain();
    h.director().buildOverFrames([this] {
        notes.push_back("second part");
        return false;
    },
                                 [this, second] {
                                     notes.push_back("second show");
                                     h.director().replaceScene(second);
                                     second->release();
                                 });
    // No step lies between the second call and this check: parts 2 and 3 and the show ran inside
    // that call, while the second build's own part waits for the next frame.
    EXPECT_EQ(notes, (Strings{"part 1", "part 2", "part 3", "show"})) << "the first ran to its end when asked";
    h.step(2);
    EXPECT_EQ(notes, (Strings{"part 1", "part 2", "part 3", "show", "second part", "second show"}));
    EXPECT_EQ(h.scene(), second);
    first->release();
}

TEST_F(BuildOverFrames, APartCannotStartABuildOfItsOwn) {
    bool inner = false;
    h.director().buildOverFrames(
        [this, &inner] {
            // The inner part would set the flag if it ever ran, so a flag still false after three
            // frames shows the nested call was turned down.
            h.director().buildOverFrames([&inner] { return inner = true; }, [] {});
            return false;
        },
        [this] { notes.push_back("show"); });
    // Frame 1 runs the outer part and frame 2 the show, which replaces no scene, so the front is
    // still there to tick on frame 3.
    h.step(3);
    EXPECT_FALSE(inner);
    EXPECT_EQ(notes, (Strings{"show", "tick"})) << "the outer build shows, then the front ticks again";
}

TEST_F(BuildOverFrames, EndingOrResettingDropsTheBuild) {
    bool shown = false;
    // This part always asks for another, so the build cannot end by itself and only the reset can
    // account for it being gone.
    h.director().buildOverFrames([] { return true; }, [&shown] { shown = true; });
    h.director().reset();
    EXPECT_FALSE(h.director().isBuildingOverFrames());
    h.run(Scene::create());
    h.step(2);
    EXPECT_FALSE(shown);
}

// Each call lacks one of the two functions. The single tick after one step shows that the frame
// ran as an ordinary one.
TEST_F(BuildOverFrames, ABuildWithoutPartsOrShowIsRefused) {
    h.director().buildOverFrames(nullptr, [] {});
    h.director().buildOverFrames([] { return false; }, nullptr);
    EXPECT_FALSE(h.director().isBuildingOverFrames());
    h.step();
    EXPECT_EQ(notes, (Strings{"tick"}));
}

}  // namespace
