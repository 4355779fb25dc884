#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string_view>

// A settings-store key built on the stack from a format and its indexes: each "%i" of the
// format takes the next index in decimal. No heap allocation, since screens build keys of
// indexed families every frame.
class SaveDataKey final {
public:
    SaveDataKey(std::string_view format, std::initializer_list<int> indexes) {
        // The text between the "%i"s is copied a run at a time; a "%i" past the last index
        // stays as it is.
        for (const int index : indexes) {
            const std::size_t mark = format.find("%i");
            if (mark == std::string_view::npos) break;
            append(format.substr(0, mark));
            auto result = std::to_chars(m_text + m_length, m_text + kCapacity, index);
            m_length = static_cast<std::size_t>(result.ptr - m_text);
            format.remove_prefix(mark + 2);
        }
        append(format);
    }

    std::string_view view() const { return {m_text, m_length}; }
    operator std::string_view() const { return view(); }

private:
    void append(std::string_view run) {
        const std::size_t n = run.size() < kCapacity - m_length ? run.size() : kCapacity - m_length;
        if (n > 0) std::memcpy(m_text + m_length, run.data(), n);
        m_length += n;
    }

    // The longest format with three 32-bit indexes stays far below this.
    static constexpr std::size_t kCapacity = 96;
    char m_text[kCapacity];
    std::size_t m_length = 0;
};
