/*
 * Checks how the monster table is loaded, searched and replaced, against a fixture table of eleven
 * records. The manager is a single shared object, so SetUp reloads the table before each test,
 * which also removes test monsters left by the one before. The parameterised suite feeds
 * replacement texts to settingTestMonster and expects either a full replacement without a log line
 * or the old table kept with one.
 */
#include "core/BattleMonsterManager.h"

#include <gtest/gtest.h>

#include "TableTestSupport.h"

using namespace table_test;
using engine::testkit::LogCapture;

namespace {

class MonsterTable : public ::testing::Test {
protected:
    void SetUp() override {
        useResources(fixtureRoot());
        monsters->createList();
        // A fatal failure in SetUp skips the test body, so the tests may use front() and back()
        // without checking for an empty table.
        ASSERT_EQ(monsters->getMonsterArray().size(), 11u);
    }
    std::vector<int> stages() const {
        std::vector<int> out;
        for (const ObjBattleMonsterInfo* m : monsters->getMonsterArray()) out.push_back(m->nStage);
        return out;
    }
    BattleMonsterManager* monsters = BattleMonsterManager::getInstance();
};

TEST_F(MonsterTable, RecordsOfAllGroupsInDocumentOrderWithEveryField) {
    // Repeated floors are separate records and keep their places: floor 12 stands three times,
    // once for each wave.
    EXPECT_EQ(stages(), (std::vector<int>{1, 1, 2, 2, 3, 4, 12, 12, 12, 13, 20}));
    const ObjBattleMonsterInfo& m = *monsters->getMonsterArray().front();
    EXPECT_EQ(m.nKind, 1);
    EXPECT_EQ(m.nWave, 1);
    EXPECT_EQ(m.strMonster, "mossback");
    EXPECT_EQ(m.nAtt, 120);
    EXPECT_EQ(m.nDef, 45);
    EXPECT_DOUBLE_EQ(m.dHp, 1500.5);
    EXPECT_FLOAT_EQ(m.fSpd, 1.25f);
    EXPECT_EQ(m.nCri, 7);
    EXPECT_EQ(m.nLevel, 3);
    EXPECT_EQ((std::vector<int>{m.nHelmet, m.nDress, m.nWepon, m.nAcc1, m.nAcc2, m.nPet, m.nCristal1, m.nCristal2,
                                m.nCristal3}),
              (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ((std::vector<int>{m.nSkillLevel1, m.nSkillLevel5, m.nSkillLunLevel1, m.nSkillLunLevel5,
                                m.nSkillUpLevel1, m.nSkillUpLevel5}),
              (std::vector<int>{1, 5, 6, 10, 0, 4}));
    EXPECT_EQ(m.nTimer, 90);
    EXPECT_EQ(m.nDragonType, 0);
}

TEST_F(MonsterTable, AbsentKeysReadTheirDefaultsAndFractionsTruncate) {
    // The record for floor 12, wave 3 leaves out many keys. The absent integers checked here read
    // -1 and not 0, so 0 remains a value a table can give, as nDragonType does in the first
    // record.
    const ObjBattleMonsterInfo* last = monsters->getTowerMonster(12, 3);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->nDragonType, -1) << "not a dragon boss";
    EXPECT_EQ(last->nTimer, -1) << "the battle keeps its own clock";
    EXPECT_EQ(last->nCri, -1);
    EXPECT_EQ(last->nSkillUpLevel3, -1);
    EXPECT_DOUBLE_EQ(last->dHp, 987654321.75);

    const ObjBattleMonsterInfo* doll = monsters->getMonsterArray().back();
    EXPECT_FLOAT_EQ(doll->fSpd, 0.f);

    const ObjBattleMonsterInfo* floor2 = monsters->getTowerMonster(2, 1);
    ASSERT_NE(floor2, nullptr);
    EXPECT_EQ(floor2->nAtt, 7);
    EXPECT_EQ(floor2->nDef, -7);
    EXPECT_EQ(floor2->strMonster, "") << "a dressed character";
    EXPECT_FLOAT_EQ(floor2->fSpd, 0.1f);
}

TEST_F(MonsterTable, TowerLookups) {
    EXPECT_EQ(monsters->getTowerMonster(2, 1)->nHelmet, 101) << "the first of two records wins";
    EXPECT_EQ(monsters->getTowerMonster(13, 1)->nDragonType, 2);
    // Floor 20 does have a record, the last in the table, so this null comes from its kind and not
    // from a missing floor.
    EXPECT_EQ(monsters->getTowerMonster(20, 1), nullptr) << "a record of another kind is no tower enemy";
    EXPECT_EQ(monsters->getTowerMonster(5, 1), nullptr);

    struct WaveCase {
        int stage, wave;
        bool next;
    };
    // The question is whether a record for wave + 1 exists on the floor: 12/2 finds wave 3, 12/3
    // finds nothing. 20/0 asks for wave 1, whose record is of another kind and does not count.
    for (WaveCase c : {WaveCase{12, 1, true}, WaveCase{12, 2, true}, WaveCase{12, 3, false}, WaveCase{1, 1, true},
                       WaveCase{13, 1, false}, WaveCase{20, 0, false}})
        EXPECT_EQ(monsters->checkNextWave(c.stage, c.wave), c.next) << c.stage << "/" << c.wave;

    EXPECT_TRUE(monsters->checkStage(20)) << "any kind names a floor";
    EXPECT_TRUE(monsters->checkStage(13));
    EXPECT_FALSE(monsters->checkStage(5)) << "message kind 163 instead of a battle";

    std::vector<int> preview;
    for (const ObjBattleMonsterInfo* m : monsters->getPreviewMonsters(1)) preview.push_back(m->nStage);
    // The preview from floor 1 reaches floor 3. Floor 1 gives one record although it has two
    // waves, while floor 2 gives both of its wave 1 records.
    EXPECT_EQ(preview, (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(monsters->getPreviewMonsters(11).size(), 2u);
    // At the largest int, adding to the floor number would overflow, so the range must be handled
    // without that and come out empty.
    EXPECT_TRUE(monsters->getPreviewMonsters(INT32_MAX).empty());
}

struct TestMonsterCase {
    const char* label;
    std::string text;
    // 0 differs from -1: an empty list is a valid table and replaces the old one.
    int expectedCount;  // -1: the fixture table is kept
};

// Without this, GoogleTest would print the case as raw bytes, including the pointer in label.
void PrintTo(const TestMonsterCase& c, std::ostream* os) { *os << c.label; }

class TestMonsters : public MonsterTable, public ::testing::WithParamInterface<TestMonsterCase> {};

TEST_P(TestMonsters, ReplaceTheTableOnlyWhenTheWholeTextIsAMonsterTable) {
    const TestMonsterCase& c = GetParam();
    LogCapture capture;
    monsters->settingTestMonster(c.text);
    if (c.expectedCount < 0) {
        // The old table must be whole. In badSecondGroup the first group is valid, so this fails
        // if records are put in place before the whole text has been checked.
        EXPECT_EQ(stages(), (std::vector<int>{1, 1, 2, 2, 3, 4, 12, 12, 12, 13, 20}));
        EXPECT_TRUE(capture.contains("test monsters")) << testing::PrintToString(capture.lines());
    } else {
        EXPECT_EQ(monsters->getMonsterArray().size(), static_cast<std::size_t>(c.expectedCount));
        EXPECT_TRUE(capture.lines().empty());
    }
}

// The label becomes part of the test name, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestMonsters,
    ::testing::Values(
        TestMonsterCase{"twoMonsters",
                        R"({"MonsterList":[{"monster":[{"nKind":1,"nStage":70,"nWave":1}]},
                            {"monster":[{"nKind":1,"nStage":70,"nWave":2}]}]})",
                        2},
        TestMonsterCase{"emptyList", R"({"MonsterList":[]})", 0},
        TestMonsterCase{"truncatedReply", R"({"MonsterList":[{"monster":[{"nKind":1,"nSta)", -1},
        TestMonsterCase{"htmlErrorPage", "<html><body>502</body></html>", -1},
        TestMonsterCase{"empty", "", -1},
        TestMonsterCase{"array", R"([{"monster":[]}])", -1},
        TestMonsterCase{"noList", R"({"monsterlist":[]})", -1},
        TestMonsterCase{"badSecondGroup", R"({"MonsterList":[{"monster":[{"nKind":1}]},{"mon":[]}]})", -1},
        TestMonsterCase{"recordNotObject", R"({"MonsterList":[{"monster":[{"nKind":1},"x"]}]})", -1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MonsterTable, TestMonstersAreReadByTheTableRules) {
    monsters->settingTestMonster(R"({"MonsterList":[{"monster":[{"nKind":1,"nStage":70,"nWave":1,"dHp":12.5,
                                   "strMonster":"trial","nAtt":3.99}]}]})");
    ASSERT_EQ(monsters->getMonsterArray().size(), 1u);
    const ObjBattleMonsterInfo* m = monsters->getTowerMonster(70, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->strMonster, "trial");
    // 3.99 is cut to 3 and not rounded to 4, and the absent nDef below takes the same -1 as in a
    // loaded table.
    EXPECT_EQ(m->nAtt, 3);
    EXPECT_EQ(m->nDef, -1);
    EXPECT_DOUBLE_EQ(m->dHp, 12.5);
    monsters->createList();
    EXPECT_EQ(monsters->getMonsterArray().size(), 11u) << "the next load replaces the test monsters";
}

}  // namespace
