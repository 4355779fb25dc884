/*
 * Looks up where a gear's picture stands in its card frame, from small tables of hand-set points.
 * Categories 1, 2, 3 and 5 share one table of y values, with a list of x exceptions for category
 * 3, while category 4 has its own list of full positions. Codes or categories outside the tables
 * fall back to a fixed point.
 */
#include "gear/GearCardPlacement.h"

namespace {

constexpr int kPlacedCodes = 30;

// y of the picture for codes 1 to 30, by category (1, 2, 3, 5).
constexpr signed char kGearY[4][kPlacedCodes] = {
    {98, 98, 99, 97, 96, 96, 96, 96, 98, 96, 98, 99, 97, 96, 96, 99, 99, 99, 99, 99, 98, 98, 100, 98, 99, 100, 99, 99,
     96, 99},
    {99, 100, 99, 100, 100, 98, 100, 99, 99, 99, 98, 98, 100, 98, 99, 99, 98, 98, 98, 98, 98, 98, 100, 98, 99, 99, 100,
     99, 100, 100},
    {99, 101, 100, 100, 100, 99, 100, 99, 99, 99, 99, 101, 100, 98, 100, 99, 99, 98, 98, 101, 100, 100, 100, 100, 99,
     101, 100, 99, 100, 101},
    {98, 98, 100, 99, 100, 99, 99, 100, 100, 99, 101, 101, 99, 100, 100, 101, 99, 100, 100, 100, 100, 100, 101, 100,
     100, 101, 101, 99, 100, 100},
};

struct Place {
    int code;
    float x;
    float y;
};

struct CodeX {
    int code;
    float x;
};

// The category-3 pictures that also stand apart in x.
constexpr CodeX kHelmetX[] = {{2, 3.f}, {4, 3.f}, {19, 3.f}, {21, 3.f}, {24, 3.f}, {27, 3.f}, {30, 3.f},
                              {13, 4.f}, {22, 4.f}};

// Searched by code, so the order is free; codes 6, 11, 16, 18, 21 and 26 are left to the fallback.
constexpr Place kAuxiliary[] = {
    {1, 5.f, 97.f},  {7, 5.f, 97.f},  {12, 5.f, 97.f}, {17, 5.f, 97.f}, {19, 5.f, 97.f},  {24, 5.f, 97.f},
    {27, 5.f, 97.f}, {2, 5.f, 95.f},  {3, 5.f, 103.f}, {4, 4.f, 98.f},  {5, 5.f, 99.f},   {10, 5.f, 99.f},
    {22, 5.f, 99.f}, {28, 5.f, 99.f}, {29, 5.f, 99.f}, {8, 5.f, 102.f}, {9, 4.f, 99.f},   {13, 5.f, 104.f},
    {14, 5.f, 100.f}, {15, 5.f, 100.f}, {20, 5.f, 100.f}, {23, 5.f, 100.f}, {25, 5.f, 100.f}, {30, 3.f, 99.f},
};

// Category 4 has no row, so 5 maps to row 3; -1 tells the caller to use the fallback.
int rowOf(int category) {
    switch (category) {
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 5: return 3;
        default: return -1;
    }
}

}  // namespace

engine::Vec2 GearCardPlacement::gearPictureAt(int category, int code) {
    const int row = rowOf(category);
    // This test guards the table index below, which is code - 1. Category 3 with code 4 passes and
    // gives x 3 from kHelmetX and y 100 from row 2.
    if (row < 0 || code < 1 || code > kPlacedCodes) return engine::Vec2(5.f, 98.f);
    float x = 5.f;
    if (category == 3) {
        for (const CodeX& p : kHelmetX) {
            if (p.code == code) x = p.x;
        }
    }
    return engine::Vec2(x, static_cast<float>(kGearY[row][code - 1]));
}

engine::Vec2 GearCardPlacement::auxiliaryPictureAt(int code) {
    for (const Place& p : kAuxiliary) {
        if (p.code == code) return engine::Vec2(p.x, p.y);
    }
    return engine::Vec2(5.f, 101.f);
}
