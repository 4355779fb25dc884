#include "net/ServerReply.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include <json/reader.h>

namespace {

// Deep enough for every reply of the game; keeps a hostile body from exhausting the stack.
constexpr int kNestingLimit = 64;

const Json::Value& emptyObject() {
    static const Json::Value value(Json::objectValue);
    return value;
}

bool numberFromText(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(parsed)) return false;
    out = parsed;
    return true;
}

bool integerFromText(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(begin, &end, 10);
    if (end != begin && *end == '\0' && errno != ERANGE) {
        out = parsed;
        return true;
    }
    double real = 0.0;
    if (!numberFromText(text, real)) return false;
    out = real >= 9.2e18 ? std::numeric_limits<int64_t>::max()
          : real <= -9.2e18 ? std::numeric_limits<int64_t>::min()
                            : static_cast<int64_t>(real);
    return true;
}

}  // namespace

bool ServerReply::parseValue(std::string_view body, Json::Value& out) {
    out = Json::Value();
    if (body.empty()) return false;
    // Made once per thread (replies are read on the main thread): a reader is not shared.
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        builder["allowComments"] = false;
        builder["failIfExtra"] = true;
        builder["rejectDupKeys"] = false;
        builder["stackLimit"] = kNestingLimit;
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    std::string errors;
    bool parsed = false;
    try {
        parsed = reader->parse(body.data(), body.data() + body.size(), &out, &errors);
    } catch (const std::exception&) {
        parsed = false;  // the nesting limit is reported by an exception
    }
    if (!parsed) out = Json::Value();
    return parsed;
}

ServerReply ServerReply::parse(std::string_view body) {
    ServerReply reply;
    Json::Value root;
    if (parseValue(body, root) && root.isArray()) {
        reply.m_root = std::move(root);
        reply.m_valid = true;
    }
    return reply;
}

const Json::Value& ServerReply::at(int i) const {
    if (!m_valid || i < 0 || i >= static_cast<int>(m_root.size())) return Json::Value::nullSingleton();
    return m_root[static_cast<Json::ArrayIndex>(i)];
}

const Json::Value& ServerReply::objectAt(int i) const {
    const Json::Value& element = at(i);
    return element.isObject() ? element : emptyObject();
}

const Json::Value& ServerReply::member(const Json::Value& object, std::string_view key) {
    if (!object.isObject()) return Json::Value::nullSingleton();
    const Json::Value* found = object.find(key.data(), key.data() + key.size());
    return found ? *found : Json::Value::nullSingleton();
}

int64_t ServerReply::asInt64(const Json::Value& value, int64_t fallback) {
    switch (value.type()) {
        case Json::intValue:
            return value.asInt64();
        case Json::uintValue:
            return value.asUInt64() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                       ? std::numeric_limits<int64_t>::max()
                       : static_cast<int64_t>(value.asUInt64());
        case Json::realValue: {
            const double real = value.asDouble();
            if (!std::isfinite(real)) return fallback;
            if (real >= 9.2e18) return std::numeric_limits<int64_t>::max();
            if (real <= -9.2e18) return std::numeric_limits<int64_t>::min();
            return static_cast<int64_t>(real);
        }
        case Json::booleanValue:
            return value.asBool() ? 1 : 0;
        case Json::stringValue: {
            int64_t out = 0;
            return integerFromText(value.asString(), out) ? out : fallback;
        }
        default:
            return fallback;
    }
}

int ServerReply::asInt(const Json::Value& value, int fallback) {
    if (value.isNull() || value.isArray() || value.isObject()) return fallback;
    const int64_t wide = asInt64(value, fallback);
    if (wide > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (wide < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(wide);
}

double ServerReply::asReal(const Json::Value& value, double fallback) {
    switch (value.type()) {
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
            return value.asDouble();
        case Json::booleanValue:
            return value.asBool() ? 1.0 : 0.0;
        case Json::stringValue: {
            double out = 0.0;
            return numberFromText(value.asString(), out) ? out : fallback;
        }
        default:
            return fallback;
    }
}

int ServerReply::intOf(const Json::Value& object, std::string_view key, int fallback) {
    return asInt(member(object, key), fallback);
}

int64_t ServerReply::int64Of(const Json::Value& object, std::string_view key, int64_t fallback) {
    return asInt64(member(object, key), fallback);
}

double ServerReply::realOf(const Json::Value& object, std::string_view key, double fallback) {
    return asReal(member(object, key), fallback);
}

bool ServerReply::hasText(const Json::Value& object, std::string_view key) {
    const Json::Value& value = member(object, key);
    return value.isString() || value.isNumeric();
}

std::string ServerReply::textOf(const Json::Value& object, std::string_view key, std::string_view fallback) {
    const Json::Value& value = member(object, key);
    switch (value.type()) {
        case Json::stringValue:
            return value.asString();
        case Json::intValue:
            return std::to_string(value.asInt64());
        case Json::uintValue:
            return std::to_string(value.asUInt64());
        case Json::realValue: {
            const double real = value.asDouble();
            if (std::floor(real) == real && std::fabs(real) < 9.0e15) {
                return std::to_string(static_cast<int64_t>(real));
            }
            return value.asString();
        }
        default:
            return std::string(fallback);
    }
}
