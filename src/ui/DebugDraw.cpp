/*
 * Collects coloured line segments in one draw node, which init() creates; the append methods need
 * it, so init() must have succeeded first. Nothing clears the node, so shapes add up.
 */
#include "ui/DebugDraw.h"

#include "engine/scene/DrawNode.h"

DebugDraw::~DebugDraw() = default;

bool DebugDraw::init() {
    if (!engine::Layer::init()) return false;
    m_drawNode = engine::DrawNode::create();
    addChild(m_drawNode, 5);
    return true;
}

void DebugDraw::appendLine(float startX, float startY, float endX, float endY, float r, float g, float b) {
    m_drawNode->drawLine(engine::Vec2(startX, startY), engine::Vec2(endX, endY), engine::Color4F(r, g, b, 1.f));
}

void DebugDraw::appendBox(float x, float y, float width, float height, float r, float g, float b) {
    const engine::Color4F color(r, g, b, 1.f);
    const engine::Vec2 corners[4] = {engine::Vec2(x, y), engine::Vec2(x + width, y),
                                     engine::Vec2(x + width, y + height), engine::Vec2(x, y + height)};
    // The modulo closes the outline: the last pass joins corner 3 to corner 0.
    for (int i = 0; i < 4; ++i) m_drawNode->drawLine(corners[i], corners[(i + 1) % 4], color);
}
