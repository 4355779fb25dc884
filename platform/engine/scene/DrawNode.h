#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// Shapes drawn in the node's own space: dots, segments (with a radius), lines, polygons and
// rectangles. Each shape is one draw of kind PRIMITIVE.
class DrawNode : public Node {
public:
    enum class Shape { DOT, SEGMENT, LINE, POLYGON };

    struct Primitive {
        Shape shape;
        std::vector<Vec2> points;
        float radius = 0.f;  // dots and segments; border width for polygons
        Color4F fill;
        Color4F border;
    };

    static DrawNode* create();
    const char* getTypeName() const override { return "DrawNode"; }

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    // Outline of the rectangle between two corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void clear() {
        m_primitives.clear();
        markDrawChanged();
    }

    const std::vector<Primitive>& getPrimitives() const { return m_primitives; }
    // The union of every shape's extent (the content size is not touched by drawing).
    Rect getLocalDrawBounds() const override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    static Rect boundsOf(const Primitive& primitive);
    std::vector<Primitive> m_primitives;
};

}  // namespace engine
