/*
 * Feeds literal texts to JsonConverter and checks the engine objects or null it hands back, along
 * with what it logs. dictionaryFromText wants an object at the root, while objectFromText takes
 * other roots too. A shared fixture empties the autorelease pool after each test and compares the
 * live object count with the one taken at the start, so a leak fails the test that caused it.
 * Number forms and malformed texts run as parameter tables over that same fixture.
 */
#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/BoolObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/DoubleObject.h"
#include "engine/base/IntegerObject.h"
#include "engine/base/StringObject.h"
#include "engine/resources/JsonConverter.h"

using namespace engine;
using resources_test::LogCapture;

namespace {

class JsonConverterTest : public ::testing::Test {
protected:
    // The pool is emptied before counting, because converted objects that it still owns would
    // otherwise be counted as leaks.
    void TearDown() override {
        AutoreleasePool::current().clear();
        EXPECT_EQ(Ref::liveCount(), liveBefore) << "converted objects must all be released with the pool";
    }
    // Taken while the fixture is constructed, before the test body can make an object; googletest
    // builds a fresh fixture for each test.
    int64_t liveBefore = Ref::liveCount();
};

TEST_F(JsonConverterTest, ObjectsKeepKeyOrderAndNest) {
    Dictionary* d = JsonConverter::dictionaryFromText(
        R"({"zeta": 1, "alpha": "two", "mid": [true, false, "x", {"k": 3.5}, [ ]], "obj": {"in": {}},)"
        R"( "nothing": null, "alpha": "again", "esc": "\u00e9\n\"q\""})");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"zeta", "alpha", "mid", "obj", "esc"}))
        << "null is left out; a repeated key keeps its first place";
    // For a repeated key the last value wins, although its place is that of the first.
    EXPECT_EQ(dynamic_cast<StringObject*>(d->objectForKey("alpha"))->getString(), "again");
    // The raw literal leaves its backslashes for the converter to decode, so the escaped e9 has to
    // arrive as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(dynamic_cast<StringObject*>(d->objectForKey("esc"))->getString(), "\xc3\xa9\n\"q\"");

    auto* mid = dynamic_cast<Array*>(d->objectForKey("mid"));
    ASSERT_NE(mid, nullptr);
    // Fatal, since the indexing below needs five elements.
    ASSERT_EQ(mid->count(), 5u);
    EXPECT_TRUE(dynamic_cast<BoolObject*>(mid->getObjectAtIndex(0))->getValue());
    EXPECT_FALSE(dynamic_cast<BoolObject*>(mid->getObjectAtIndex(1))->getValue());
    EXPECT_EQ(dynamic_cast<StringObject*>(mid->getObjectAtIndex(2))->getString(), "x");
    auto* inner = dynamic_cast<Dictionary*>(mid->getObjectAtIndex(3));
    ASSERT_NE(inner, nullptr);
    EXPECT_DOUBLE_EQ(dynamic_cast<DoubleObject*>(inner->objectForKey("k"))->getValue(), 3.5);
    EXPECT_EQ(dynamic_cast<Array*>(mid->getObjectAtIndex(4))->count(), 0u);
    auto* obj = dynamic_cast<Dictionary*>(d->objectForKey("obj"));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(dynamic_cast<Dictionary*>(obj->objectForKey("in"))->count(), 0u);
}

struct NumberCase {
    const char* json;
    bool integer;
    // A double, so that it can also hold expectations outside int, such as 2147483648.
    double value;
};

// googletest finds this overload by argument type and shows the JSON text when a case fails.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.json; }

class JsonNumbers : public JsonConverterTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(JsonNumbers, WholeNumbersInIntRangeAreIntegersOthersDoubles) {
    const NumberCase& c = GetParam();
    Dictionary* d = JsonConverter::dictionaryFromText(std::string("{\"n\":") + c.json + "}");
    ASSERT_NE(d, nullptr);
    Ref* n = d->objectForKey("n");
    if (c.integer) {
        auto* i = dynamic_cast<IntegerObject*>(n);
        ASSERT_NE(i, nullptr) << c.json;
        // The cast loses nothing: the integer cases are whole and lie within int.
        EXPECT_EQ(i->getValue(), static_cast<int>(c.value));
    } else {
        auto* f = dynamic_cast<DoubleObject*>(n);
        ASSERT_NE(f, nullptr) << c.json;
        EXPECT_DOUBLE_EQ(f->getValue(), c.value);
    }
}

// The value decides, not the spelling: 7.0 and 1e3 become integers. Both ends of the 32-bit range
// are tried with their outer neighbours, so 2147483647 is an integer and 2147483648 a double.
INSTANTIATE_TEST_SUITE_P(Cases, JsonNumbers,
                         ::testing::Values(NumberCase{"7", true, 7}, NumberCase{"-7", true, -7},
                                           NumberCase{"7.0", true, 7}, NumberCase{"1e3", true, 1000},
                                           NumberCase{"7.9", false, 7.9}, NumberCase{"-7.9", false, -7.9},
                                           NumberCase{"2147483647", true, 2147483647.0},
                                           NumberCase{"-2147483648", true, -2147483648.0},
                                           NumberCase{"2147483648", false, 2147483648.0},
                                           NumberCase{"-2147483649", false, -2147483649.0},
                                           NumberCase{"1e300", false, 1e300},
                                           NumberCase{"-0.0", true, 0}));

struct MalformedCase {
    const char* label;
    // A std::string rather than a C string, because one case carries a zero byte in its middle.
    std::string text;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.label; }

class JsonMalformed : public JsonConverterTest, public ::testing::WithParamInterface<MalformedCase> {};

// Each of the two calls logs one line, which makes two in the capture.
TEST_P(JsonMalformed, GivesNullAndALogLine) {
    LogCapture capture;
    EXPECT_EQ(JsonConverter::dictionaryFromText(GetParam().text), nullptr);
    EXPECT_EQ(JsonConverter::objectFromText(GetParam().text), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("malformed JSON"));
}

// unterminatedString swallows its closing brace into the string. zeroByteInside gives its tail an
// explicit length of 2, since a plain literal would end at the zero and lose the brace after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonMalformed,
    ::testing::Values(MalformedCase{"empty", ""}, MalformedCase{"blanks", "   "}, MalformedCase{"openBrace", "{"},
                      MalformedCase{"missingValue", R"({"a":})"}, MalformedCase{"missingColon", R"({"a" 1})"},
                      MalformedCase{"openArray", "[1,2"}, MalformedCase{"extraBrace", R"({"a":1}})"},
                      MalformedCase{"trailingText", R"({"a":1} trailing)"},
                      MalformedCase{"unterminatedString", R"({"a":"unterminated})"},
                      MalformedCase{"singleQuotes", "{'a':1}"}, MalformedCase{"badLiteral", R"({"a":tru})"},
                      MalformedCase{"tooDeep", std::string(5000, '[')},
                      MalformedCase{"zeroByteInside", std::string(R"({"a":1)") + std::string("\0}", 2)}),
    [](const auto& info) { return std::string(info.param.label); });

// A valid array is refused by dictionaryFromText with a message of its own, and converted by
// objectFromText.
TEST_F(JsonConverterTest, ValidTextThatIsNotAnObject) {
    LogCapture capture;
    EXPECT_EQ(JsonConverter::dictionaryFromText("[1, 2]"), nullptr);
    EXPECT_TRUE(capture.contains("not an object"));
    auto* array = dynamic_cast<Array*>(JsonConverter::objectFromText("[1, 2]"));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->count(), 2u);
    // A JSON null gives nullptr just as malformed text does, so the result alone does not tell the
    // two apart.
    EXPECT_EQ(JsonConverter::objectFromText("null"), nullptr);
    EXPECT_EQ(dynamic_cast<StringObject*>(JsonConverter::objectFromText(R"("s")"))->getString(), "s");
}

TEST_F(JsonConverterTest, TrailingWhiteSpaceAndLengthBoundedText) {
    EXPECT_NE(JsonConverter::dictionaryFromText("{\"a\":1}\r\n\t "), nullptr);
    // Only the given length is read, even when more text follows in memory.
    std::string buffer = R"({"a":1}{"b":2})";
    // The first 7 characters are {"a":1}. A converter that read on would meet the second object as
    // trailing text and give null.
    Dictionary* d = JsonConverter::dictionaryFromText(std::string_view(buffer).substr(0, 7));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"a"}));
}

}  // namespace
