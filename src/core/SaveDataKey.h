#pragma once

#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <string_view>

// A settings-store key built on the stack from a format and its indexes: each "%i" of the
// format takes the next index in decimal. No heap allocation, since screens build keys of
// indexed families every frame.
class SaveDataKey final {
public:
    SaveDataKey(std::string_view format, std::initializer_list<int> indexes) {
        const int* next = indexes.begin();
        for (std::size_t i = 0; i < format.size(); ++i) {
            if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'i' && next != indexes.end()) {
                auto result = std::to_chars(m_text + m_length, m_text + kCapacity, *next++);
                m_length = static_cast<std::size_t>(result.ptr - m_text);
                ++i;
            } else if (m_length < kCapacity) {
                m_text[m_length++] = format[i];
            }
        }
    }

    std::string_view view() const { return {m_text, m_length}; }
    operator std::string_view() const { return view(); }

private:
    // The longest format with three 32-bit indexes stays far below this.
    static constexpr std::size_t kCapacity = 96;
    char m_text[kCapacity];
    std::size_t m_length = 0;
};
