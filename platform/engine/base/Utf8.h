#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text as code points. Broken input never fails: each byte that does not start a valid
// sequence (bad lead byte, missing or bad continuation, overlong form, surrogate, beyond U+10FFFF)
// reads as one U+FFFD.
class Utf8 final {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    static std::u32string decode(std::string_view text);
    static std::string encode(std::u32string_view codePoints);
    static void append(char32_t codePoint, std::string& out);
    // Code points in the text, counted as decode() would.
    static std::size_t length(std::string_view text);
    // The first `count` code points of the text (all of it when shorter), cut on a code point.
    static std::string prefix(std::string_view text, std::size_t count);

    // Reads one code point at `pos` and moves `pos` past it; `pos` must be below text.size().
    static char32_t next(std::string_view text, std::size_t& pos);

    Utf8() = delete;
};

}  // namespace engine
