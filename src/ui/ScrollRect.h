#pragma once

// A rectangle of whole design points, as the screens hit-test with it: x and y one corner,
// width and height towards the other.
struct ScrollRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // True when a corner of b ((x or x + width) with (y or y + height)) lies inside a, edges
    // included. With a zero-size b this is the point b lying in a.
    static bool collision(const ScrollRect& a, const ScrollRect& b) {
        auto inside = [&a](int px, int py) {
            return px >= a.x && px <= a.x + a.width && py >= a.y && py <= a.y + a.height;
        };
        return inside(b.x, b.y) || inside(b.x + b.width, b.y) || inside(b.x, b.y + b.height) ||
               inside(b.x + b.width, b.y + b.height);
    }
};
