#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The one-line JSON objects of the platform requests, written member by member in the order
// given: the quoted name, a colon and the value, members joined by the separator (a comma and
// one blank unless told otherwise). Text values are escaped as JSON requires, so no value can
// end its string or add a member.
//
//     PlatformJsonWriter().text("coupon", "ABC").text("userId", "b812").str()
//         ->  {"coupon":"ABC", "userId":"b812"}
class PlatformJsonWriter final {
public:
    explicit PlatformJsonWriter(std::string separator = ", ");

    PlatformJsonWriter& text(std::string_view name, std::string_view value);
    PlatformJsonWriter& number(std::string_view name, int64_t value);
    // A JSON value written as it stands; the caller has checked that it is one.
    PlatformJsonWriter& raw(std::string_view name, std::string_view json);

    // The members written so far, without the braces.
    const std::string& members() const { return m_members; }
    std::string str() const { return "{" + m_members + "}"; }

    // The text as a JSON string: in double quotes, with quotes, backslashes and control
    // characters escaped.
    static std::string quoted(std::string_view value);
    // Whether the text is one JSON object and nothing else (white space aside); `hasMembers`,
    // when given, tells whether the object holds any member.
    static bool isObjectText(std::string_view text, bool* hasMembers = nullptr);

private:
    void name(std::string_view name);

    std::string m_separator;
    std::string m_members;
};
