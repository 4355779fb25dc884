#include "engine/resources/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xFF;

constexpr std::array<uint8_t, 256> makeReverse() {
    std::array<uint8_t, 256> table{};
    for (auto& v : table) v = kInvalid;
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<uint8_t, 256> kReverse = makeReverse();

}  // namespace

std::string Base64::encode(const void* data, std::size_t size) {
    const auto* in = static_cast<const uint8_t*>(data);
    std::string out(encodedLength(size), '=');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    std::size_t rest = size - i;
    if (rest > 0) {
        uint32_t v = uint32_t{in[i]} << 16;
        if (rest == 2) v |= uint32_t{in[i + 1]} << 8;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        if (rest == 2) *o++ = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::vector<uint8_t> Base64::decode(std::string_view text) {
    std::vector<uint8_t> out(text.size() / 4 * 3 + 3);
    uint8_t* o = out.data();
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;

    // Whole groups of four alphabet characters, the common case, without a test per character.
    for (; i + 4 <= n; i += 4) {
        const uint8_t a = kReverse[in[i]], b = kReverse[in[i + 1]], c = kReverse[in[i + 2]], d = kReverse[in[i + 3]];
        if ((a | b | c | d) & 0x80) break;  // padding or a character to skip: go on one by one
        const uint32_t v = (uint32_t{a} << 18) | (uint32_t{b} << 12) | (uint32_t{c} << 6) | d;
        o[0] = static_cast<uint8_t>(v >> 16);
        o[1] = static_cast<uint8_t>(v >> 8);
        o[2] = static_cast<uint8_t>(v);
        o += 3;
    }

    uint32_t acc = 0;
    int have = 0;
    for (; i < n; ++i) {
        if (in[i] == '=') break;
        const uint8_t v = kReverse[in[i]];
        if (v == kInvalid) continue;
        acc = (acc << 6) | v;
        if (++have == 4) {
            o[0] = static_cast<uint8_t>(acc >> 16);
            o[1] = static_cast<uint8_t>(acc >> 8);
            o[2] = static_cast<uint8_t>(acc);
            o += 3;
            acc = 0;
            have = 0;
        }
    }
    if (have == 2) {
        *o++ = static_cast<uint8_t>(acc >> 4);
    } else if (have == 3) {
        *o++ = static_cast<uint8_t>(acc >> 10);
        *o++ = static_cast<uint8_t>(acc >> 2);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

bool Base64::decodeStrict(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    std::size_t pad = 0;
    if (!text.empty() && text.back() == '=') pad = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    std::size_t body = text.size() - pad;
    for (std::size_t i = 0; i < body; ++i)
        if (kReverse[static_cast<uint8_t>(text[i])] == kInvalid) return false;
    if (pad > 0) {
        // The bits the last character carries beyond the final byte must be zero.
        uint8_t last = kReverse[static_cast<uint8_t>(text[body - 1])];
        if ((pad == 1 && (last & 0x03) != 0) || (pad == 2 && (last & 0x0F) != 0)) return false;
    }
    out = decode(text.substr(0, body));
    return true;
}

}  // namespace engine
