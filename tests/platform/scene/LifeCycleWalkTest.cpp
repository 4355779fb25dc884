#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/RepeatForever.h"
#include "engine/director/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// A node that writes what happens to it into a shared list.
class Logged : public Node {
public:
    template <typename T>
    static T* make(const std::string& name, Strings& log) {
        T* node = createNode<T>();
        node->m_label = name;
        node->m_log = &log;
        return node;
    }

protected:
    void note(const char* what) { m_log->push_back(m_label + " " + what); }

private:
    std::string m_label;
    Strings* m_log = nullptr;
};

// Has its own form of every life-cycle call.
class Recorder final : public Logged {
public:
    void onEnter() override {
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }
};

// Each has its own form of one call only.
class OnlyEnter final : public Logged {
    void onEnter() override {
        note("enter");
        Node::onEnter();
    }
};
class OnlyFinish final : public Logged {
    void onEnterTransitionDidFinish() override {
        note("finish");
        Node::onEnterTransitionDidFinish();
    }
};
class OnlyExitStart final : public Logged {
    void onExitTransitionDidStart() override {
        note("exitStart");
        Node::onExitTransitionDidStart();
    }
};
class OnlyExit final : public Logged {
    void onExit() override {
        note("exit");
        Node::onExit();
    }
};
class OnlyCleanup final : public Logged {
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }
};
class OnlyPause final : public Logged {
    void pause() override {
        note("pause");
        Node::pause();
    }
};
class OnlyResume final : public Logged {
    void resume() override {
        note("resume");
        Node::resume();
    }
};

// A scene whose class has its own exit (that only passes it on), as most screens' scenes do.
class SceneWithOwnExit final : public Scene {
public:
    void onExit() override { Scene::onExit(); }
};

// Schedules a tick and runs an action that ticks, both every frame.
void tickOn(Node* node, int& ticks) {
    node->schedule([&ticks](float) { ++ticks; }, "tick");
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.f), CallFunc::create([&ticks] { ++ticks; }), nullptr)));
}

// The tree of every case, whatever order it is put together in:
//   scene > a > b > r1
//           a > r2 > c > r3
//   scene > d
// a, b, c and d keep the engine's own calls; d and c tick.
struct Tree {
    Scene* scene = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* d = nullptr;
    Recorder* r1 = nullptr;
    Recorder* r2 = nullptr;
    Recorder* r3 = nullptr;
    // Nodes not yet in the scene outlive the frames the tree takes to put together.
    std::vector<RefPtr<Node>> held;

    void make(Strings& log) {
        scene = Scene::create();
        a = Layer::create();
        b = Node::create();
        c = Sprite::create();
        d = Node::create();
        r1 = Logged::make<Recorder>("r1", log);
        r2 = Logged::make<Recorder>("r2", log);
        r3 = Logged::make<Recorder>("r3", log);
        for (Node* node : {static_cast<Node*>(scene), a, b, c, d, static_cast<Node*>(r1), static_cast<Node*>(r2),
                           static_cast<Node*>(r3)})
            held.emplace_back(node);
    }
};

// The tree put together from the top down, its scene not running yet.
void addTopDown(Tree& t) {
    t.scene->addChild(t.a);
    t.a->addChild(t.b);
    t.b->addChild(t.r1);
    t.a->addChild(t.r2);
    t.r2->addChild(t.c);
    t.c->addChild(t.r3);
    t.scene->addChild(t.d);
}

struct BuildCase {
    const char* name;
    // Puts the tree together; `run` runs a scene (and a frame of it) on the director.
    std::function<void(Tree&, const std::function<void(Scene*)>& run, testkit::Harness&)> build;
    friend void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }
};

const BuildCase kBuilds[] = {
    {"top_down",
     [](Tree& t, const auto& run, testkit::Harness&) {
         addTopDown(t);
         run(t.scene);
     }},
    {"top_down_in_a_scene_with_its_own_exit",
     [](Tree& t, const auto& run, testkit::Harness&) {
         t.scene = createNode<SceneWithOwnExit>();
         t.held.emplace_back(t.scene);
         addTopDown(t);
         run(t.scene);
     }},
    {"bottom_up",
     [](Tree& t, const auto& run, testkit::Harness&) {
         t.c->addChild(t.r3);
         t.r2->addChild(t.c);
         t.b->addChild(t.r1);
         t.a->addChild(t.b);
         t.a->addChild(t.r2);
         t.scene->addChild(t.a);
         t.scene->addChild(t.d);
         run(t.scene);
     }},
    {"added_while_running",
     [](Tree& t, const auto& run, testkit::Harness& h) {
         t.scene->addChild(t.a);
         t.a->addChild(t.b);
         t.scene->addChild(t.d);
         run(t.scene);
         t.b->addChild(t.r1);
         t.a->addChild(t.r2);
         t.r2->addChild(t.c);
         h.step();
         t.c->addChild(t.r3);
         h.step();
     }},
    {"moved_from_another_parent",
     [](Tree& t, const auto& run, testkit::Harness& h) {
         t.scene->addChild(t.a);
         t.a->addChild(t.b);
         t.b->addChild(t.r1);
         t.scene->addChild(t.d);
         t.d->addChild(t.r2);
         t.r2->addChild(t.c);
         t.c->addChild(t.r3);
         run(t.scene);
         RefPtr<Node> keep(t.r2);
         t.r2->removeFromParentAndCleanup(false);
         t.a->addChild(t.r2);
         h.step();
     }},
};

struct LeaveCase {
    const char* name;
    bool underAnother;  // the tree's scene is pushed over another one
    std::function<void(Director&)> leave;
    Strings calls;  // what the tree's own calls report, in order
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

const Strings kExitedAndCleanedUp{"r1 exitStart", "r2 exitStart", "r3 exitStart", "r1 exit",   "r2 exit",
                                  "r3 exit",      "r1 cleanup",   "r2 cleanup",   "r3 cleanup"};

const LeaveCase kLeaves[] = {
    {"replaced", false, [](Director& d) { d.replaceScene(Scene::create()); }, kExitedAndCleanedUp},
    {"popped", true, [](Director& d) { d.popScene(); }, kExitedAndCleanedUp},
    {"faded_out", false, [](Director& d) { d.replaceScene(TransitionFade::create(0.1f, Scene::create())); },
     kExitedAndCleanedUp},
    {"cross_faded", false, [](Director& d) { d.replaceScene(TransitionCrossFade::create(0.1f, Scene::create())); },
     kExitedAndCleanedUp},
    {"covered", false, [](Director& d) { d.pushScene(Scene::create()); },
     {"r1 exitStart", "r2 exitStart", "r3 exitStart", "r1 exit", "r2 exit", "r3 exit"}},
};

class LifeCycleWalk : public ::testing::TestWithParam<std::tuple<BuildCase, LeaveCase>> {
protected:
    Strings log;
    testkit::Harness h;
};

}  // namespace

// Nodes with calls of their own hear them in the order the engine gives (every node's transition
// start, then every exit, then every cleanup, each from the top down), wherever they sit under
// nodes that keep the engine's calls and however the tree was put together; and nothing of the
// tree ticks once its scene has left.
TEST_P(LifeCycleWalk, ALeavingSceneCallsItsNodesInOrderAndStopsThem) {
    // Named, not bound: a lambda below takes `leave`, which some compilers cannot take of a binding.
    const BuildCase& build = std::get<0>(GetParam());
    const LeaveCase& leave = std::get<1>(GetParam());
    if (leave.underAnother) h.run(Scene::create());
    Tree t;
    t.make(log);
    int dTicks = 0;
    int cTicks = 0;
    tickOn(t.d, dTicks);
    tickOn(t.c, cTicks);
    auto run = [&](Scene* scene) {
        if (leave.underAnother) {
            h.director().pushScene(scene);
            h.step();
        } else {
            h.run(scene);
        }
    };
    build.build(t, run, h);
    ASSERT_EQ(h.scene(), t.scene);
    ASSERT_TRUE(t.r3->isRunning());
    h.step(2);
    ASSERT_GT(dTicks, 0);
    ASSERT_GT(cTicks, 0);
    for (Node* node : {t.a, t.b, t.c, t.d}) ASSERT_TRUE(node->isRunning());

    log.clear();
    leave.leave(h.director());
    h.step(20);
    EXPECT_EQ(log, leave.calls);
    for (Node* node : {t.a, t.b, t.c, t.d}) EXPECT_FALSE(node->isRunning());
    const int dAtLeave = dTicks;
    const int cAtLeave = cTicks;
    h.step(30);
    EXPECT_EQ(dTicks, dAtLeave) << "a schedule or action of a node that left ran";
    EXPECT_EQ(cTicks, cAtLeave) << "a schedule or action of a node that left ran";
}

INSTANTIATE_TEST_SUITE_P(Ways, LifeCycleWalk, ::testing::Combine(::testing::ValuesIn(kBuilds), ::testing::ValuesIn(kLeaves)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

namespace {

struct OneCallCase {
    const char* name;
    std::function<Node*(Strings&)> make;
    Strings calls;  // from entering the scene to its replacement
    friend void PrintTo(const OneCallCase& c, std::ostream* os) { *os << c.name; }
};

const OneCallCase kOneCall[] = {
    {"enter", [](Strings& log) { return Logged::make<OnlyEnter>("n", log); }, {"n enter"}},
    {"finish", [](Strings& log) { return Logged::make<OnlyFinish>("n", log); }, {"n finish"}},
    {"exit_start", [](Strings& log) { return Logged::make<OnlyExitStart>("n", log); }, {"n exitStart"}},
    {"exit", [](Strings& log) { return Logged::make<OnlyExit>("n", log); }, {"n exit"}},
    {"cleanup", [](Strings& log) { return Logged::make<OnlyCleanup>("n", log); }, {"n cleanup"}},
    {"pause", [](Strings& log) { return Logged::make<OnlyPause>("n", log); }, {"n pause"}},
    {"resume", [](Strings& log) { return Logged::make<OnlyResume>("n", log); }, {"n resume"}},
};

class LifeCycleOneCall : public ::testing::TestWithParam<OneCallCase> {
protected:
    Strings log;
    testkit::Harness h;
};

}  // namespace

// A class that changes any one of the calls hears it from deep under plain nodes, whether the
// node joined them before or after they were in the scene.
TEST_P(LifeCycleOneCall, ANodeHearsTheOneCallItChanges) {
    for (const bool joinsLate : {false, true}) {
        SCOPED_TRACE(joinsLate ? "joins a tree already in a scene" : "joins before");
        log.clear();
        Scene* scene = Scene::create();
        Node* deep = Node::create();
        Node* node = GetParam().make(log);
        RefPtr<Node> keep(node);
        scene->addChild(Layer::create());
        scene->getChildren()[0]->addChild(deep);
        if (!joinsLate) deep->addChild(node);
        h.run(scene);
        if (joinsLate) {
            Node* late = Node::create();
            late->addChild(node);
            deep->addChild(late);
            h.step();
        }
        h.director().replaceScene(Scene::create());
        h.step(2);
        EXPECT_EQ(log, GetParam().calls);
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, LifeCycleOneCall, ::testing::ValuesIn(kOneCall),
                         [](const auto& info) { return std::string(info.param.name); });

// A node that takes a plain sibling off while its scene leaves does not disturb the walk: the
// sibling is exited and cleaned up, and whatever comes after it is still reached.
TEST(LifeCycleWalkChanges, ACallbackTakingASiblingOffLeavesTheWalkWhole) {
    class Taker final : public Node {
    public:
        Node* sibling = nullptr;
        void onExitTransitionDidStart() override {
            if (sibling) sibling->removeFromParent();
            sibling = nullptr;
            Node::onExitTransitionDidStart();
        }
    };
    Strings log;
    testkit::Harness h;
    Scene* scene = Scene::create();
    Node* layer = Node::create();
    scene->addChild(layer);
    auto* taker = createNode<Taker>();
    layer->addChild(taker);
    Node* sibling = Node::create();
    Node* grandchild = Node::create();
    sibling->addChild(grandchild);
    layer->addChild(sibling);
    Recorder* last = Logged::make<Recorder>("last", log);
    layer->addChild(last);
    taker->sibling = sibling;
    int ticks = 0;
    tickOn(grandchild, ticks);
    RefPtr<Node> keep(sibling);
    h.run(scene);
    h.step();
    ASSERT_GT(ticks, 0);

    log.clear();
    h.director().replaceScene(Scene::create());
    h.step();
    const int atLeave = ticks;
    h.step(10);
    EXPECT_EQ(log, (Strings{"last exitStart", "last exit", "last cleanup"}));
    EXPECT_EQ(sibling->getParent(), nullptr);
    EXPECT_FALSE(sibling->isRunning());
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_EQ(ticks, atLeave);
}

namespace {

// scene > top > box > leaf, where top keeps the engine's calls or has its own; the leaf ticks,
// runs an action and listens to touches.
struct LeafTree {
    Scene* scene = nullptr;
    Node* top = nullptr;
    Node* box = nullptr;
    RefPtr<Node> leaf;
    RefPtr<EventListenerTouchOneByOne> listener;
    int ticks = 0;
    int touches = 0;

    LeafTree(bool topHasOwnCalls, Strings& log, bool sceneHasOwnExit = false) {
        scene = sceneHasOwnExit ? createNode<SceneWithOwnExit>() : Scene::create();
        top = topHasOwnCalls ? static_cast<Node*>(Logged::make<Recorder>("top", log)) : Layer::create();
        box = Node::create();
        leaf = Sprite::create();
        scene->addChild(top);
        top->addChild(box);
        box->addChild(leaf.get());
        tickOn(leaf.get(), ticks);
        listen();
    }
    void listen() {
        listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touches;
            return false;
        };
        leaf->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), leaf.get());
    }
};

struct ForGoodCase {
    const char* name;
    bool topHasOwnCalls;
    bool sceneHasOwnExit;
    // Takes the tree's leaf out of the scene for good; the scene has run for a few frames.
    std::function<void(testkit::Harness&, LeafTree&)> leave;
    friend void PrintTo(const ForGoodCase& c, std::ostream* os) { *os << c.name; }
};

const ForGoodCase kForGood[] = {
    {"scene_replaced", false, false,
     [](testkit::Harness& h, LeafTree&) { h.director().replaceScene(Scene::create()); }},
    {"scene_replaced_under_own_calls", true, false,
     [](testkit::Harness& h, LeafTree&) { h.director().replaceScene(Scene::create()); }},
    {"own_exit_scene_replaced", false, true,
     [](testkit::Harness& h, LeafTree&) { h.director().replaceScene(Scene::create()); }},
    {"own_exit_scene_replaced_under_own_calls", true, true,
     [](testkit::Harness& h, LeafTree&) { h.director().replaceScene(Scene::create()); }},
    {"scene_faded_out", false, false,
     [](testkit::Harness& h, LeafTree&) { h.director().replaceScene(TransitionFade::create(0.1f, Scene::create())); }},
    {"own_exit_scene_faded_out", false, true,
     [](testkit::Harness& h, LeafTree&) { h.director().replaceScene(TransitionFade::create(0.1f, Scene::create())); }},
    {"box_removed_with_cleanup", false, false,
     [](testkit::Harness&, LeafTree& t) { t.box->removeFromParentAndCleanup(true); }},
    {"top_removed_with_cleanup_own_calls", true, false,
     [](testkit::Harness&, LeafTree& t) { t.top->removeFromParentAndCleanup(true); }},
};

class LifeCycleForGood : public ::testing::TestWithParam<ForGoodCase> {
protected:
    // Whether the leaf hears a touch now, its schedule is there and its action runs.
    void expectStopped(LeafTree& t, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(t.leaf->isRunning());
        EXPECT_FALSE(t.leaf->isScheduled("tick"));
        EXPECT_EQ(t.leaf->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(t.listener->isPaused());
        const int ticks = t.ticks;
        h.step(5);
        EXPECT_EQ(t.ticks, ticks) << "a schedule or action of a node that left ran";
    }

    Strings log;
    testkit::Harness h;
};

}  // namespace

// A node that leaves for good has its schedules and actions taken away and its listeners held,
// however it leaves; when somebody who kept it puts it back in a running scene it listens again and
// starts what it is given, and it stops again when it leaves once more.
TEST_P(LifeCycleForGood, ANodeThatLeftKeepsNothingRunningAndStartsOverWhenItJoinsAgain) {
    LeafTree t(GetParam().topHasOwnCalls, log, GetParam().sceneHasOwnExit);
    h.run(t.scene);
    h.step(2);
    ASSERT_GT(t.ticks, 0);
    ASSERT_FALSE(t.listener->isPaused());

    GetParam().leave(h, t);
    h.step(10);
    expectStopped(t, "after leaving");
    if (t.leaf->getParent()) t.leaf->removeFromParentAndCleanup(false);

    h.scene()->addChild(t.leaf.get());
    EXPECT_TRUE(t.leaf->isRunning());
    EXPECT_FALSE(t.listener->isPaused()) << "its listener comes back with it";
    tickOn(t.leaf.get(), t.ticks);
    const int before = t.ticks;
    h.step(3);
    EXPECT_GT(t.ticks, before) << "what it is given once back runs";

    t.leaf->removeFromParentAndCleanup(true);
    expectStopped(t, "after leaving again");
}

INSTANTIATE_TEST_SUITE_P(Ways, LifeCycleForGood, ::testing::ValuesIn(kForGood),
                         [](const auto& info) { return std::string(info.param.name); });

// A node with its own calls that left for good and was put back is only held, not stopped, when
// its scene is covered later: what it and the nodes below it run goes on once the scene is on
// top again.
TEST(LifeCycleForGoodThenCovered, ANodePutBackAfterLeavingIsOnlyHeldWhenCovered) {
    Strings log;
    testkit::Harness h;
    LeafTree t(true, log);
    RefPtr<Node> top(t.top);
    h.run(t.scene);
    h.step(2);
    t.top->removeFromParentAndCleanup(true);
    h.step(10);
    ASSERT_FALSE(t.leaf->isScheduled("tick"));

    t.scene->addChild(t.top);
    tickOn(t.leaf.get(), t.ticks);
    h.step(2);
    log.clear();
    h.director().pushScene(Scene::create());
    h.step(5);
    EXPECT_EQ(log, (Strings{"top exitStart", "top exit"})) << "covering cleans nothing up";
    const int covered = t.ticks;
    h.step(5);
    EXPECT_EQ(t.ticks, covered) << "a covered scene's nodes are held";
    EXPECT_TRUE(t.listener->isPaused());

    h.director().popScene();
    h.step(3);
    EXPECT_TRUE(t.leaf->isScheduled("tick"));
    EXPECT_GT(t.ticks, covered) << "what the leaf runs goes on once its scene is on top again";
    EXPECT_FALSE(t.listener->isPaused());
}

// The start of a scene's exit reaches a class with its own form of it wherever it stands: below
// nodes with other calls of their own, among plain siblings, or as the scene itself; a tree with
// none hears nothing, whatever else its nodes change.
namespace {

class ExitStartScene final : public Scene {
public:
    Strings* log = nullptr;
    void onExitTransitionDidStart() override {
        log->push_back("scene exitStart");
        Scene::onExitTransitionDidStart();
    }
};

struct ExitStartCase {
    const char* name;
    std::function<Scene*(Strings&)> make;
    Strings calls;  // from the replacement on
    friend void PrintTo(const ExitStartCase& c, std::ostream* os) { *os << c.name; }
};

Scene* plainSceneWith(Node* top) {
    Scene* scene = Scene::create();
    scene->addChild(top);
    return scene;
}

const ExitStartCase kExitStart[] = {
    {"BelowANodeWithItsOwnExit",
     [](Strings& log) {
         Node* top = Logged::make<OnlyExit>("a", log);
         Node* middle = Node::create();
         top->addChild(middle);
         middle->addChild(Logged::make<OnlyExitStart>("n", log));
         return plainSceneWith(top);
     },
     {"n exitStart", "a exit"}},
    {"AmongPlainSiblingsBelowANodeWithItsOwnEnter",
     [](Strings& log) {
         Node* top = Logged::make<OnlyEnter>("a", log);
         for (int i = 0; i < 20; ++i) top->addChild(Node::create());
         top->addChild(Logged::make<OnlyExitStart>("n", log));
         top->addChild(Node::create());
         return plainSceneWith(top);
     },
     {"n exitStart"}},
    {"TheSceneItself",
     [](Strings& log) {
         auto* scene = createNode<ExitStartScene>();
         scene->log = &log;
         scene->addChild(Logged::make<OnlyExit>("a", log));
         return static_cast<Scene*>(scene);
     },
     {"scene exitStart", "a exit"}},
    {"NoneInATreeOfOtherCalls",
     [](Strings& log) {
         Node* top = Logged::make<OnlyCleanup>("a", log);
         top->addChild(Logged::make<OnlyExit>("b", log));
         return plainSceneWith(top);
     },
     {"b exit", "a cleanup"}},
};

class LifeCycleExitStart : public ::testing::TestWithParam<ExitStartCase> {
protected:
    Strings log;
    testkit::Harness h;
};

}  // namespace

TEST_P(LifeCycleExitStart, ReachesEveryClassWithItsOwnForm) {
    h.run(GetParam().make(log));
    log.clear();
    h.director().replaceScene(Scene::create());
    h.step();
    EXPECT_EQ(log, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Places, LifeCycleExitStart, ::testing::ValuesIn(kExitStart),
                         [](const auto& info) { return std::string(info.param.name); });
