#include "net/FormParams.h"

FormParams& FormParams::add(std::string_view key, std::string_view value) {
    addRaw(key, encode(value));
    return *this;
}

FormParams& FormParams::add(std::string_view key, int value) {
    addRaw(key, std::to_string(value));
    return *this;
}

FormParams& FormParams::add(std::string_view key, int64_t value) {
    addRaw(key, std::to_string(value));
    return *this;
}

void FormParams::addRaw(std::string_view key, std::string_view encodedValue) {
    if (!m_text.empty()) m_text += '&';
    m_text += encode(key);
    m_text += '=';
    m_text += encodedValue;
}

std::string FormParams::encode(std::string_view value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' ||
                           byte == '_';
        if (plain) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}
