#pragma once

// A hit rectangle in whole points: the corner (x, y), then width and height.
struct ScrollRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
