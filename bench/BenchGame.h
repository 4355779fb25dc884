#pragma once

#include <json/value.h>

#include <string>

#include "core/GameManager.h"

// The wide phone window most screens are laid out for: 1520 x 720 with a 120-pixel margin.
inline void useWideWindow(GameManager* manager) {
    manager->winWidth = 1520;
    manager->winHeight = 720;
    manager->winWidthOffset = 120;
}

// Texts "<key>1" .. "<key><count>" in one language, each reading "<text><n>", so that every
// caption a screen looks up has a text of a realistic length.
inline void addNumberedTexts(Json::Value& table, const std::string& key, int count, const std::string& text,
                             const char* language = "en") {
    for (int n = 1; n <= count; ++n) table[key + std::to_string(n)][language] = text + std::to_string(n);
}
