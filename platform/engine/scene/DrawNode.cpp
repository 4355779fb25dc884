/*
 * Keeps a list of primitives in the node's own space and turns each into one renderer item per
 * draw. The drawing methods append to the list and mark the draw as changed; rectangles and
 * triangles are built from the line and polygon calls. Both drawing and the node's bounds rest on
 * the same box calculation, which needs at least one point per primitive.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/CreateNode.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
const char* shapeName(DrawNode::Shape shape) {
    switch (shape) {
        case DrawNode::Shape::DOT: return "dot";
        case DrawNode::Shape::SEGMENT: return "segment";
        case DrawNode::Shape::LINE: return "line";
        case DrawNode::Shape::POLYGON: return "polygon";
    }
    return "";
}

// Clamping comes first so the rounded value fits a byte: 0.5 gives 127.5 and rounds to 128, while
// 1.7 gives 255.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

DrawNode* DrawNode::create() { return createNode<DrawNode>(); }

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    m_primitives.push_back({Shape::DOT, {position}, radius, color, color});
    markDrawChanged();
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    m_primitives.push_back({Shape::SEGMENT, {from, to}, radius, color, color});
    markDrawChanged();
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    m_primitives.push_back({Shape::LINE, {from, to}, 0.f, color, color});
    markDrawChanged();
}

void DrawNode::drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // An empty polygon is turned away here because boundsOf reads the first point without a check.
    if (vertices.empty()) return;
    m_primitives.push_back({Shape::POLYGON, vertices, borderWidth, fill, border});
    markDrawChanged();
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!vertices || count <= 0) return;
    drawPolygon(std::vector<Vec2>(vertices, vertices + count), fill, borderWidth, border);
}

// The outline is four separate lines, so one call adds four primitives and four draw items, each
// with a box of its own.
void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 a = origin, b(destination.x, origin.y), c = destination, d(origin.x, destination.y);
    drawLine(a, b, color);
    drawLine(b, c, color);
    drawLine(c, d, color);
    drawLine(d, a, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawPolygon({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, color, 0.f,
                color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    drawPolygon({p1, p2, p3}, color, 0.f, color);
}

Rect DrawNode::boundsOf(const Primitive& primitive) {
    float minX = primitive.points[0].x, maxX = minX, minY = primitive.points[0].y, maxY = minY;
    for (const Vec2& p : primitive.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A polygon's border is centred on its edge, so half of it lies outside: points from 0 to 10
    // with a border of 4 give a box from -2 to 12. A dot grows by its full radius, so one at (5,
    // 5) with radius 3 covers 2 to 8 on both axes. Lines carry radius 0 and keep the bare extent
    // of their points.
    float grow = primitive.shape == Shape::POLYGON ? primitive.radius / 2.f : primitive.radius;
    return Rect(minX - grow, minY - grow, maxX - minX + 2 * grow, maxY - minY + 2 * grow);
}

Rect DrawNode::getLocalDrawBounds() const {
    if (m_primitives.empty()) return Node::getLocalDrawBounds();
    // Starting from the first shape's box keeps a default rectangle at the origin out of the
    // union; joining that box with itself in the loop changes nothing.
    Rect bounds = boundsOf(m_primitives[0]);
    for (const Primitive& p : m_primitives) bounds = bounds.unionWithRect(boundsOf(p));
    return bounds;
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform) {
    for (const Primitive& p : m_primitives) {
        DrawItem& item = renderer->addDraw(DrawKind::PRIMITIVE, this, getGlobalZOrder());
        item.typeName = getTypeName();
        item.tag = getTag();
        item.shape = shapeName(p.shape);
        item.rect = transform.apply(boundsOf(p));
        const Color3B& tint = getDisplayedColor();
        // The product is worked out as an int before the division, so it cannot overflow a byte: a
        // fill of 128 under a tint of 128 gives 16384 / 255, cut to 64.
        item.color = Color3B(static_cast<uint8_t>(channel(p.fill.r) * tint.r / 255),
                             static_cast<uint8_t>(channel(p.fill.g) * tint.g / 255),
                             static_cast<uint8_t>(channel(p.fill.b) * tint.b / 255));
        renderer->setOpacity(item, static_cast<uint8_t>(channel(p.fill.a) * getDisplayedOpacity() / 255));
        item.localZ = getLocalZOrder();
    }
}

}  // namespace engine
