#include <gtest/gtest.h>

#include <json/value.h>

#include <string>

#include "core/TextTable.h"

namespace {

Json::Value table(std::initializer_list<std::pair<const char*, const char*>> texts) {
    Json::Value value(Json::objectValue);
    for (const auto& [key, english] : texts) value[key]["en"] = english;
    return value;
}

std::string english(const TextTable& texts, const char* key) {
    const Json::Value* entry = texts.find(key);
    return entry ? (*entry)["en"].asString() : std::string("<none>");
}

// Every way the table changes: what a lookup finds afterwards is what the table holds, whatever
// the index was made from (the sanitizer build also sees no key read from a table that went).
TEST(TextTable, ALookupFindsWhatTheTableHoldsAfterEachChange) {
    TextTable texts;
    EXPECT_EQ(texts.find("globalstr1"), nullptr) << "null table";

    texts = table({{"globalstr1", "one"}, {"globalstr10", "ten"}});
    EXPECT_EQ(english(texts, "globalstr1"), "one");
    EXPECT_EQ(english(texts, "globalstr10"), "ten");
    EXPECT_EQ(english(texts, "globalstr100"), "<none>");
    EXPECT_EQ(english(texts, "globalstr"), "<none>") << "a key's prefix is no key";

    texts["globalstr100"]["en"] = "hundred";
    EXPECT_EQ(english(texts, "globalstr100"), "hundred") << "added through the table";

    Json::Value& held = texts.edit();
    EXPECT_EQ(english(texts, "globalstr1"), "one");
    held["globalstr2"]["en"] = "two";
    held["globalstr1"]["en"] = "uno";
    EXPECT_EQ(english(texts, "globalstr2"), "two") << "added through a reference held since";
    EXPECT_EQ(english(texts, "globalstr1"), "uno") << "changed in place";

    texts = table({{"globalstr3", "three"}});
    EXPECT_EQ(english(texts, "globalstr1"), "<none>") << "the old table's keys went with it";
    EXPECT_EQ(english(texts, "globalstr3"), "three");

    const TextTable copy = texts;
    texts = Json::Value();
    EXPECT_EQ(english(copy, "globalstr3"), "three") << "a copy looks up its own keys";
    EXPECT_EQ(english(texts, "globalstr3"), "<none>");
    EXPECT_TRUE(texts.isNull());
}

}  // namespace
