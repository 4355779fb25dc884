#pragma once

namespace skeleton {

// How a key moves toward the next one: straight, held until the next key, or along a cubic
// Bezier through (0,0), (cx1,cy1), (cx2,cy2), (1,1).
struct Curve {
    enum class Kind { Linear, Stepped, Bezier };

    Kind kind = Kind::Linear;
    float cx1 = 0.f, cy1 = 0.f, cx2 = 1.f, cy2 = 1.f;

    // The eased fraction for a time fraction 0..1.
    float apply(float percent) const;
};

}  // namespace skeleton
