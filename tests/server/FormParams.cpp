/*
 * Turns url-encoded text into an ordered list of key and value pairs and looks values up in it
 * from front to back. The text is split at "&" and at the first "=" before anything is decoded, so
 * that an escaped separator stays part of its key or value. One broken escape fails the whole
 * parse. Repeated keys are kept side by side, and the lookups settle what a repeat means.
 */
#include "FormParams.h"

#include <charconv>

namespace gameserver {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both hex digits must lie inside the text: "%41" becomes "A", while a closing "%4" is
            // refused.
            if (i + 2 >= text.size()) return std::nullopt;
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::optional<FormParams> FormParams::parse(std::string_view text) {
    FormParams params;
    size_t start = 0;
    // A start equal to the size is let through, where the field comes out empty and is skipped; ""
    // and "a=1&" thus end without an extra pair.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view field = text.substr(start, end - start);
        if (!field.empty()) {
            size_t eq = field.find('=');
            // Without "=" eq is npos, so the whole field becomes the key; "a=b=c" gives "a" and
            // "b=c".
            std::string_view rawKey = field.substr(0, eq);
            std::string_view rawValue = eq == std::string_view::npos ? std::string_view() : field.substr(eq + 1);
            auto key = decode(rawKey);
            auto value = decode(rawValue);
            if (!key || !value) return std::nullopt;
            params.m_pairs.emplace_back(std::move(*key), std::move(*value));
        }
        start = end + 1;
    }
    return params;
}

bool FormParams::has(std::string_view key) const {
    for (const auto& [k, v] : m_pairs) {
        if (k == key) return true;
    }
    return false;
}

std::optional<std::string> FormParams::get(std::string_view key) const {
    for (const auto& [k, v] : m_pairs) {
        if (k == key) return v;
    }
    return std::nullopt;
}

bool FormParams::agrees(std::string_view key) const {
    const std::string* first = nullptr;
    for (const auto& [k, v] : m_pairs) {
        if (k != key) continue;
        if (first == nullptr) {
            first = &v;
        } else if (*first != v) {
            return false;
        }
    }
    return true;
}

std::optional<long long> FormParams::toInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    size_t digitsFrom = text.front() == '-' ? 1 : 0;
    if (digitsFrom == text.size()) return std::nullopt;
    for (size_t i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number beyond 64 bits is reported in ec and refused, not wrapped.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace gameserver
