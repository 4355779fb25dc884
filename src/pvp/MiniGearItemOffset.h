#pragma once

#include "engine/base/Geometry.h"

// Where the item picture of a small gear frame stands inside the frame (its top-left corner),
// by the picture folder (1, 2, 3, 4 and 8: GearSlot 1, 2, 3, 4 and 5, 6) and the item code. The
// pictures are not drawn to one frame, so most codes sit a few points higher or more to the left
// than the default (5, 101). Codes 31 to 35, the other folders and a few auxiliary codes keep it.
class MiniGearItemOffset final {
public:
    static constexpr float kDefaultX = 5.f;
    static constexpr float kDefaultY = 101.f;

    // The table's cell; false (and the default) where it has none.
    static bool find(int folder, int code, engine::Vec2& at);
    // The cell, or the default.
    static engine::Vec2 of(int folder, int code);

    MiniGearItemOffset() = delete;
};
