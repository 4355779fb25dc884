#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <json/value.h>

class ReplyIndex;

// The game server's reply: JSON text whose top level is an array, read by position. Element 0
// usually carries "return" and the endpoint's scalar fields; later elements carry one field or
// one family of numbered keys each.
//
// The readers never throw and never fail on a value: a missing key, or a value of another JSON
// type than the one asked for, gives the caller's default. Numbers sent as text ("12") are read
// as numbers and numbers asked for as text come back in decimal, since servers mix the two.
//
// A hostile server gets no further: an integer past the int range is saturated (intOf, asInt)
// and a text is cut to kTextLimit bytes (textOf), each with a log line. A member with a narrower
// range reads through intIn / realIn (saturated into it, logged); a member the screen cannot do
// without reads through requireInt / requireReal, which refuse a missing, mistyped or out-of-range
// value, so that the reader can refuse the reply as a whole.
class ServerReply final {
public:
    // The longest text a reply may leave in the shared state, in bytes: more than any screen
    // shows (a nickname, a guild notice), far less than a store can keep without noticing.
    static constexpr std::size_t kTextLimit = 4096;
    // The most gold a reply may name (gold is a real): far past what any player holds.
    static constexpr double kMostGold = 1e15;

    ServerReply() = default;
    // A big tree is let go on the background loader, off the frame.
    ~ServerReply();
    ServerReply(ServerReply&& other) noexcept;
    ServerReply& operator=(ServerReply&& other) noexcept;
    // Replies are read in place, never copied.
    ServerReply(const ServerReply&) = delete;
    ServerReply& operator=(const ServerReply&) = delete;

    // Trees of a body this long or longer are let go off the frame: freeing a few dozen values
    // costs far more than handing them over.
    static constexpr std::size_t kFreedAsideBytes = 512;

    // Parses the body. A body that is empty, not JSON, truncated, nested too deep or whose top
    // level is not an array leaves the reply invalid (and empty).
    static ServerReply parse(std::string_view body);

    // Parses a body whose top level may be of any JSON type (the few replies that are one
    // object). False for an empty, malformed, truncated or too deeply nested body. The body of
    // the reply whose completion is running is not parsed again when its tree was prepared
    // (ReplyTree): the prepared tree is taken, the same tree parseText gives.
    static bool parseValue(std::string_view body, Json::Value& out);
    // The parse itself, on any thread: what parseValue answers, always by parsing.
    static bool parseText(std::string_view body, Json::Value& out);

    // A reply over a tree parsed before (`parsed`: whether its body parsed), with its index:
    // what parse gives for that body. Its tree is let go where the reply goes.
    static ServerReply adopt(bool parsed, Json::Value root, std::unique_ptr<ReplyIndex> index);

    // Whether the body was a JSON array.
    bool valid() const { return m_valid; }
    // "return" of each element in turn, 0 for an element without one: the last stands in `out`
    // (an empty array leaves it). False, with a log line and `out` untouched, when one is there
    // but is no number, or, when `required`, the last element (or an empty array) names none.
    bool lastVerdict(int& out, bool required) const;
    int size() const { return m_valid ? static_cast<int>(m_root.size()) : 0; }
    // Element i; the null value for a position past the end.
    const Json::Value& at(int i) const;
    // Element i when it is an object, else an empty object (so every key reads its default).
    const Json::Value& objectAt(int i) const;
    const Json::Value& root() const { return m_root; }

    // Readers of one member of an object (an element or an inner object).
    static int intOf(const Json::Value& object, std::string_view key, int fallback = 0);
    // The same, and whether the object has the member at all (of any type, null too).
    static int intOf(const Json::Value& object, std::string_view key, int fallback, bool& present);
    static int64_t int64Of(const Json::Value& object, std::string_view key, int64_t fallback = 0);
    static double realOf(const Json::Value& object, std::string_view key, double fallback = 0.0);
    static std::string textOf(const Json::Value& object, std::string_view key, std::string_view fallback);

    // The member as an integer (or real) in [low, high]: a value outside is saturated to the
    // nearer end, with a log line naming the key; a missing or unreadable one gives the fallback.
    static int intIn(const Json::Value& object, std::string_view key, int low, int high, int fallback = 0);
    static int64_t int64In(const Json::Value& object, std::string_view key, int64_t low, int64_t high,
                           int64_t fallback = 0);
    static double realIn(const Json::Value& object, std::string_view key, double low, double high,
                         double fallback = 0.0);
    // The same over a value itself; `what` names it in the log line.
    static int asIntIn(const Json::Value& value, std::string_view what, int low, int high, int fallback = 0);

    // A member the screen needs: true with the value in `out` when it is a number (or a text
    // that reads as one) within [low, high]; otherwise false with a log line, `out` untouched.
    static bool requireInt(const Json::Value& object, std::string_view key, int low, int high, int& out);
    static bool requireReal(const Json::Value& object, std::string_view key, double low, double high, double& out);
    // A member a reply may leave out: a missing (or null) one is true with `out` untouched; one
    // that is there is held to requireInt's rules, so a flag, a word or a value outside the
    // range refuses the reply instead of reading as a number.
    static bool optionalInt(const Json::Value& object, std::string_view key, int low, int high, int& out);
    // The highest return code a server answers with (its refusals run to 20002).
    static constexpr int kMostVerdict = 99999;
    // The reply's verdict, its "return": a return code 0 to kMostVerdict, as requireInt reads it.
    // A reply without one, or with anything else there, is no answer a screen can act on.
    static bool requireVerdict(const Json::Value& object, int& out) {
        return requireInt(object, "return", 0, kMostVerdict, out);
    }
    // A verdict under another key, or one a page answers outside 0 to kMostVerdict: requireInt
    // over the whole int range, so that a flag or a word is no verdict.
    static bool requireVerdict(const Json::Value& object, std::string_view key, int& out);
    // A verdict the reply may leave out (`out` untouched), which is a number when it is there.
    static bool optionalVerdict(const Json::Value& object, std::string_view key, int& out);
    // A balance a success names and the device writes over its own: a count of 0 or more, or an
    // amount of gold of 0 to kMostGold (requireInt / requireReal).
    static bool requireCount(const Json::Value& object, std::string_view key, int& out);
    static bool requireGold(const Json::Value& object, std::string_view key, double& out);

    // Text cut to at most `limit` bytes at a whole UTF-8 character, with a log line naming
    // `what` when it was longer (textOf does this with kTextLimit).
    static std::string bounded(std::string text, std::string_view what, std::size_t limit = kTextLimit);
    // Whether the member is there as text (or as a number, which reads as text).
    static bool hasText(const Json::Value& object, std::string_view key);

    // The same readers over a value itself (an entry of an inner array).
    static int asInt(const Json::Value& value, int fallback = 0);
    static int64_t asInt64(const Json::Value& value, int64_t fallback = 0);
    static double asReal(const Json::Value& value, double fallback = 0.0);

    // Member lookup that never inserts and accepts any object-like value.
    static const Json::Value& member(const Json::Value& object, std::string_view key);

    // A text value as the readers read a number from text: false when it holds none; else the
    // number as a double, and as an integer (a whole number in decimal as it stands, anything
    // else cut toward zero and saturated at the int64 range). False for a value that is no text.
    static bool numberOfText(const Json::Value& text, double& real, int64_t& integer);

private:
    Json::Value m_root;
    bool m_valid = false;
    std::size_t m_bodyBytes = 0;
    // The tree's member index, when the tree was prepared; active while this reply holds it.
    std::unique_ptr<ReplyIndex> m_index;
};
