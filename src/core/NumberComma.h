#pragma once

#include <string>

// The thousands separator of the screens' own numbercommaFunction: "%i" up to 999 (negatives
// too), then groups of three digits with commas, each group after the first zero-padded. The
// group above the millions is never split (1000000000 is "1000,000,000"), which is where it
// parts from GameManager::insert_separator.
class NumberComma final {
public:
    NumberComma() = delete;

    static std::string text(int value);
};
