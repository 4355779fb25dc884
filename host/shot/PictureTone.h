#pragma once

#include <string_view>

#include "engine/base/Color.h"

// The flat tone a picture file is shown in: taken from the file's path alone, so the same picture
// looks the same on every screen and in every run, and two pictures seldom look alike.
class PictureTone final {
public:
    static engine::Color3B of(std::string_view path);
    // A colour for lines and type over the tone: dark over light tones, light over dark ones.
    static engine::Color3B inkOver(const engine::Color3B& tone);

    PictureTone() = delete;
};
