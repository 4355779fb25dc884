// The illusion trial: entry with the slot offers, the reward table of a difficulty, the end of a
// run. Success is 0 here, and a reply without a verdict is a refusal.
#include <gtest/gtest.h>

#include "PlayTestFixture.h"
#include "net/IllusionEndReply.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

// Seeds the state that an illusion reply may change with values the replies do not bring, so each
// test can tell a write, a clear and an untouched value apart. Tests script the answer, send the
// request, then deliver; what the client does on sending can be checked between the last two.
class IllusionRequests : public PlayTestFixture {
protected:
    void SetUp() override {
        PlayTestFixture::SetUp();
        m = GameManager::getInstance();
        for (int slot = 1; slot <= 6; ++slot) {
            // The offers are held twice, in the manager's array counted from 0 and in the save
            // data counted from 1; both have to change together. The save data's setter takes the
            // value first and the slot second.
            m->illusionOffers[slot - 1] = 111;
            data.setillusionRandomItem(111, slot);
        }
        data.settodaycontentsuse(9, 1);
        data.setmydiavalue(5000);
        // Zeroed last, so that the count holds only what a test's own reply causes.
        m->balanceChanged = 0;
    }

    void enter(const std::string& body) {
        // The answer is scripted before the request goes out, and nothing of the reply is expected
        // to be seen until deliver().
        answer("illusion_enter4", Reply::ok(body));
        api->illusionEnterRequest();
        deliver();
    }

    GameManager* m = nullptr;
};

TEST_F(IllusionRequests, EntryDealsTheSixOffersAndTheRewardViews) {
    enter(fixture("illusion_enter4.json"));
    EXPECT_EQ(data.getserverreturnvalue(), 0);
    // Up from the 1 that SetUp stored, as the diamonds are down from 5000; these numbers and the
    // offers below must stay in step with illusion_enter4.json.
    EXPECT_EQ(data.gettodaycontentsuse(9), 2);
    EXPECT_EQ(data.getmydiavalue(), 4410);
    EXPECT_EQ(m->balanceChanged, 1);
    const int offers[6] = {210220250, 311320331, 101150201, 51060072, 120130140, 340350331};
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(m->illusionOffers[slot - 1], offers[slot - 1]);
        EXPECT_EQ(data.getillusionRandomItem(slot), offers[slot - 1]);
    }
    const int views[6] = {3, 500, 4, 800, 5, 1500};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(data.getillusionRewardView(i), views[i - 1]);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

struct EntryCase {
    const char* name;
    Reply reply;
    int verdict;  // -1: no verdict stored (a failure)
};

// WithParamInterface adds the parameter to a fixture that already derives from the gtest base;
// TestWithParam would bring in a second one.
class RefusedEntry : public IllusionRequests, public ::testing::WithParamInterface<EntryCase> {};

// Refused or failed, the offers stay cleared (they were cleared when the entry was sent) and the
// entries and diamonds stay.
TEST_P(RefusedEntry, LeavesTheOffersClearedAndTheBalances) {
    // A verdict of -1 marks that nothing was stored: a failed reply has to leave it, while a
    // refusal replaces it with its own code, such as 101.
    data.setserverreturnvalue(-1);
    answer("illusion_enter4", GetParam().reply);
    api->illusionEnterRequest();
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), GetParam().verdict);
    for (int slot = 1; slot <= 6; ++slot) {
        // Both copies go from the 111 of SetUp to 0, which shows the clearing on sending as well
        // as that no offer was taken from the reply.
        EXPECT_EQ(m->illusionOffers[slot - 1], 0);
        EXPECT_EQ(data.getillusionRandomItem(slot), 0);
    }
    EXPECT_EQ(data.gettodaycontentsuse(9), 1);
    EXPECT_EQ(data.getmydiavalue(), 5000);
    EXPECT_EQ(m->balanceChanged, 0);
}

// Several of these replies carry values that must not be used: the refusal 101 names 0 diamonds
// and the reply without a verdict names 1 and an offer of 5, yet the balance has to stay 5000 and
// the offers 0. A refusal needs only its verdict, whereas a success must also name both balances
// as numbers.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefusedEntry,
    ::testing::Values(EntryCase{"NoEntriesLeft", Reply::ok(R"([{"return":101,"result_dia":0}])"), 101},
                      EntryCase{"ServersRefusal", Reply::ok(R"([{"return":10000}])"), 10000},
                      // No verdict: the entry's diamonds may be spent, so it fails to be sent again.
                      EntryCase{"NoVerdictIsSentAgain", Reply::ok(R"([{"result_dia":1,"item_id_in_category1":"5"}])"), -1},
                      // An entry that does not name the diamonds left or the entries bought is
                      // no balance of nothing: it fails.
                      EntryCase{"NoDiamondsNamed", Reply::ok(R"([{"return":0,"result_illusionbuy":2}])"), -1},
                      EntryCase{"NoEntriesNamed", Reply::ok(R"([{"return":0,"result_dia":4410}])"), -1},
                      EntryCase{"DiamondsThatAreNoNumber", Reply::ok(R"([{"return":0,"result_illusionbuy":2,"result_dia":"x"}])"), -1},
                      EntryCase{"Failure", Reply::withStatus(503), -1}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// A bad offer does not fail the entry as a bad balance does. Each one is read for its leading
// digits: "12x" gives 12, "x" and the array give 0, and "99999999999" saturates at the largest
// int. The sixth is absent and gives 0, not the 111 from before.
TEST_F(IllusionRequests, OffersThatAreNoDecimalTextReadAsTheirDigits) {
    enter(R"([{"return":0,"result_illusionbuy":2,"result_dia":4410,"item_id_in_category1":210220250,"item_id_in_category2":"12x","item_id_in_category3":"x",)"
          R"("item_id_in_category4":[1],"item_id_in_category5":"99999999999"}])");
    EXPECT_EQ(m->illusionOffers[0], 210220250);
    EXPECT_EQ(m->illusionOffers[1], 12);
    EXPECT_EQ(m->illusionOffers[2], 0);
    EXPECT_EQ(m->illusionOffers[3], 0);
    EXPECT_EQ(m->illusionOffers[4], 2147483647);
    EXPECT_EQ(m->illusionOffers[5], 0);
}

TEST_F(IllusionRequests, RewardTableOfTheChosenDifficulty) {
    // The tag counts from 0 and the server's step from 1, so tag 2 is sent as step=3.
    m->selectedTag = 2;
    std::string rows = R"([{"return":0},{)";
    for (int r = 0; r < 5; ++r) {
        const std::string n = std::to_string(r);
        // All five rewards are numbered members of a single object, not rows of an array. The
        // std::string around the second literal is needed because two plain literals cannot be
        // added.
        rows += (r ? "," : "") + std::string("\"type") + n + "\":" + std::to_string(r + 1) + ",\"value" + n + "\":" +
                std::to_string(100 * (r + 1)) + ",\"1gear" + n + "\":11,\"2gear" + n + "\":12,\"3gear" + n +
                "\":13,\"4gear" + n + "\":" + std::to_string(14 + r);
    }
    rows += "}]";
    answer("illusion_reward_info", Reply::ok(rows));
    api->IllusionRewardListRequest();
    EXPECT_EQ(last().body, withHead("step=3"));
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 0);
    // The getter takes the column first and the reward second: (0, 4) is "type4", 4 + 1 = 5; (1,
    // 2) is "value2", 100 * 3 = 300; (3, 0) is "2gear0"; (5, 4) is "4gear4", 14 + 4 = 18.
    EXPECT_EQ(data.getrecgameover(0, 4), 5);
    EXPECT_EQ(data.getrecgameover(1, 2), 300);
    EXPECT_EQ(data.getrecgameover(3, 0), 12);
    EXPECT_EQ(data.getrecgameover(5, 4), 18);
}

TEST_F(IllusionRequests, RefusedRewardTableLeavesTheTable) {
    // The refused reply below brings a "type0" of 1 for this very cell, so 77 remains only if the
    // verdict is looked at before the table is written.
    data.setrecgameover(0, 0, 77);
    answer("illusion_reward_info", Reply::ok(R"([{"return":3},{"type0":1}])"));
    api->IllusionRewardListRequest();
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 3);
    EXPECT_EQ(data.getrecgameover(0, 0), 77);
}

// A run's step and best before the end, and what is sent, kept and read for it. The rows follow
// from the step sent, as (stepSent - 1) % 5 + 1: step 7 gives 2 and step 10 gives 5.
struct EndCase {
    const char* name;
    int step;
    int bestBefore;
    int stepSent;
    int bestAfter;
    int rowsRead;
};

class RunEnd : public IllusionRequests, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunEnd, ReportsTheStepAndReadsOneRowPerStepOfTheLastFive) {
    const EndCase& c = GetParam();
    data.setillusionStep(c.step);
    data.setillusionbest(c.bestBefore);
    // Marks the type column, so a row that was not read still shows 99.
    for (int r = 0; r < 5; ++r) data.setrecgameover(0, r, 99);
    std::string rewards = R"([{"return":0},{)";
    // The reply brings all five rows in every case; how many are read has to come from the step,
    // not from the reply's length.
    for (int r = 0; r < 5; ++r) {
        rewards += (r ? "," : "") + std::string("\"reward_type") + std::to_string(r) + "\":" + std::to_string(r + 1) +
                   ",\"gear_code" + std::to_string(r) + "\":21";
    }
    rewards += "}]";
    answer("illusion_end2", Reply::ok(rewards));
    api->illusionEndRequest();
    EXPECT_EQ(last().body, withHead("step=" + std::to_string(c.stepSent)));
    // Checked before deliver(): the best step is raised when the request is sent and does not wait
    // for the server's answer.
    EXPECT_EQ(data.getillusionbest(), c.bestAfter);
    deliver();
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(data.getrecgameover(0, r), r < c.rowsRead ? r + 1 : 99) << r;
        // The gear code goes to column 4, which is not marked above, so an unread row shows 0 here
        // and not 99.
        EXPECT_EQ(data.getrecgameover(4, r), r < c.rowsRead ? 21 : 0) << r;
    }
    EXPECT_EQ(IllusionEndReply::verdict(), 0);
    EXPECT_EQ(IllusionEndReply::rows(), c.rowsRead);
}

// With no step played, 1 is sent and one row is read, but the best stays 0: it is compared with
// the real step, not with the one sent. Step 12 against a best of 15 shows that the best never
// drops.
INSTANTIATE_TEST_SUITE_P(Steps, RunEnd,
                         ::testing::Values(EndCase{"NoStep", 0, 0, 1, 0, 1}, EndCase{"FirstStep", 1, 0, 1, 1, 1},
                                           EndCase{"SeventhStep", 7, 3, 7, 7, 2},
                                           EndCase{"TwelfthBelowBest", 12, 15, 12, 15, 2},
                                           EndCase{"TenthStep", 10, 10, 10, 10, 5}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

struct QuestCase {
    const char* name;
    const char* body;
    // 1 means the quest's reward was already taken today: the quest still counts the run, but the
    // red dot stays off.
    int takenToday;
    int redDot;
    int verdict;
    int rows;  // the reward rows the reader records as written
    // Whether the reply was taken: one without a verdict is refused and sent again (the server
    // may have booked the run), and counts only with the answer that comes then.
    bool taken = true;
};

// Runs the end of a three-step run against different replies and checks the quest count, the red
// dot and what the reader recorded.
class RunEndQuest : public IllusionRequests, public ::testing::WithParamInterface<QuestCase> {};

// Every finished run counts for its daily quest, refused or not, once its answer is taken.
TEST_P(RunEndQuest, CountsTheDailyQuest) {
    // Step 3 is what gives the three rows expected of a paid run.
    data.setillusionStep(3);
    data.setquestvalue(24, 2);
    data.setquesttodayonoff(24, GetParam().takenToday);
    // The dot starts off, so a 1 afterwards comes from this reply.
    data.setnewredonoff(3, 0);
    answer("illusion_end2", Reply::ok(GetParam().body));
    api->illusionEndRequest();
    deliver();
    EXPECT_EQ(data.getquestvalue(24), GetParam().taken ? 3 : 2);
    EXPECT_EQ(data.getnewredonoff(3), GetParam().redDot);
    // The loading count moves with a taken answer, refused or not; for a reply that is to be sent
    // again it stays at 0.
    EXPECT_EQ(data.getnowloadingcnt(), GetParam().taken ? 1 : 0);
    EXPECT_EQ(IllusionEndReply::verdict(), GetParam().verdict);
    EXPECT_EQ(IllusionEndReply::rows(), GetParam().rows);
}

// The rows are counted from the step even if the rewards object is empty or absent, so both paid
// replies record 3, while a refusal records 0. "[{}]" leaves the reader's verdict at 1, not at the
// 0 that means success.
INSTANTIATE_TEST_SUITE_P(Replies, RunEndQuest,
                         ::testing::Values(QuestCase{"Paid", R"([{"return":0},{}])", 0, 1, 0, 3},
                                           QuestCase{"Refused", R"([{"return":7}])", 0, 1, 7, 0},
                                           QuestCase{"NoVerdictIsSentAgain", "[{}]", 0, 0, 1, 0, false},
                                           QuestCase{"RewardTakenToday", R"([{"return":0}])", 1, 0, 0, 3}),
                         [](const ::testing::TestParamInfo<QuestCase>& info) { return std::string(info.param.name); });

}  // namespace
