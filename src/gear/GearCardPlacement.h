#pragma once

#include "engine/base/Geometry.h"

// Where an item's picture stands (its upper-left corner, anchor (0, 1)) in the frame of the
// read-only gear cards, so that each picture lines up: a few points per category and code.
class GearCardPlacement final {
public:
    // The card of a gear of category 1, 2, 3 or 5; codes 31 to 35 and other categories stay at
    // (5, 98).
    static engine::Vec2 gearPictureAt(int category, int code);
    // The card of an auxiliary gear (category 4); codes not listed stand at (5, 101).
    static engine::Vec2 auxiliaryPictureAt(int code);

    GearCardPlacement() = delete;
};
