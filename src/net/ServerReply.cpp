#include "net/ServerReply.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

#include <json/reader.h>

#include "engine/base/Log.h"
#include "engine/resources/BackgroundLoader.h"
#include "net/ReplyTree.h"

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

// Whether the value reads as a number (a JSON number or boolean, or a text holding one), and
// which, as a double (enough to place it against an int64 range).
bool readNumber(const Json::Value& value, double& out) {
    switch (value.type()) {
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
            out = value.asDouble();
            return std::isfinite(out);
        case Json::booleanValue:
            out = value.asBool() ? 1.0 : 0.0;
            return true;
        case Json::stringValue:
            return numberFromText(value.asString(), out);
        default:
            return false;
    }
}

// Where a text longer than the limit is cut: at the limit, back to the first byte of a
// character so that what is kept stays whole UTF-8. Logs the cut.
std::size_t cutPoint(std::string_view text, std::string_view what, std::size_t limit);

std::string keyText(std::string_view key) { return std::string(key.substr(0, 64)); }

void logSaturated(std::string_view what, double read, double kept) {
    engine::log("!!!! reply value \"%s\" = %g out of range: kept at %.0f", keyText(what).c_str(), read, kept);
}

std::size_t cutPoint(std::string_view text, std::string_view what, std::size_t limit) {
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    engine::log("!!!! reply text \"%s\" of %zu bytes: kept to %zu", keyText(what).c_str(), text.size(), cut);
    return cut;
}

}  // namespace

bool ServerReply::parseValue(std::string_view body, Json::Value& out) {
    bool parsed = false;
    if (ReplyTree::take(body, out, parsed)) return parsed;
    return parseText(body, out);
}

bool ServerReply::parseText(std::string_view body, Json::Value& out) {
    out = Json::Value();
    if (body.empty()) return false;
    // Made once per thread (replies are read on the main thread, and prepared on the HTTP
    // client's and the background loader's): a reader is not shared.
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
        reply.m_bodyBytes = body.size();
    }
    return reply;
}

ServerReply::~ServerReply() {
    if (m_bodyBytes < kFreedAsideBytes) return;
    // What the job holds goes before the loader counts it done, so a scripted host's frames
    // stay the same run after run.
    engine::BackgroundLoader::getInstance().post([tree = std::move(m_root)] { (void)tree; });
}

ServerReply::ServerReply(ServerReply&& other) noexcept
    : m_root(std::move(other.m_root)),
      m_valid(std::exchange(other.m_valid, false)),
      m_bodyBytes(std::exchange(other.m_bodyBytes, 0)) {}

ServerReply& ServerReply::operator=(ServerReply&& other) noexcept {
    if (this != &other) {
        ServerReply dropped(std::move(*this));
        m_root = std::move(other.m_root);
        m_valid = std::exchange(other.m_valid, false);
        m_bodyBytes = std::exchange(other.m_bodyBytes, 0);
    }
    return *this;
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
    return asIntIn(value, "(integer)", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), fallback);
}

int ServerReply::asIntIn(const Json::Value& value, std::string_view what, int low, int high, int fallback) {
    if (value.isNull() || value.isArray() || value.isObject()) return fallback;
    double read = 0.0;
    if (!readNumber(value, read)) return fallback;
    const int64_t wide = asInt64(value, fallback);
    if (wide > high) {
        logSaturated(what, read, high);
        return high;
    }
    if (wide < low) {
        logSaturated(what, read, low);
        return low;
    }
    return static_cast<int>(wide);
}

int ServerReply::intIn(const Json::Value& object, std::string_view key, int low, int high, int fallback) {
    return asIntIn(member(object, key), key, low, high, fallback);
}

int64_t ServerReply::int64In(const Json::Value& object, std::string_view key, int64_t low, int64_t high,
                             int64_t fallback) {
    const Json::Value& value = member(object, key);
    double read = 0.0;
    if (!readNumber(value, read)) return fallback;
    const int64_t wide = asInt64(value, fallback);
    if (wide > high || wide < low) {
        const int64_t kept = wide > high ? high : low;
        logSaturated(key, read, static_cast<double>(kept));
        return kept;
    }
    return wide;
}

double ServerReply::realIn(const Json::Value& object, std::string_view key, double low, double high,
                           double fallback) {
    double read = 0.0;
    if (!readNumber(member(object, key), read)) return fallback;
    if (read > high || read < low) {
        const double kept = read > high ? high : low;
        logSaturated(key, read, kept);
        return kept;
    }
    return read;
}

bool ServerReply::requireReal(const Json::Value& object, std::string_view key, double low, double high,
                              double& out) {
    const Json::Value& value = member(object, key);
    double read = 0.0;
    if (value.isNull()) {
        engine::log("!!!! reply without \"%s\": refused", keyText(key).c_str());
        return false;
    }
    if (value.isBool() || !readNumber(value, read)) {
        engine::log("!!!! reply value \"%s\" is not a number: refused", keyText(key).c_str());
        return false;
    }
    if (read < low || read > high) {
        engine::log("!!!! reply value \"%s\" = %g outside %g..%g: refused", keyText(key).c_str(), read, low, high);
        return false;
    }
    out = read;
    return true;
}

bool ServerReply::requireInt(const Json::Value& object, std::string_view key, int low, int high, int& out) {
    double read = 0.0;
    if (!requireReal(object, key, low, high, read)) return false;
    out = static_cast<int>(read);
    return true;
}

std::string ServerReply::bounded(std::string text, std::string_view what, std::size_t limit) {
    if (text.size() <= limit) return text;
    text.resize(cutPoint(text, what, limit));
    return text;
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
    return asIntIn(member(object, key), key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                   fallback);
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
        case Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
            value.getString(&begin, &end);
            const std::size_t length = static_cast<std::size_t>(end - begin);
            const std::string_view text(begin, length);
            // Only what is kept is copied.
            if (length > kTextLimit) return std::string(text.substr(0, cutPoint(text, key, kTextLimit)));
            return std::string(text);
        }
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
