/*
 * Parses property lists given as text or as files in a temporary resource folder, and checks the
 * resulting Value tree or the logged reason for having none. Small builders wrap a body in the
 * plist envelope, cut a text short or nest arrays deeply. Text goes straight to
 * PropertyList::parse, whose second argument names the source in log lines; the file tests go
 * through readFile and readDictionary, which differ in the root they accept.
 */
#include <gtest/gtest.h>

#include "engine/resources/PropertyList.h"
#include "testing/LogCapture.h"
#include "testing/ResourceFolder.h"

using namespace engine;

namespace {

// The body goes in unescaped, so callers pass markup and can also pass broken markup.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

TEST(PropertyList, ReadsEveryKindOfValue) {
    std::optional<Value> v = PropertyList::parse(plist(R"(
        <dict>
          <key>name</key><string>hero</string>
          <key>count</key><integer>-12</integer>
          <key>delay</key><real>0.125</real>
          <key>on</key><true/>
          <key>off</key><false/>
          <key>when</key><date>2024-01-02T03:04:05Z</date>
          <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
          <key>nested</key><dict><key>inner</key><string>x</string></dict>
        </dict>)"));
    ASSERT_TRUE(v.has_value());
    const ValueMap& m = v->asValueMap();
    EXPECT_EQ(m.at("name").asString(), "hero");
    // The type is checked as well as the number, since a converting getter could hide a wrong
    // kind.
    EXPECT_EQ(m.at("count").getType(), Value::Type::INTEGER);
    EXPECT_EQ(m.at("count").asInt(), -12);
    EXPECT_DOUBLE_EQ(m.at("delay").asDouble(), 0.125);
    EXPECT_TRUE(m.at("on").asBool());
    EXPECT_FALSE(m.at("off").asBool());
    // A date stays text, exactly as written.
    EXPECT_EQ(m.at("when").asString(), "2024-01-02T03:04:05Z");
    ASSERT_EQ(m.at("list").asValueVector().size(), 3u);
    EXPECT_EQ(m.at("list").asValueVector()[1].asString(), "two");
    EXPECT_EQ(m.at("list").asValueVector()[2].getType(), Value::Type::MAP);
    EXPECT_EQ(m.at("nested").asValueMap().at("inner").asString(), "x");
}

// count must not exceed the text's length: the unsigned subtraction would wrap to a huge size.
std::string withoutLast(std::string text, std::size_t count) {
    text.resize(text.size() - count);
    return text;
}

std::string nestedArrays(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
}

struct MalformedCase {
    const char* name;
    std::string text;
    // A piece of the expected log line, enough to tell one reason from another.
    const char* logged;
};

class PropertyListMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PropertyListMalformed, GivesNothingAndALogLine) {
    engine::testkit::LogCapture log;
    EXPECT_FALSE(PropertyList::parse(GetParam().text, "sheet.plist").has_value());
    // One line per failure, naming the source. The check is fatal because the message below takes
    // the front line.
    ASSERT_EQ(log.linesWith("sheet.plist").size(), 1u);
    EXPECT_TRUE(log.contains(GetParam().logged)) << log.lines().front();
}

// truncatedXml loses 12 characters, the 8 of </plist> and the last 4 of </dict>, so the closing
// tag of the dictionary is cut open. The cases from noPlistRoot on are well-formed XML and fail on
// structure or content instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListMalformed,
    ::testing::Values(MalformedCase{"truncatedXml", withoutLast(plist("<dict><key>a</key><string>b</string></dict>"), 12), "bad XML"},
                      MalformedCase{"notXml", "frames = {}", "bad XML"},
                      MalformedCase{"noPlistRoot", "<dict><key>a</key><true/></dict>", "no <plist>"},
                      MalformedCase{"emptyPlist", plist(""), "no <plist>"},
                      MalformedCase{"keyWithoutValue", plist("<dict><key>a</key></dict>"), "without a value"},
                      MalformedCase{"twoKeys", plist("<dict><key>a</key><key>b</key><true/></dict>"), "without a value"},
                      MalformedCase{"valueWithoutKey", plist("<dict><string>x</string></dict>"), "without a <key>"},
                      MalformedCase{"unknownElement", plist("<dict><key>a</key><colour>red</colour></dict>"),
                                    "unknown element <colour>"},
                      MalformedCase{"badInteger", plist("<integer>12px</integer>"), "bad <integer>"},
                      MalformedCase{"emptyReal", plist("<real> </real>"), "empty <real>"},
                      MalformedCase{"deepNesting", plist(nestedArrays(200)), "nested too deeply"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(PropertyList, FilesThatAreMissingOrNoDictionaryAreLogged) {
    testkit::ResourceFolder res;
    engine::testkit::LogCapture log;
    EXPECT_FALSE(PropertyList::readFile("none.plist").has_value());
    EXPECT_TRUE(log.contains("none.plist: file not found"));
    res.write("list.plist", plist("<array/>"));
    // readFile accepts an array at the root; readDictionary reads the same file and refuses it.
    EXPECT_TRUE(PropertyList::readFile("list.plist").has_value());
    EXPECT_FALSE(PropertyList::readDictionary("list.plist").has_value());
    EXPECT_TRUE(log.contains("list.plist: the root is not a <dict>"));
    // An existing file without content is reported differently from a missing one.
    res.write("empty.plist", "");
    EXPECT_FALSE(PropertyList::readFile("empty.plist").has_value());
    EXPECT_TRUE(log.contains("empty.plist: empty or unreadable"));
}

}  // namespace
