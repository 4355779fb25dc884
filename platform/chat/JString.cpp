#include "chat/JString.h"

#include <algorithm>

#include "engine/base/Utf8.h"

namespace ExitGames::Common {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Decodes UTF-8; returns false when any byte sequence was not valid.
bool decode(std::string_view in, std::wstring& out) {
    bool clean = true;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            out.push_back(static_cast<wchar_t>(b));
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; min = 0x10000; }
        else {
            out.push_back(kReplacement);
            clean = false;
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j <= static_cast<std::size_t>(extra); ++j) {
            if (i + j >= in.size()) break;
            auto c = static_cast<unsigned char>(in[i + j]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (j <= static_cast<std::size_t>(extra) || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            clean = false;
            i += std::max<std::size_t>(1, j);
            continue;
        }
        out.push_back(static_cast<wchar_t>(cp));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return clean;
}

}  // namespace

JString::JString(const char* utf8) : JString(std::string_view(utf8 ? utf8 : "")) {}
JString::JString(const std::string& utf8) : JString(std::string_view(utf8)) {}
JString::JString(std::string_view utf8) {
    if (!decode(utf8, m_text)) report(DebugLevel::WARNINGS, JString(L"text was not valid UTF-8; replaced"));
}
JString::JString(const wchar_t* text) : m_text(text ? text : L"") {}
JString::JString(std::wstring text) : m_text(std::move(text)) {}

UTF8String JString::UTF8Representation() const {
    std::string out;
    out.reserve(m_text.size());
    for (wchar_t c : m_text) engine::Utf8::append(static_cast<char32_t>(c), out);
    return UTF8String(std::move(out));
}

bool JString::startsWith(const JString& prefix) const {
    return prefix.m_text.size() <= m_text.size() && m_text.compare(0, prefix.m_text.size(), prefix.m_text) == 0;
}

bool JString::endsWith(const JString& suffix) const {
    return suffix.m_text.size() <= m_text.size() &&
           m_text.compare(m_text.size() - suffix.m_text.size(), suffix.m_text.size(), suffix.m_text) == 0;
}

JString JString::substring(std::size_t begin) const { return substring(begin, m_text.size()); }

JString JString::substring(std::size_t begin, std::size_t end) const {
    end = std::min(end, m_text.size());
    if (begin >= end) return JString();
    return JString(m_text.substr(begin, end - begin));
}

JString& JString::operator+=(const JString& other) {
    m_text += other.m_text;
    return *this;
}

JString& JString::operator+=(wchar_t ch) {
    m_text.push_back(ch);
    return *this;
}

JString JString::toString(bool) const { return JString(L"\"" + m_text + L"\""); }

}  // namespace ExitGames::Common
