#pragma once

#include <optional>

#include "engine/base/Geometry.h"

// Where an item's picture stands inside the frame of a gear slot (1 to 6): a nudge of a few
// points per picture, by the picture folder (1, 2, 3, 4 for both auxiliary slots, 8 for the
// sixth slot) and the item code.
class GearSlotPlacement final {
public:
    // None when the folder has no place for the code (the seven-star codes 31 to 35, the first
    // items of stars 2 to 6 in folder 4, any other folder): the picture then stays where it is.
    static std::optional<engine::Vec2> pictureAt(int folder, int code);

    GearSlotPlacement() = delete;
};
