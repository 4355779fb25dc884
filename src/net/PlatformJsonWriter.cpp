/*
 * Builds a JSON object as text by appending to one string: text, number and raw each call name,
 * which writes the separator and the quoted member name, and then add their value. The braces stay
 * out of that string, so more members can follow after the text so far has been read.
 */
#include "net/PlatformJsonWriter.h"

#include <json/reader.h>

#include <memory>

PlatformJsonWriter::PlatformJsonWriter(std::string separator) : m_separator(std::move(separator)) {}

void PlatformJsonWriter::name(std::string_view member) {
    // The separator goes in front of a member, not behind it, so the first gets none and the text
    // never ends in one.
    if (!m_members.empty()) m_members += m_separator;
    m_members += quoted(member);
    m_members += ':';
}

PlatformJsonWriter& PlatformJsonWriter::text(std::string_view member, std::string_view value) {
    name(member);
    m_members += quoted(value);
    return *this;
}

PlatformJsonWriter& PlatformJsonWriter::number(std::string_view member, int64_t value) {
    name(member);
    m_members += std::to_string(value);
    return *this;
}

PlatformJsonWriter& PlatformJsonWriter::raw(std::string_view member, std::string_view json) {
    name(member);
    m_members += json;
    return *this;
}

std::string PlatformJsonWriter::quoted(std::string_view value) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(value.size() + 2);
    out.push_back('"');
    for (char c : value) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative; unconverted, it would pass
        // for a control character and index outside the digits.
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out.push_back(digits[u >> 4]);
                    out.push_back(digits[u & 15]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

bool PlatformJsonWriter::isObjectText(std::string_view text, bool* hasMembers) {
    if (text.empty()) return false;
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors) || !value.isObject()) return false;
    // Written only on success: a text that is no object leaves the caller's flag as it was.
    if (hasMembers) *hasMembers = !value.empty();
    return true;
}
