#pragma once

#include <cstdint>
#include <variant>

#include "chat/Base.h"
#include "chat/JString.h"

namespace ExitGames::Common {

// One value as it travels over the chat: nothing, a bool, a number or a text. Messages are
// Objects; toString() prints texts in double quotes, which is the form receivers read.
class Object : public Base {
public:
    enum class Type { Null, Bool, Int, Int64, Double, String };

    Object() = default;
    Object(bool v) : m_value(v) {}
    Object(int v) : m_value(v) {}
    Object(int64_t v) : m_value(v) {}
    Object(double v) : m_value(v) {}
    Object(const JString& v) : m_value(v) {}
    Object(const char* utf8) : m_value(JString(utf8)) {}
    Object(const wchar_t* text) : m_value(JString(text)) {}

    Type getType() const { return static_cast<Type>(m_value.index()); }
    bool isNull() const { return getType() == Type::Null; }

    // The held value, or the kind's empty value when another kind is held.
    bool getBool() const;
    int64_t getInteger() const;  // Int or Int64
    double getDouble() const;    // any number
    JString getString() const;

    bool operator==(const Object& o) const { return m_value == o.m_value; }
    bool operator!=(const Object& o) const { return !(*this == o); }

    JString toString(bool withTypes = false) const override;

private:
    std::variant<std::monostate, bool, int, int64_t, double, JString> m_value;
};

}  // namespace ExitGames::Common
