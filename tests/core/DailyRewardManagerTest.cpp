/*
 * Checks the daily reward season: its two step lists, which are read from and written to text
 * joined by "_", the queries on which steps can be claimed, and the codes of rewards. A season
 * exists once createList has run; before that the getters give defaults and the setters change
 * nothing. In a list a positive value marks a taken step and 0 an open one, and claiming further
 * depends on the points, the pass and the day. The fixture gives each test its own manager, while
 * the final test works on the shared instance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/DailyRewardManager.h"

namespace {

class DailyRewardManagerTest : public testing::Test {
protected:
    // Lets go of the manager made by new below, so no season carries over into the next test.
    void TearDown() override { manager->release(); }

    DailyRewardManager* manager = new DailyRewardManager();
};

// The text expected both when there is no season and for a list of thirty-one untaken steps.
const char* const kThirtyOneZeros = "0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0";

// The server texts show thirty-one zeros although the lists themselves are empty, so without a
// season they are not built from the lists. An end step of -1 means there is no step at all. With
// nothing left to take, getCheckAllReward answers true, so a caller can't read it as proof that a
// season was loaded.
TEST_F(DailyRewardManagerTest, WithoutStateItAnswersAsAnEmptySeason) {
    EXPECT_EQ(manager->dailyReward, nullptr);
    EXPECT_EQ(manager->getServerNormalData(), kThirtyOneZeros);
    EXPECT_EQ(manager->getServerSpecialData(), kThirtyOneZeros);
    EXPECT_EQ(manager->getEndDay(), 0);
    EXPECT_EQ(manager->getTiketCount(), 0);
    EXPECT_FALSE(manager->getBuySpecial());
    EXPECT_EQ(manager->getDailyDate(), 0);
    EXPECT_TRUE(manager->getNormalData().empty());
    EXPECT_TRUE(manager->getSpecialData().empty());
    EXPECT_EQ(manager->getNormalEndStep(), -1);
    EXPECT_EQ(manager->getSpecialEndStep(), -1);
    EXPECT_TRUE(manager->getCheckAllReward());
    for (int n : {0, 1, 30}) {
        EXPECT_FALSE(manager->checkNormalIngStep(n));
        EXPECT_FALSE(manager->checkSpecialIngStep(n));
        EXPECT_FALSE(manager->checkNormalRewardGet(n));
        EXPECT_FALSE(manager->checkSpecialRewardGet(n));
        EXPECT_FALSE(manager->chekOepnNormalReward(n));
    }
    // Setters must not create the state on the way: dailyReward is still null afterwards, and the
    // pass does not count as bought.
    manager->settingNormalData(0, 5);
    manager->settingSpecialData(0, 5);
    manager->setBuySpecial();
    EXPECT_EQ(manager->dailyReward, nullptr);
    EXPECT_FALSE(manager->getBuySpecial());
}

// A text, the steps it is read as, and the text written back from them, which need not equal the
// first.
struct StepCase {
    std::string text;
    std::vector<int> steps;
    std::string sent;
};

// Each piece between two "_" is read on its own, with leading spaces and a sign allowed and
// reading stopped at the first character that does not fit. So " 12" is 12, "+3" is 3, "9x" is 9,
// and "x9" and "+-1" are 0. An empty piece counts as 0 except after a trailing "_": "_4" has two
// steps, "4_" has one. Numbers too large for int stop at INT_MAX, and those far below zero end as
// 0.
const StepCase kStepCases[] = {
    {"105_0_-1_7", {105, 0, 0, 7}, "105_0_0_7"},  // negative values are stored as 0
    {"", {}, ""},
    {"1_0_0", {1, 0, 0}, "1_0_0"},
    {"4_", {4}, "4"},                           // nothing after a trailing "_"
    {"_4", {0, 4}, "0_4"},
    {"1__2", {1, 0, 2}, "1_0_2"},
    {" 12_+3_  -5_x9_9x_+-1", {12, 3, 0, 0, 9, 0}, "12_3_0_0_9_0"},
    {"99999999999_2147483647", {INT_MAX, INT_MAX}, "2147483647_2147483647"},
    {"-99999999999", {0}, "0"},
    {"0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0", std::vector<int>(31, 0), kThirtyOneZeros},
};

TEST_F(DailyRewardManagerTest, StepTextsAreReadPieceByPiece) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.text);
        // The same manager serves all cases, so each call must replace both lists completely.
        manager->createList(c.text, c.text, 0, false, 0, 0, 0);
        EXPECT_EQ(manager->getNormalData(), c.steps);
        EXPECT_EQ(manager->getSpecialData(), c.steps);
        EXPECT_EQ(manager->getServerNormalData(), c.sent);
        EXPECT_EQ(manager->getServerSpecialData(), c.sent);
    }
}

// The lists read ahead (as the user load reads them, off the frame) are what the texts give, and
// a season made of them is the season made of the texts, also after a longer one.
TEST_F(DailyRewardManagerTest, StepListsReadAheadMakeTheSameSeason) {
    // Nine and ten steps come first, so that anything left over from a longer season would show in
    // the shorter ones that follow.
    manager->createList("1_2_3_4_5_6_7_8_9", "9_8_7_6_5_4_3_2_1_0", 1, true, 1, 1, 1);
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DailyRewardManager::readStepList(c.text), c.steps);
        // The special list gets an extra 3 in front, which makes the two lists differ and an
        // exchange of them visible.
        manager->createList(DailyRewardManager::readStepList(c.text), DailyRewardManager::readStepList("3_" + c.text),
                            250, false, 6, 28, 20240105);
        EXPECT_EQ(manager->getNormalData(), c.steps);
        EXPECT_EQ(manager->getServerNormalData(), c.sent);
        // With an empty text the list was read from "3_", where nothing follows the "_", so it has
        // the one step 3.
        EXPECT_EQ(manager->getServerSpecialData(), c.sent.empty() ? "3" : "3_" + c.sent);
        EXPECT_EQ(manager->getTiketCount(), 250);
        EXPECT_FALSE(manager->getBuySpecial());
        EXPECT_EQ(manager->getEndDay(), 28);
        EXPECT_EQ(manager->getDailyDate(), 20240105);
    }
}

TEST_F(DailyRewardManagerTest, CreateListStoresTheValuesAndReplacesTheLists) {
    // These three are set before any season exists and must survive both createList calls: they
    // belong to the manager and not to the season.
    manager->setDailyUpdateStep(1003);
    manager->setDailyEnable(true);
    manager->setShowEquipAniEnable(true);
    manager->createList("1_2_3_4_5", "6_7_8", 350, true, 4, 28, 20240105);
    ObjDailyReward* state = manager->dailyReward;
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(manager->getTiketCount(), 350);
    EXPECT_TRUE(manager->getBuySpecial());
    EXPECT_EQ(manager->getEndDay(), 28);
    EXPECT_EQ(manager->getDailyDate(), 20240105);
    EXPECT_EQ(state->today, 4);

    // A later season replaces both lists and all values, but neither the flags nor the claim step.
    manager->createList("9", "", 0, false, 0, 0, 7);
    // The state object is reused, so a pointer to it stays valid when a new season arrives.
    EXPECT_EQ(manager->dailyReward, state);
    EXPECT_EQ(manager->getNormalData(), std::vector<int>{9});
    EXPECT_TRUE(manager->getSpecialData().empty());
    EXPECT_EQ(manager->getTiketCount(), 0);
    EXPECT_FALSE(manager->getBuySpecial());
    EXPECT_EQ(manager->getEndDay(), 0);
    EXPECT_EQ(manager->getDailyDate(), 7);
    EXPECT_EQ(manager->getDailyUpdateStep(), 1003);
    EXPECT_TRUE(manager->getDailyEnable());
    EXPECT_TRUE(manager->getShowEquipAniEnable());
}

// Step n can be claimed from (n + 1) * 100 points and is in progress from n * 100. With 250 points
// step 1 needs 200 and can be claimed; step 2 needs 300, but has been in progress since 200. The
// end step is the first one not taken, here 1, or -1 for an empty list.
TEST_F(DailyRewardManagerTest, StepQueriesOfAFreePlayer) {
    manager->createList("1_0_0", "", 250, false, 0, 0, 0);
    EXPECT_EQ(manager->getNormalEndStep(), 1);
    EXPECT_EQ(manager->getSpecialEndStep(), -1);
    EXPECT_EQ(manager->getServerSpecialData(), "");
    EXPECT_FALSE(manager->getCheckAllReward());

    struct Case { int n; bool normalGet, normalIng, specialGet, specialIng; };
    // INT_MAX and INT_MIN must be turned away as numbers without a step before they enter the
    // points sum, where they would overflow.
    const Case cases[] = {
        {0, false, false, false, false},  // taken
        {1, true, true, false, false},    // 250 >= 200; the special line needs the pass
        {2, false, true, false, false},   // 250 < 300, but in progress from 200
        {3, false, false, false, false},  // no such step
        {-1, false, false, false, false},
        {INT_MAX, false, false, false, false},
        {INT_MIN, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(manager->checkNormalRewardGet(c.n), c.normalGet);
        EXPECT_EQ(manager->checkNormalIngStep(c.n), c.normalIng);
        EXPECT_EQ(manager->checkSpecialRewardGet(c.n), c.specialGet);
        EXPECT_EQ(manager->checkSpecialIngStep(c.n), c.specialIng);
    }
}

// For an owner of the pass chekOepnNormalReward goes by points, from n * 100: 199 opens step 1 but
// not step 2, which needs 200. A step still has to be untaken to be claimed, so special step 1
// with its 5 is refused.
TEST_F(DailyRewardManagerTest, StepQueriesOfAPassOwner) {
    manager->createList("0_0_0", "0_5_0", 199, true, 0, 3, 0);
    struct Case { int n; bool normalGet, specialGet, specialIng, open; };
    const Case cases[] = {
        {0, true, true, true, true},
        {1, false, false, false, true},   // special step 1 is taken; 199 < 200 for the reward
        {2, false, false, false, false},  // 199 < 200: not in progress, not open
        {3, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(manager->checkNormalRewardGet(c.n), c.normalGet);
        EXPECT_EQ(manager->checkSpecialRewardGet(c.n), c.specialGet);
        EXPECT_EQ(manager->checkSpecialIngStep(c.n), c.specialIng);
        EXPECT_EQ(manager->chekOepnNormalReward(c.n), c.open);
    }
    EXPECT_EQ(manager->getSpecialEndStep(), 0);
}

TEST_F(DailyRewardManagerTest, NormalStepsOpenByDayWithoutThePass) {
    // Today is 3 and the points are far above what five steps need, so only the day and the taken
    // step 2 can close anything.
    manager->createList("0_0_7_0_0", "", 10000, false, 3, 5, 0);
    struct Case { int n; bool open; };
    const Case cases[] = {
        {0, true}, {1, true}, {2, false},  // taken
        {3, false}, {4, false},            // from today on everything is closed, whatever the points
        {-1, true},                        // before the list: no step, so nothing blocks it
    };
    for (const Case& c : cases) EXPECT_EQ(manager->chekOepnNormalReward(c.n), c.open) << c.n;

    // Today is 50, beyond the thirty-one steps. Step 40 has no entry that could mark it as taken,
    // so the day alone decides.
    manager->createList(std::string(kThirtyOneZeros), "", 0, false, 50, 31, 0);
    EXPECT_TRUE(manager->chekOepnNormalReward(40));  // past the list, before the day
    EXPECT_FALSE(manager->chekOepnNormalReward(50));
    manager->settingNormalData(5, -2);  // a step set to a negative code still counts as open
    EXPECT_TRUE(manager->chekOepnNormalReward(5));
}

// Both lists must be finished before getCheckAllReward turns true: the normal one is from the
// start, the special one only after its second step is set.
TEST_F(DailyRewardManagerTest, SettingStepsAndCollectingEverything) {
    manager->createList("3_8", "0_0", 0, true, 0, 0, 0);
    EXPECT_FALSE(manager->getCheckAllReward());
    manager->settingSpecialData(0, 1);
    EXPECT_FALSE(manager->getCheckAllReward());
    manager->settingSpecialData(1, 1);
    EXPECT_TRUE(manager->getCheckAllReward());
    // Numbers outside the lists are ignored and do not lengthen them; the texts below still have
    // two steps each.
    manager->settingSpecialData(2, 1);
    manager->settingSpecialData(-1, 1);
    manager->settingNormalData(2, 0);
    manager->settingNormalData(INT_MAX, 0);
    EXPECT_EQ(manager->getServerNormalData(), "3_8");
    EXPECT_EQ(manager->getServerSpecialData(), "1_1");
    EXPECT_EQ(manager->getNormalEndStep(), 1);  // every step taken: the last one
    EXPECT_TRUE(manager->getCheckAllReward());

    // Reopens the last step. The end step is 1 before and after, once as the last of a finished
    // list and once as the first open step, so only getCheckAllReward tells the two apart.
    manager->settingNormalData(1, 0);
    EXPECT_EQ(manager->getNormalEndStep(), 1);
    EXPECT_FALSE(manager->getCheckAllReward());
}

// Writing to the returned list does not reach the season; a step is changed through
// settingNormalData or settingSpecialData.
TEST_F(DailyRewardManagerTest, GetDataGivesACopy) {
    manager->createList("0_0", "0", 0, false, 0, 0, 0);
    std::vector<int> copy = manager->getNormalData();
    copy[0] = 42;
    EXPECT_EQ(manager->getServerNormalData(), "0_0");
}

TEST_F(DailyRewardManagerTest, PassBoughtDuringTheSeason) {
    // Exactly 100 points are enough for step 0, so the pass is the one thing missing.
    manager->createList("0", "0", 100, false, 1, 1, 0);
    EXPECT_FALSE(manager->checkSpecialRewardGet(0));
    manager->setBuySpecial();
    EXPECT_TRUE(manager->getBuySpecial());
    EXPECT_TRUE(manager->checkSpecialRewardGet(0));
}

// Kinds 8 to 12 add the index to a base of 100 to 500, so kind 9 with index 27 gives 227. The sum
// stops at INT_MAX instead of overflowing. The other kinds ignore the index: 13 and 16 give 1,
// those from 17 up give 8, and the rest give their own number.
TEST_F(DailyRewardManagerTest, RewardCodes) {
    struct Case { int kind, index, code; };
    const Case cases[] = {
        {9, 27, 227},  {3, 5000, 3},   {16, 2, 1},   {17, 2, 8},   {101, 2, 8},
        {1, 12, 1},    {2, 0, 2},      {7, 9, 7},    {0, 3, 0},    {-4, 3, -4},
        {8, 35, 135},  {10, 1, 301},   {11, 20, 420}, {12, 35, 535}, {13, 4, 1},
        {100, 5, 8},   {1000, 1, 8},   {8, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager->getDailyRewardInfo(static_cast<REWARD_KIND>(c.kind), c.index), c.code)
            << "kind " << c.kind << " index " << c.index;
    }
}

TEST(DailyRewardManagerInstance, CreatedOnFirstUseAndKept) {
    // Holds only while nothing earlier in the same run has left a shared instance behind. Managers
    // made with new, as in the fixture above, must not register themselves here.
    ASSERT_EQ(DailyRewardManager::pDailyRewardManagerInstance_, nullptr);
    DailyRewardManager* first = DailyRewardManager::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DailyRewardManager::pDailyRewardManagerInstance_, first);
    EXPECT_EQ(DailyRewardManager::getInstance(), first);
    EXPECT_TRUE(first->init());
    EXPECT_EQ(first->getDailyUpdateStep(), 0);
    EXPECT_FALSE(first->getDailyEnable());
    EXPECT_FALSE(first->getShowEquipAniEnable());
    first->release();
    // The last release also clears the static pointer, so a later getInstance would not hand out
    // the destroyed manager.
    EXPECT_EQ(DailyRewardManager::pDailyRewardManagerInstance_, nullptr);
}

}  // namespace
