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
template <typename Base>
class PublishedAs final : public Counted<Base> {
public:
    static PublishedAs* make(const std::string& name, Strings& log, Node*& live) {
        auto* node = createNode<PublishedAs>();
        node->count(name, log);
        node->m_live = &live;
        live = node;
        return node;
    }
    ~PublishedAs() override { m_gone.go(); }

private:
    Node** m_live = nullptr;
    GoneAtOnce m_gone{this, [this] {
                          if (*m_live == this) *m_live = nullptr;
                          this->freedList().push_back("gone " + this->name());
                      }};
};
using Published = PublishedAs<Node>;
using PublishedScene = PublishedAs<Scene>;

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

// Counts in `heard` the touches and back keys that reach `node`.
void listen(Node* node, int& heard) {
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&heard](Touch*, Event*) {
        ++heard;
        return true;
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, node);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&heard](KeyCode, Event*) { ++heard; };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
}

// The lines `log` gains on each of `frames` frames, each with a touch and a back key before it.
std::vector<std::size_t> linesOnFrames(testkit::Harness& h, const Strings& log, std::size_t frames) {
    std::vector<std::size_t> lines;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const std::size_t before = log.size();
        h.touch(640, 360);
        h.backKey();
        h.step();
        lines.push_back(log.size() - before);
    }
    return lines;
}

// The log after the change frame to a new scene that writes down its entry.
Strings changeFrame(testkit::Harness& h, Strings& log) {
    h.director().replaceScene(EnteredScene::make("new", log));
    h.step();
    return log;
}

Strings joined(Strings head, const Strings& rest) {
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
}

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
    listen(g, heardByOld);
    h.run(old);
    h.touch(640, 360);
    h.backKey();
    ASSERT_EQ(heardByOld, 2);
    ASSERT_EQ(live, g);
    log.clear();

    EXPECT_EQ(changeFrame(h, log), joined({"enter new", "old"}, c.atChange));
    EXPECT_EQ(live, nullptr) << "the live pointer is cleared in the change frame";

    EXPECT_EQ(linesOnFrames(h, log, c.freedAfter.size()), c.freedAfter);
    EXPECT_EQ(countOf(log, "gone G"), 1u) << "it goes once";
    EXPECT_EQ(countOf(log, "G"), 1u);
    EXPECT_EQ(countOf(log, "leaf"), 20u);
    EXPECT_EQ(heardByOld, 2) << "the old tree hears nothing after the change";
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

namespace {

// What hangs below a dropped scene that is itself gone at once, and what follows from it.
struct RootCase {
    const char* name;
    // Fills the scene `root` below its 20 leaves; `below` is the live pointer of a node placed there.
    std::function<void(Node* root, Strings& log, Node*& below)> place;
    // The change frame's log after the new scene's entry.
    Strings atChange;
    // The old tree's nodes freed on each of the frames after the change.
    std::vector<std::size_t> freedAfter;
    friend void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }
};

class GoneAtOnceRoot : public ::testing::TestWithParam<RootCase> {
protected:
    Strings log;  // outlives the harness, whose end frees what is left
    Node* live = nullptr;
    Node* below = nullptr;
    testkit::Harness h;
};

}  // namespace

// A dropped scene whose own going others see does that going in the change frame, after the new
// scene's entry, where its destructor came, and what below it must go at once goes right after,
// as its destructor let go of it; the scene then waits with the rest of its tree and is freed on
// the frames after, hearing no touch or key.
TEST_P(GoneAtOnceRoot, GoesInTheChangeFrameAndIsFreedAfter) {
    const RootCase& c = GetParam();
    PublishedScene* old = PublishedScene::make("S", log, live);
    for (int i = 0; i < 20; ++i) old->addChild(Counted<Node>::make("leaf", log));
    if (c.place) c.place(old, log, below);
    int heardByOld = 0;
    listen(old, heardByOld);
    h.run(old);
    h.touch(640, 360);
    h.backKey();
    ASSERT_EQ(heardByOld, 2);
    ASSERT_EQ(live, old);
    log.clear();

    EXPECT_EQ(changeFrame(h, log), joined({"enter new"}, c.atChange));
    EXPECT_EQ(live, nullptr) << "the live pointer is cleared in the change frame";
    EXPECT_EQ(below, nullptr) << "what goes below it goes in the change frame too";

    EXPECT_EQ(linesOnFrames(h, log, c.freedAfter.size()), c.freedAfter);
    EXPECT_EQ(countOf(log, "gone S"), 1u) << "it goes once";
    EXPECT_EQ(countOf(log, "S"), 1u);
    EXPECT_EQ(countOf(log, "leaf"), 20u);
    EXPECT_EQ(heardByOld, 2) << "the old scene hears nothing after the change";
}

INSTANTIATE_TEST_SUITE_P(
    Below, GoneAtOnceRoot,
    ::testing::Values(
        // Only leaves: the scene and its 20 leaves go on the second frame after (32 nodes a frame).
        RootCase{"OnlyLeaves", nullptr, {"gone S"}, {0, 21, 0}},
        // A node below must be freed at once: it is, after the scene's going; the rest waits.
        RootCase{"ANodeFreedAtOnce",
                 [](Node* root, Strings& log, Node*&) { root->addChild(Connection::make("connection", log)); },
                 {"gone S", "connection"},
                 {0, 21, 0}},
        // The same two deep: the layer above it goes with it.
        RootCase{"ANodeFreedAtOnceUnderALayer",
                 [](Node* root, Strings& log, Node*&) {
                     Node* layer = Counted<Layer>::make("layer", log);
                     root->addChild(layer);
                     layer->addChild(Connection::make("connection", log));
                 },
                 {"gone S", "layer", "connection"},
                 {0, 21, 0}},
        // A node below goes at once itself: it goes after the scene's going and waits with it.
        RootCase{"ANodeGoneAtOnce",
                 [](Node* root, Strings& log, Node*& below) { root->addChild(Published::make("G", log, below)); },
                 {"gone S", "gone G"},
                 {0, 22, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Nodes somebody holds below the waiting scene, on it or deeper, are off their parents in the
// change frame, and are not freed with the scene.
TEST(GoneAtOnceRootHeld, NodesHeldBelowItAreOffTheirParentsInTheChangeFrame) {
    Strings log;
    Node* live = nullptr;
    testkit::Harness h;
    RefPtr<Node> keptOnIt(Counted<Node>::make("kept on it", log));
    RefPtr<Node> keptDeeper(Counted<Node>::make("kept deeper", log));
    PublishedScene* old = PublishedScene::make("S", log, live);
    Node* leaf = Counted<Node>::make("leaf", log);
    old->addChild(keptOnIt.get());
    old->addChild(leaf);
    leaf->addChild(keptDeeper.get());
    h.run(old);

    h.director().replaceScene(Scene::create());
    h.step();
    EXPECT_EQ(live, nullptr);
    EXPECT_EQ(countOf(log, "S"), 0u) << "the scene waits";
    EXPECT_EQ(keptOnIt->getParent(), nullptr);
    EXPECT_EQ(keptDeeper->getParent(), nullptr);
    h.step(3);
    EXPECT_EQ(countOf(log, "S"), 1u);
    EXPECT_EQ(countOf(log, "leaf"), 1u);
    EXPECT_EQ(countOf(log, "kept on it") + countOf(log, "kept deeper"), 0u);
}
