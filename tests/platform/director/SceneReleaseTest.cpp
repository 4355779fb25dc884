#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/CreateNode.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/RepeatForever.h"
#include "engine/director/actions/Sequence.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Writes its name into a list when it is freed.
template <typename Base>
class Mortal : public Base {
public:
    template <typename Self = Mortal>
    static Self* make(const std::string& name, Strings& freed) {
        Self* node = createNode<Self>();
        Mortal* mortal = node;
        mortal->m_name = name;
        mortal->m_freed = &freed;
        return node;
    }
    ~Mortal() override { m_freed->push_back(m_name); }

private:
    std::string m_name;
    Strings* m_freed = nullptr;
};

// A node whose destructor does more than free memory.
class Announcer : public Mortal<Node> {
    FreedAtOnce m_freedAtOnce{this};
};

class SceneRelease : public ::testing::Test {
protected:
    // "old" > "layer" > leaf0 .. leaf<n-1>.
    Scene* oldScene(int leaves) {
        Scene* scene = Mortal<Scene>::make("old", freed);
        Node* layer = Mortal<Layer>::make("layer", freed);
        scene->addChild(layer);
        for (int i = 0; i < leaves; ++i) layer->addChild(Mortal<Node>::make("leaf" + std::to_string(i), freed));
        return scene;
    }
    // How many nodes each of the next frames frees.
    std::vector<std::size_t> freedPerFrame(int frames) {
        std::vector<std::size_t> counts;
        for (int i = 0; i < frames; ++i) {
            const std::size_t before = freed.size();
            h.step();
            counts.push_back(freed.size() - before);
        }
        return counts;
    }

    Strings freed;  // outlives the harness, whose end frees what is left
    testkit::Harness h;
};

struct LeaveCase {
    const char* name;
    // Takes the running scene off the screen; the harness has run it for a frame.
    std::function<void(Director&)> leave;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class SceneReleaseWays : public SceneRelease, public ::testing::WithParamInterface<LeaveCase> {};

}  // namespace

// However a scene leaves, its root goes in the frame of the change (its destructor runs where
// it always did) and the rest of its tree from the second frame after it on, at most 32 nodes a
// frame, parents before their children. Nothing of it runs once it has left.
TEST_P(SceneReleaseWays, TheTreeIsFreedOverTheFramesAfterTheChange) {
    if (std::string(GetParam().name) == "popped") h.run(Scene::create());
    h.director().pushScene(oldScene(100));
    h.step();
    ASSERT_EQ(h.scene()->getChildren()[0]->getChildrenCount(), 100u);
    int ticks = 0;
    Node* leaf = h.scene()->getChildren()[0]->getChildren()[99];
    leaf->schedule([&](float) { ++ticks; }, "tick");
    leaf->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.f), CallFunc::create([&] { ++ticks; }), nullptr)));
    h.step();
    ASSERT_GT(ticks, 0);

    GetParam().leave(h.director());
    ASSERT_TRUE(h.stepUntil([&] { return !freed.empty(); }, 10));
    EXPECT_EQ(freed, Strings{"old"}) << "only the root goes in the frame of the change";
    const int ticksAtChange = ticks;

    EXPECT_EQ(freedPerFrame(6), (std::vector<std::size_t>{0, 32, 32, 32, 5, 0}));
    ASSERT_EQ(freed.size(), 102u);
    EXPECT_EQ(freed[1], "layer");
    EXPECT_EQ(freed[2], "leaf99") << "the last child first";
    EXPECT_EQ(freed.back(), "leaf0");
    EXPECT_EQ(ticks, ticksAtChange) << "schedules and actions of the old scene stay stopped";
    EXPECT_EQ(NodeReleaseQueue::instance().pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SceneReleaseWays,
    ::testing::Values(LeaveCase{"replaced", [](Director& d) { d.replaceScene(Scene::create()); }},
                      LeaveCase{"popped", [](Director& d) { d.popScene(); }},
                      LeaveCase{"faded_out", [](Director& d) { d.replaceScene(TransitionFade::create(0.1f, Scene::create())); }}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// A frame that changes scenes, and the one after it, free nothing of the trees dropped before:
// they have the new scene to show. The budget goes on with the frame after them.
TEST_F(SceneRelease, AFrameThatChangesScenesFreesNothingDroppedBefore) {
    h.run(oldScene(60));
    h.director().replaceScene(Scene::create());
    h.step();
    ASSERT_EQ(freed, Strings{"old"});
    EXPECT_EQ(freedPerFrame(2), (std::vector<std::size_t>{0, 32}));
    h.director().replaceScene(Scene::create());
    EXPECT_EQ(freedPerFrame(4), (std::vector<std::size_t>{0, 0, 29, 0}));
}

// A frame that handles replies has them to show: its share of the freeing goes to the next
// frame, for four frames in a row at most, so that a stream of replies cannot hold it back.
TEST_F(SceneRelease, AFrameThatHandlesRepliesLeavesItsShareToTheNext) {
    h.run(oldScene(100));
    h.director().replaceScene(Scene::create());
    h.step();
    ASSERT_EQ(freed, Strings{"old"});
    ASSERT_EQ(freedPerFrame(1), (std::vector<std::size_t>{0}));
    std::vector<std::size_t> withReplies;
    for (int i = 0; i < 6; ++i) {
        MainThreadQueue::instance().post([] {});
        withReplies.push_back(freedPerFrame(1)[0]);
    }
    EXPECT_EQ(withReplies, (std::vector<std::size_t>{0, 0, 0, 0, 32, 0}));
    EXPECT_EQ(freedPerFrame(4), (std::vector<std::size_t>{32, 32, 5, 0}));
    EXPECT_EQ(NodeReleaseQueue::instance().pendingCount(), 0u);
}

// A node somebody else holds outlives its scene as before, and it leaves its dead parent in the
// frame of the change, so the next scene can take it at once.
TEST_F(SceneRelease, ANodeHeldElsewhereCanJoinTheNextSceneAtOnce) {
    Scene* old = oldScene(3);
    Node* layer = old->getChildren()[0];
    Node* box = Node::create();
    Sprite* badge = Sprite::create("badge.png");
    box->addChild(badge);
    layer->addChild(box);
    RefPtr<Sprite> kept(badge);
    h.run(old);

    Scene* next = Scene::create();
    h.director().replaceScene(next);
    h.step();
    ASSERT_EQ(freed, Strings{"old"});
    EXPECT_EQ(badge->getParent(), nullptr);
    next->addChild(badge);
    h.step();
    EXPECT_EQ(badge->getParent(), next);
    ASSERT_EQ(h.drawList().size(), 1u);
    EXPECT_EQ(h.drawList()[0].texture.get(), badge->getTexture());
    h.step(3);
    EXPECT_EQ(freed.size(), 5u);
    EXPECT_EQ(kept->getReferenceCount(), 2u) << "its new parent and us";
}

// Wherever a node held elsewhere sits under the dropped tree, and whether or not it has children
// of its own, it leaves its dead parent in the frame of the change and keeps its own subtree;
// everything else of the tree is freed on the frames after.
struct HeldCase {
    const char* name;
    int depth;         // plain nodes between the layer and the held node
    bool withChildren;  // the held node has two children of its own
    int heldSiblings;  // more held nodes beside it
    friend void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }
};

class SceneReleaseHeld : public SceneRelease, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(SceneReleaseHeld, AHeldNodeLeavesItsDeadParentAtOnce) {
    const HeldCase& c = GetParam();
    Scene* old = oldScene(4);
    Node* up = old->getChildren()[0];
    int plain = 2 + 4;  // old, layer and the leaves
    for (int i = 0; i < c.depth; ++i) {
        Node* step = Mortal<Node>::make("step" + std::to_string(i), freed);
        step->addChild(Mortal<Node>::make("leaf-beside", freed));
        up->addChild(step);
        up = step;
        plain += 2;
    }
    std::vector<RefPtr<Node>> held;
    for (int i = 0; i <= c.heldSiblings; ++i) {
        Node* node = Mortal<Node>::make("held" + std::to_string(i), freed);
        if (c.withChildren) {
            node->addChild(Mortal<Node>::make("below-held", freed));
            node->addChild(Mortal<Node>::make("below-held", freed));
        }
        up->addChild(node);
        held.emplace_back(node);
    }
    h.run(old);

    h.director().replaceScene(Scene::create());
    h.step();
    for (const RefPtr<Node>& node : held) {
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_EQ(node->getChildrenCount(), c.withChildren ? 2u : 0u) << "its own subtree stays";
    }
    h.step(4);
    EXPECT_EQ(freed.size(), static_cast<std::size_t>(plain));
    EXPECT_EQ(std::count(freed.begin(), freed.end(), "below-held"), 0);
    EXPECT_EQ(NodeReleaseQueue::instance().pendingCount(), 0u);
    held.clear();
    EXPECT_EQ(freed.size(), static_cast<std::size_t>(plain) + (c.heldSiblings + 1) * (c.withChildren ? 3u : 1u));
}

INSTANTIATE_TEST_SUITE_P(Places, SceneReleaseHeld,
                         ::testing::Values(HeldCase{"child_of_the_layer", 0, false, 0},
                                           HeldCase{"leaf_one_down", 1, false, 0},
                                           HeldCase{"with_children_one_down", 1, true, 0},
                                           HeldCase{"three_leaves_three_down", 3, false, 2},
                                           HeldCase{"two_with_children_three_down", 3, true, 1}),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// A node whose destructor has effects is freed in the frame of the change, after the nodes above
// it, as before; the nodes beside it still wait.
TEST_F(SceneRelease, ANodeWithEffectsGoesInTheFrameOfTheChange) {
    Scene* old = oldScene(10);
    Node* panel = Mortal<Node>::make("panel", freed);
    panel->addChild(Mortal<Node>::make<Announcer>("notice", freed));
    panel->addChild(Mortal<Node>::make("beside", freed));
    old->getChildren()[0]->addChild(panel);
    h.run(old);

    h.director().replaceScene(Scene::create());
    h.step();
    EXPECT_EQ(freed, (Strings{"old", "layer", "panel", "notice"}));
    h.step(2);
    EXPECT_EQ(freed.size(), 15u);
}

// However deep a node with effects sits, it and the nodes above it go in the frame of the
// change; a deep branch without one waits and goes parents first, whatever its depth.
class SceneReleaseDepths : public SceneRelease, public ::testing::WithParamInterface<int> {};

TEST_P(SceneReleaseDepths, ANodeWithEffectsGoesAtOnceAtAnyDepth) {
    const int depth = GetParam();
    Scene* old = oldScene(3);
    Node* layer = old->getChildren()[0];
    Strings atOnce{"old", "layer"};
    Node* up = layer;
    for (int i = 0; i < depth; ++i) {
        Node* step = Mortal<Node>::make("panel" + std::to_string(i), freed);
        up->addChild(step);
        atOnce.push_back("panel" + std::to_string(i));
        up = step;
    }
    up->addChild(Mortal<Node>::make("beside", freed));
    up->addChild(Mortal<Node>::make<Announcer>("notice", freed));
    atOnce.push_back("notice");
    Node* branch = layer;
    for (int i = 0; i < depth + 2; ++i) {
        Node* step = Mortal<Node>::make("wait" + std::to_string(i), freed);
        branch->addChild(step);
        branch = step;
    }
    h.run(old);

    h.director().replaceScene(Scene::create());
    h.step();
    EXPECT_EQ(freed, atOnce);
    h.step(4);
    const std::size_t total = atOnce.size() + 3 + 1 + static_cast<std::size_t>(depth + 2);
    ASSERT_EQ(freed.size(), total);
    std::vector<std::size_t> waitAt;
    for (int i = 0; i < depth + 2; ++i)
        waitAt.push_back(static_cast<std::size_t>(std::find(freed.begin(), freed.end(), "wait" + std::to_string(i)) - freed.begin()));
    EXPECT_TRUE(std::is_sorted(waitAt.begin(), waitAt.end())) << "parents before their children";
    EXPECT_GE(waitAt.front(), atOnce.size()) << "the branch without effects waits";
    EXPECT_EQ(NodeReleaseQueue::instance().pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Depths, SceneReleaseDepths, ::testing::Values(0, 1, 3, 6));

// Each drop finds the nodes with effects as the trees are then: a scene that changed shape after
// the last drop still has the path to its own go at once. (The first scene's node with effects
// is kept elsewhere, so nothing of it waits and no later frame looks at the trees.)
TEST_F(SceneRelease, EachDropFindsTheNodesWithEffectsAnew) {
    Scene* first = Mortal<Scene>::make("first", freed);
    Node* firstPanel = Mortal<Node>::make("first-panel", freed);
    first->addChild(firstPanel);
    RefPtr<Node> kept(Mortal<Node>::make<Announcer>("first-notice", freed));
    firstPanel->addChild(kept.get());
    RefPtr<Scene> secondHeld(Mortal<Scene>::make("second", freed));
    Scene* second = secondHeld.get();
    Node* panel = Mortal<Node>::make("second-panel", freed);
    second->addChild(panel);
    panel->addChild(Mortal<Node>::make<Announcer>("second-notice", freed));
    for (int i = 0; i < 40; ++i) panel->addChild(Mortal<Node>::make("second-row", freed));
    h.run(first);
    h.director().replaceScene(second);
    secondHeld = nullptr;
    h.step(3);
    EXPECT_EQ(freed, (Strings{"first", "first-panel"}));
    freed.clear();

    // The panel moves into a box of its own while the second scene runs.
    RefPtr<Node> moving(panel);
    panel->removeFromParentAndCleanup(false);
    Node* box = Mortal<Node>::make("second-box", freed);
    second->addChild(box);
    box->addChild(panel);
    moving = nullptr;
    h.step();
    h.director().replaceScene(Scene::create());
    h.step();
    EXPECT_EQ(freed, (Strings{"second", "second-box", "second-panel", "second-notice"}));
    h.step(3);
    EXPECT_EQ(freed.size(), 44u);
    kept = nullptr;
}

// Two nodes with effects in one tree: the second's path goes at once after the first has gone.
TEST_F(SceneRelease, EveryNodeWithEffectsInATreeGoesAtOnce) {
    Scene* old = oldScene(0);
    Node* layer = old->getChildren()[0];
    for (const char* branch : {"a", "b", "c"}) {
        Node* panel = Mortal<Node>::make(std::string("panel-") + branch, freed);
        layer->addChild(panel);
        panel->addChild(Mortal<Node>::make<Announcer>(std::string("notice-") + branch, freed));
        for (int i = 0; i < 5; ++i) panel->addChild(Mortal<Node>::make("row", freed));
    }
    h.run(old);
    h.director().replaceScene(Scene::create());
    h.step();
    EXPECT_EQ(freed, (Strings{"old", "layer", "panel-a", "notice-a", "panel-b", "notice-b", "panel-c", "notice-c"}));
    h.step(3);
    EXPECT_EQ(freed.size(), 23u);
}

// Whatever still waits holds its pictures: dropping unused pictures frees it first, so the
// cache drops the same pictures as when the old tree went at once.
TEST_F(SceneRelease, DroppingUnusedPicturesFreesWhatWaitsFirst) {
    Scene* old = oldScene(100);
    old->getChildren()[0]->addChild(Sprite::create("old.png"));
    h.run(old);
    h.director().replaceScene(Scene::create());
    h.step();
    ASSERT_GT(NodeReleaseQueue::instance().pendingCount(), 0u);
    ASSERT_NE(TextureCache::getInstance().getTextureForKey("old.png"), nullptr);

    TextureCache::getInstance().removeUnusedTextures();
    EXPECT_EQ(NodeReleaseQueue::instance().pendingCount(), 0u);
    EXPECT_EQ(freed.size(), 102u);
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("old.png"), nullptr);
}

// The end of a run frees every tree at once: a test leaves nothing behind.
TEST(SceneReleaseEnd, TheEndFreesEverythingAtOnce) {
    Strings freed;
    const int64_t before = Ref::liveCount();
    auto tree = [&freed](int leaves) {
        Scene* scene = Mortal<Scene>::make("old", freed);
        for (int i = 0; i < leaves; ++i) scene->addChild(Mortal<Node>::make("leaf", freed));
        return scene;
    };
    {
        testkit::Harness h;
        h.run(tree(200));
        h.director().replaceScene(Scene::create());
        h.step();
        ASSERT_EQ(freed.size(), 1u);
        ASSERT_EQ(NodeReleaseQueue::instance().pendingCount(), 200u);
    }
    EXPECT_EQ(NodeReleaseQueue::instance().pendingCount(), 0u);
    EXPECT_EQ(freed.size(), 201u);
    EXPECT_EQ(Ref::liveCount(), before);

    testkit::Harness h;
    h.run(tree(100));
    h.director().replaceScene(tree(100));
    h.step();
    h.director().end();
    h.step();
    EXPECT_EQ(freed.size(), 403u) << "the ended scene and all of the one dropped before";
}
