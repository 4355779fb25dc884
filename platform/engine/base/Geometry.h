/*
 * Supplies points, sizes, rectangles and 2D affine transforms as small float value types, mostly
 * inline. A rectangle stores an origin and a size and derives its edges on demand; nothing
 * normalises a negative size. Transforms come from the static factories, are combined with concat
 * and are applied to points or rectangles. Applying one to a rectangle takes a short path while b
 * and c are zero and goes through applyTurned otherwise.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of floats; values that went through different arithmetic are better
    // compared with fuzzyEquals.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Spares the square root where only the order of two lengths matters.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Scales to length 1, so (3, 4) becomes (0.6, 0.8). The zero vector has no direction and comes
    // back as zero instead of dividing by 0.
    Vec2 getNormalized() const {
        float l = length();
        return l == 0.f ? Vec2{} : Vec2{x / l, y / l};
    }
    // Tests each axis on its own, so the tolerance is a square and not a circle: with eps 1, (0,
    // 0) and (1, 1) match although they are about 1.41 apart.
    bool fuzzyEquals(const Vec2& o, float eps) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }

    static constexpr Vec2 zero() { return {0.f, 0.f}; }
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // One side at or below zero is enough, so a 10 by 0 size is empty.
    constexpr bool empty() const { return width <= 0.f || height <= 0.f; }

    static constexpr Size zero() { return {0.f, 0.f}; }
};

// The origin is the corner with the smallest x and y only while width and height are not negative.
// With a negative width getMaxX() falls below getMinX(), and containsPoint then finds no point
// inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2.f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2.f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True unless one rectangle lies wholly beyond the other on some axis. Shared edges count: x
    // ranges 0..10 and 10..20 meet, provided the y ranges do too, which agrees with intersection()
    // returning a zero-width overlap there.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    // The overlap of both, or an empty rectangle at the origin when they do not overlap.
    Rect intersection(const Rect& r) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }

    static constexpr Rect zero() { return {}; }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults make a value-initialised transform the identity. The factories, concat and
    // inverse fill these fields by position, so their order must not change.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise rotation in degrees, as screens expect positive angles to turn clockwise.
    static AffineTransform rotationDegrees(float degrees);

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding box of the transformed rectangle. The unturned case and concat are inline: every
    // visited node uses them once a frame.
    Rect apply(const Rect& r) const {
        // Either term being non-zero means x and y mix, by rotation or by skew, and two opposite
        // corners no longer give the bounds.
        if (b != 0.f || c != 0.f) return applyTurned(r);
        // Not turned: scale and move the corners directly (smaller of each pair as std::min).
        const float x0 = a * r.getMinX() + tx, x1 = a * r.getMaxX() + tx;
        const float y0 = d * r.getMinY() + ty, y1 = d * r.getMaxY() + ty;
        // A negative scale swaps the edges, hence the smaller one as origin and the absolute
        // difference as size: a = -2 with x from 1 to 3 gives x0 = -2 and x1 = -6, so origin -6
        // and width 4.
        return {x1 < x0 ? x1 : x0, y1 < y0 ? y1 : y0, std::fabs(x1 - x0), std::fabs(y1 - y0)};
    }
    // this applied after other: result(p) = this(other(p)).
    AffineTransform concat(const AffineTransform& o) const {
        // The order matters: scaling by 2 concatenated with a translation of 5 moves by 10, since
        // the move is scaled too, while the translation concatenated with the scaling moves by 5.
        return {a * o.a + c * o.b,  b * o.a + d * o.b,  a * o.c + c * o.d,
                b * o.c + d * o.d,  a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const;
    // Exact, so a transform that rounding left a hair away from the identity does not pass.
    constexpr bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

private:
    Rect applyTurned(const Rect& r) const;
};

}  // namespace engine
