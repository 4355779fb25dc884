#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/actions/ActionInterval.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/RepeatForever.h"
#include "engine/director/actions/ScaleTo.h"
#include "engine/director/actions/Sequence.h"
#include "engine/director/actions/Spawn.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/support/Counted.h"
#include "testing/Harness.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

using testsupport::Counted;

// A node with enter, exit and clean-up calls of its own, which it writes down.
template <typename Base>
class Recorder : public Counted<Base> {
public:
    static Recorder* make(const std::string& name, Strings& freed, Strings& calls) {
        auto* node = createNode<Recorder>();
        node->count(name, freed);
        node->m_calls = &calls;
        return node;
    }
    void onEnter() override {
        m_calls->push_back("enter " + this->name());
        Base::onEnter();
    }
    void onExit() override {
        m_calls->push_back("exit " + this->name());
        Base::onExit();
    }
    void cleanup() override {
        m_calls->push_back("cleanup " + this->name());
        Base::cleanup();
    }

private:
    Strings* m_calls = nullptr;
};

// An action that only takes time, and writes its name into a list when it is freed.
class CountedAction final : public ActionInterval {
public:
    static CountedAction* make(const std::string& name, Strings& freed, float seconds = 5.f) {
        auto* action = autoreleased(new CountedAction());
        action->initWithDuration(seconds);
        action->m_name = name;
        action->m_freed = &freed;
        return action;
    }
    ~CountedAction() override { m_freed->push_back(m_name); }
    CountedAction* clone() const override { return make(m_name, *m_freed, getDuration()); }
    CountedAction* reverse() const override { return clone(); }

private:
    CountedAction() = default;
    std::string m_name;
    Strings* m_freed = nullptr;
};

std::size_t countOf(const Strings& list, const std::string& name) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), name));
}

class SceneLeaving : public ::testing::Test {
protected:
    // How many of `name` each of the next frames frees.
    std::vector<std::size_t> freedPerFrame(const std::string& name, int frames) {
        std::vector<std::size_t> counts;
        for (int i = 0; i < frames; ++i) {
            const std::size_t before = countOf(freed, name);
            h.step();
            counts.push_back(countOf(freed, name) - before);
        }
        return counts;
    }

    Strings freed;  // outlives the harness, whose end frees what is left
    Strings calls;
    testkit::Harness h;
};

}  // namespace

// The old scene's own exit and clean-up calls come in the frame of the change, in their order,
// before the new scene enters; its nodes and the actions they ran are freed on the frames after,
// a bounded number a frame, none of them later than the fifth frame after the change.
TEST_F(SceneLeaving, CallsComeInTheChangeAndFreeingFollowsWithinABound) {
    auto* old = Recorder<Scene>::make("old", freed, calls);
    auto* a = Recorder<Node>::make("A", freed, calls);
    old->addChild(a);
    for (int i = 0; i < 50; ++i) a->addChild(Counted<Node>::make("leaf", freed));
    auto* layer = Counted<Layer>::make("layer", freed);
    old->addChild(layer);
    layer->addChild(Recorder<Node>::make("B", freed, calls));
    h.run(old);
    for (Node* leaf : a->getChildren()) leaf->runAction(CountedAction::make("move", freed));
    h.step();
    calls.clear();

    h.director().replaceScene(Recorder<Scene>::make("new", freed, calls));
    h.step();
    EXPECT_EQ(calls, (Strings{"exit old", "exit A", "exit B", "cleanup old", "cleanup A", "cleanup B", "enter new"}));
    EXPECT_EQ(freed, Strings{"old"}) << "only the root goes in the frame of the change";

    // 53 nodes wait (A, its 50 leaves, the layer and B) at 32 a frame, and 50 actions at 16 a
    // frame, from the second frame after the change.
    std::vector<std::size_t> moves;
    std::vector<std::size_t> nodes;
    for (int i = 0; i < 6; ++i) {
        const std::size_t movesBefore = countOf(freed, "move");
        const std::size_t allBefore = freed.size();
        h.step();
        moves.push_back(countOf(freed, "move") - movesBefore);
        nodes.push_back(freed.size() - allBefore - moves.back());
    }
    EXPECT_EQ(moves, (std::vector<std::size_t>{0, 16, 16, 16, 2, 0}));
    EXPECT_EQ(nodes, (std::vector<std::size_t>{0, 32, 21, 0, 0, 0}));
    EXPECT_EQ(countOf(freed, "leaf"), 50u);
    EXPECT_EQ(countOf(freed, "A") + countOf(freed, "B") + countOf(freed, "layer"), 3u);
    EXPECT_EQ(calls.size(), 7u) << "nothing of the old scene is called while it is freed";
}

// What an action holds decides when it is freed with its leaving node: one that holds only
// numbers and other such actions waits for the frames after the change; one with a function
// anywhere inside goes in the frame of the change, since the function may hold anything.
namespace {
struct ActionCase {
    const char* name;
    std::function<Action*(Strings& freed)> make;  // the action, with "mark" inside
    bool ownCalls;                                // the node has exit and clean-up calls of its own
    bool atChange;
    friend void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }
};

class SceneLeavingActions : public SceneLeaving, public ::testing::WithParamInterface<ActionCase> {};
}  // namespace

TEST_P(SceneLeavingActions, AreFreedAtOnceOnlyWhenTheyHoldAFunction) {
    const ActionCase& c = GetParam();
    Scene* old = Counted<Scene>::make("old", freed);
    Node* target = c.ownCalls ? static_cast<Node*>(Recorder<Node>::make("target", freed, calls))
                              : Counted<Node>::make("target", freed);
    old->addChild(target);
    h.run(old);
    int called = 0;
    target->runAction(c.make(freed));
    target->runAction(CallFunc::create([&called] { ++called; }));
    h.step();
    ASSERT_EQ(called, 1);
    ASSERT_EQ(countOf(freed, "mark"), 0u);

    h.director().replaceScene(Scene::create());
    h.step();
    EXPECT_EQ(countOf(freed, "mark"), c.atChange ? 1u : 0u);
    h.step(4);
    EXPECT_EQ(countOf(freed, "mark"), 1u) << "freed once, within the bound";
    EXPECT_EQ(countOf(freed, "target"), 1u);
    EXPECT_EQ(called, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SceneLeavingActions,
    ::testing::Values(
        ActionCase{"AMove", [](Strings& f) { return CountedAction::make("mark", f); }, false, false},
        ActionCase{"AMoveOnANodeWithCalls", [](Strings& f) { return CountedAction::make("mark", f); }, true, false},
        ActionCase{"MovesInASequence",
                 [](Strings& f) { return Sequence::create(CountedAction::make("mark", f), ScaleTo::create(1.f, 2.f), nullptr); },
                 false, false},
        ActionCase{"MovesSideBySide",
                 [](Strings& f) { return Spawn::create(ScaleTo::create(1.f, 2.f), CountedAction::make("mark", f), nullptr); },
                 false, false},
        ActionCase{"AMoveRepeated",
                 [](Strings& f) { return RepeatForever::create(CountedAction::make("mark", f, 0.5f)); }, false, false},
        ActionCase{"AFunctionAfterTheMove",
                 [](Strings& f) {
                     return Sequence::create(CountedAction::make("mark", f), CallFunc::create([] {}), nullptr);
                 },
                 false, true},
        ActionCase{"AFunctionRepeatedOnANodeWithCalls",
                 [](Strings& f) {
                     return RepeatForever::create(
                         Sequence::create(CountedAction::make("mark", f, 0.5f), CallFunc::create([] {}), nullptr));
                 },
                 true, true},
        ActionCase{"AFunctionBesideTheMove",
                 [](Strings& f) {
                     return Spawn::create(CallFunc::create([] {}), CountedAction::make("mark", f), nullptr);
                 },
                 false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An action somebody else holds is not the manager's to keep: it lives on after its node has
// gone, and goes the moment its holder lets go of it.
TEST_F(SceneLeaving, AnActionHeldElsewhereGoesWhenItsHolderLetsGo) {
    Scene* old = Counted<Scene>::make("old", freed);
    Node* target = Counted<Node>::make("target", freed);
    old->addChild(target);
    h.run(old);
    RefPtr<Action> kept(CountedAction::make("mark", freed));
    target->runAction(kept.get());
    h.step();

    h.director().replaceScene(Scene::create());
    h.step(6);
    ASSERT_EQ(countOf(freed, "target"), 1u);
    EXPECT_EQ(countOf(freed, "mark"), 0u);
    EXPECT_FALSE(kept->isRunning());
    kept = nullptr;
    EXPECT_EQ(countOf(freed, "mark"), 1u);
}

// Touches and the back key while the old tree is still being freed reach the new scene only;
// the old one's listeners, on nodes still waiting, hear nothing, and the freeing goes on.
TEST_F(SceneLeaving, TouchesAndTheBackKeyDuringTheFreeingReachOnlyTheNewScene) {
    Strings heard;
    auto listenTo = [&heard](Node* node, const std::string& who) {
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [&heard, who](Touch*, Event*) {
            heard.push_back(who + " touch");
            return true;
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, node);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [&heard, who](KeyCode key, Event*) {
            if (key == KeyCode::KEY_BACK) heard.push_back(who + " back");
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
    };
    Scene* old = Counted<Scene>::make("old", freed);
    auto* layer = Counted<Layer>::make("layer", freed);
    old->addChild(layer);
    for (int i = 0; i < 100; ++i) {
        Node* leaf = Counted<Node>::make("leaf", freed);
        layer->addChild(leaf);
        leaf->runAction(CountedAction::make("move", freed));
        if (i % 10 == 0) listenTo(leaf, "old");
    }
    h.run(old);
    h.touch(640, 360);
    h.backKey();
    ASSERT_EQ(countOf(heard, "old touch"), 10u);
    ASSERT_EQ(countOf(heard, "old back"), 10u);
    heard.clear();

    Scene* next = Scene::create();
    Layer* front = Layer::create();
    next->addChild(front);
    listenTo(front, "new");
    h.director().replaceScene(next);
    std::vector<std::size_t> leavesLeft;
    for (int frame = 0; frame < 7; ++frame) {
        h.step();
        h.touch(640, 360);
        h.backKey();
        leavesLeft.push_back(100 - countOf(freed, "leaf"));
    }
    EXPECT_EQ(heard.size(), 14u);
    EXPECT_EQ(countOf(heard, "new touch"), 7u);
    EXPECT_EQ(countOf(heard, "new back"), 7u);
    // 101 nodes wait (the layer first) at 32 a frame from the second frame after the change.
    EXPECT_EQ(leavesLeft, (std::vector<std::size_t>{100, 100, 69, 37, 5, 0, 0}));
    // The 100 actions at 16 a frame: 80 by now, the rest in the next two frames.
    EXPECT_EQ(countOf(freed, "move"), 80u);
    h.step(2);
    EXPECT_EQ(countOf(freed, "move"), 100u);
    EXPECT_EQ(h.scene(), next);
    EXPECT_EQ(next->getChildrenCount(), 1u);
}
