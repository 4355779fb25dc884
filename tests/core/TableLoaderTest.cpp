/*
 * Checks table loading from single fields up to whole managers. The first tests call TableLoader's
 * static functions directly; the later ones point the resources at a fixture or a temporary
 * folder, let a manager load, and compare its records and the captured log. The managers are
 * shared instances that keep their records from one test to the next, so a test must load before
 * it counts. A good load of an enciphered table logs nothing, while a fault empties the list and
 * names the file.
 */
#include "core/TableLoader.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "TableTestSupport.h"
#include "core/BattleMonsterManager.h"
#include "core/CristalManager.h"
#include "core/GoldMakeGangWhaManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/RewardManager.h"
#include "engine/base/Dictionary.h"
#include "engine/resources/JsonConverter.h"

using namespace table_test;
using engine::testkit::LogCapture;

namespace {

TEST(TableLoader, FieldReadingRules) {
    engine::Dictionary* d = engine::JsonConverter::dictionaryFromText(
        R"({"i": 12, "f": 7.9, "nf": -7.9, "big": 3e10, "small": -3e10, "s": "text", "n": "12",
            "t": true, "o": {}})");
    ASSERT_NE(d, nullptr);
    struct IntCase {
        const char* key;
        int expected;
    };
    // Fractions are cut toward zero, so -7.9 gives -7, and values outside the range of int stop at
    // its limits: 3e10 becomes INT_MAX. An absent field or one of another type gives -1, and the
    // text "12" is not parsed as a number.
    for (IntCase c : {IntCase{"i", 12}, IntCase{"f", 7}, IntCase{"nf", -7}, IntCase{"big", INT_MAX},
                      IntCase{"small", INT_MIN}, IntCase{"absent", -1}, IntCase{"s", -1}, IntCase{"n", -1},
                      IntCase{"t", -1}, IntCase{"o", -1}})
        EXPECT_EQ(TableLoader::readInt(d, c.key), c.expected) << c.key;

    EXPECT_DOUBLE_EQ(TableLoader::readDouble(d, "f"), 7.9);
    EXPECT_DOUBLE_EQ(TableLoader::readDouble(d, "i"), 12.0);
    // The fallback for floating-point fields is 0, not the -1 of readInt, so an absent field looks
    // the same as a stored zero.
    EXPECT_DOUBLE_EQ(TableLoader::readDouble(d, "absent"), 0.0);
    EXPECT_DOUBLE_EQ(TableLoader::readDouble(d, "s"), 0.0);
    EXPECT_FLOAT_EQ(TableLoader::readFloat(d, "f"), 7.9f);
    EXPECT_FLOAT_EQ(TableLoader::readFloat(d, "absent"), 0.f);
    EXPECT_EQ(TableLoader::readString(d, "s"), "text");
    // A number is not turned into text, and below, a number is not taken as a truth value either.
    EXPECT_EQ(TableLoader::readString(d, "i"), "");
    EXPECT_EQ(TableLoader::readString(d, "absent"), "");
    EXPECT_TRUE(TableLoader::readBool(d, "t"));
    EXPECT_FALSE(TableLoader::readBool(d, "i"));
    EXPECT_FALSE(TableLoader::readBool(d, "absent"));
    EXPECT_EQ(TableLoader::readInt(nullptr, "i"), -1);
}

TEST(TableLoader, CutKeepsEverythingUpToTheLastClosingBrace) {
    struct Case {
        std::string in, out;
    };
    // The cut looks for the last brace and does not balance pairs, so the surplus braces in the
    // second case stay and only " tail" goes. Text without a closing brace gives an empty string.
    for (const Case& c : {Case{"{\"a\":1}\n", "{\"a\":1}"}, Case{"{\"a\":{}}}} tail", "{\"a\":{}}}}"},
                          Case{"{}", "{}"}, Case{"no brace at all", ""}, Case{"", ""}})
        EXPECT_EQ(TableLoader::cutAfterLastBrace(c.in), c.out) << c.in;
}

TEST(TableLoader, EnvelopeIsLoggedInPiecesOfAThousandBetweenBannerAndClosingLines) {
    const std::string closing1 = "\n============================\n";
    const std::string closing2 = "============================\n";
    struct Case {
        std::size_t length;
        std::vector<std::size_t> pieces;
    };
    // The lengths lie around the limit: 1000 must give one piece with no empty one after it, and
    // 1001 leaves a last piece of a single character.
    for (const Case& c : {Case{2500, {1000, 1000, 500}}, Case{1000, {1000}}, Case{1001, {1000, 1}},
                          Case{172, {172}}}) {
        std::string text(c.length, 'x');
        // The alphabet repeats every 26 characters and 1000 is no multiple of 26, so the pieces of
        // the longest text start with A, M and Y. Pieces out of order would therefore show in the
        // joined text.
        for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('A' + i % 26);
        LogCapture capture;
        TableLoader::logEnvelope("\nBANNER\n", text);
        std::vector<std::string> lines = capture.lines();
        // The four extra lines are the banner in front and three closing lines behind, so 2500
        // characters make seven lines.
        ASSERT_EQ(lines.size(), c.pieces.size() + 4) << c.length;
        EXPECT_EQ(lines.front(), "\nBANNER\n");
        std::string joined;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(lines[1 + i].size(), c.pieces[i]);
            joined += lines[1 + i];
        }
        EXPECT_EQ(joined, text);
        EXPECT_EQ(lines[lines.size() - 3], closing1);
        EXPECT_EQ(lines[lines.size() - 2], closing2);
        EXPECT_EQ(lines[lines.size() - 1], closing2);
    }
}

// One manager's table: load fills it, count reads its size afterwards. The label becomes part of
// the test name, so it must be unique and hold no spaces or punctuation.
struct TableCase {
    const char* label;
    std::function<void()> load;
    std::function<std::size_t()> count;
    std::size_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TableCase; without it, a failure would print the raw bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.label; }

class EveryTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(EveryTable, LoadsFromItsEncipheredFixtureAndAReloadDoesNotDuplicate) {
    useResources(fixtureRoot());
    LogCapture capture;
    GetParam().load();
    EXPECT_EQ(GetParam().count(), GetParam().expected);
    // The second load must replace the records, not append to them: the monsters stay at 11 and do
    // not become 22.
    GetParam().load();
    EXPECT_EQ(GetParam().count(), GetParam().expected);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

// The lambdas put off the calls to the managers until a test runs, since the values themselves are
// made while the tests are being registered. The two lists of GoldMakeLevelManager have separate
// loaders and so separate cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, EveryTable,
    ::testing::Values(
        TableCase{"monsters", [] { BattleMonsterManager::getInstance()->createList(); },
                  [] { return BattleMonsterManager::getInstance()->getMonsterArray().size(); }, 11},
        TableCase{"rewards", [] { RewardManager::getInstance()->createList(); },
                  [] { return RewardManager::getInstance()->getRewardArray().size(); }, 12},
        TableCase{"cristals", [] { CristalManager::getInstance()->createList(); },
                  [] { return CristalManager::getInstance()->getCristalArray().size(); }, 5},
        TableCase{"goldLevels", [] { GoldMakeLevelManager::getInstance()->createLvList(); },
                  [] { return GoldMakeLevelManager::getInstance()->getLevelArray().size(); }, 5},
        TableCase{"goldStones", [] { GoldMakeLevelManager::getInstance()->createExpList(); },
                  [] { return GoldMakeLevelManager::getInstance()->getStonArray().size(); }, 3},
        TableCase{"goldSteps", [] { GoldMakeGangWhaManager::getInstance()->createList(); },
                  [] { return GoldMakeGangWhaManager::getInstance()->getGangWhaArray().size(); }, 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TableLoader, DeveloperPathReadsPlainJsonAndLogsTheShippedEnvelope) {
    // The false selects the developer path, where the plain JSON is read and its enciphered form
    // goes to the log.
    useResources(fixtureRoot(), false);
    LogCapture capture;
    BattleMonsterManager::getInstance()->createList();
    EXPECT_EQ(BattleMonsterManager::getInstance()->getMonsterArray().size(), 11u);

    std::vector<std::string> lines = capture.lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.front(), "\n============    _plugin.txt    ================\n");
    EXPECT_EQ(lines[lines.size() - 3], "\n============================\n");
    std::string envelope;
    // Skips the banner at index 0 and the three closing lines: with seven lines, i runs from 1 to
    // 3. Joined without separators, the pieces form the envelope again.
    for (std::size_t i = 1; i + 3 < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 1000u);
        envelope += lines[i];
    }
    // What was logged is a shipped table file: it deciphers to the developer text.
    const std::string plain = engine::FileUtils::getInstance().getStringFromFile("Button/__MonsterList.json");
    EXPECT_EQ(TableLoader::decipherTableText(envelope).value_or("none"), TableLoader::cutAfterLastBrace(plain));
}

// One faulty table file and a part of the message it must cause.
struct FaultCase {
    const char* label;
    std::function<std::string()> fileContent;  // nullptr: no file at all
    const char* logged;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

class TableFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TableFault, LeavesTheTableEmptyWithALogLineNamingTheFile) {
    useResources(fixtureRoot());
    BattleMonsterManager* monsters = BattleMonsterManager::getInstance();
    // A good load comes first, so that the empty list further down proves the fault cleared the
    // old records and not merely that nothing was ever loaded.
    monsters->createList();
    ASSERT_FALSE(monsters->getMonsterArray().empty());

    TableFolder folder;
    // An empty std::function tests as false, so the missing-file case writes nothing, whereas the
    // empty-file case writes a file of no bytes.
    if (GetParam().fileContent) folder.write("Button/_plugin.txt", GetParam().fileContent());
    LogCapture capture;
    monsters->createList();
    EXPECT_TRUE(monsters->getMonsterArray().empty());
    EXPECT_TRUE(capture.contains("Button/_plugin.txt")) << testing::PrintToString(capture.lines());
    EXPECT_TRUE(capture.contains(GetParam().logged)) << testing::PrintToString(capture.lines());
}

// Drops the second half of an envelope; what is left still passes for an envelope, and the fault
// shows only when it is decrypted.
std::string halfOf(std::string s) { return s.substr(0, s.size() / 2); }

// The cases follow a load from stage to stage: finding the file, recognising the envelope,
// decrypting, parsing, then finding the list, its groups and their records. An empty file counts
// as missing. In the last two cases a good record stands before the bad entry, and the table must
// still end up empty, so a load takes all records or none.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableFault,
    ::testing::Values(
        FaultCase{"missingFile", nullptr, "missing"},
        FaultCase{"emptyFile", [] { return std::string(); }, "missing"},
        FaultCase{"notAnEnvelope", [] { return std::string("{\"MonsterList\":[]}"); }, "does not decipher"},
        FaultCase{"truncatedEnvelope", [] { return halfOf(seal(R"({"MonsterList":[]})")); }, "decrypt error"},
        FaultCase{"otherKey",
                  [] {
                      // Calls the cipher directly to choose the key. The buffer it hands back is
                      // copied into s before it is freed.
                      char* out = nullptr;
                      Orvel::ZelOrvelCrypto("another key!!").aesEncrypt256(R"({"MonsterList":[]})", &out);
                      std::string s(out);
                      std::free(out);
                      return s;
                  },
                  "decrypt error"},
        FaultCase{"plainTextWithoutBrace", [] { return seal("not a table"); }, "not a JSON object"},
        FaultCase{"notJson", [] { return seal("MonsterList: {}"); }, "not a JSON object"},
        FaultCase{"jsonArray", [] { return seal(R"([{"monster":[]}])"); }, "not a JSON object"},
        FaultCase{"noListKey", [] { return seal(R"({"RewardList":[]})"); }, "no \"MonsterList\" list"},
        FaultCase{"listNotArray", [] { return seal(R"({"MonsterList":{"monster":[]}})"); }, "no \"MonsterList\" list"},
        FaultCase{"groupWithoutRecords",
                  [] { return seal(R"({"MonsterList":[{"monster":[{"nKind":1}]},{"monsters":[]}]})"); },
                  "a group without a \"monster\" list"},
        FaultCase{"recordNotObject", [] { return seal(R"({"MonsterList":[{"monster":[{"nKind":1}, 5]}]})"); },
                  "not an object"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TableLoader, EmptyListsAndTrailingTextBehindTheDocument) {
    TableFolder folder;
    BattleMonsterManager* monsters = BattleMonsterManager::getInstance();
    // The line behind the document must hold no closing brace, because the text is cut after the
    // last one. The first group is empty and adds no record, which leaves one monster in all.
    folder.writeSealed("Button/_plugin.txt", "{\"MonsterList\":[{\"monster\":[]},{\"monster\":[{\"nKind\":1}]}]}\n"
                                             "written by hand, no closing brace here");
    LogCapture capture;
    monsters->createList();
    ASSERT_EQ(monsters->getMonsterArray().size(), 1u);
    // The record gives no nStage, so the field takes readInt's fallback.
    EXPECT_EQ(monsters->getMonsterArray()[0]->nStage, -1);
    EXPECT_TRUE(capture.lines().empty());

    folder.writeSealed("Button/_plugin.txt", R"({"MonsterList":[]})");
    monsters->createList();
    EXPECT_TRUE(monsters->getMonsterArray().empty());
    EXPECT_TRUE(capture.lines().empty()) << "an empty list is a table, not a fault";
}

}  // namespace
