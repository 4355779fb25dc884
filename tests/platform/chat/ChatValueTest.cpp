/*
 * Pins how the chat value types decode, search, print and fail, and which lines the logger lets
 * through. Text and logger levels run from tables, where a struct holds the input with its
 * expected result and one test body checks each row. Texts are compared as UTF-8 taken back out of
 * JString, so many later checks lean on the conversion that the first table covers. The Base
 * listener and the engine log sink are set through static calls and outlive a test, so a test that
 * sets one takes it away again before it checks what was collected.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "chat/Base.h"
#include "chat/BaseListener.h"
#include "chat/JString.h"
#include "chat/JVector.h"
#include "chat/Logger.h"
#include "chat/Object.h"
#include "chat/ValueObject.h"
#include "engine/base/Log.h"

using namespace ExitGames::Common;

namespace {

// The length counts characters, not bytes. roundTrip is kept apart from utf8 because broken input
// does not come back as it went in.
struct TextCase {
    const char* utf8;
    std::size_t length;
    const char* roundTrip;
};

// GoogleTest finds this by argument type and uses it to show the parameter in its output.
void PrintTo(const TextCase& c, std::ostream* os) { *os << "\"" << c.utf8 << "\""; }

class JStringUtf8 : public ::testing::TestWithParam<TextCase> {};

TEST_P(JStringUtf8, CountsCharactersAndConvertsBack) {
    JString s(GetParam().utf8);
    EXPECT_EQ(s.length(), GetParam().length);
    EXPECT_EQ(s.UTF8Representation().str(), GetParam().roundTrip);
}

// In the third row the three numbers give 9 characters, the three-byte sign after each gives 3,
// and the quote with Win gives 4, which makes 16. A four-byte sequence counts as one character
// too. Literals are split after a hex escape when the next character is itself a hex digit,
// because the escape would otherwise swallow it. A truncated or overlong sequence of two bytes
// becomes one replacement character, not two.
INSTANTIATE_TEST_SUITE_P(
    Chat, JStringUtf8,
    ::testing::Values(TextCase{"", 0, ""}, TextCase{"hello", 5, "hello"},
                      TextCase{"242\xE2\x82\xAC" "150\xE2\x82\xAC" "097\xE2\x82\xAC\"Win", 16,
                               "242\xE2\x82\xAC" "150\xE2\x82\xAC" "097\xE2\x82\xAC\"Win"},
                      TextCase{"\xEA\xB3\xB5\xEC\xA7\x80", 2, "\xEA\xB3\xB5\xEC\xA7\x80"},
                      TextCase{"\xF0\x9F\x98\x80!", 2, "\xF0\x9F\x98\x80!"},
                      // Broken input: a lone continuation byte, a truncated sequence, an overlong form.
                      TextCase{"a\x80" "b", 3, "a\xEF\xBF\xBD" "b"}, TextCase{"ab\xE2\x82", 3, "ab\xEF\xBF\xBD"},
                      TextCase{"\xC0\xAF", 1, "\xEF\xBF\xBD"}));

// The text has 11 characters at positions 0 to 10: the opening quote is 0, the hash 2, the second
// quote 3 and the three-byte sign 7. Byte offsets would agree up to 7 and drift after it.
TEST(JString, SearchesAndCutsByCharacterPosition) {
    JString q("\"3#\"hi \xE2\x82\xAC x\"");
    EXPECT_EQ(q.indexOf(L'#'), 2u);
    EXPECT_EQ(q.indexOf(L'\x20AC'), 7u);
    EXPECT_EQ(q.indexOf(L'%'), JString::npos);
    // The second argument is an end position that is left out of the result. Read as a length, (1,
    // 2) would give "3#".
    EXPECT_EQ(q.substring(1, 2).UTF8Representation().str(), "3");
    EXPECT_EQ(q.substring(3).UTF8Representation().str(), "\"hi \xE2\x82\xAC x\"");
    // Positions past the end clamp instead of reading beyond the text.
    EXPECT_TRUE(q.substring(50).isEmpty());
    // An end before the start gives an empty text, not a swapped range.
    EXPECT_TRUE(q.substring(5, 2).isEmpty());
    EXPECT_EQ(q.substring(8, 999).length(), q.length() - 8);
    // Reading a character past the end gives zero, whereas JVector throws for a bad index.
    EXPECT_EQ(q.charAt(999), 0);
    EXPECT_TRUE(JString("worldCh_KR").startsWith(JString("worldCh")));
    EXPECT_FALSE(JString("w").startsWith(JString("worldCh")));
}

TEST(ChatObjects, PrintTextsQuotedAndOtherValuesPlain) {
    EXPECT_EQ(Object(JString("hi")).toString().UTF8Representation().str(), "\"hi\"");
    // Quotes inside the text are not escaped. The literal also has to stay text: a char pointer
    // converts to bool by the language's own rules, so an Object without a route for it could
    // print true.
    EXPECT_EQ(Object("3#\"a").toString().UTF8Representation().str(), "\"3#\"a\"");
    EXPECT_EQ(Object(12).toString().UTF8Representation().str(), "12");
    EXPECT_EQ(Object(true).toString().UTF8Representation().str(), "true");
    EXPECT_EQ(Object().toString().UTF8Representation().str(), "null");
    EXPECT_EQ(JString("x").toString().UTF8Representation().str(), "\"x\"");
    JVector<JString> names{JString("a"), JString("b")};
    EXPECT_EQ(names.toString().UTF8Representation().str(), "[\"a\", \"b\"]");
    EXPECT_EQ((JVector<bool>{true, false}).toString().UTF8Representation().str(), "[true, false]");
}

// A kind that does not match is not converted: the number 7 read as text is empty, not "7", and a
// text read as int is 0. A caller therefore cannot tell a wrong kind from a value that really is
// empty or zero.
TEST(ChatObjects, ValueObjectGivesTheHeldKindOrItsEmptyValue) {
    Object text(JString("abc"));
    Object number(7);
    EXPECT_EQ(ValueObject<JString>(text).getDataCopy(), JString("abc"));
    EXPECT_TRUE(ValueObject<JString>(number).getDataCopy().isEmpty());
    EXPECT_EQ(ValueObject<int>(number).getDataCopy(), 7);
    EXPECT_EQ(ValueObject<int>(text).getDataCopy(), 0);
}

TEST(ChatObjects, VectorAccessPastTheEndThrowsOutOfRange) {
    JVector<Object> v;
    EXPECT_THROW(v[0], std::out_of_range);
    EXPECT_THROW(v.getLastElement(), std::out_of_range);
    EXPECT_THROW(v.removeElementAt(0), std::out_of_range);
    v.addElement(Object(1));
    v.addElement(Object(2));
    // The lookup compares by value, since the Object passed in is a fresh one and not the stored
    // element.
    EXPECT_EQ(v.getIndexOf(Object(2)), 1);
    v.removeElementAt(0);
    EXPECT_EQ(v.getSize(), 1u);
    // One element is left after the removal, so index 1, valid a moment ago, is now one past the
    // end.
    EXPECT_THROW(v.getElementAt(1), std::out_of_range);
}

struct CountingBaseListener final : BaseListener {
    std::vector<std::string> lines;
    void debugReturn(int, const JString& s) override { lines.push_back(s.UTF8Representation().str()); }
};

TEST(ChatObjects, BrokenUtf8IsReportedToTheBaseListenerOnlyWhenRegistered) {
    CountingBaseListener listener;
    // Building the temporary is enough to decode the text, so a report would come from this line
    // alone.
    JString("a\xFF");
    EXPECT_TRUE(listener.lines.empty());
    Base::setListener(&listener);
    JString("a\xFF");
    JString("fine");
    // The listener is a local, so it must be unregistered before it goes out of scope.
    Base::setListener(nullptr);
    EXPECT_EQ(listener.lines.size(), 1u);
}

struct LoggerCase {
    int loggerLevel;
    int lineLevel;
    bool passes;
};

void PrintTo(const LoggerCase& c, std::ostream* os) { *os << "logger " << c.loggerLevel << " line " << c.lineLevel; }

class LoggerLevels : public ::testing::TestWithParam<LoggerCase> {};

TEST_P(LoggerLevels, PassLinesAtOrBelowTheLevel) {
    std::vector<std::string> seen;
    // The sink holds a reference to the local list, so it has to be cleared before this function
    // can return, including the early return of a failed ASSERT.
    engine::Log::setSink([&](std::string_view l) { seen.emplace_back(l); });
    Logger logger(GetParam().loggerLevel);
    logger.log(GetParam().lineLevel, "connectionErrorReturn", "connection failed with error %d", 1040);
    engine::Log::setSink({});
    // ASSERT rather than EXPECT, because the lines below read seen[0].
    ASSERT_EQ(seen.size(), GetParam().passes ? 1u : 0u);
    if (GetParam().passes) {
        EXPECT_NE(seen[0].find("connectionErrorReturn"), std::string::npos);
        EXPECT_NE(seen[0].find("connection failed with error 1040"), std::string::npos);
    }
}

// A logger at WARNINGS passes errors and warnings and stops info. At OFF even an error is held
// back.
INSTANTIATE_TEST_SUITE_P(Chat, LoggerLevels,
                         ::testing::Values(LoggerCase{DebugLevel::WARNINGS, DebugLevel::ERRORS, true},
                                           LoggerCase{DebugLevel::WARNINGS, DebugLevel::WARNINGS, true},
                                           LoggerCase{DebugLevel::WARNINGS, DebugLevel::INFO, false},
                                           LoggerCase{DebugLevel::OFF, DebugLevel::ERRORS, false},
                                           LoggerCase{DebugLevel::ALL, DebugLevel::INFO, true}));

TEST(ChatObjects, DefaultLoggerStandsAtWarnings) { EXPECT_EQ(Logger().getDebugOutputLevel(), DebugLevel::WARNINGS); }

}  // namespace
