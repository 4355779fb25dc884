#pragma once

#include <cstdint>

// A rectangle of a screen's hit tests in design points: x, y of its lower-left corner, width
// and height.
struct ScrollRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    // True when a corner of b lies inside a, edges included.
    static bool collision(const ScrollRect& a, const ScrollRect& b) {
        auto inside = [&a](int64_t px, int64_t py) {
            return px >= a.x && px <= int64_t{a.x} + a.width && py >= a.y && py <= int64_t{a.y} + a.height;
        };
        const int64_t right = int64_t{b.x} + b.width;
        const int64_t top = int64_t{b.y} + b.height;
        return inside(b.x, b.y) || inside(right, b.y) || inside(b.x, top) || inside(right, top);
    }
};
