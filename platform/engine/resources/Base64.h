#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64: alphabet "A"-"Z", "a"-"z", "0"-"9", "+", "/", "=" padding, no line breaks.
class Base64 final {
public:
    static std::string encode(const void* data, std::size_t size);
    static std::string encode(std::string_view bytes) { return encode(bytes.data(), bytes.size()); }
    static std::string encode(const std::vector<uint8_t>& bytes) {
        return encode(bytes.data(), bytes.size());
    }

    // The tolerant reading that transports rely on: characters outside the alphabet (line breaks,
    // blanks, anything else) are skipped and decoding stops at the first "=". A last group of a
    // single character carries less than a byte and is dropped. Never fails; garbage gives fewer
    // or no bytes.
    static std::vector<uint8_t> decode(std::string_view text);

    // The canonical form only: length a multiple of four, nothing outside the alphabet, "=" only as
    // one or two closing characters, unused bits of the last character zero. Returns false and
    // leaves `out` empty for anything else.
    static bool decodeStrict(std::string_view text, std::vector<uint8_t>& out);

    // Characters of the encoding of `size` bytes.
    static constexpr std::size_t encodedLength(std::size_t size) { return (size + 2) / 3 * 4; }
};

}  // namespace engine
