/*
 * Turns hex text into bytes and back, and supplies seeded random data and char views of byte
 * buffers.
 */
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace cipher_test {

using Bytes = std::vector<uint8_t>;

// Reads two digits at a time and drops an odd last one: "abc" gives the single byte 0xab. A pair
// such as "zz" makes std::stoi throw.
inline Bytes fromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

inline std::string toHex(const uint8_t* p, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s.push_back(digits[p[i] >> 4]);
        s.push_back(digits[p[i] & 15]);
    }
    return s;
}
inline std::string toHex(const Bytes& b) { return toHex(b.data(), b.size()); }

// The same generator state gives the same bytes, so a failing case can be repeated.
inline Bytes randomBytes(std::mt19937& rng, std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

// The view borrows the vector's storage and ends when that is resized or destroyed.
inline const char* chars(const Bytes& b) { return reinterpret_cast<const char*>(b.data()); }
inline char* chars(Bytes& b) { return reinterpret_cast<char*>(b.data()); }

}  // namespace cipher_test
