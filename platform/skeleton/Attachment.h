#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace skeleton {

// Something a slot can show. Regions and meshes are drawn; the other kinds carry no picture.
struct Attachment {
    enum class Type { Region, Mesh, BoundingBox, Point, Path, Clipping };

    Type type = Type::Region;
    std::string name;  // the key inside its skin
    std::string path;  // the atlas region it draws; the name when not given
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float width = 0.f;
    float height = 0.f;
    engine::Color4F color;
    // Meshes and bounding boxes: either x, y pairs in the bone's space, or, when bones is not
    // empty, weighted: for each vertex the count of bones, then that many (bone, x, y, weight).
    std::vector<float> vertices;
    std::vector<int> bones;
    std::vector<float> weights;  // with bones: x, y, weight per influence
    // Where the path's region stands in the atlas the attachment was read with: kUnresolved when
    // read without one, kNoRegion when that atlas lacks it.
    static constexpr int kUnresolved = -2;
    static constexpr int kNoRegion = -1;
    int region = kUnresolved;
    // A region's four corners in its bone's space (x, y each), worked out once by the reader since
    // they are drawn every frame; an attachment made otherwise has them worked out when asked.
    std::array<float, 8> corners{};
    bool cornersPlaced = false;

    bool isDrawn() const { return type == Type::Region || type == Type::Mesh; }
};

}  // namespace skeleton
