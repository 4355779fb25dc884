#pragma once

#include <string>

#include "engine/base/Geometry.h"

// What the skill screens take from the text table: a key's text in the current language, the
// language's font, and the checked filling of a translated format with one value.
class SkillScreenText final {
public:
    SkillScreenText() = delete;

    static std::string of(const std::string& key);
    static std::string of(int number) { return of("globalstr" + std::to_string(number)); }
    static std::string font();
    // The format key's text filled with a number or a text; a translation whose placeholder does
    // not fit the value is logged and never handed to printf.
    static std::string filled(int number, double value);
    static std::string filled(int number, const std::string& value);
};
