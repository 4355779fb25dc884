/*
 * Reads and prints the variant behind an Object. Each getter probes for its own kind with
 * std::get_if and falls back to an empty value, so asking for the wrong kind does not throw.
 * toString() switches on getType(), which is the variant's index, so the Type enumerators and the
 * variant's alternatives must stay in the same order.
 */
#include "chat/Object.h"

#include <charconv>
#include <string>

namespace ExitGames::Common {

bool Object::getBool() const {
    const bool* b = std::get_if<bool>(&m_value);
    return b && *b;
}

int64_t Object::getInteger() const {
    if (const int* i = std::get_if<int>(&m_value)) return *i;
    if (const int64_t* l = std::get_if<int64_t>(&m_value)) return *l;
    return 0;
}

// An Int 3 gives 3.0 by way of getInteger(); a bool, a text or nothing gives 0.0.
double Object::getDouble() const {
    if (const double* d = std::get_if<double>(&m_value)) return *d;
    return static_cast<double>(getInteger());
}

JString Object::getString() const {
    const JString* s = std::get_if<JString>(&m_value);
    return s ? *s : JString();
}

JString Object::toString(bool withTypes) const {
    std::string text;
    const char* type = "";
    switch (getType()) {
        case Type::Null: text = "null"; type = "z"; break;
        case Type::Bool: text = getBool() ? "true" : "false"; type = "o"; break;
        case Type::Int: text = std::to_string(std::get<int>(m_value)); type = "i"; break;
        case Type::Int64: text = std::to_string(std::get<int64_t>(m_value)); type = "l"; break;
        case Type::Double: {
            char buf[64];
            // std::to_chars writes no terminating zero, so the text is taken up to r.ptr.
            auto r = std::to_chars(buf, buf + sizeof buf, std::get<double>(m_value));
            text.assign(buf, r.ptr);
            type = "d";
            break;
        }
        case Type::String: {
            JString quoted = std::get<JString>(m_value).toString();
            // Texts return early with their own suffix; the other kinds get theirs below, an Int 5
            // printing as 5(i).
            if (withTypes) quoted += JString("(s)");
            return quoted;
        }
    }
    if (withTypes) text += std::string("(") + type + ")";
    return JString(text);
}

}  // namespace ExitGames::Common
