/*
 * Converts a variant value between its scalar kinds and gives access to its containers. The scalar
 * readers never change the value and fall back to false, zero or empty text for kinds they cannot
 * convert. The const container getters do likewise, while the non-const ones turn the value into
 * the container asked for.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// Shared by all values of another kind, so the const getters can return a reference that outlives
// the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(m_data);
        case Type::INTEGER: return std::get<int64_t>(m_data) != 0;
        case Type::DOUBLE: return std::get<double>(m_data) != 0.0;
        case Type::STRING: {
            const std::string& s = std::get<std::string>(m_data);
            // Only these exact texts read as false; "0.0" and "FALSE" read as true.
            return !(s.empty() || s == "0" || s == "false");
        }
        default: return false;
    }
}

int64_t Value::asInt64() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(m_data) ? 1 : 0;
        case Type::INTEGER: return std::get<int64_t>(m_data);
        case Type::DOUBLE: {
            double d = std::get<double>(m_data);
            if (!std::isfinite(d)) return 0;
            // Casting a double outside the int64_t range is undefined, so large values are clamped
            // a little before the limit, and infinities and NaN have already become 0.
            if (d >= 9.2e18) return INT64_MAX;
            if (d <= -9.2e18) return INT64_MIN;
            return static_cast<int64_t>(d);
        }
        // Stops at the first character that is no digit: "1e3" gives 1 here but 1000 from
        // asDouble().
        case Type::STRING: return std::strtoll(std::get<std::string>(m_data).c_str(), nullptr, 10);
        default: return 0;
    }
}

int Value::asInt() const {
    int64_t v = asInt64();
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(m_data) ? 1.0 : 0.0;
        case Type::INTEGER: return static_cast<double>(std::get<int64_t>(m_data));
        case Type::DOUBLE: return std::get<double>(m_data);
        case Type::STRING: return std::strtod(std::get<std::string>(m_data).c_str(), nullptr);
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(m_data) ? "true" : "false";
        case Type::INTEGER: return std::to_string(std::get<int64_t>(m_data));
        case Type::DOUBLE: {
            char buf[64];
            // Seventeen significant digits bring the same double back when read again, at the
            // price of longer text: 0.1 prints as 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(m_data));
            return buf;
        }
        case Type::STRING: return std::get<std::string>(m_data);
        default: return {};
    }
}

const ValueVector& Value::asValueVector() const {
    if (auto* v = std::get_if<ValueVector>(&m_data)) return *v;
    return kEmptyVector;
}

const ValueMap& Value::asValueMap() const {
    if (auto* v = std::get_if<ValueMap>(&m_data)) return *v;
    return kEmptyMap;
}

ValueVector& Value::asValueVector() {
    // A value of another kind is replaced by an empty list, and what it held is lost.
    if (!std::holds_alternative<ValueVector>(m_data)) m_data = ValueVector{};
    return std::get<ValueVector>(m_data);
}

ValueMap& Value::asValueMap() {
    if (!std::holds_alternative<ValueMap>(m_data)) m_data = ValueMap{};
    return std::get<ValueMap>(m_data);
}

}  // namespace engine
