#include "skeleton/Curve.h"

#include <algorithm>

namespace skeleton {

namespace {
float bezier(float t, float p1, float p2) {
    float u = 1.f - t;
    return 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t;
}
}  // namespace

float Curve::apply(float percent) const {
    percent = std::clamp(percent, 0.f, 1.f);
    switch (kind) {
        case Kind::Linear: return percent;
        case Kind::Stepped: return 0.f;
        case Kind::Bezier: break;
    }
    // x(t) rises monotonically for control x in 0..1: bisect for the t that gives percent.
    float lo = 0.f, hi = 1.f, t = percent;
    for (int i = 0; i < 24; ++i) {
        float x = bezier(t, cx1, cx2);
        if (x < percent) lo = t; else hi = t;
        t = (lo + hi) / 2.f;
    }
    return bezier(t, cy1, cy2);
}

}  // namespace skeleton
