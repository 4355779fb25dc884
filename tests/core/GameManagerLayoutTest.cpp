/*
 * Checks how GameManager places, hit-tests, recolours and outlines nodes when the design window is
 * 1520 units wide rather than 1280. The fixture starts a running scene and fetches the manager;
 * the tests then hang small node trees under that scene, call one helper at a time and compare
 * positions, anchors and parents with values worked out by hand. The placement helpers have two
 * results, the point they return and the position they give the node, and these often differ, so
 * both are checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CoreTestFixture.h"
#include "core/GameManager.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

namespace {

// The game state on a wide (1520 x 720) design window, with a running scene to place nodes in.
class GameManagerLayout : public CoreTestFixture {
protected:
    // getInstance() builds the manager on first use, so the harness with its wide window has to
    // exist before the manager is fetched on the last line.
    void SetUp() override {
        CoreTestFixture::SetUp();
        m_harness = std::make_unique<engine::testkit::Harness>(engine::Size(1520.f, 720.f));
        m_scene = engine::Scene::create();
        m_harness->run(m_scene);
        manager = GameManager::getInstance();
    }
    void TearDown() override {
        // This undoes SetUp in reverse: the harness that runs the scene goes first, then the base
        // fixture's part.
        m_harness.reset();
        CoreTestFixture::TearDown();
    }

    std::unique_ptr<engine::testkit::Harness> m_harness;
    engine::Scene* m_scene = nullptr;
    GameManager* manager = nullptr;
};

// EXPECT_FLOAT_EQ accepts a difference of a few units in the last place, so sums such as 760 + 15
// - 120 need not match bit for bit. A failure is reported at these two lines and not at the
// caller, which is why loops over cases add a SCOPED_TRACE.
void expectPoint(const engine::Vec2& actual, float x, float y) {
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
}

TEST_F(GameManagerLayout, WindowPlacementUsesTheWideWindow) {
    // The value equals half of the width beyond 1280: (1520 - 1280) / 2 = 120.
    EXPECT_EQ(manager->winWidthOffset, 120);
    engine::Node* centred = engine::Node::create();
    m_scene->addChild(centred);
    expectPoint(manager->setPosition_WindowCenterOffset(centred, 0, 0, 0.5f, 0.5f), 760.f, 360.f);
    expectPoint(centred->getPosition(), 760.f, 360.f);

    engine::Node* right = engine::Node::create();
    // x counts from the right edge, 1520 - 10 = 1510, while y counts from half the height, 360 +
    // 0. The anchor is still at the bottom right, (1, 0), when none is passed.
    manager->addChild_WindowRightOffset(m_scene, right, 7, -10, 0);
    expectPoint(right->getPosition(), 1510.f, 360.f);
    expectPoint(right->getAnchorPoint(), 1.f, 0.f);
    EXPECT_EQ(right->getParent(), m_scene);
    EXPECT_EQ(right->getLocalZOrder(), 7);

    engine::Node* left = engine::Node::create();
    // Unlike the right-hand helper, y counts from the bottom of the window here: an offset of 6
    // gives 6, not 366.
    manager->addChild_WindowLeftOffset(m_scene, left, 1, 5, 6);
    expectPoint(left->getPosition(), 5.f, 6.f);
    expectPoint(left->getAnchorPoint(), 0.f, 0.f);

    engine::Node* centre = engine::Node::create();
    // The returned point is the bare window centre; only the node gets the offsets, 760 + 10 and
    // 360 - 20.
    expectPoint(manager->addChild_WindowCenterOffset(m_scene, centre, 2, 10, -20), 760.f, 360.f);
    expectPoint(centre->getPosition(), 770.f, 340.f);
    expectPoint(manager->getWindowCenterOffset(), 760.f, 360.f);

    engine::Node* rightPlaced = engine::Node::create();
    expectPoint(manager->setPosition_WindowRightOffset(rightPlaced, -30, 4, 1.f, 0.5f), 1520.f, 360.f);
    expectPoint(rightPlaced->getPosition(), 1490.f, 364.f);
}

TEST_F(GameManagerLayout, WindowResolutionReportsTheWideDesign) {
    expectPoint(manager->getWindowResolution(), 1520.f, 720.f);
    EXPECT_EQ(manager->wideScreenFlag, 2);
    // The field is written directly while the harness window stays 1520 wide, so the next call
    // shows that the resolution comes from winWidth. The flag dropping from 2 to 0 shows that the
    // call also sets wideScreenFlag afresh each time.
    manager->winWidth = 1280;
    expectPoint(manager->getWindowResolution(), 1280.f, 720.f);
    EXPECT_EQ(manager->wideScreenFlag, 0);
}

TEST_F(GameManagerLayout, ParentRelativePlacementUsesTheParentsContentBox) {
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(400.f, 300.f));
    m_scene->addChild(parent);
    // In each case x and y are the expected position, ax and ay the anchor, rx and ry the returned
    // point; added tells whether the helper also makes the node a child of parent.
    struct Case {
        const char* name;
        std::function<engine::Vec2(engine::Node*)> place;
        float x, y, ax, ay, rx, ry;
        bool added;
    };
    // The parent's box is 400 x 300, so its centre is (200, 150), and "top" gives 300 - 5 = 295.
    // The returned point is not always the base of the placement: "bottom" puts the node at y 5
    // yet returns the centre, and the left and right helpers return (0, 0).
    const Case cases[] = {
        {"center", [&](engine::Node* n) { return manager->setPosition_LayerCenterOffset(parent, n, 10, -5, 0.f, 1.f); },
         210, 145, 0, 1, 200, 150, false},
        {"top", [&](engine::Node* n) { return manager->setPosition_LayerTopOffset(parent, n, 10, -5, 0.5f, 1.f); },
         210, 295, 0.5f, 1, 200, 300, false},
        {"bottom", [&](engine::Node* n) { return manager->setPosition_LayerBottomOffset(parent, n, 10, 5, 0.5f, 0.f); },
         210, 5, 0.5f, 0, 200, 150, false},
        {"add center", [&](engine::Node* n) { return manager->addChild_LayerCenterOffset(parent, n, 3, -10, 20); },
         190, 170, 0.5f, 0.5f, 200, 150, true},
        {"add left", [&](engine::Node* n) { return manager->addChild_LayerLeftOffset(parent, n, 3, 12, 0, 0.f, 0.5f); },
         12, 150, 0, 0.5f, 0, 0, true},
        {"add right", [&](engine::Node* n) { return manager->addChild_LayerRightOffset(parent, n, 3, -12, 8, 1.f, 0.5f); },
         388, 158, 1, 0.5f, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = engine::Node::create();
        // The helper runs while this argument is evaluated, so this line must stay ahead of the
        // checks on the node.
        expectPoint(c.place(node), c.rx, c.ry);
        expectPoint(node->getPosition(), c.x, c.y);
        expectPoint(node->getAnchorPoint(), c.ax, c.ay);
        EXPECT_EQ(node->getParent() == parent, c.added);
    }
}

TEST_F(GameManagerLayout, ParentWindowPlacementUndoesTheAncestorsShift) {
    engine::Node* layer = engine::Node::create();
    layer->setPosition(120.f, 0.f);
    m_scene->addChild(layer);
    engine::Node* panel = engine::Node::create();
    layer->addChild(panel);

    engine::Node* child = engine::Node::create();
    manager->addChild_parentWindowCenterOffset(panel, child, 4, 15, -10);
    // The layer's x of 120 is taken off so that the child lands at the window's centre plus its
    // offset: 760 + 15 - 120 = 655 locally, which is 775 again in world space.
    expectPoint(child->getPosition(), 760.f + 15.f - 120.f, 350.f);
    expectPoint(child->getAnchorPoint(), 0.5f, 0.5f);
    expectPoint(child->convertToWorldSpace(engine::Vec2()), 775.f, 350.f);

    // The reference node's own x is not part of the shift: only its ancestors are.
    engine::Node* reference = engine::Node::create();
    // If this x counted, the spinner would end up at 760 - 120 - 33.7 = 606.3 instead of 640.
    reference->setPosition(33.7f, 0.f);
    panel->addChild(reference);
    engine::Node* spinner = engine::Node::create();
    panel->addChild(spinner);
    manager->setPosition_parentWindowCenterOffset(reference, spinner, 999, 0, 30);
    expectPoint(spinner->getPosition(), 760.f - 120.f, 390.f);
}

TEST_F(GameManagerLayout, WorldHitTestGrowsTheBoxByTheMarginButMovesItByHalf) {
    engine::Node* layer = engine::Node::create();
    layer->setPosition(120.f, 0.f);
    m_scene->addChild(layer);
    engine::Node* button = engine::Node::create();
    button->setContentSize(engine::Size(50.f, 40.f));
    button->setAnchorPoint(engine::Vec2(0.f, 0.f));
    button->setPosition(100.f, 100.f);
    layer->addChild(button);
    // The margin is halved as an integer: 5 moves the corner by 2, from 220 to 218, while the
    // width grows by the full 5 to 55, so the right edge is 273. That is why 217.5 is outside.
    // Points exactly on an edge, such as (273, 143), count as inside.
    struct Case {
        float x, y;
        int mx, my;
        bool inside;
    };
    // World box (220, 100, 50, 40); margin 5 gives (218, 98, 55, 45).
    const Case cases[] = {
        {220, 100, 0, 0, true},  {270, 140, 0, 0, true},  {219.9f, 100, 0, 0, false}, {218, 98, 5, 5, true},
        {273, 143, 5, 5, true},  {217.5f, 98, 5, 5, false}, {273.5f, 120, 5, 5, false}, {215, 120, 10, 0, true},
        {215, 99, 10, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager->containsPointWorld(button, engine::Vec2(c.x, c.y), c.mx, c.my), c.inside)
            << c.x << "," << c.y << " margins " << c.mx << "," << c.my;
    }
    // A single margin applies to both axes; with no vertical margin y = 98 would miss the box,
    // which starts at 100.
    EXPECT_TRUE(manager->containsPointWorld(button, engine::Vec2(218, 98), 5));
    EXPECT_FALSE(manager->containsPointWorld(nullptr, engine::Vec2(0, 0), 0));
    // The point (10, 10) lies within this node's 50 x 50 box, so only the missing parent can make
    // the answer false.
    engine::Node* loose = engine::Node::create();
    loose->setContentSize(engine::Size(50.f, 50.f));
    EXPECT_FALSE(manager->containsPointWorld(loose, engine::Vec2(10, 10), 0)) << "a node without a parent";
}

TEST_F(GameManagerLayout, RecolouringReachesChildrenAndGrandchildrenOnly) {
    engine::Node* button = engine::Node::create();
    engine::Node* label = engine::Node::create();
    engine::Node* outline = engine::Node::create();
    engine::Node* deeper = engine::Node::create();
    engine::Node* icon = engine::Node::create();
    button->addChild(label);
    button->addChild(icon);
    label->addChild(outline);
    outline->addChild(deeper);
    m_scene->addChild(button);
    // This must differ from the colour of a fresh node, or the two EXPECT_NE checks below would
    // fail for nodes that were never touched.
    const engine::Color3B grey(130, 130, 130);
    manager->FindChildNodeSetColor(button, grey);
    EXPECT_EQ(label->getColor(), grey);
    EXPECT_EQ(icon->getColor(), grey);
    EXPECT_EQ(outline->getColor(), grey);
    EXPECT_NE(button->getColor(), grey);
    EXPECT_NE(deeper->getColor(), grey);
}

TEST_F(GameManagerLayout, DebugOutlineIsAddedAboveTheScreen) {
    engine::Node* screen = engine::Node::create();
    m_scene->addChild(screen);
    manager->DebugLine(screen, engine::Vec2(10.f, 20.f), engine::Vec2(100.f, 50.f));
    ASSERT_EQ(screen->getChildrenCount(), 1u);
    auto* outline = dynamic_cast<engine::DrawNode*>(screen->getChildren().front());
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->getLocalZOrder(), 20006);
    const engine::Rect bounds = outline->getLocalDrawBounds();
    expectPoint(bounds.origin, 10.f, 20.f);
    // The third argument of DebugLine is a size and not the opposite corner: from x = 10 the width
    // is 100, not 90.
    EXPECT_FLOAT_EQ(bounds.size.width, 100.f);
    EXPECT_FLOAT_EQ(bounds.size.height, 50.f);
}

}  // namespace
