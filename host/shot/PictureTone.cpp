#include "shot/PictureTone.h"

#include <cmath>
#include <cstdint>

namespace {

// FNV-1a: stable across runs and machines, unlike std::hash.
std::uint32_t hashOf(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::uint8_t channel(double value) { return static_cast<std::uint8_t>(std::lround(value * 255.0)); }

}  // namespace

engine::Color3B PictureTone::of(std::string_view path) {
    const std::uint32_t hash = hashOf(path);
    // Any hue; saturation and value in a middle band, so that outlines, names and the white
    // text drawn over pictures stay readable.
    const double hue = static_cast<double>(hash % 360u);
    const double saturation = 0.30 + static_cast<double>((hash >> 9) % 32u) / 100.0;
    const double value = 0.50 + static_cast<double>((hash >> 14) % 28u) / 100.0;
    const double c = value * saturation;
    const double h = hue / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    const double m = value - c;
    return engine::Color3B(channel(r + m), channel(g + m), channel(b + m));
}

engine::Color3B PictureTone::inkOver(const engine::Color3B& tone) {
    const int light = tone.r * 299 + tone.g * 587 + tone.b * 114;
    return light > 140 * 1000 ? engine::Color3B(20, 20, 20) : engine::Color3B(235, 235, 235);
}
