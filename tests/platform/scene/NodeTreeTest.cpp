/*
 * Checks the node tree: the order and lookup of children, entering and leaving a running scene,
 * conversion between spaces, cascading opacity and colour, and reference counts. Tests that need
 * enter events, frames or a scene run one through the harness; the others build loose nodes and
 * query them directly. A created node belongs to the autorelease pool until the frame ends, so a
 * test that steps must first retain its nodes or give them a parent. Transforms and moves between
 * cascading parents run from tables of hand-worked results.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/support/Recording.h"
#include "testing/Harness.h"

using namespace engine;
using testsupport::CallLog;
using testsupport::Recording;

namespace {
class NodeTree : public ::testing::Test {
protected:
    // Lists the tags in the order getChildren() gives. The sorting tests call it with no frame run
    // in between, so they rely on that list being in order whenever it is read.
    std::vector<int> tagsOf(const Node* parent) {
        std::vector<int> tags;
        for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
        return tags;
    }
    testkit::Harness h;
};
}  // namespace

TEST_F(NodeTree, ChildrenSortByLocalZAndKeepTheirOrderOfArrival) {
    struct Add {
        int z;
        int tag;
        std::vector<int> orderAfter;  // read after each child comes, so each order is built on the last
    };
    Node* parent = Node::create();
    // A new child goes behind those of equal z and before those of higher z. Tag 5 comes with z
    // -1, so it lands after tag 2, the earlier -1, and before tag 1 at 0.
    for (const Add& a : {Add{0, 1, {1}}, Add{0, 8, {1, 8}}, Add{-1, 2, {2, 1, 8}}, Add{5, 3, {2, 1, 8, 3}},
                         Add{0, 4, {2, 1, 8, 4, 3}}, Add{-1, 5, {2, 5, 1, 8, 4, 3}}, Add{5, 6, {2, 5, 1, 8, 4, 3, 6}},
                         Add{0, 7, {2, 5, 1, 8, 4, 7, 3, 6}}}) {
        parent->addChild(Node::create(), a.z, a.tag);
        EXPECT_EQ(tagsOf(parent), a.orderAfter) << "after tag " << a.tag;
    }
    parent->removeChildByTag(8);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 1, 4, 7, 3, 6}));

    // Tag 1 already has z 0, but reordering counts as a new arrival, so it moves from the front of
    // the zeros to behind tag 7.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 4, 7, 1, 3, 6})) << "reordering goes behind its equals";
    // Setting the z on the child itself must reorder the parent's list just as reorderChild does.
    parent->getChildByTag(6)->setLocalZOrder(-2);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{6, 2, 5, 4, 7, 1, 3}));
}

// Forty children come in pairs of one z, the z falling from 19 to 0, and are read only then:
// the list is as far out of order as it gets.
TEST_F(NodeTree, ChildrenAddedFarOutOfOrderSortTheSame) {
    Node* parent = Node::create();
    // Integer division makes the pairs: tags 0 and 1 get 39 / 2 and 38 / 2, both 19, and tags 38
    // and 39 both get 0.
    for (int tag = 0; tag < 40; ++tag) parent->addChild(Node::create(), (39 - tag) / 2, tag);
    std::vector<int> expected;
    for (int z = 0; z < 20; ++z) {
        // The inverse of the formula above: z 0 holds tags 38 and 39, z 10 holds 18 and 19, and
        // the lower tag of a pair came first.
        expected.push_back(38 - 2 * z);
        expected.push_back(39 - 2 * z);
    }
    EXPECT_EQ(tagsOf(parent), expected);
    // One child moved to the back and one to the front, then a new one among them.
    parent->reorderChild(parent->getChildByTag(38), 19);
    // Tag 1 leaves z 19 for the very front. The list is not read between these three changes, so
    // one read has to show them all.
    parent->getChildByTag(1)->setLocalZOrder(-1);
    parent->addChild(Node::create(), 10, 40);
    std::vector<int> moved = {1};
    for (int tag : expected)
        if (tag != 38 && tag != 1) moved.push_back(tag);
    moved.insert(std::find(moved.begin(), moved.end(), 16), 40);  // last of z 10, before z 11's 16
    // Tag 38 joined z 19 after tag 0, the only other child left there, so it ends the list.
    moved.push_back(38);
    EXPECT_EQ(tagsOf(parent), moved);
}

// A block of children added at once below and above a long list in order (a screen filling a
// pool after it is built) lands where z and arrival put it.
TEST_F(NodeTree, ABlockAddedToALongListInOrderSortsTheSame) {
    Node* parent = Node::create();
    // The z runs from 100 to 199, which leaves room for the later block on both sides.
    for (int tag = 0; tag < 100; ++tag) parent->addChild(Node::create(), 100 + tag, tag);
    ASSERT_EQ(parent->getChildren().size(), 100u);  // in order as they came
    // Even tags go to z 0, below the whole list, and odd tags to z 200, above it. Each group of
    // twenty shares one z, so it must keep its order of arrival.
    for (int tag = 100; tag < 140; ++tag) parent->addChild(Node::create(), tag % 2 == 0 ? 0 : 200, tag);
    std::vector<int> expected;
    for (int tag = 100; tag < 140; tag += 2) expected.push_back(tag);
    for (int tag = 0; tag < 100; ++tag) expected.push_back(tag);
    for (int tag = 101; tag < 140; tag += 2) expected.push_back(tag);
    EXPECT_EQ(tagsOf(parent), expected);
}

TEST_F(NodeTree, ChildrenAreFoundByTagAndName) {
    Node* parent = Node::create();
    Sprite* sprite = Sprite::create("a.png");
    sprite->setTag(9);
    // Adding without a tag must keep the 9 that was set before.
    parent->addChild(sprite);
    parent->addChild(Node::create(), 3, "named");
    EXPECT_EQ(parent->getChildByTag(9), sprite);
    EXPECT_EQ(parent->getChildByTag<Sprite>(9), sprite);
    // The typed lookup gives null when the node with that tag is of another type.
    EXPECT_EQ(parent->getChildByTag<Layer>(9), nullptr);
    ASSERT_NE(parent->getChildByName("named"), nullptr);
    EXPECT_EQ(parent->getChildByName("named")->getLocalZOrder(), 3);
    // The child added by name was given no tag, yet asking for the invalid tag must not find it.
    EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), nullptr);
    EXPECT_EQ(parent->getChildByName(""), nullptr);
    parent->removeChildByTag(9);
    parent->removeChildByName("named");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTree, ANodeCannotHaveTwoParents) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // The second add is refused and logged; the child stays with its first parent and b remains
    // empty.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_TRUE(h.logContains("already has a parent"));
}

TEST_F(NodeTree, AddingToARunningParentEntersAndRemovingExits) {
    CallLog log;
    h.run(Scene::create());
    Node* holder = Recording<Node>::make("holder", log);
    // The holder is not in the running scene yet, so this add logs no enter; both nodes enter when
    // the holder is added to the scene.
    holder->addChild(Recording<Node>::make("inner", log));
    h.scene()->addChild(holder);
    EXPECT_TRUE(holder->isRunning());
    // Entering reports the child before its parent, while leaving reports the parent first. take()
    // also empties the log, so the second check sees only the removal.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"inner.enter", "holder.enter", "inner.enterDone",
                                                    "holder.enterDone"}));
    holder->removeFromParent();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"holder.exitStart", "inner.exitStart", "holder.exit",
                                                    "inner.exit", "holder.cleanup", "inner.cleanup"}));
}

TEST_F(NodeTree, RemovingEveryChildExitsAndReleasesThem) {
    h.run(Scene::create());
    // Counted once the scene is running, so the differences below cover just the nodes made in
    // this test.
    int64_t before = Ref::liveCount();
    Node* parent = Node::create();
    h.scene()->addChild(parent);
    for (int i = 0; i < 5; ++i) parent->addChild(Node::create());
    // The frame's end drops the pool's references, which leaves the five children owned by their
    // parent alone. Without it they would still be alive when counted after the removal.
    h.step();
    // Six is the parent and its five children; after the removal only the parent is left.
    EXPECT_EQ(Ref::liveCount(), before + 6);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(Ref::liveCount(), before + 1);
}

namespace {
struct PlaceCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Vec2 local;     // a point in the node
    Vec2 expected;  // where it lands in the parent
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
// Joins the fixture with the table's parameter, so each case has the harness as well as its
// values.
class Placement : public NodeTree, public ::testing::WithParamInterface<PlaceCase> {};
}  // namespace

TEST_P(Placement, PutsNodePointsWhereTheTransformSays) {
    const PlaceCase& c = GetParam();
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    Node* node = Node::create();
    parent->addChild(node);
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);

    // This point is in the parent's space, before the parent's own position is added.
    Vec2 inParent = node->getNodeToParentTransform().apply(c.local);
    EXPECT_TRUE(inParent.fuzzyEquals(c.expected, 1e-3)) << inParent.x << "," << inParent.y;
    // The parent is neither scaled nor turned, so world points differ from the parent's by its
    // position, (100, 50).
    Vec2 world = node->convertToWorldSpace(c.local);
    EXPECT_TRUE(world.fuzzyEquals(c.expected + Vec2(100, 50), 1e-3));
    EXPECT_TRUE(node->convertToNodeSpace(world).fuzzyEquals(c.local, 1e-3));
    // The AR forms measure from the anchor instead of the lower left corner. In
    // scaled_about_anchor the local point (40, 30) less the anchor at (20, 15) gives (20, 15).
    Vec2 ar = node->convertToNodeSpaceAR(world);
    EXPECT_TRUE(ar.fuzzyEquals(c.local - node->getAnchorPointInPoints(), 1e-3));
    EXPECT_TRUE(node->convertToWorldSpaceAR(ar).fuzzyEquals(world, 1e-3));
}

// Scale and rotation work about the anchor, and a positive rotation is clockwise with y up. Scaled
// about the anchor: 10 + (40 - 20) * 2 = 50 and 20 + (30 - 15) * 3 = 65. Turned about the centre:
// (20, 10) is (10, 0) from the anchor, turns to (0, -10) and lands at (50, 40). With the anchor
// ignored, the position places the corner but scaling still works about the anchor: 20 - 20 * 2 =
// -20 and 15 - 15 * 2 = -15.
INSTANTIATE_TEST_SUITE_P(
    Transforms, Placement,
    ::testing::Values(
        PlaceCase{"origin_at_anchor", {10, 20}, {0, 0}, {40, 30}, 1, 1, 0, false, {0, 0}, {10, 20}},
        PlaceCase{"centre_anchor", {10, 20}, {0.5f, 0.5f}, {40, 30}, 1, 1, 0, false, {0, 0}, {-10, 5}},
        PlaceCase{"scaled_about_anchor", {10, 20}, {0.5f, 0.5f}, {40, 30}, 2, 3, 0, false, {40, 30}, {50, 65}},
        PlaceCase{"turned_clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {10, 0}, {0, -10}},
        PlaceCase{"turned_about_centre", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, false, {20, 10}, {50, 40}},
        PlaceCase{"anchor_ignored", {10, 20}, {0.5f, 0.5f}, {40, 30}, 1, 1, 0, true, {0, 0}, {10, 20}},
        PlaceCase{"anchor_ignored_scaled", {0, 0}, {0.5f, 0.5f}, {40, 30}, 2, 2, 0, true, {0, 0}, {-20, -15}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTree, BoundingBoxIsTheContentInTheParentsSpace) {
    Sprite* sprite = Sprite::create("b.png");  // 64 x 64 placeholder, anchor at the centre
    sprite->setPosition(100, 100);
    // Half of 64 on each side of 100 starts the box at 68; at half scale it starts at 100 - 16 =
    // 84 and ends at 116.
    EXPECT_EQ(sprite->getBoundingBox(), Rect(68, 68, 64, 64));
    sprite->setScale(0.5f);
    EXPECT_EQ(sprite->getBoundingBox(), Rect(84, 84, 32, 32));
    EXPECT_TRUE(sprite->getBoundingBox().containsPoint(Vec2(116, 116))) << "edges count as inside";
    sprite->setScale(1.f, 0.5f);
    // The scaled content is 64 x 32, and a quarter turn swaps its sides. The checks allow a small
    // error because the rotation is worked out in floating point.
    sprite->setRotation(90);
    Rect turned = sprite->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 32, 1e-3);
    EXPECT_NEAR(turned.size.height, 64, 1e-3);
    EXPECT_NEAR(turned.getMidX(), 100, 1e-3);
}

TEST_F(NodeTree, TouchesConvertIntoNodeSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 100));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(300, 200);
    RefPtr<Touch> touch = Touch::create(0, Vec2(310, 190));
    // The node's corner is at (250, 150), so the touch is (60, 40) from it; from the anchor at
    // (300, 200) it is (10, -10).
    EXPECT_EQ(node->convertTouchToNodeSpace(touch.get()), Vec2(60, 40));
    EXPECT_EQ(node->convertTouchToNodeSpaceAR(touch.get()), Vec2(10, -10));
}

TEST_F(NodeTree, OpacityAndColourCascadeOnlyWhereSwitchedOn) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandChild = Node::create();
    parent->addChild(child);
    child->addChild(grandChild);
    child->setOpacity(200);

    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 200) << "no cascade by default";

    // Switching the cascade on must update the nodes below at once, since no frame runs here.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 255) << "the child does not cascade";
    child->setCascadeOpacityEnabled(true);
    // The grandchild's own opacity is full, so it shows the child's displayed 100, not the child's
    // own 200.
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getOpacity(), 200) << "the own value stays";

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(128, 255, 0));
    child->setColor(Color3B(255, 128, 255));
    // Each channel is multiplied on its own: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128 and 255
    // * 0 / 255 = 0.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 255));

    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a child added later takes the cascade";
}

namespace {
// The leaf fields hold both the opacity expected of the leaf and its red and blue, as the test
// gives each parent the same number for all three.
struct MoveCase {
    const char* name;
    uint8_t firstParent;
    uint8_t secondParent;
    bool secondCascades;
    uint8_t leafUnderFirst;
    uint8_t leafUnderSecond;
};
class NodeCascadeMove : public ::testing::TestWithParam<MoveCase> {};
}  // namespace

// A subtree built on its own (a cascading node at 200 over a leaf), added under one parent and
// moved under another: the leaf shows what the whole chain gives it, for opacity and for colour.
TEST_P(NodeCascadeMove, ALeafFollowsItsSubtreeFromParentToParent) {
    const MoveCase& c = GetParam();
    testkit::Harness h;
    Node* first = Node::create();
    Node* second = Node::create();
    // The first parent cascades in every case; only the second varies.
    for (Node* parent : {first, second}) {
        parent->setCascadeOpacityEnabled(parent == first || c.secondCascades);
        parent->setCascadeColorEnabled(parent == first || c.secondCascades);
    }
    first->setOpacity(c.firstParent);
    // Green stays full in both parents, so the leaf's green must remain at mid's 200 while red and
    // blue follow the parent. That shows the channels are not mixed.
    first->setColor(Color3B(c.firstParent, 255, c.firstParent));
    second->setOpacity(c.secondParent);
    second->setColor(Color3B(c.secondParent, 255, c.secondParent));
    Node* mid = Node::create();
    Node* leaf = Node::create();
    mid->setCascadeOpacityEnabled(true);
    mid->setCascadeColorEnabled(true);
    mid->setOpacity(200);
    mid->setColor(Color3B(200, 200, 200));
    mid->addChild(leaf);
    // Leaving the first parent drops its reference, so mid is held here until the second has it.
    mid->retain();

    first->addChild(mid);
    EXPECT_EQ(leaf->getDisplayedOpacity(), c.leafUnderFirst);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(c.leafUnderFirst, 200, c.leafUnderFirst));
    mid->removeFromParent();
    second->addChild(mid);
    // Nothing of the first parent may linger. In dimToParentWithoutCascade the leaf goes from 100
    // back to mid's own 200, because the second parent's 64 is not passed down.
    EXPECT_EQ(leaf->getDisplayedOpacity(), c.leafUnderSecond);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(c.leafUnderSecond, 200, c.leafUnderSecond));
    mid->release();
}

// 200 * 128 / 255 = 100 (integer steps, as the engine works).
INSTANTIATE_TEST_SUITE_P(Cases, NodeCascadeMove,
                         ::testing::Values(MoveCase{"dimToFull", 128, 255, true, 100, 200},
                                           MoveCase{"fullToDim", 255, 128, true, 200, 100},
                                           MoveCase{"dimToDim", 128, 128, true, 100, 100},
                                           MoveCase{"hiddenToFull", 0, 255, true, 0, 200},
                                           MoveCase{"dimToParentWithoutCascade", 128, 64, false, 100, 200}),
                         [](const auto& info) { return info.param.name; });

TEST_F(NodeTree, ScenesAndLayersFillTheWindowFromTheirCorner) {
    // The design size is changed before the layer and scene are created, because they take their
    // size from it.
    h.director().setDesignResolutionSize(1520, 720, ResolutionPolicy::SHOW_ALL);
    Layer* layer = Layer::create();
    LayerColor* colour = LayerColor::create(Color4B(10, 20, 30, 40), 200, 100);
    EXPECT_EQ(Scene::create()->getContentSize(), Size(1520, 720));
    EXPECT_EQ(layer->getContentSize(), Size(1520, 720));
    layer->setPosition(5, 5);
    // The layer's position is that of its lower left corner, so its box starts exactly there.
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(5, 5));
    EXPECT_EQ(colour->getContentSize(), Size(200, 100));
    // The fourth part of the colour given to create becomes the layer's opacity, and the first
    // three its colour.
    EXPECT_EQ(colour->getOpacity(), 40);
    EXPECT_EQ(colour->getColor(), Color3B(10, 20, 30));
}

TEST_F(NodeTree, UserDataAndObjectStayWithTheNode) {
    Node* node = Node::create();
    int value = 3;
    node->setUserData(&value);
    RefPtr<Node> other = Node::create();
    // Unlike the plain pointer above, a user object is retained by the node, and setting null lets
    // it go again.
    node->setUserObject(other.get());
    EXPECT_EQ(other->getReferenceCount(), 3u) << "ours, the pool's and the node's";
    EXPECT_EQ(node->getUserData(), &value);
    node->setUserObject(nullptr);
    EXPECT_EQ(other->getReferenceCount(), 2u);
}

TEST_F(NodeTree, SceneIsFoundFromAnyNodeInIt) {
    h.run(Scene::create());
    Node* deep = Node::create();
    Node* mid = Node::create();
    mid->addChild(deep);
    // A subtree outside a scene reports none. Once mid is added, the scene is found from deep too,
    // though deep itself was not touched.
    EXPECT_EQ(deep->getScene(), nullptr);
    h.scene()->addChild(mid);
    EXPECT_EQ(deep->getScene(), h.scene());
    EXPECT_EQ(deep->getDescription(), "<Node | tag = -1>");
}

TEST_F(NodeTree, AutoreleaseFreesWhatNothingRetainsAtTheEndOfTheFrame) {
    h.run(Scene::create());
    int64_t before = Ref::liveCount();
    Node* kept = Node::create();
    h.scene()->addChild(kept);
    // Nothing keeps this node, so the pool holds the only reference and the frame's end frees it.
    Node::create();
    Node* held = Node::create();
    // This node has no parent; the reference taken here is all that carries it past the frame, so
    // the release below frees it at once.
    held->retain();
    EXPECT_EQ(Ref::liveCount(), before + 3);
    h.step();
    EXPECT_EQ(Ref::liveCount(), before + 2) << "the loose sprite is gone";
    EXPECT_TRUE(kept->isRunning());
    held->release();
    EXPECT_EQ(Ref::liveCount(), before + 1);
}
