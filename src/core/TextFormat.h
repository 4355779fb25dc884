#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// Fills a translated text that carries printf-style placeholders. The text comes from a
// resource, so it is never handed to printf as a format: only "%d", "%i", "%u" (integer) and
// "%s" (text) with flags, width and precision, and "%%", are filled, in order, from the given
// values. A placeholder whose value has the other type gets that value written the plain way,
// a placeholder without a value and any other conversion stay as they stand; each such mismatch
// is logged.
class TextFormat final {
public:
    using Value = std::variant<int, std::string>;

    static std::string fill(std::string_view format, std::initializer_list<Value> values);

    TextFormat() = delete;
};
