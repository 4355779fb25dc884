#pragma once

#include <string>

#include "engine/base/Color.h"

namespace skeleton {

// A slot: a place on a bone that shows one attachment at a time, in draw order.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty for none
    engine::Color4F color;
};

}  // namespace skeleton
