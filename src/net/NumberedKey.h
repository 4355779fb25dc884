#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>

// A key of a numbered family of reply members ("value07", "value2_12", "gearindex7"): the stem,
// then the number in decimal, with a leading "0" below 10 where the family has one. Built on the
// stack, since a reply reader looks up dozens of them per element.
class NumberedKey final {
public:
    NumberedKey(std::string_view stem, int n, bool zeroBelowTen = true) {
        m_length = stem.copy(m_text, kCapacity - kNumberRoom);
        if (zeroBelowTen && n <= 9) m_text[m_length++] = '0';
        // Families run to a few hundred: their numbers are written here, the rest by to_chars.
        if (n >= 0 && n < 1000) {
            if (n >= 100) m_text[m_length++] = static_cast<char>('0' + n / 100);
            if (n >= 10) m_text[m_length++] = static_cast<char>('0' + n / 10 % 10);
            m_text[m_length++] = static_cast<char>('0' + n % 10);
            return;
        }
        const auto result = std::to_chars(m_text + m_length, m_text + kCapacity, n);
        m_length = static_cast<std::size_t>(result.ptr - m_text);
    }

    std::string_view view() const { return {m_text, m_length}; }
    operator std::string_view() const { return view(); }

private:
    // Room for a "0" and any int in decimal.
    static constexpr std::size_t kNumberRoom = 13;
    static constexpr std::size_t kCapacity = 48;
    char m_text[kCapacity];
    std::size_t m_length = 0;
};
