#pragma once

#include <string>
#include <string_view>

// A name with one whole number in it (a picture, a skin, a slot's attachment, a text key), put
// together without printf: a battle's build makes a few hundred of these, and printf's
// set-up cost every one of them several times the appending.
class NumberedName final {
public:
    NumberedName() = delete;

    // `before`, the number in decimal digits (a minus sign first when below zero), `after`.
    static std::string of(std::string_view before, int number, std::string_view after = {});
};
