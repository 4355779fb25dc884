#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "testing/Harness.h"

// The last frame's draw list, one line an item (what, where, how seen, in which order): two runs
// that show the same thing give the same text frame by frame.
inline std::string drawnFrame(const engine::testkit::Harness& harness) {
    auto rounded = [](float v) { return std::lround(v * 100.f); };
    std::ostringstream out;
    for (const engine::DrawItem& d : harness.drawList()) {
        out << d.typeName << ' ' << d.tag << ' ' << d.texturePath() << ' ' << rounded(d.textureRect.origin.x) << ','
            << rounded(d.textureRect.origin.y) << ' ' << d.text << ' ' << rounded(d.rect.origin.x) << ','
            << rounded(d.rect.origin.y) << ',' << rounded(d.rect.size.width) << ',' << rounded(d.rect.size.height)
            << ' ' << int(d.opacity) << ' ' << d.localZ << ' ' << rounded(d.globalZ) << ' ' << d.flippedX << '\n';
    }
    return out.str();
}
