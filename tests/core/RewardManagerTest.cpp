/*
 * Checks the reward lists the manager draws by predicting each random choice. A test seeds rand(),
 * records the numbers it will give, seeds it again and runs the call, so the expected entries can
 * be written as formulas over those numbers. The manager is a singleton whose list outlives a
 * test, so the fixture reloads the table before each one. The daily tests also set up the daily
 * manager, because collecting a step writes a code back into it.
 */
#include "core/RewardManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

#include "TableTestSupport.h"
#include "core/DailyRewardManager.h"

using namespace table_test;

namespace {

struct Entry {
    int item, index, amount, stage;
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* os) {
    *os << "{" << e.item << ", " << e.index << ", " << e.amount << ", stage " << e.stage << "}";
}

class RewardTable : public ::testing::Test {
protected:
    // The same manager is loaded again for each test, so the fixed count of 12 also shows that a
    // second load does not append to the first.
    void SetUp() override {
        useResources(fixtureRoot());
        rewards->createList();
        ASSERT_EQ(rewards->getRewardArray().size(), 12u);
    }

    // The numbers rand() gives after srand(seed), and whether the calls under test drew exactly
    // `count` of them (the next number is the one after).
    static std::vector<int> sequence(unsigned seed, int count) {
        std::srand(seed);
        std::vector<int> out;
        for (int i = 0; i <= count; ++i) out.push_back(std::rand());
        // Seeding again rewinds the generator, so the call under test must follow directly: any
        // rand() in between would shift every expected value.
        std::srand(seed);
        return out;
    }

    // Reduces the server list to the four fields the tests compare. The drawn amount is in nMin;
    // nMax and nDungeonKind are left out and checked separately where they matter.
    std::vector<Entry> entries() const {
        std::vector<Entry> out;
        for (const ObjRewardInfo* e : rewards->getServerRewardArray()) {
            // ASSERT cannot be used in a function that returns a value, so a wrong percent is
            // recorded and the loop goes on.
            EXPECT_EQ(e->nPercent, 0);
            out.push_back({e->nItem, e->nItemIndex, e->nMin, e->nStage});
        }
        return out;
    }

    RewardManager* rewards = RewardManager::getInstance();
};

TEST_F(RewardTable, RowCountsByKindAndStage) {
    EXPECT_EQ(rewards->getRewardItemCount(DUNGEON_KIND_TOWER, 10), 3);
    EXPECT_EQ(rewards->getRewardItemCount(DUNGEON_KIND_TOWER, 11), 2);
    EXPECT_EQ(rewards->getRewardItemCount(DUNGEON_KIND_TOWER, 99), 0);
    EXPECT_EQ(rewards->getRewardItemCount(DUNGEON_KIND_DAILY_NORMAL, 1), 1);
    EXPECT_EQ(rewards->getRewardItemCount(DUNGEON_KIND_DAILY_NORMAL, 2), 2);
    EXPECT_EQ(rewards->getRewardItemCount(DUNGEON_KIND_DAILY_SPECIAL, 10), 0);
}

TEST_F(RewardTable, DrawnCategoryAndItemWithAFixedAmountTakeExactlyTwoNumbers) {
    for (unsigned seed : {1u, 7u, 12345u}) {
        const std::vector<int> r = sequence(seed, 2);
        rewards->settingClientReward(DUNGEON_KIND_TOWER, 5);
        // The first number picks the category from 8 to 12, the second the item from 11 to 15. If
        // both numbers were 12, the entry would be {10, 13, 5, 5}.
        EXPECT_EQ(entries(), (std::vector<Entry>{{8 + r[0] % 5, 11 + r[1] % 5, 5, 5}})) << "seed " << seed;
        EXPECT_EQ(std::rand(), r[2]) << "no third number drawn";
    }
}

TEST_F(RewardTable, RowsAreDrawnInTableOrderOneNumberPerOpenChoice) {
    // Floor 10: (2, 0, 1..3) one number; (101, 2001, 4..4) two; (3, 1500, 3 and 1) two.
    const std::vector<int> r = sequence(99, 5);
    rewards->settingClientReward(DUNGEON_KIND_TOWER, 10);
    // An amount is the minimum plus the number modulo the distance between the bounds. For 1..3
    // that is 1 + r % 2, so 1 or 2; for 3 and 1 the distance is again 2, giving 3 or 4. Bounds
    // 4..4 leave nothing to draw.
    EXPECT_EQ(entries(), (std::vector<Entry>{{2, 0, 1 + r[0] % 2, 10},
                                             {13 + r[1] % 5, 2 + r[2] % 5, 4, 10},
                                             {3, 1 + r[3] % 5, 3 + r[4] % 2, 10}}));
    EXPECT_EQ(std::rand(), r[5]);
}

TEST_F(RewardTable, DrawsStayWithinTheirRanges) {
    std::set<int> low, reversed, cristals, shifted, stars;
    // The sets are compared for equality, so the seeds must both stay inside each range and reach
    // every value in it.
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::srand(seed);
        rewards->settingClientReward(DUNGEON_KIND_TOWER, 10);
        const auto& list = rewards->getServerRewardArray();
        low.insert(list[0]->nMin);
        cristals.insert(list[1]->nItem);
        shifted.insert(list[1]->nItemIndex);
        stars.insert(list[2]->nItemIndex);
        reversed.insert(list[2]->nMin);
    }
    EXPECT_EQ(low, (std::set<int>{1, 2})) << "the upper bound is never reached";
    EXPECT_EQ(reversed, (std::set<int>{3, 4})) << "a bound below the minimum runs upwards from it";
    EXPECT_EQ(cristals, (std::set<int>{13, 14, 15, 16, 17}));
    EXPECT_EQ(shifted, (std::set<int>{2, 3, 4, 5, 6})) << "2001 reaches 2 to 6, not 1 to 5";
    EXPECT_EQ(stars, (std::set<int>{1, 2, 3, 4, 5})) << "an unlisted code above 1000 reaches 1 to 5";

    std::srand(5);
    rewards->settingClientReward(DUNGEON_KIND_TOWER, 11);
    ASSERT_EQ(rewards->getServerRewardArray().size(), 2u);
    EXPECT_EQ(rewards->getServerRewardArray()[0]->nItemIndex, 1000) << "1000 is kept as it stands";
}

TEST_F(RewardTable, ListIsReplacedWholeAndEventGoodsAreAppended) {
    rewards->settingClientReward(DUNGEON_KIND_TOWER, 10);
    ASSERT_EQ(rewards->getServerRewardArray().size(), 3u) << "the percent never keeps a row out";
    rewards->addEventReward(30, 250);
    ASSERT_EQ(rewards->getServerRewardArray().size(), 4u);
    // This pointer is good only until the next settingClientReward call, which releases the
    // entries of the old list.
    const ObjRewardInfo* event = rewards->getServerRewardArray().back();
    EXPECT_EQ(event->nItem, 1000);
    EXPECT_EQ(event->nItemIndex, 0);
    EXPECT_EQ(event->nMin, 30);
    EXPECT_EQ(event->nMax, 250);

    rewards->settingClientReward(DUNGEON_KIND_TOWER, 11);
    // Two entries, not three: the event entry goes with the old list and has to be added again
    // after each new draw.
    ASSERT_EQ(rewards->getServerRewardArray().size(), 2u);
    for (const ObjRewardInfo* e : rewards->getServerRewardArray()) {
        EXPECT_EQ(e->nStage, 11);
        EXPECT_EQ(e->nMax, 0);
    }
    // A floor without rows still empties the list; the entries of floor 11 must not stay behind.
    rewards->settingClientReward(DUNGEON_KIND_TOWER, 99);
    EXPECT_TRUE(rewards->getServerRewardArray().empty());
}

TEST_F(RewardTable, ClientListEntriesAreReleasedWhenReplaced) {
    // An earlier test may have left entries in the singleton. Clearing first keeps them out of the
    // baseline count.
    rewards->ClientRewardClear();
    const int64_t before = engine::Ref::liveCount();
    rewards->settingClientReward(DUNGEON_KIND_TOWER, 10);
    rewards->addEventReward(1, 2);
    // Three rows of floor 10 and one event entry are alive. The next draw frees all four and makes
    // two.
    EXPECT_EQ(engine::Ref::liveCount(), before + 4);
    rewards->settingClientReward(DUNGEON_KIND_TOWER, 11);
    EXPECT_EQ(engine::Ref::liveCount(), before + 2);
    rewards->ClientRewardClear();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

// Daily lines of three steps, 250 points: steps 0 and 1 can be collected, step 2 cannot.
void dailyState(bool pass, const std::string& normal = "0_0_0", const std::string& special = "0_0_0") {
    // Each string holds one code per step, joined by underscores, and 0 marks a step not yet
    // collected.
    DailyRewardManager::getInstance()->createList(normal, special, 250, pass, 3, 3, 0);
}

TEST_F(RewardTable, CollectAllDrawsEveryRowOfEveryOpenStepAndWritesTheCodes) {
    dailyState(true);
    const std::vector<int> r = sequence(21, 4);
    rewards->settingClientDailyRewardAll(DUNGEON_KIND_DAILY_NORMAL, DUNGEON_KIND_DAILY_SPECIAL);
    // Normal rows of a step are drawn before its special rows, so the gear takes the first two
    // numbers and the cristal the last two. The fixed rows draw none.
    const int gear = 8 + r[0] % 5, gearCode = 6 + r[1] % 5, cristal = 13 + r[2] % 5, cristalCode = 16 + r[3] % 5;
    // Step 3 (the third normal row) needs 300 points and is left out.
    EXPECT_EQ(entries(), (std::vector<Entry>{{2, 0, 1000, 1}, {3, 0, 50, 1}, {4, 0, 500, 2}, {gear, gearCode, 1, 2},
                                             {cristal, cristalCode, 1, 2}}));
    EXPECT_EQ(std::rand(), r[4]);
    std::vector<int> kinds;
    for (const ObjRewardInfo* e : rewards->getServerRewardArray()) kinds.push_back(e->nDungeonKind);
    // Steps are the outer loop: normal then special for step 1, then two normal rows and one
    // special for step 2.
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 2, 2, 3}));

    DailyRewardManager* daily = DailyRewardManager::getInstance();
    // A step of two rows keeps the code of the last one.
    EXPECT_EQ(daily->getNormalData(), (std::vector<int>{2, (gear - 8 + 1) * 100 + gearCode, 0}));
    // Of the five cristal categories only 17 is written as 8; 13 to 16 become 1, and the drawn
    // item does not enter the code.
    EXPECT_EQ(daily->getSpecialData(), (std::vector<int>{3, cristal == 17 ? 8 : 1, 0}));
}

TEST_F(RewardTable, CollectAllWithoutThePassLeavesTheSpecialLine) {
    dailyState(false);
    rewards->settingClientDailyRewardAll(DUNGEON_KIND_DAILY_NORMAL, DUNGEON_KIND_DAILY_SPECIAL);
    // These are the normal rows of the two open steps: one from step 1, two from step 2.
    EXPECT_EQ(rewards->getServerRewardArray().size(), 3u);
    EXPECT_EQ(DailyRewardManager::getInstance()->getSpecialData(), (std::vector<int>{0, 0, 0}));
}

TEST_F(RewardTable, CollectAllWithNothingOpenSendsNothingAndChangesNothing) {
    dailyState(true, "5_7_0", "9_4_0");  // the open steps are taken, the untaken ones lack points
    // Filling the list first makes the empty result below meaningful: the call must clear old
    // entries even when it collects nothing.
    rewards->settingClientReward(DUNGEON_KIND_TOWER, 10);
    rewards->settingClientDailyRewardAll(DUNGEON_KIND_DAILY_NORMAL, DUNGEON_KIND_DAILY_SPECIAL);
    EXPECT_TRUE(rewards->getServerRewardArray().empty());
    EXPECT_EQ(DailyRewardManager::getInstance()->getNormalData(), (std::vector<int>{5, 7, 0}));
    EXPECT_EQ(DailyRewardManager::getInstance()->getSpecialData(), (std::vector<int>{9, 4, 0}));
}

TEST(RewardDraws, SingleDraws) {
    RewardManager* rewards = RewardManager::getInstance();
    // The comma operator seeds before it draws, so r0 is the first number after srand(3), and each
    // later srand(3) brings it back.
    const int r0 = (std::srand(3), std::rand());
    std::srand(3);
    EXPECT_EQ(rewards->getClientRewardItem(REWARD_KIND_RANDOM_GEAR), 8 + r0 % 5);
    std::srand(3);
    EXPECT_EQ(rewards->getClientRewardItem(REWARD_KIND_SWEEP_TICKET), 13 + r0 % 5);
    std::srand(3);
    EXPECT_EQ(rewards->getClientRewardItemIndex(2003), 11 + r0 % 5);
    std::srand(3);
    // A small code such as 12 is drawn from 1 to 5 and not kept, unlike 1000.
    EXPECT_EQ(rewards->getClientRewardItemIndex(12), 1 + r0 % 5);

    std::srand(3);
    EXPECT_EQ(rewards->getClientRewardItemCount(4, 4), 4);
    EXPECT_EQ(std::rand(), r0) << "equal bounds draw nothing";
    // Extreme bounds stay in range instead of overflowing.
    for (unsigned seed = 1; seed < 50; ++seed) {
        std::srand(seed);
        const int amount = rewards->getClientRewardItemCount(INT_MIN, INT_MAX);
        // The distance between these bounds does not fit in an int. Only the upper bound is
        // tested, because no int lies below INT_MIN.
        EXPECT_LT(amount, INT_MAX);
    }
}

}  // namespace
