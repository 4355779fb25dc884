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

    // Made in each accessor, where its format is known: the runs are copied by constant sizes.
    __attribute__((always_inline)) SaveDataKey(const Format& format, std::initializer_list<int> indexes) {
        const std::size_t size = format.text.size();
        const std::size_t filled = format.count < indexes.size() ? format.count : indexes.size();
        if (size + filled * kLongestIndex > kCapacity) {
            buildCut(format, indexes);
            return;
        }
        // Every key of the game: it fits whole, so the runs and numbers are copied unchecked.
        const char* text = format.text.data();
        char* out = m_text;
        std::size_t from = 0;
        const int* next = indexes.begin();
#pragma GCC unroll 8
        for (std::size_t m = 0; m < filled; ++m) {
            const std::size_t run = format.marks[m] - from;
            std::memcpy(out, text + from, run);
            out = writeIndex(out + run, *next++);
            from = format.marks[m] + 2;
        }
        std::memcpy(out, text + from, size - from);
        m_length = static_cast<std::size_t>(out - m_text) + (size - from);
    }

    std::string_view view() const { return {m_text, m_length}; }
    operator std::string_view() const { return view(); }

private:
    // The longest text of an index: "-2147483648".
    static constexpr std::size_t kLongestIndex = 11;

    // Small indexes, the most of them, without a division loop.
    static char* writeIndex(char* out, int index) {
        if (index >= 0 && index < 10) {
            *out = static_cast<char>('0' + index);
            return out + 1;
        }
        if (index >= 10 && index < 100) {
            out[0] = static_cast<char>('0' + index / 10);
            out[1] = static_cast<char>('0' + index % 10);
            return out + 2;
        }
        return std::to_chars(out, out + kLongestIndex, index).ptr;
    }

    // A key longer than the buffer: cut at its end.
    void buildCut(const Format& format, std::initializer_list<int> indexes) {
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
