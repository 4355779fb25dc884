#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// Fills a translated text that carries printf-style placeholders. The text comes from a
// resource, so it is never handed to printf as a format: only "%d", "%i", "%u" (integer), "%s"
// (text) and "%f", "%F", "%e", "%E", "%g", "%G" (floating point) with flags, width and precision,
// and "%%", are filled, in order, from the given values. A placeholder whose value has another
// type gets that value written the plain way (an integer for a floating-point placeholder is
// printed as that number), a placeholder without a value and any other conversion stay as they
// stand; each such mismatch is logged.
class TextFormat final {
public:
    using Value = std::variant<int, std::string, double>;

    static std::string fill(std::string_view format, std::initializer_list<Value> values);

    TextFormat() = delete;
};
