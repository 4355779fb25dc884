#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/JavaObject.h"

namespace host {

// A value crossing the bridge: nothing (void or a null reference), a primitive, a text or an
// object. Readers give the kind's empty value for any other kind, and a null text reads as "".
class JavaValue final {
public:
    enum class Kind { Null, Bool, Int, Long, Float, Double, String, Object };

    JavaValue() = default;
    JavaValue(bool v) : m_value(v) {}
    JavaValue(int v) : m_value(static_cast<int32_t>(v)) {}
    JavaValue(int64_t v) : m_value(v) {}
    JavaValue(float v) : m_value(v) {}
    JavaValue(double v) : m_value(v) {}
    JavaValue(const char* v) : m_value(std::string(v ? v : "")) {}
    JavaValue(std::string v) : m_value(std::move(v)) {}
    JavaValue(std::shared_ptr<JavaObject> v) : m_value(std::move(v)) {}

    Kind getKind() const { return static_cast<Kind>(m_value.index()); }
    bool isNull() const;

    bool asBool() const;
    int asInt() const;
    int64_t asLong() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    std::shared_ptr<JavaObject> asObject() const;

    // Whether the value may stand where the signature has this type letter ('Z', 'I', 'J', 'F',
    // 'D', 'S' for a text, 'L' for any other object). Null stands for any reference.
    bool fits(char typeCode) const;
    // A short printout for logs and test messages: 12, true, "text", null, <object>.
    std::string describe() const;

    bool operator==(const JavaValue& o) const { return m_value == o.m_value; }

private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, std::shared_ptr<JavaObject>> m_value;
};

using JavaArgs = std::vector<JavaValue>;

}  // namespace host
