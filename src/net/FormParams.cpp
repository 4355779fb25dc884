#include "net/FormParams.h"

#include <array>
#include <charconv>

namespace {

using ByteSet = std::array<bool, 256>;

constexpr ByteSet plainBytes(std::string_view marks) {
    ByteSet plain{};
    for (int c = 'a'; c <= 'z'; ++c) plain[static_cast<std::size_t>(c)] = true;
    for (int c = 'A'; c <= 'Z'; ++c) plain[static_cast<std::size_t>(c)] = true;
    for (int c = '0'; c <= '9'; ++c) plain[static_cast<std::size_t>(c)] = true;
    for (const char c : marks) plain[static_cast<unsigned char>(c)] = true;
    return plain;
}

// Letters, digits and "*-._": the bytes a value keeps as they are; a blank becomes "+".
constexpr ByteSet kPlain = plainBytes("*-._");
// Letters, digits and "-_.~": the bytes a typed guild text keeps; a blank is escaped like the rest.
constexpr ByteSet kTypedPlain = plainBytes("-_.~");

enum class Blank { Plus, Escaped };

// Every request builds its parameters in the frame that sends it: keys, texts and numbers go
// straight into the one text, with no string of their own on the way.
void appendEncoded(std::string& out, std::string_view value, const ByteSet& plain = kPlain, Blank blank = Blank::Plus) {
    static const char kHex[] = "0123456789ABCDEF";
    std::size_t at = 0;
    while (at < value.size()) {
        // Keys and most values are plain all through: a run of plain bytes goes in at once.
        std::size_t plainEnd = at;
        while (plainEnd < value.size() && plain[static_cast<unsigned char>(value[plainEnd])]) ++plainEnd;
        out.append(value.data() + at, plainEnd - at);
        if (plainEnd == value.size()) break;
        const auto byte = static_cast<unsigned char>(value[plainEnd]);
        if (byte == ' ' && blank == Blank::Plus) {
            out += '+';
        } else {
            const char escaped[3] = {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
            out.append(escaped, 3);
        }
        at = plainEnd + 1;
    }
}

template <class Number>
void appendNumber(std::string& out, Number value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

FormParams& FormParams::add(std::string_view key, std::string_view value) {
    addKey(key);
    appendEncoded(m_text, value);
    return *this;
}

FormParams& FormParams::addTyped(std::string_view key, std::string_view value) {
    addKey(key);
    appendEncoded(m_text, value, kTypedPlain, Blank::Escaped);
    return *this;
}

FormParams& FormParams::add(std::string_view key, int value) {
    addKey(key);
    appendNumber(m_text, value);
    return *this;
}

FormParams& FormParams::add(std::string_view key, int64_t value) {
    addKey(key);
    appendNumber(m_text, value);
    return *this;
}

void FormParams::addKey(std::string_view key) {
    if (!m_text.empty()) m_text += '&';
    appendEncoded(m_text, key);
    m_text += '=';
}

std::string FormParams::encode(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    appendEncoded(out, value);
    return out;
}
