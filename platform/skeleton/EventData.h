#pragma once

#include <string>

namespace skeleton {

// A named event an animation can fire, with its default values.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

}  // namespace skeleton
