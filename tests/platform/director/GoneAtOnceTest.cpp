#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/director/GoneAtOnce.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/support/Counted.h"
#include "testing/Harness.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

using testsupport::Counted;

// A scene that writes down its entry, so that what comes after it in the change frame shows.
class EnteredScene final : public Counted<Scene> {
public:
    static EnteredScene* make(const std::string& name, Strings& log) {
        auto* scene = createNode<EnteredScene>();
        scene->count(name, log);
        return scene;
    }
    void onEnter() override {
        freedList().push_back("enter " + name());
        Scene::onEnter();
    }
};

// Publishes itself in `live` while it lives; where it goes it takes itself out and says so.
class Published final : public Counted<Node> {
public:
    static Published* make(const std::string& name, Strings& log, Node*& live) {
        auto* node = createNode<Published>();
        node->count(name, log);
        node->m_live = &live;
        live = node;
        return node;
    }
    ~Published() override { m_gone.go(); }

private:
    Node** m_live = nullptr;
    GoneAtOnce m_gone{this, [this] {
                          if (*m_live == this) *m_live = nullptr;
                          freedList().push_back("gone " + name());
                      }};
};

// A node whose destructor must run in the frame its scene goes.
class Connection final : public Counted<Node> {
public:
    static Connection* make(const std::string& name, Strings& log) {
        auto* node = createNode<Connection>();
        node->count(name, log);
        return node;
    }

private:
    FreedAtOnce m_freedAtOnce{this};
};

std::size_t countOf(const Strings& log, const std::string& line) {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), line));
}

// Where the published node stands in the old scene, and what follows from it.
struct GoneCase {
    const char* name;
    // Puts the published node `g` (with its 20 leaves) into `root`.
    std::function<void(Node* root, Node* g, Strings& log)> place;
    // The change frame's log after the new scene's entry and the old root's freeing.
    Strings atChange;
    // The old tree's nodes freed on each of the frames after the change.
    std::vector<std::size_t> freedAfter;
    friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }
};

class GoneAtOnceLeaving : public ::testing::TestWithParam<GoneCase> {
protected:
    Strings log;  // outlives the harness, whose end frees what is left
    Node* live = nullptr;
    testkit::Harness h;
};

Published* withLeaves(Strings& log, Node*& live) {
    Published* g = Published::make("G", log, live);
    for (int i = 0; i < 20; ++i) g->addChild(Counted<Node>::make("leaf", log));
    return g;
}

}  // namespace

// The published node's going (its live pointer cleared, its line) comes in the frame its scene is
// dropped, after the new scene's entry, where its destructor came; unless something above it
// must go at once, its tree is freed on the frames after, and nothing of it hears a touch.
TEST_P(GoneAtOnceLeaving, GoesInTheChangeFrameAndIsFreedAfter) {
    const GoneCase& c = GetParam();
    Scene* old = Counted<Scene>::make("old", log);
    Published* g = withLeaves(log, live);
    c.place(old, g, log);
    int heardByOld = 0;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&heardByOld](Touch*, Event*) {
        ++heardByOld;
        return true;
    };
    g->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, g);
    h.run(old);
    h.touch(640, 360);
    ASSERT_EQ(heardByOld, 1);
    ASSERT_EQ(live, g);
    log.clear();

    h.director().replaceScene(EnteredScene::make("new", log));
    h.step();
    Strings expected{"enter new", "old"};
    expected.insert(expected.end(), c.atChange.begin(), c.atChange.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(live, nullptr) << "the live pointer is cleared in the change frame";

    std::vector<std::size_t> freedAfter;
    for (std::size_t frame = 0; frame < c.freedAfter.size(); ++frame) {
        const std::size_t before = log.size();
        h.touch(640, 360);
        h.step();
        freedAfter.push_back(log.size() - before);
    }
    EXPECT_EQ(freedAfter, c.freedAfter);
    EXPECT_EQ(countOf(log, "gone G"), 1u) << "it goes once";
    EXPECT_EQ(countOf(log, "G"), 1u);
    EXPECT_EQ(countOf(log, "leaf"), 20u);
    EXPECT_EQ(heardByOld, 1) << "the old tree hears nothing after the change";
}

INSTANTIATE_TEST_SUITE_P(
    Places, GoneAtOnceLeaving,
    ::testing::Values(
        // G waits; it and its 20 leaves go on the second frame after (32 nodes a frame).
        GoneCase{"UnderTheRoot", [](Node* root, Node* g, Strings&) { root->addChild(g); }, {"gone G"}, {0, 21, 0}},
        // The layer above G goes at once; G still waits.
        GoneCase{"UnderAPlainLayer",
                 [](Node* root, Node* g, Strings& log) {
                     Node* layer = Counted<Layer>::make("layer", log);
                     root->addChild(layer);
                     layer->addChild(g);
                 },
                 {"layer", "gone G"},
                 {0, 21, 0}},
        // Every node on the way up goes at once, in order from the top.
        GoneCase{"TwoDeep",
                 [](Node* root, Node* g, Strings& log) {
                     Node* outer = Counted<Layer>::make("outer", log);
                     Node* inner = Counted<Node>::make("inner", log);
                     root->addChild(outer);
                     outer->addChild(inner);
                     inner->addChild(g);
                 },
                 {"outer", "inner", "gone G"},
                 {0, 21, 0}},
        // A node below G must go at once, and G with it, in its destructor's order.
        GoneCase{"AboveANodeFreedAtOnce",
                 [](Node* root, Node* g, Strings& log) {
                     root->addChild(g);
                     g->addChild(Connection::make("connection", log));
                 },
                 {"gone G", "G", "connection"},
                 {0, 20, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A running scene with the published node and its leaves under it.
class GoneAtOnceNode : public ::testing::Test {
protected:
    Published* runWithPublished() {
        Scene* scene = Scene::create();
        Published* g = withLeaves(log, live);
        scene->addChild(g);
        h.run(scene);
        return g;
    }

    Strings log;  // outlives the harness, whose end frees what is left
    Node* live = nullptr;
    testkit::Harness h;
};

}  // namespace

// Only a let-go that frees the node makes it go: one somebody else holds goes when they let go.
TEST_F(GoneAtOnceNode, ANodeHeldElsewhereGoesWhenItsHolderLetsGo) {
    RefPtr<Published> held(runWithPublished());

    h.director().replaceScene(Scene::create());
    h.step(4);
    EXPECT_EQ(live, held.get());
    EXPECT_EQ(held->getParent(), nullptr) << "free to join another tree in the change frame";
    EXPECT_EQ(countOf(log, "gone G"), 0u);
    held = nullptr;
    EXPECT_EQ(live, nullptr);
    EXPECT_EQ(log.front(), "gone G");
    EXPECT_EQ(countOf(log, "G"), 1u);
}

// Taken off a running scene, the node goes and is freed in that call, as before.
TEST_F(GoneAtOnceNode, OffARunningSceneItGoesAndIsFreedAtOnce) {
    runWithPublished()->removeFromParent();
    EXPECT_EQ(live, nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "gone G");
    EXPECT_EQ(countOf(log, "G"), 1u);
    EXPECT_EQ(countOf(log, "leaf"), 20u);
}

// A node somebody holds below it is off its parent in the change frame, and is not freed with it.
TEST_F(GoneAtOnceNode, ANodeHeldBelowItIsOffItsParentInTheChangeFrame) {
    RefPtr<Node> kept(Counted<Node>::make("kept", log));
    runWithPublished()->getChildren().front()->addChild(kept.get());

    h.director().replaceScene(Scene::create());
    h.step();
    EXPECT_EQ(countOf(log, "gone G"), 1u);
    EXPECT_EQ(countOf(log, "G"), 0u);
    EXPECT_EQ(kept->getParent(), nullptr);
    h.step(3);
    EXPECT_EQ(countOf(log, "G"), 1u);
    EXPECT_EQ(countOf(log, "kept"), 0u);
}
