#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string_view>

// A settings-store key built on the stack from a format and its indexes: each "%i" of the
// format takes the next index in decimal, and a "%i" past the last index stays as it is. No heap
// allocation, since screens build keys of indexed families every frame; a format written in the
// code is split at its "%i"s by the compiler, so a key costs only the copies of its runs.
class SaveDataKey final {
    static constexpr std::size_t kMarks = 8;

public:
    class Format final {
    public:
        template <std::size_t N>
        consteval Format(const char (&text)[N]) : Format(std::string_view(text, N - 1), 0) {}
        // A format only known when the program runs.
        constexpr explicit Format(std::string_view text) : Format(text, 0) {}

    private:
        friend class SaveDataKey;
        constexpr Format(std::string_view format, int) : text(format) {
            for (std::size_t i = 0; i + 1 < format.size() && count < kMarks; ++i) {
                if (format[i] == '%' && format[i + 1] == 'i') marks[count++] = i++;
            }
        }

        std::string_view text;
        std::size_t marks[kMarks] = {};  // where each "%i" starts
        std::size_t count = 0;
    };

    SaveDataKey(const Format& format, std::initializer_list<int> indexes) {
        std::size_t from = 0;
        const int* next = indexes.begin();
        for (std::size_t m = 0; m < format.count && next != indexes.end(); ++m) {
            append(format.text.data() + from, format.marks[m] - from);
            auto result = std::to_chars(m_text + m_length, m_text + kCapacity, *next++);
            m_length = static_cast<std::size_t>(result.ptr - m_text);
            from = format.marks[m] + 2;
        }
        append(format.text.data() + from, format.text.size() - from);
    }

    std::string_view view() const { return {m_text, m_length}; }
    operator std::string_view() const { return view(); }

private:
    void append(const char* run, std::size_t size) {
        const std::size_t n = size < kCapacity - m_length ? size : kCapacity - m_length;
        if (n > 0) std::memcpy(m_text + m_length, run, n);
        m_length += n;
    }

    // The longest format with three 32-bit indexes stays far below this.
    static constexpr std::size_t kCapacity = 96;
    char m_text[kCapacity];
    std::size_t m_length = 0;
};
