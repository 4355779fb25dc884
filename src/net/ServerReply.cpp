/*
 * Turns a reply body into a JSON tree and reads typed values out of it. parse takes a tree that
 * ReplyTree already holds for the body, or else parses it here, and keeps only a root that is an
 * array; at and objectAt then hand out its elements. The static readers find a member through
 * memberOf, which asks the ReplyIndex before the tree, so that a text prepared as a number is not
 * parsed again. The lenient readers fall back on a default, and the ranged ones among them move a
 * value to the nearest bound and log it. The require and optional readers instead return false on
 * a bad value and leave the output as it was.
 */
#include "net/ServerReply.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include <json/reader.h>

#include "engine/base/Log.h"
#include "engine/resources/BackgroundLoader.h"
#include "net/ReplyIndex.h"
#include "net/ReplyTree.h"

namespace {

// Deep enough for every reply of the game; keeps a hostile body from exhausting the stack.
constexpr int kNestingLimit = 64;

// One shared object that lives as long as the program, so that objectAt can return a reference
// even when there is no object to refer to.
const Json::Value& emptyObject() {
    static const Json::Value value(Json::objectValue);
    return value;
}

bool numberFromText(const char* text, std::size_t size, double& out) {
    if (size == 0) return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text, &end);
    // The whole text must be used up: "12x" and "12 " are refused, as is an empty text. ERANGE
    // refuses "1e999", and the isfinite test refuses "inf" and "nan", which strtod would accept.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(parsed)) return false;
    out = parsed;
    return true;
}

// A text (NUL-ended, as the C readers want it) as a number: false when it holds none; else the
// number as a double, and as an integer (a whole number in decimal as it stands, anything else
// cut toward zero and saturated at the int64 range).
bool numberOfText(const char* text, std::size_t size, double& real, int64_t& integer) {
    if (size == 0) return false;
    char* end = nullptr;
    errno = 0;
    const long long whole = std::strtoll(text, &end, 10);
    // "12" is whole. "12.7" stops at the point and goes on to strtod, which gives 12.7 and the
    // integer 12. A whole number too long for int64, such as a 1 with twenty zeros, sets ERANGE
    // and takes the same road, to be saturated there.
    const bool isWhole = end != text && *end == '\0' && errno != ERANGE;
    // strtod reads a whole number as the same double, save that it keeps the sign of "-0".
    if (isWhole && whole != 0) {
        real = static_cast<double>(whole);
        integer = whole;
        return true;
    }
    if (!numberFromText(text, size, real)) return false;
    // Casting a double beyond the int64 range is undefined behaviour, so the cast is kept for
    // values inside ±9.2e18, a little short of 2^63 (about 9.223e18). Reals from there on take the
    // limit itself; whole numbers in that gap were read exactly above.
    integer = isWhole                ? whole
              : real >= 9.2e18  ? std::numeric_limits<int64_t>::max()
              : real <= -9.2e18 ? std::numeric_limits<int64_t>::min()
                                : static_cast<int64_t>(real);
    return true;
}

// A member as a reader meets it: the value (the null value when missing) and, for a text member
// of a prepared reply, its reading as a number, made when the reply was prepared.
struct Found {
    // Never a null pointer: memberOf puts JsonCpp's null singleton here for a missing member, so
    // readers can ask for its type straight away.
    const Json::Value* value;
    // Null when no reading was prepared; the text is then parsed on demand.
    const ReplyIndex::TextNumber* number;
};

Found memberOf(const Json::Value& object, std::string_view key) {
    static const Json::Value& null = Json::Value::nullSingleton();
    // A member of a prepared reply's object: one hash look-up (an index holds objects only).
    const Json::Value* found = nullptr;
    const ReplyIndex::TextNumber* number = nullptr;
    // True means that the index has answered for this object, even if the answer is that the key
    // is missing, so the tree is not searched again.
    if (ReplyIndex::lookUp(object, key, found, number)) return {found ? found : &null, number};
    // JsonCpp's find accepts only an object or null and fails an assertion on other types, such as
    // an array or a text.
    if (object.type() != Json::objectValue) return {&null, nullptr};
    found = object.find(key.data(), key.data() + key.size());
    return {found ? found : &null, nullptr};
}

// The reading of a text: the prepared one when there is one.
bool textNumber(const Found& member, double& real, int64_t& integer) {
    if (!member.number) return ServerReply::numberOfText(*member.value, real, integer);
    // The text was prepared and found to hold no number; that verdict stands without another
    // parse.
    if (!member.number->number) return false;
    real = member.number->real;
    integer = member.number->integer;
    return true;
}

// Whether the value reads as a number (a JSON number or boolean, or a text holding one), and
// which, as a double (enough to place it against an int64 range).
bool readNumber(const Found& member, double& out) {
    const Json::Value& value = *member.value;
    switch (value.type()) {
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
            out = value.asDouble();
            return std::isfinite(out);
        case Json::booleanValue:
            out = value.asBool() ? 1.0 : 0.0;
            return true;
        case Json::stringValue: {
            int64_t integer = 0;
            return textNumber(member, out, integer);
        }
        default:
            return false;
    }
}

// readNumber and ServerReply::asInt64 at once: a text is read once.
bool readNumberAndInteger(const Found& member, double& read, int64_t& wide, int64_t fallback) {
    switch (member.value->type()) {
        case Json::stringValue:
            return textNumber(member, read, wide);
        case Json::intValue:
            // What readNumber and asInt64 read of it, with one read.
            wide = member.value->asInt64();
            // The double may be rounded above 2^53, so it serves for logs and rough placing, while
            // wide stays exact.
            read = static_cast<double>(wide);
            return true;
        default:
            break;
    }
    // Unsigned, real and boolean values come this way, and null, arrays and objects are refused
    // here. A real that is not finite is refused too, before asInt64 would turn it into the
    // fallback.
    if (!readNumber(member, read)) return false;
    wide = ServerReply::asInt64(*member.value, fallback);
    return true;
}

// Where a text longer than the limit is cut: at the limit, back to the first byte of a
// character so that what is kept stays whole UTF-8. Logs the cut.
std::size_t cutPoint(std::string_view text, std::string_view what, std::size_t limit);

// Log lines want a NUL-ended text, which a string_view need not be; the copy is held to 64 bytes
// so that a long key cannot flood the log.
std::string keyText(std::string_view key) { return std::string(key.substr(0, 64)); }

void logSaturated(std::string_view what, double read, double kept) {
    engine::log("!!!! reply value \"%s\" = %g out of range: kept at %.0f", keyText(what).c_str(), read, kept);
}

std::size_t cutPoint(std::string_view text, std::string_view what, std::size_t limit) {
    // The text must be longer than the limit, since the byte at the limit itself is read. Bytes of
    // the form 10xxxxxx continue a character, so the cut steps back over them. With the bytes 61
    // C3 A9 and a limit of 2, A9 is a continuation and C3 is not: the cut falls at 1 and the half
    // character goes.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    engine::log("!!!! reply text \"%s\" of %zu bytes: kept to %zu", keyText(what).c_str(), text.size(), cut);
    return cut;
}

// In a range of 0 to 100, the text "250" gives 100 and -5 gives 0, both logged, while "abc" gives
// the fallback without a log. The fallback is returned as passed, not held to the range.
int intInRange(const Found& member, std::string_view what, int low, int high, int fallback) {
    switch (member.value->type()) {
        case Json::nullValue:
        case Json::arrayValue:
        case Json::objectValue:
            return fallback;
        default:
            break;
    }
    double read = 0.0;
    int64_t wide = 0;
    if (!readNumberAndInteger(member, read, wide, fallback)) return fallback;
    // The integer is compared after the cut toward zero, so -0.5 counts as 0 and passes a low
    // bound of 0, where requireInt would refuse it.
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

}  // namespace

// Short texts are copied to the stack to end them with a NUL, so that a look-up allocates nothing.
bool ServerReply::numberOfText(const Json::Value& value, double& real, int64_t& integer) {
    const char* begin = nullptr;
    const char* end = nullptr;
    if (value.type() != Json::stringValue || !value.getString(&begin, &end)) return false;
    const std::size_t size = static_cast<std::size_t>(end - begin);
    char small[64];
    // Strictly less, to leave room for the NUL: 63 bytes fit on the stack, 64 go to the heap.
    if (size < sizeof small) {
        std::memcpy(small, begin, size);
        small[size] = '\0';
        // The leading :: is needed, since inside the class the plain name finds only the member
        // function and not the helper above.
        return ::numberOfText(small, size, real, integer);
    }
    const std::string text(begin, size);
    return ::numberOfText(text.c_str(), size, real, integer);
}

bool ServerReply::parseValue(std::string_view body, Json::Value& out) {
    bool parsed = false;
    // When take returns true the body is settled, whether it parsed or not: a failure is passed on
    // and not tried again.
    if (ReplyTree::take(body, out, parsed)) return parsed;
    return parseText(body, out);
}

bool ServerReply::parseText(std::string_view body, Json::Value& out) {
    // Cleared first, so that the early return for an empty body does not leave an old value with
    // the caller.
    out = Json::Value();
    if (body.empty()) return false;
    // Made once per thread (replies are read on the main thread, and prepared on the HTTP
    // client's and the background loader's): a reader is not shared.
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        builder["allowComments"] = false;
        // Anything but white space after the JSON value makes the parse fail, instead of being
        // ignored.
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
    // A failed parse can leave a half-built tree behind; callers get null instead.
    if (!parsed) out = Json::Value();
    return parsed;
}

ServerReply ServerReply::parse(std::string_view body) {
    Json::Value root;
    std::unique_ptr<ReplyIndex> index;
    bool parsed = false;
    if (!ReplyTree::take(body, root, parsed, &index)) parsed = parseText(body, root);
    // The index is handed over before activation, so the tree and the index that describes it end
    // up in the same reply.
    ServerReply reply = adopt(parsed, std::move(root), std::move(index));
    // Only a valid reply records its size, which the destructor uses to choose where the tree is
    // freed.
    if (reply.m_valid) reply.m_bodyBytes = body.size();
    return reply;
}

ServerReply ServerReply::adopt(bool parsed, Json::Value root, std::unique_ptr<ReplyIndex> index) {
    ServerReply reply;
    // A root that is an object, a number or null leaves the reply invalid even though the body
    // parsed, and its tree is dropped.
    if (parsed && root.isArray()) {
        reply.m_root = std::move(root);
        reply.m_valid = true;
        reply.m_index = std::move(index);
        // Activated only once the reply owns the index. The index lives on the heap, so moving the
        // reply keeps its address, and the destructor can deactivate it by the same pointer.
        ReplyIndex::activate(reply.m_index.get());
    }
    return reply;
}

ServerReply::~ServerReply() {
    // Must come before the tree goes, so that no look-up is answered from an index whose tree is
    // being freed.
    ReplyIndex::deactivate(m_index.get());
    // A small tree is freed on the spot, when the members are destroyed.
    if (m_bodyBytes < kFreedAsideBytes) return;
    // What the job holds goes before the loader counts it done, so a scripted host's frames
    // stay the same run after run.
    engine::BackgroundLoader::getInstance().post(
        [tree = std::move(m_root), index = std::shared_ptr<ReplyIndex>(std::move(m_index))] { (void)tree; });
}

// The source is left invalid with a size of 0, so that at answers null for it and its destructor
// does not count the moved tree as its own.
ServerReply::ServerReply(ServerReply&& other) noexcept
    : m_root(std::move(other.m_root)),
      m_valid(std::exchange(other.m_valid, false)),
      m_bodyBytes(std::exchange(other.m_bodyBytes, 0)),
      m_index(std::move(other.m_index)) {}

ServerReply& ServerReply::operator=(ServerReply&& other) noexcept {
    if (this != &other) {
        // The old content moves into a local whose destructor deactivates the old index and frees
        // a large tree in the background. Assigning straight over the members would skip both. The
        // self-assignment test matters here, since this line would otherwise empty the source.
        ServerReply dropped(std::move(*this));
        m_root = std::move(other.m_root);
        m_valid = std::exchange(other.m_valid, false);
        m_bodyBytes = std::exchange(other.m_bodyBytes, 0);
        m_index = std::move(other.m_index);
    }
    return *this;
}

const Json::Value& ServerReply::at(int i) const {
    // An index out of range and an invalid reply both give null, never an error. The references
    // handed out below point into this reply's tree and must not outlive it.
    if (!m_valid || i < 0 || i >= static_cast<int>(m_root.size())) return Json::Value::nullSingleton();
    return m_root[static_cast<Json::ArrayIndex>(i)];
}

const Json::Value& ServerReply::objectAt(int i) const {
    const Json::Value& element = at(i);
    // An element of another type reads as an object without members, so callers can look keys up
    // in it and get their fallbacks.
    return element.isObject() ? element : emptyObject();
}

const Json::Value& ServerReply::member(const Json::Value& object, std::string_view key) {
    return *memberOf(object, key).value;
}

namespace {

int64_t wideOf(const Found& member, int64_t fallback) {
    // Together with asInt64 this covers each type once: texts are read here, where a prepared
    // reading can be used, and the rest goes there. asInt64 comes back only for a text, so the two
    // cannot call each other endlessly.
    if (member.value->type() != Json::stringValue) return ServerReply::asInt64(*member.value, fallback);
    double real = 0.0;
    int64_t out = 0;
    return textNumber(member, real, out) ? out : fallback;
}

double realOfMember(const Found& member, double fallback) {
    const Json::Value& value = *member.value;
    switch (value.type()) {
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
            return value.asDouble();
        case Json::booleanValue:
            return value.asBool() ? 1.0 : 0.0;
        case Json::stringValue: {
            double out = 0.0;
            int64_t integer = 0;
            return textNumber(member, out, integer) ? out : fallback;
        }
        default:
            return fallback;
    }
}

}  // namespace

int64_t ServerReply::asInt64(const Json::Value& value, int64_t fallback) {
    switch (value.type()) {
        case Json::intValue:
            return value.asInt64();
        case Json::uintValue:
            // An unsigned value beyond the int64 maximum stays at that maximum rather than
            // wrapping round to a negative number.
            return value.asUInt64() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                       ? std::numeric_limits<int64_t>::max()
                       : static_cast<int64_t>(value.asUInt64());
        case Json::realValue: {
            const double real = value.asDouble();
            if (!std::isfinite(real)) return fallback;
            if (real >= 9.2e18) return std::numeric_limits<int64_t>::max();
            if (real <= -9.2e18) return std::numeric_limits<int64_t>::min();
            // Cuts toward zero: 3.9 gives 3 and -3.9 gives -3.
            return static_cast<int64_t>(real);
        }
        case Json::booleanValue:
            return value.asBool() ? 1 : 0;
        case Json::stringValue:
            return wideOf(Found{&value, nullptr}, fallback);
        default:
            return fallback;
    }
}

int ServerReply::asInt(const Json::Value& value, int fallback) {
    // No key is known here, so the label stands in for it in the log line of a saturated value.
    return asIntIn(value, "(integer)", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), fallback);
}

int ServerReply::asIntIn(const Json::Value& value, std::string_view what, int low, int high, int fallback) {
    return intInRange(Found{&value, nullptr}, what, low, high, fallback);
}

int ServerReply::intIn(const Json::Value& object, std::string_view key, int low, int high, int fallback) {
    return intInRange(memberOf(object, key), key, low, high, fallback);
}

int64_t ServerReply::int64In(const Json::Value& object, std::string_view key, int64_t low, int64_t high,
                             int64_t fallback) {
    const Found found = memberOf(object, key);
    double read = 0.0;
    int64_t wide = 0;
    if (!readNumberAndInteger(found, read, wide, fallback)) return fallback;
    // Compared as integers, because a double cannot tell neighbours apart above 2^53:
    // 9007199254740993 would read as 9007199254740992.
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
    if (!readNumber(memberOf(object, key), read)) return fallback;
    if (read > high || read < low) {
        const double kept = read > high ? high : low;
        logSaturated(key, read, kept);
        return kept;
    }
    return read;
}

bool ServerReply::requireReal(const Json::Value& object, std::string_view key, double low, double high,
                              double& out) {
    const Found found = memberOf(object, key);
    const Json::Value& value = *found.value;
    double read = 0.0;
    // A missing member and an explicit JSON null both end here.
    if (value.isNull()) {
        engine::log("!!!! reply without \"%s\": refused", keyText(key).c_str());
        return false;
    }
    // Booleans are refused although readNumber would take them as 1 or 0. A text that holds a
    // number, such as "12", still passes.
    if (value.isBool() || !readNumber(found, read)) {
        engine::log("!!!! reply value \"%s\" is not a number: refused", keyText(key).c_str());
        return false;
    }
    if (read < low || read > high) {
        engine::log("!!!! reply value \"%s\" = %g outside %g..%g: refused", keyText(key).c_str(), read, low, high);
        return false;
    }
    // Written only after the last test, so that after a refusal the caller's value is unchanged.
    out = read;
    return true;
}

bool ServerReply::requireInt(const Json::Value& object, std::string_view key, int low, int high, int& out) {
    double read = 0.0;
    // The range is tested on the real value before the cut: with 0 to 10, 9.7 gives 9 but 10.5 is
    // refused. int bounds are exact in a double, so the cast cannot overflow.
    if (!requireReal(object, key, low, high, read)) return false;
    out = static_cast<int>(read);
    return true;
}

bool ServerReply::optionalInt(const Json::Value& object, std::string_view key, int low, int high, int& out) {
    // Absent or null counts as success and leaves out as the caller set it. A member that is there
    // but bad is refused like a required one.
    if (memberOf(object, key).value->isNull()) return true;
    return requireInt(object, key, low, high, out);
}

bool ServerReply::lastVerdict(int& out, bool required) const {
    // Starts from the caller's value, which an empty reply therefore keeps when no verdict is
    // required.
    int verdict = out;
    for (int e = 0; e < size(); ++e) {
        // Reset for each element, so an earlier verdict does not carry over: a "return" of 1
        // followed by an element without one gives 0. A bad verdict in any element refuses the
        // whole reply.
        verdict = 0;
        if (!optionalVerdict(objectAt(e), "return", verdict)) return false;
    }
    // The last element itself must carry the verdict. For an empty reply objectAt(-1) gives the
    // empty object, so this refuses it as well.
    if (required && !requireVerdict(objectAt(size() - 1), "return", verdict)) return false;
    out = verdict;
    return true;
}

bool ServerReply::requireVerdict(const Json::Value& object, std::string_view key, int& out) {
    return requireInt(object, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), out);
}

bool ServerReply::optionalVerdict(const Json::Value& object, std::string_view key, int& out) {
    return optionalInt(object, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), out);
}

bool ServerReply::requireCount(const Json::Value& object, std::string_view key, int& out) {
    return requireInt(object, key, 0, std::numeric_limits<int>::max(), out);
}

bool ServerReply::requireGold(const Json::Value& object, std::string_view key, double& out) {
    // An amount above kMostGold is refused, not lowered to it.
    return requireReal(object, key, 0.0, kMostGold, out);
}

std::string ServerReply::bounded(std::string text, std::string_view what, std::size_t limit) {
    // This return also meets cutPoint's condition that the text be longer than the limit.
    if (text.size() <= limit) return text;
    text.resize(cutPoint(text, what, limit));
    return text;
}

double ServerReply::asReal(const Json::Value& value, double fallback) {
    return realOfMember(Found{&value, nullptr}, fallback);
}

int ServerReply::intOf(const Json::Value& object, std::string_view key, int fallback) {
    return intInRange(memberOf(object, key), key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                      fallback);
}

int ServerReply::intOf(const Json::Value& object, std::string_view key, int fallback, bool& present) {
    const Found found = memberOf(object, key);
    // Compares addresses, not types: a member sent as an explicit null is a value in the tree, so
    // it counts as present even though the result is the fallback.
    present = found.value != &Json::Value::nullSingleton();
    return intInRange(found, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), fallback);
}

int64_t ServerReply::int64Of(const Json::Value& object, std::string_view key, int64_t fallback) {
    // Unlike int64In this takes no range and logs nothing; values beyond int64 are saturated
    // silently.
    return wideOf(memberOf(object, key), fallback);
}

double ServerReply::realOf(const Json::Value& object, std::string_view key, double fallback) {
    return realOfMember(memberOf(object, key), fallback);
}

bool ServerReply::hasText(const Json::Value& object, std::string_view key) {
    const Json::Value& value = member(object, key);
    // Matches the types that textOf turns into text; booleans, null, arrays and objects give its
    // fallback.
    return value.isString() || value.isNumeric();
}

std::string ServerReply::textOf(const Json::Value& object, std::string_view key, std::string_view fallback) {
    const Json::Value& value = member(object, key);
    switch (value.type()) {
        case Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
            value.getString(&begin, &end);
            // The length comes from the two pointers, so a NUL inside the text does not end it
            // early.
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
            // A whole real is written without a fraction, so 3.0 gives "3". The bound stays below
            // 2^53 (about 9.007e15), up to which a double holds whole numbers exactly; 2.5 and
            // larger values use JsonCpp's own text.
            if (std::floor(real) == real && std::fabs(real) < 9.0e15) {
                return std::to_string(static_cast<int64_t>(real));
            }
            return value.asString();
        }
        default:
            return std::string(fallback);
    }
}
