/*
 * Each test builds a small node tree under a fresh scene, steps the harness, and compares the
 * renderer's resulting draw list with values worked out by hand. The list is checked for order,
 * world rectangles, colour, opacity and clipping, and custom commands and the view's scissor
 * conversion are checked alongside it. Changes to nodes show up in the list only after another
 * step, so tests change the tree first, then step, then read.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;

namespace {
class DrawList : public ::testing::Test {
protected:
    void SetUp() override { h.run(Scene::create()); }
    Sprite* sprite(const std::string& file, Node* parent, int z = 0, Vec2 at = Vec2(100, 100)) {
        Sprite* s = Sprite::create(file);
        s->setPosition(at);
        parent->addChild(s, z);
        return s;
    }
    // Steps a frame itself, so each call reflects changes made since the last one. Items without a
    // texture appear under their type name, which keeps them visible in the comparison.
    std::vector<std::string> drawnTextures() {
        h.step();
        std::vector<std::string> out;
        for (const DrawItem& item : h.drawList()) out.push_back(item.texture ? item.texturePath() : item.typeName);
        return out;
    }
    testkit::Harness h;
};
}  // namespace

// Equal z keeps the order of adding: "parent.png" and "sibling.png" are both at 0, and the whole
// subtree of the first comes before the second. A child at z 0, like "level.png", draws after its
// parent; only negative ones go before.
TEST_F(DrawList, FollowsDrawOrderNegativeChildrenThenSelfThenTheRest) {
    Sprite* parent = sprite("parent.png", h.scene());
    sprite("front.png", parent, 1);
    sprite("back.png", parent, -1);
    sprite("level.png", parent, 0);
    sprite("sibling.png", h.scene(), 0);
    sprite("under.png", h.scene(), -5);
    EXPECT_EQ(drawnTextures(), (std::vector<std::string>{"under.png", "back.png", "parent.png", "level.png",
                                                         "front.png", "sibling.png"}));
}

TEST_F(DrawList, LeavesOutWhatIsHiddenWithEverythingUnderIt) {
    Sprite* parent = sprite("parent.png", h.scene());
    sprite("child.png", parent);
    Sprite* other = sprite("other.png", h.scene());
    parent->setVisible(false);
    EXPECT_EQ(drawnTextures(), (std::vector<std::string>{"other.png"}));
    other->setOpacity(0);
    EXPECT_EQ(drawnTextures(), (std::vector<std::string>{"other.png"})) << "transparent is still drawn";
}

// The holder's scale applies to the child's offset as well as its size: 200 + 2 x 10 = 220 and 100
// + 2 x 10 = 120, with 50 x 20 becoming 100 x 40.
TEST_F(DrawList, RecordsWorldRectangleColourOpacityAndZ) {
    Node* holder = Node::create();
    holder->setPosition(200, 100);
    holder->setScale(2.f);
    // Without cascading, the holder's 128 would not reach the child; with it the opacity is 200 x
    // 128 / 255, which integer division makes 100.
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(128);
    h.scene()->addChild(holder);
    LayerColor* colour = LayerColor::create(Color4B(255, 0, 0, 200), 50, 20);
    colour->setPosition(10, 10);
    holder->addChild(colour, 7);
    h.step();
    ASSERT_EQ(h.drawList().size(), 1u);
    const DrawItem& item = h.drawList()[0];
    EXPECT_EQ(item.kind, DrawKind::QUAD);
    EXPECT_EQ(item.texture, nullptr);
    EXPECT_STREQ(item.typeName, "LayerColor");
    EXPECT_EQ(item.rect, Rect(220, 120, 100, 40));
    EXPECT_EQ(item.color, Color3B(255, 0, 0));
    EXPECT_EQ(item.opacity, 200 * 128 / 255);
    EXPECT_EQ(item.localZ, 7);
    EXPECT_FALSE(item.clipped);
}

TEST_F(DrawList, ClipsChildrenToTheStencilsBoundsAndNestsClips) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(300, 200), Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(100, 50);
    h.scene()->addChild(clip);
    sprite("inside.png", clip);

    DrawNode* innerStencil = DrawNode::create();
    // The two points are opposite corners. In the world this stencil spans (350, 200) to (500,
    // 450) and the outer one (100, 50) to (400, 250), so they share (350, 200) to (400, 250), a 50
    // x 50 square.
    innerStencil->drawSolidRect(Vec2(250, 150), Vec2(400, 400), Color4F::WHITE);
    ClippingNode* inner = ClippingNode::create(innerStencil);
    clip->addChild(inner);
    sprite("nested.png", inner);
    // Added after the nested clip, so it shows whether leaving the inner clip restores the outer
    // one instead of turning clipping off.
    sprite("after.png", clip);
    sprite("outside.png", h.scene());
    h.step();

    ASSERT_EQ(h.drawList().size(), 4u);
    const DrawItem& inside = *h.drawnWithTexture("inside.png").at(0);
    EXPECT_TRUE(inside.clipped);
    EXPECT_EQ(inside.clip, Rect(100, 50, 300, 200));
    const DrawItem& nested = *h.drawnWithTexture("nested.png").at(0);
    EXPECT_EQ(nested.clip, Rect(350, 200, 50, 50)) << "the overlap of both clips";
    EXPECT_EQ(h.drawnWithTexture("after.png").at(0)->clip, Rect(100, 50, 300, 200)) << "the outer clip is back";
    EXPECT_FALSE(h.drawnWithTexture("outside.png").at(0)->clipped);
    EXPECT_FALSE(h.director().getView()->isScissorEnabled()) << "nothing stays clipped after the frame";
}

TEST_F(DrawList, AnInvertedClipShowsAllAndAClipWithoutStencilShowsNothing) {
    ClippingNode* none = ClippingNode::create();
    h.scene()->addChild(none);
    sprite("hidden_by_clip.png", none);
    DrawNode* stencil = DrawNode::create();
    stencil->drawDot(Vec2(0, 0), 5, Color4F::WHITE);
    ClippingNode* inverted = ClippingNode::create(stencil);
    inverted->setInverted(true);
    h.scene()->addChild(inverted);
    sprite("shown.png", inverted);
    h.step();
    ASSERT_EQ(h.drawList().size(), 1u);
    EXPECT_EQ(h.drawList()[0].texturePath(), "shown.png");
    EXPECT_FALSE(h.drawList()[0].clipped);
}

// The mask's position is its centre, so its lower corner is 50 - 32 = 18 on both axes; the clip
// node's (500, 300) is then added.
TEST_F(DrawList, SpriteStencilsClipToTheSpritesBox) {
    Sprite* mask = Sprite::create("mask.png");  // 64 x 64 about its centre
    mask->setPosition(50, 50);
    ClippingNode* clip = ClippingNode::create(mask);
    clip->setAlphaThreshold(0.05f);
    clip->setPosition(500, 300);
    h.scene()->addChild(clip);
    sprite("content.png", clip);
    h.step();
    EXPECT_EQ(h.drawnWithTexture("content.png").at(0)->clip, Rect(518, 318, 64, 64));
    EXPECT_TRUE(h.drawnWithTexture("mask.png").empty()) << "the stencil itself is not drawn";
}

// Local z is set against the expected order on purpose: "low.png" has the highest local z, 9, yet
// its global -1 puts it first. "plain.png" stays at global 0, between -1 and 10.
TEST_F(DrawList, GlobalZOrderComesBeforeTreeOrder) {
    Sprite* high = sprite("high.png", h.scene());
    high->setGlobalZOrder(10);
    sprite("plain.png", h.scene(), 5);
    Sprite* low = sprite("low.png", h.scene(), 9);
    low->setGlobalZOrder(-1);
    EXPECT_EQ(drawnTextures(), (std::vector<std::string>{"low.png", "plain.png", "high.png"}));
}

namespace {
// Queues a custom command from its draw; the command reads what the renderer had at that time.
class Probe : public Node {
public:
    // Must point to a live vector before the frame is rendered, because the queued command writes
    // through it.
    std::vector<std::string>* ran = nullptr;
    AffineTransform seenMatrix;
    void draw(Renderer* renderer, const AffineTransform& transform) override {
        seenMatrix = renderer->getModelViewMatrix();
        (void)transform;
        // The command captures this node and runs later, when the queue is rendered, so the node
        // has to outlive that. The matrix is copied above, during the visit, while it is still
        // this node's.
        renderer->addCustomCommand(getGlobalZOrder(), [this] { ran->push_back("probe"); });
    }
};
}  // namespace

TEST_F(DrawList, CustomCommandsRunInOrderWithTheModelViewOfTheirNode) {
    std::vector<std::string> ran;
    Node* holder = Node::create();
    holder->setPosition(30, 40);
    h.scene()->addChild(holder);
    auto* probe = createNode<Probe>();
    probe->ran = &ran;
    probe->setPosition(5, 5);
    holder->addChild(probe);
    h.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"probe"}));
    EXPECT_EQ(probe->seenMatrix.apply(Vec2(0, 0)), Vec2(35, 45));
    EXPECT_EQ(h.director().getRenderer()->getCustomCommandsRun(), 1u);
}

// A dot of radius 4 at (10, 10) covers 6 to 14 on both axes. The segment's radius of 2 extends it
// at both ends as well as sideways: 100 + 2 x 2 = 104 long and 4 high. The bordered polygon is
// still one item and carries its fill colour; alpha 0.5 is 127.5, rounded to 128.
TEST_F(DrawList, DrawNodeShapesAreEachOneDraw) {
    DrawNode* shapes = DrawNode::create();
    shapes->setPosition(10, 10);
    shapes->drawDot(Vec2(0, 0), 4, Color4F(1, 0, 0, 0.5f));
    shapes->drawSegment(Vec2(0, 0), Vec2(100, 0), 2, Color4F::GREEN);
    shapes->drawPolygon({Vec2(0, 0), Vec2(50, 0), Vec2(25, 40)}, Color4F::BLUE, 2, Color4F::WHITE);
    h.scene()->addChild(shapes);
    h.step();
    ASSERT_EQ(h.drawList().size(), 3u);
    EXPECT_STREQ(h.drawList()[0].shape, "dot");
    EXPECT_EQ(h.drawList()[0].rect, Rect(6, 6, 8, 8));
    EXPECT_EQ(h.drawList()[0].opacity, 128);
    EXPECT_EQ(h.drawList()[1].rect, Rect(8, 8, 104, 4));
    EXPECT_EQ(h.drawList()[2].color, Color3B(0, 0, 255));
    shapes->clear();
    h.step();
    EXPECT_TRUE(h.drawList().empty());
}

TEST_F(DrawList, TheCameraOffsetShiftsWhatIsDrawn) {
    sprite("moved.png", h.scene());
    h.scene()->getDefaultCamera()->setOffset(Vec2(40, -10));
    h.step();
    // The sprite's corner is half its 64 points from its centre, and the camera's offset is
    // subtracted: x is 68 - 40 = 28, y is 68 + 10 = 78.
    EXPECT_EQ(h.drawList().at(0).rect.origin, Vec2(100 - 32 - 40, 100 - 32 + 10));
    EXPECT_EQ(Camera::getVisitingCamera(), nullptr) << "only set while drawing";
}

TEST_F(DrawList, TheScissorKeepsDesignPointsAndScalesToFramePixels) {
    View* view = h.director().getView();
    view->setFrameSize(2560, 1440);
    EXPECT_EQ(view->getScaleX(), 2.f);
    view->setScissorInPoints(10, 20, 100, 50);
    EXPECT_EQ(view->getScissorRect(), Rect(10, 20, 100, 50));
    EXPECT_EQ(view->getScissorRectInPixels(), Rect(20, 40, 200, 100));
    // The scale falls back to 1 and the picture is 720 high, leaving (800 - 720) / 2 = 40 on each
    // side. The scissor set earlier in points is converted anew with that shift, so its y becomes
    // 20 + 40 = 60.
    view->setFrameSize(1280, 800);  // letter-boxed: 40 pixels above and below
    EXPECT_EQ(view->getViewPortRect(), Rect(0, 40, 1280, 720));
    EXPECT_EQ(view->getScissorRectInPixels(), Rect(10, 60, 100, 50));
}
