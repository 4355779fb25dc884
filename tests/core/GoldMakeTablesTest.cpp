/*
 * Checks the two managers behind the gold mine's levels and its strengthening steps against small
 * fixture tables, and again with nothing loaded. The level queries combine the table rows with
 * goldMakeLevel and goldMakeExp in GameManager, which setMine fills before each query. The step
 * queries read one table row by slot number, and removeLevelUpItems takes that row's costs out of
 * the bags kept by SaveData. Tables must be loaded through the create calls after the resource
 * folder is chosen; without rows the queries give neutral answers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TableTestSupport.h"
#include "core/GoldMakeGangWhaManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/SaveData.h"
#include "engine/base/RefPtr.h"

using namespace table_test;

namespace {

void setMine(int level, int exp) {
    GameManager::getInstance()->goldMakeLevel = level;
    GameManager::getInstance()->goldMakeExp = exp;
}

class GoldMakeLevels : public ::testing::Test {
protected:
    void SetUp() override {
        useResources(fixtureRoot());
        levels->createLvList();
        levels->createExpList();
        // Fatal on purpose: the expected numbers of the queries hold for these five rows only, so
        // a failed load stops the test here.
        ASSERT_EQ(levels->getLevelArray().size(), 5u);  // (1,0) (2,100) (3,300) (4,600) (5,1000)
    }
    // The manager is a singleton, so its rows outlive a test; SetUp builds them again each time.
    GoldMakeLevelManager* levels = GoldMakeLevelManager::getInstance();
};

struct LevelQuery {
    const char* label;
    int level;
    int exp;
    // Holding the call as a function lets one test body cover methods with different arguments.
    std::function<int(GoldMakeLevelManager&)> query;
    // Yes or no answers are widened to int, so 1 means the top level is reached.
    int expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of LevelQuery.
// Failures then show the label.
void PrintTo(const LevelQuery& q, std::ostream* os) { *os << q.label; }

class GoldMakeLevelQueries : public GoldMakeLevels, public ::testing::WithParamInterface<LevelQuery> {};

TEST_P(GoldMakeLevelQueries, AnswerFromTheMinesLevelAndExperience) {
    setMine(GetParam().level, GetParam().exp);
    EXPECT_EQ(GetParam().query(*levels), GetParam().expected);
}

// The total is the mine's experience plus the argument. 150 + 200 = 350 passes 300 but not 600, so
// the next level is 3, and level 4 is 600 - 350 = 250 away. A total of -50 passes no threshold and
// keeps the current level. Level 3 with 150 still answers 2, because below the top the experience
// decides. Stone 7 is worth 50 each and stone 6 is worth 40. The last row adds INT32_MAX twice,
// which needs a sum wider than 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoldMakeLevelQueries,
    ::testing::Values(
        LevelQuery{"nextLevelReached", 2, 150, [](auto& m) { return m.getNexLevel(200); }, 3},
        LevelQuery{"nextLevelNothingAdded", 2, 150, [](auto& m) { return m.getNexLevel(0); }, 2},
        LevelQuery{"nextLevelTop", 2, 150, [](auto& m) { return m.getNexLevel(850); }, 5},
        LevelQuery{"nextLevelBelowEveryThreshold", 2, 150, [](auto& m) { return m.getNexLevel(-200); }, 2},
        LevelQuery{"nextLevelLowerThanCurrent", 3, 150, [](auto& m) { return m.getNexLevel(0); }, 2},
        LevelQuery{"nextLevelAtTop", 5, 0, [](auto& m) { return m.getNexLevel(99999); }, 5},
        LevelQuery{"needExp", 2, 150, [](auto& m) { return m.getNeedExp(); }, 300},
        LevelQuery{"needExpAtTop", 5, 0, [](auto& m) { return m.getNeedExp(); }, 0},
        LevelQuery{"missingToLevel4", 2, 150, [](auto& m) { return m.getNextLevelExp(4, 200); }, 250},
        LevelQuery{"levelAlreadyPassed", 2, 150, [](auto& m) { return m.getNextLevelExp(2, 200); }, -250},
        LevelQuery{"levelWithoutRow", 2, 150, [](auto& m) { return m.getNextLevelExp(9, 0); }, 0},
        LevelQuery{"missingAtTop", 5, 0, [](auto& m) { return m.getNextLevelExp(5, 0); }, 0},
        LevelQuery{"maxAtTwo", 2, 150, [](auto& m) { return int{m.bCheckMaxLevel()}; }, 0},
        LevelQuery{"maxAtFive", 5, 0, [](auto& m) { return int{m.bCheckMaxLevel()}; }, 1},
        LevelQuery{"maxOfFive", 0, 0, [](auto& m) { return int{m.bCheckMaxLevel(5)}; }, 1},
        LevelQuery{"maxOfFour", 0, 0, [](auto& m) { return int{m.bCheckMaxLevel(4)}; }, 0},
        LevelQuery{"stones", 0, 0, [](auto& m) { return m.getStonExp(7, 3); }, 150},
        LevelQuery{"noStones", 0, 0, [](auto& m) { return m.getStonExp(7, 0); }, 0},
        LevelQuery{"negativeStones", 0, 0, [](auto& m) { return m.getStonExp(7, -2); }, 0},
        LevelQuery{"unknownStone", 0, 0, [](auto& m) { return m.getStonExp(8, 3); }, 0},
        LevelQuery{"otherStone", 0, 0, [](auto& m) { return m.getStonExp(6, 2); }, 80},
        LevelQuery{"hugeExperienceDoesNotOverflow", 1, INT32_MAX, [](auto& m) { return m.getNexLevel(INT32_MAX); }, 5}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GoldMakeLevels, EraseKeepsTheRows) {
    levels->erase();
    EXPECT_EQ(levels->getLevelArray().size(), 5u);
    EXPECT_EQ(levels->getStonArray().size(), 3u);
}

TEST(GoldMakeLevelsEmpty, AFailedLoadAnswersAsTheTopLevel) {
    TableFolder folder;  // no table files at all
    GoldMakeLevelManager* levels = GoldMakeLevelManager::getInstance();
    levels->createLvList();
    levels->createExpList();
    // With rows, 500 + 1000 would reach level 5. Without them level 3 counts as the top and stays.
    setMine(3, 500);
    EXPECT_TRUE(levels->bCheckMaxLevel());
    EXPECT_EQ(levels->getNexLevel(1000), 3);
    EXPECT_EQ(levels->getNextLevelExp(4, 0), 0);
    EXPECT_EQ(levels->getNeedExp(), 0);
    EXPECT_EQ(levels->getStonExp(7, 3), 0);
}

TEST(GoldMakeGangWha, UnloadedAsTheGameRunsItEveryQueryAnswersZero) {
    // As its first user makes it: nothing ever loads it.
    engine::RefPtr<GoldMakeGangWhaManager> made(new GoldMakeGangWhaManager());
    made->release();  // the RefPtr holds the one reference
    GoldMakeGangWhaManager* steps = made.get();
    EXPECT_EQ(steps->getItemPrice(), 0);
    EXPECT_EQ(steps->getGanhwaItem(1), 0);
    EXPECT_EQ(steps->getGanhwaItemCount(1), 0);
    EXPECT_EQ(steps->getGanhwaSton(1), 0);
    EXPECT_EQ(steps->getGangwhaItems(), "");
    EXPECT_EQ(steps->getGangwhaStons(), "");
    EXPECT_EQ(steps->getStep(), 0);
    EXPECT_FALSE(steps->bCheckMaxLevel());
}

TEST(GoldMakeGangWha, LoadedStepRowSlotsTextsAndBagRemoval) {
    useResources(fixtureRoot());
    GoldMakeGangWhaManager* steps = GoldMakeGangWhaManager::getInstance();
    steps->createList();
    ASSERT_EQ(steps->getGangWhaArray().size(), 2u);
    // The first row has step 2 and is never consulted.
    EXPECT_EQ(steps->getItemPrice(), 12345);
    struct Slot {
        // k is the slot number passed to the getters. Slots run from 1 to 4, and the rows for 0
        // and 5 check that numbers outside read 0.
        int k, item, itemCount, ston, stonCount;
    };
    for (Slot s : {Slot{1, 3, 2, 0, 4}, Slot{2, 0, 0, 5, 1}, Slot{3, 7, 1, 0, 0}, Slot{4, 0, 5, 9, 3}, Slot{0, 0, 0, 0, 0},
                   Slot{5, 0, 0, 0, 0}}) {
        EXPECT_EQ(steps->getGanhwaItem(s.k), s.item) << s.k;
        EXPECT_EQ(steps->getGanhwaItemCount(s.k), s.itemCount) << s.k;
        EXPECT_EQ(steps->getGanhwaSton(s.k), s.ston) << s.k;
        EXPECT_EQ(steps->getGanhwaStonCount(s.k), s.stonCount) << s.k;
    }
    // Each pair is id and count, and a slot whose id is 0 is left out: slot 4 has a count of 5 but
    // no item.
    EXPECT_EQ(steps->getGangwhaItems(), "3_2,7_1");
    EXPECT_EQ(steps->getGangwhaStons(), ",5_1,9_3") << "a later pair keeps its comma when slot 1 is left out";

    SaveData save;
    for (int i = 0; i < 35; ++i) {
        // Equal stock in all 35 places of both bags makes a removal from a wrong place visible.
        save.setbagvalue(i, 10);
        save.setbagvalue_2(i, 10);
    }
    // No SaveData is passed in, yet the object above sees the removal, so both work on the same
    // stored bags.
    steps->removeLevelUpItems();
    for (int i = 0; i < 35; ++i) {
        // Ids count from 1 and bag places from 0: item 3 with count 2 takes place 2 from 10 to 8,
        // and item 7 with count 1 takes place 6 to 9.
        const int first = i == 2 ? 8 : i == 6 ? 9 : 10;
        // Stones leave the second bag by the same shift: stone 5 takes 1 from place 4, and stone 9
        // takes 3 from place 8.
        const int second = i == 4 ? 9 : i == 8 ? 7 : 10;
        EXPECT_EQ(save.getbagvalue(i), first) << "bag 1 material " << i;
        EXPECT_EQ(save.getbagvalue_2(i), second) << "bag 2 material " << i;
    }
}

}  // namespace
