#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "chat/Base.h"
#include "chat/UTF8String.h"

namespace ExitGames::Common {

// The chat layer's text: a sequence of Unicode code points, so lengths and positions count
// characters (a euro sign is one). Built from UTF-8 bytes or wide text; bytes that are not valid
// UTF-8 become U+FFFD and are reported through the base listener.
class JString final : public Base {
public:
    static constexpr std::size_t npos = std::wstring::npos;

    JString() = default;
    JString(const char* utf8);
    JString(const std::string& utf8);
    JString(std::string_view utf8);
    JString(const wchar_t* text);
    JString(std::wstring text);
    JString(const JString&) = default;
    JString(JString&&) noexcept = default;
    JString& operator=(const JString&) = default;
    JString& operator=(JString&&) noexcept = default;

    std::size_t length() const { return m_text.size(); }
    bool isEmpty() const { return m_text.empty(); }
    // The character at the position, or 0 past the end.
    wchar_t charAt(std::size_t index) const { return index < m_text.size() ? m_text[index] : 0; }
    const wchar_t* cstr() const { return m_text.c_str(); }
    const std::wstring& wstr() const { return m_text; }

    UTF8String UTF8Representation() const;

    // Positions of a character or text at or after from; npos when absent.
    std::size_t indexOf(wchar_t ch, std::size_t from = 0) const { return m_text.find(ch, from); }
    std::size_t indexOf(const JString& text, std::size_t from = 0) const { return m_text.find(text.m_text, from); }
    std::size_t lastIndexOf(wchar_t ch) const { return m_text.rfind(ch); }
    bool startsWith(const JString& prefix) const;
    bool endsWith(const JString& suffix) const;
    // Characters from begin up to (not including) end, both clamped to the length.
    JString substring(std::size_t begin) const;
    JString substring(std::size_t begin, std::size_t end) const;

    JString& operator+=(const JString& other);
    JString& operator+=(wchar_t ch);
    friend JString operator+(JString a, const JString& b) { return a += b; }

    bool operator==(const JString& o) const { return m_text == o.m_text; }
    bool operator!=(const JString& o) const { return m_text != o.m_text; }
    bool operator<(const JString& o) const { return m_text < o.m_text; }

    // The text in double quotes.
    JString toString(bool withTypes = false) const override;

private:
    std::wstring m_text;
};

}  // namespace ExitGames::Common

template <>
struct std::hash<ExitGames::Common::JString> {
    std::size_t operator()(const ExitGames::Common::JString& s) const noexcept {
        return std::hash<std::wstring>()(s.wstr());
    }
};
