// What a node shows after each change to it or to the nodes above it, frame after frame: where
// it is drawn after moves, scales, anchor changes and a change of parent, and the colour and
// opacity it shows under parents of every shade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

// A 64 x 64 picture in holder A at (100, 50); holder B at (200, 0) stands by.
struct Stage {
    Node* a;
    Node* b;
    Sprite* sprite;
};

std::string text(const Rect& r) {
    return std::to_string(r.origin.x) + "," + std::to_string(r.origin.y) + " " + std::to_string(r.size.width) + "x" +
           std::to_string(r.size.height);
}

struct MoveStep {
    const char* change;
    void (*apply)(Stage&);
    Rect drawn;  // in world points
};

TEST(NodeChange, EachChangeMovesTheDrawingFromTheNextFrameOn) {
    testkit::Harness h;
    h.run(Scene::create());
    Stage s{Node::create(), Node::create(), Sprite::create("picture.png")};
    s.a->setPosition(100, 50);
    s.b->setPosition(200, 0);
    h.scene()->addChild(s.a);
    h.scene()->addChild(s.b);
    s.a->addChild(s.sprite);
    s.sprite->setPosition(10, 20);
    ASSERT_EQ(s.sprite->getContentSize(), Size(64, 64));

    const std::vector<MoveStep> steps = {
        {"placed, centred on its point", [](Stage&) {}, Rect(78, 38, 64, 64)},
        {"moved", [](Stage& t) { t.sprite->setPosition(30, 20); }, Rect(98, 38, 64, 64)},
        {"scaled twice", [](Stage& t) { t.sprite->setScale(2.f); }, Rect(66, 6, 128, 128)},
        {"its parent moved to the corner", [](Stage& t) { t.a->setPosition(0, 0); }, Rect(-34, -44, 128, 128)},
        {"its parent scaled to half", [](Stage& t) { t.a->setScale(0.5f); }, Rect(-17, -22, 64, 64)},
        {"anchored at its bottom left", [](Stage& t) { t.sprite->setAnchorPoint(Vec2(0, 0)); }, Rect(15, 10, 64, 64)},
        {"anchored at its top right", [](Stage& t) { t.sprite->setAnchorPoint(Vec2(1, 1)); }, Rect(-49, -54, 64, 64)},
        // Its corner goes to (30, 20), its anchor to (94, 84), and the scale of 2 turns about the anchor.
        {"placed by its corner whatever the anchor",
         [](Stage& t) { t.sprite->setIgnoreAnchorPointForPosition(true); }, Rect(-17, -22, 64, 64)},
        {"moved to the other parent", [](Stage& t) {
             t.sprite->retain();
             t.sprite->removeFromParentAndCleanup(false);
             t.b->addChild(t.sprite);
             t.sprite->release();
         }, Rect(166, -44, 128, 128)},
        {"the other parent moved", [](Stage& t) { t.b->setPosition(100, 100); }, Rect(66, 56, 128, 128)},
        {"placed by its anchor again", [](Stage& t) { t.sprite->setIgnoreAnchorPointForPosition(false); },
         Rect(2, -8, 128, 128)},
        {"flattened", [](Stage& t) { t.sprite->setScaleY(0.25f); }, Rect(2, 104, 128, 16)},
    };
    for (const MoveStep& step : steps) {
        step.apply(s);
        for (int frame = 0; frame < 2; ++frame) {
            h.step();
            const auto drawn = h.drawnBy(s.sprite);
            ASSERT_EQ(drawn.size(), 1u) << step.change;
            EXPECT_EQ(text(drawn[0]->rect), text(step.drawn)) << step.change << ", frame " << frame;
        }
    }
}

// A node's own colour and opacity under a cascading parent's.
struct ShadeCase {
    const char* name;
    Color3B own;
    Color3B parent;
    uint8_t ownOpacity;
    uint8_t parentOpacity;
    Color3B shown;
    uint8_t shownOpacity;
};

void PrintTo(const ShadeCase& c, std::ostream* os) { *os << c.name; }

class NodeShade : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(NodeShade, IsItsOwnTimesItsParentsOverFullShade) {
    const ShadeCase& c = GetParam();
    testkit::Harness h;
    h.run(Scene::create());
    Node* parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    h.scene()->addChild(parent);
    Sprite* sprite = Sprite::create("picture.png");
    sprite->setColor(c.own);
    sprite->setOpacity(c.ownOpacity);
    parent->addChild(sprite);
    parent->setColor(c.parent);
    parent->setOpacity(c.parentOpacity);
    h.step();
    EXPECT_EQ(sprite->getDisplayedColor(), c.shown);
    EXPECT_EQ(sprite->getDisplayedOpacity(), c.shownOpacity);
    ASSERT_EQ(h.drawnBy(sprite).size(), 1u);
    EXPECT_EQ(h.drawnBy(sprite)[0]->color, c.shown);
    EXPECT_EQ(h.drawnBy(sprite)[0]->opacity, c.shownOpacity);
    // Back under a full parent, the node shows its own shade.
    parent->setColor(Color3B::WHITE);
    parent->setOpacity(255);
    EXPECT_EQ(sprite->getDisplayedColor(), c.own);
    EXPECT_EQ(sprite->getDisplayedOpacity(), c.ownOpacity);
}

// 200 * 128 / 255 = 100.39 and 90 * 254 / 255 = 89.6: the shares are cut, not rounded.
INSTANTIATE_TEST_SUITE_P(
    Shades, NodeShade,
    ::testing::Values(
        ShadeCase{"FullParent", Color3B(200, 90, 7), Color3B::WHITE, 128, 255, Color3B(200, 90, 7), 128},
        ShadeCase{"AlmostFullParent", Color3B(200, 90, 7), Color3B(255, 254, 255), 200, 254, Color3B(200, 89, 7), 199},
        ShadeCase{"OneChannelDown", Color3B(200, 90, 7), Color3B(128, 255, 255), 255, 128, Color3B(100, 90, 7), 128},
        ShadeCase{"WhiteUnderGrey", Color3B::WHITE, Color3B(128, 128, 128), 255, 1, Color3B(128, 128, 128), 1},
        ShadeCase{"BlackParent", Color3B(200, 90, 7), Color3B(0, 0, 0), 90, 0, Color3B(0, 0, 0), 0}),
    [](const ::testing::TestParamInfo<ShadeCase>& info) { return std::string(info.param.name); });

}  // namespace
