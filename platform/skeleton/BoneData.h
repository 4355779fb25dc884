#pragma once

#include <string>

namespace skeleton {

// A bone's setup pose, relative to its parent (y up, degrees counter-clockwise).
struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0.f;
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
};

}  // namespace skeleton
