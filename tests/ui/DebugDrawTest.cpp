/*
 * Checks the outlines a DebugDraw node collects: first as primitives read back from its inner draw
 * node, then as what a running scene draws over several frames and once the node is removed.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/scene/DrawNode.h"
#include "ui/DebugDraw.h"

using engine::Vec2;
using Segment = std::pair<Vec2, Vec2>;

namespace {
// Keeps the first and last point of each primitive, in drawing order, so outlines compare as plain
// vectors; a primitive without points would break front() and back().
std::vector<Segment> segments(const DebugDraw* draw) {
    std::vector<Segment> out;
    for (const auto& shape : draw->getDrawNode()->getPrimitives()) out.emplace_back(shape.points.front(), shape.points.back());
    return out;
}
}  // namespace

TEST(DebugDraw, ABoxIsTheClosedOutlineThroughItsFourCornersInOrder) {
    ui_test::UiScene ui;
    DebugDraw* draw = DebugDraw::create();
    ui.scene()->addChild(draw);
    draw->appendBox(10.f, 20.f, 30.f, 40.f, 1.f, 1.f, 1.f);
    // The box is given by corner and size, so the far corner is 10 + 30 = 40 across and 20 + 40 =
    // 60 up.
    const Vec2 a(10.f, 20.f), b(40.f, 20.f), c(40.f, 60.f), d(10.f, 60.f);
    EXPECT_EQ(segments(draw), (std::vector<Segment>{{a, b}, {b, c}, {c, d}, {d, a}}));
    for (const auto& shape : draw->getDrawNode()->getPrimitives()) {
        EXPECT_EQ(shape.border.a, 1.f);
        EXPECT_EQ(shape.border.r, 1.f);
    }
}

TEST(DebugDraw, EveryOutlineStaysDrawnUntilTheLayerGoes) {
    ui_test::UiScene ui;
    DebugDraw* draw = DebugDraw::create();
    draw->setPosition(Vec2(0.f, 0.f));
    ui.scene()->addChild(draw, 20006);
    draw->appendLine(0.f, 0.f, 100.f, 50.f, 1.f, 0.f, 0.f);
    draw->appendBox(200.f, 200.f, 50.f, 50.f, 0.f, 1.f, 0.f);
    ui.h.step(3);
    // One line plus four box sides make 5.
    EXPECT_EQ(draw->getDrawNode()->getPrimitives().size(), 5u);
    EXPECT_EQ(ui.h.drawnBy(draw->getDrawNode()).size(), 5u);
    draw->removeFromParent();
    ui.h.step();
    EXPECT_TRUE(ui.h.drawList().empty());
}
