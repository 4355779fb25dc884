#include "host/JavaValue.h"

namespace host {

bool JavaValue::isNull() const {
    if (getKind() == Kind::Null) return true;
    const auto* o = std::get_if<std::shared_ptr<JavaObject>>(&m_value);
    return o && !*o;
}

bool JavaValue::asBool() const {
    const bool* b = std::get_if<bool>(&m_value);
    return b && *b;
}

int JavaValue::asInt() const {
    const int32_t* i = std::get_if<int32_t>(&m_value);
    return i ? *i : 0;
}

int64_t JavaValue::asLong() const {
    if (const int64_t* l = std::get_if<int64_t>(&m_value)) return *l;
    return asInt();
}

float JavaValue::asFloat() const {
    const float* f = std::get_if<float>(&m_value);
    return f ? *f : 0.f;
}

double JavaValue::asDouble() const {
    if (const double* d = std::get_if<double>(&m_value)) return *d;
    return asFloat();
}

std::string JavaValue::asString() const {
    const std::string* s = std::get_if<std::string>(&m_value);
    return s ? *s : std::string();
}

std::shared_ptr<JavaObject> JavaValue::asObject() const {
    const auto* o = std::get_if<std::shared_ptr<JavaObject>>(&m_value);
    return o ? *o : nullptr;
}

bool JavaValue::fits(char typeCode) const {
    switch (typeCode) {
        case 'Z': return getKind() == Kind::Bool;
        case 'I': return getKind() == Kind::Int;
        case 'J': return getKind() == Kind::Long || getKind() == Kind::Int;
        case 'F': return getKind() == Kind::Float;
        case 'D': return getKind() == Kind::Double || getKind() == Kind::Float;
        case 'S': return getKind() == Kind::String || isNull();
        case 'L': return getKind() == Kind::Object || isNull();
        default: return false;
    }
}

std::string JavaValue::describe() const {
    switch (getKind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return asBool() ? "true" : "false";
        case Kind::Int: return std::to_string(asInt());
        case Kind::Long: return std::to_string(asLong());
        case Kind::Float: return std::to_string(asFloat());
        case Kind::Double: return std::to_string(asDouble());
        case Kind::String: return "\"" + asString() + "\"";
        case Kind::Object: return isNull() ? "null" : "<" + asObject()->getClassName() + ">";
    }
    return "?";
}

}  // namespace host
