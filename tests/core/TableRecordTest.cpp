/*
 * Checks that a table field reads the same from the parser's tree, through TableRecord, as from
 * the engine's Dictionary, and that nulls in a table's lists are passed over. The first test sends
 * each JSON text down both paths and holds the four typed readers to one set of expected values.
 * The second loads a whole table through BattleMonsterManager.
 */
#include "core/TableRecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "TableTestSupport.h"
#include "core/BattleMonsterManager.h"
#include "core/TableLoader.h"
#include "engine/base/Dictionary.h"
#include "engine/resources/JsonConverter.h"

using namespace table_test;
using engine::testkit::LogCapture;

namespace {

// Each row states the result of all four readers, so it also fixes the fallbacks for the types
// that do not match: -1, 0.0, an empty string and false.
struct FieldCase {
    const char* json;  // one record object
    int asInt;
    double asDouble;
    const char* asString;
    bool asBool;
};

// The value under "k", read straight from the parser's tree and through the engine's containers:
// both must give what is written here.
TEST(TableRecord, ReadsEachFieldAsTheEngineContainersHoldIt) {
    // At 3e10 the int stops at its limit while the double keeps the value. A nested object is not
    // searched for its own "k". In the last row, the empty string shows that the later false has
    // displaced "a", which a null would have left in place.
    const FieldCase cases[] = {
        {R"({"k": 12})", 12, 12.0, "", false},
        {R"({"k": -7.9})", -7, -7.9, "", false},
        {R"({"k": 3e10})", INT_MAX, 3e10, "", false},
        {R"({"k": -3e10})", INT_MIN, -3e10, "", false},
        {R"({"k": "12"})", -1, 0.0, "12", false},
        {R"({"k": true})", -1, 0.0, "", true},
        {R"({"k": {"k": 1}})", -1, 0.0, "", false},
        {R"({"other": 5})", -1, 0.0, "", false},
        // A repeated key holds its last value; a null holds nothing, so the value before it stays.
        {R"({"k": 1, "k": 2})", 2, 2.0, "", false},
        {R"({"k": 4, "k": null})", 4, 4.0, "", false},
        {R"({"k": null})", -1, 0.0, "", false},
        {R"({"k": "a", "x": 1, "k": false})", -1, 0.0, "", false},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.json);
        const engine::JsonConverter::Tree tree = engine::JsonConverter::objectTreeFromText(c.json);
        ASSERT_TRUE(tree);
        // The record is made from a plain pointer while tree stays the owner, so tree has to
        // outlive it.
        const TableRecord record(tree.get());
        EXPECT_EQ(TableLoader::readInt(record, "k"), c.asInt);
        EXPECT_DOUBLE_EQ(TableLoader::readDouble(record, "k"), c.asDouble);
        EXPECT_EQ(TableLoader::readString(record, "k"), c.asString);
        EXPECT_EQ(TableLoader::readBool(record, "k"), c.asBool);

        engine::Dictionary* held = engine::JsonConverter::dictionaryFromText(c.json);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(TableLoader::readInt(held, "k"), c.asInt);
        EXPECT_DOUBLE_EQ(TableLoader::readDouble(held, "k"), c.asDouble);
        EXPECT_EQ(TableLoader::readString(held, "k"), c.asString);
        EXPECT_EQ(TableLoader::readBool(held, "k"), c.asBool);
    }
}

TEST(TableRecord, NullsInTheListsAreNoRecordsAndNoFault) {
    TableFolder folder;
    // Of the three outer entries the null is skipped, the first group gives one record beside its
    // null, and the second group gives one more: two in all.
    folder.writeSealed("Button/_plugin.txt",
                       R"({"MonsterList":[null,{"monster":[null,{"nKind":3,"nStage":4}]},{"monster":[{"nKind":5}]}]})");
    LogCapture capture;
    BattleMonsterManager* monsters = BattleMonsterManager::getInstance();
    monsters->createList();
    ASSERT_EQ(monsters->getMonsterArray().size(), 2u);
    EXPECT_EQ(monsters->getMonsterArray()[0]->nKind, 3);
    EXPECT_EQ(monsters->getMonsterArray()[0]->nStage, 4);
    EXPECT_EQ(monsters->getMonsterArray()[1]->nKind, 5);
    EXPECT_EQ(monsters->getMonsterArray()[1]->nStage, -1);
    // A null passes in silence, unlike a number in the same place, which is logged as not an
    // object and empties the table.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

}  // namespace
