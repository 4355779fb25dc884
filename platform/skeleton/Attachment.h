#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace skeleton {

// Something a slot can show. Regions and meshes are drawn; the other kinds carry no picture.
struct Attachment {
    enum class Type { Region, Mesh, BoundingBox, Point, Path, Clipping };

    // What a skin's look-up and every frame's drawing read of it comes first, in a line or two:
    // the kind, the atlas region, the name, the corners and the colour.
    Type type = Type::Region;
    // Where the path's region stands in the atlas the attachment was read with: kUnresolved when
    // read without one, kNoRegion when that atlas lacks it.
    static constexpr int kUnresolved = -2;
    static constexpr int kNoRegion = -1;
    int region = kUnresolved;
    std::string name;  // the key inside its skin
    // A region's four corners in its bone's space (x, y each), worked out once by the reader since
    // they are drawn every frame; an attachment made otherwise has them worked out when asked.
    bool cornersPlaced = false;
    std::array<float, 8> corners{};
    engine::Color4F color;
    std::string path;  // the atlas region it draws; the name when not given
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float width = 0.f;
    float height = 0.f;
    // Meshes and bounding boxes: either x, y pairs in the bone's space, or, when bones is not
    // empty, weighted: for each vertex the count of bones, then that many (bone, x, y, weight).
    std::vector<float> vertices;
    std::vector<int> bones;
    std::vector<float> weights;  // with bones: x, y, weight per influence

    bool isDrawn() const { return type == Type::Region || type == Type::Mesh; }
};

}  // namespace skeleton
