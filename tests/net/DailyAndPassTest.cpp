// The daily reward's state and collect, the gear packs' marks and the level pass.
#include <gtest/gtest.h>

#include "GearShopTestSupport.h"
#include "core/DailyRewardManager.h"
#include "core/RewardManager.h"

namespace {

// The manager is a singleton that outlives each test, so the tests that check its state first set
// it with createList rather than rely on what an earlier test left.
class DailyReward : public GearShopTest {
protected:
    DailyRewardManager* daily = DailyRewardManager::getInstance();
};

TEST_F(DailyReward, StateReplyReplacesTheManagersState) {
    // These starting values differ from each value expected below, so a field that the reply
    // failed to replace shows up as a mismatch.
    daily->createList("0", "0", 1, false, 1, 1, 1);
    reply("dailyrewardget", replyFixture("dailyrewardget.json"));
    api->DailyRewardGetListRequest();
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(daily->getServerNormalData(), "1_1_0_0");
    EXPECT_EQ(daily->getServerSpecialData(), "2_0");
    EXPECT_EQ(daily->getTiketCount(), 250);
    EXPECT_TRUE(daily->getBuySpecial());
    EXPECT_EQ(daily->getEndDay(), 28);
    EXPECT_EQ(daily->getDailyDate(), 20240603);
}

TEST_F(DailyReward, OnlyABoughtValueOfOneCountsAsBought) {
    // The two raw strings are joined by the compiler into one JSON text; the split falls between
    // two keys and adds no characters.
    reply("dailyrewardget", R"([{"return":1,"normal":"0","special":"0","tiketcount":0,"today":1,"special_buy":2,)"
                            R"("endday":28,"dailydate":1}])");
    // The manager starts as bought, so the false expected below must be written by the reply. A
    // special_buy of 2 is neither kept as the old true nor read as true for being non-zero.
    daily->createList("0", "0", 1, true, 1, 1, 1);
    api->DailyRewardGetListRequest();
    deliver();
    EXPECT_EQ(daily->getEndDay(), 28) << "the season is taken";
    EXPECT_FALSE(daily->getBuySpecial());
}

TEST_F(DailyReward, RefusedStateLeavesTheManagerAlone) {
    daily->createList("3_3", "0", 40, true, 2, 20, 7);
    // The refusal carries its own normal and tiketcount, which differ from the stored "3_3" and
    // 40, so storing them by mistake would be noticed.
    reply("dailyrewardget", R"([{"return":0,"normal":"0_0","tiketcount":1}])");
    api->DailyRewardGetListRequest();
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 0);
    EXPECT_EQ(daily->getServerNormalData(), "3_3");
    EXPECT_EQ(daily->getTiketCount(), 40);
}

TEST_F(DailyReward, CollectSendsTheRolledRewards) {
    daily->createList("1_0", "0", 5, false, 1, 28, 0);
    // The rewards have to be in the RewardManager before the request is sent, as the body is built
    // from its list. Their order is kept: 3 is added first and comes first in the text. The comma
    // between the entries goes out encoded as %2C.
    RewardManager::getInstance()->addEventReward(3, 10);
    RewardManager::getInstance()->addEventReward(1, 10);
    api->DailyRewardSetListRequest();
    // Category, item and amount of each entry; the entries are separated by commas.
    EXPECT_EQ(sent().body, withPrefix("normal=1_0&special=0&reward=1000_0_3%2C1000_0_1"));
    EXPECT_TRUE(log.contains("reward=1000_0_3"));
    // RewardManager is shared by the whole test program; without this the two rewards would still
    // be listed when a later test builds a collect request.
    RewardManager::getInstance()->ClientRewardClear();
}

// The expected balances follow the order in which the test seeds them: 1, 2, 3, 4 and 5. A row
// that lists exactly these expects no balance to change.
struct CollectCase {
    const char* name;
    const char* body;
    int tickets;
    int ticketTime;
    int sweeps;
    double gold;
    int diamonds;
    // Whether the reply is taken; one that is not fails the wait and stores nothing.
    bool taken = true;
    // The level and experience after it (the device's before: 6 and 7).
    int level = 6;
    // The defaults equal the seeded level and experience, so a row that leaves them out expects
    // both to stay.
    int xp = 7;
};

class DailyCollect : public DailyReward, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(DailyCollect, TakesTheNewBalancesOfAConfirmedCollect) {
    const CollectCase& c = GetParam();
    // The seven seeds are all different, so a value written to the wrong field cannot pass for the
    // right one.
    data.setmyticketvalue(1, false);
    data.setticketstarttime(2);
    data.setmysotangvalue(3);
    data.setmygoldvalue(4);
    data.setmydiavalue(5);
    data.setmainlv(6);
    data.setmainxp(7);
    reply("dailyrewardset", c.body);
    api->DailyRewardSetListRequest();
    deliver();
    EXPECT_EQ(data.getmyticketvalue(), c.tickets);
    EXPECT_EQ(data.getticketstarttime(), c.ticketTime);
    EXPECT_EQ(data.getmysotangvalue(), c.sweeps);
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), c.gold);
    EXPECT_EQ(data.getmydiavalue(), c.diamonds);
    EXPECT_EQ(data.getmainlv(), c.level);
    EXPECT_EQ(data.getmainxp(), c.xp);
    // The refusal with return 0 also counts 1, since it is a complete reply; the rows marked false
    // leave the count at 0.
    EXPECT_EQ(data.getnowloadingcnt(), c.taken ? 1 : 0);
}

// A confirmed collect is stored as a whole or not at all. Without gold, or with the level "high",
// the valid ticket count of 30 is not stored either and stays 1. Level and experience may be
// absent, which leaves 6 and 7, but a level that is present must be a number. Gold sent as the
// text "125000.5" is accepted. A refusal stores no balance, even though its reply names
// result_dia.
INSTANTIATE_TEST_SUITE_P(
    Replies, DailyCollect,
    ::testing::Values(CollectCase{"Confirmed",
                                  R"([{"return":1,"result_ticket":30,"result_tickettime":99,"result_sotang":8,
                                       "result_gold":"125000.5","result_dia":640}])",
                                  30, 99, 8, 125000.5, 640},
                      CollectCase{"Refused", R"([{"return":0,"result_dia":640}])", 1, 2, 3, 4, 5},
                      // A collect without a balance it changed is no reply: nothing of it is stored.
                      CollectCase{"ConfirmedWithoutGoldIsRefused",
                                  R"([{"return":1,"result_ticket":30,"result_tickettime":99,"result_sotang":8,)"
                                  R"("result_dia":7}])",
                                  1, 2, 3, 4, 5, false},
                      // A step of experience: the level and experience it reached come with it.
                      CollectCase{"ConfirmedWithTheLevelItReached",
                                  R"([{"return":1,"result_ticket":30,"result_tickettime":99,"result_sotang":8,)"
                                  R"("result_gold":128000,"result_dia":660,"result_lv":81,"result_xp":250}])",
                                  30, 99, 8, 128000.0, 660, true, 81, 250},
                      CollectCase{"ConfirmedWithALevelThatIsNoNumberIsRefused",
                                  R"([{"return":1,"result_ticket":30,"result_tickettime":99,"result_sotang":8,)"
                                  R"("result_gold":128000,"result_dia":660,"result_lv":"high","result_xp":250}])",
                                  1, 2, 3, 4, 5, false}),
    [](const ::testing::TestParamInfo<CollectCase>& info) { return std::string(info.param.name); });

// ----- Gear packs ------------------------------------------------------------------------------

class PackMarks : public GearShopTest {
protected:
    // Reads the marks back from row 11, columns 0 to 14, in column order, so that a whole row can
    // be compared at once.
    std::vector<int> marks() const {
        std::vector<int> out;
        for (int c = 0; c < 15; ++c) out.push_back(data.getsendvspuregear(11, c));
        return out;
    }
};

TEST_F(PackMarks, MarkOfTheLastPackLandsInTheLastColumn) {
    reply("packagecheck", R"([{"return":1,"pack_6_1":0,"pack_5_3":2,"pack_4_5":1}])");
    api->packagecheckpostRequest(0);
    deliver();
    std::vector<int> expected(15, 0);
    // Each pack family takes five columns. With pack_a_b the column is (6 - a) * 5 + b - 1, so
    // pack_5_3 gives 5 + 2 = 7 and pack_4_5 gives 10 + 4 = 14. The mark keeps its value, here 2,
    // and is not reduced to 0 or 1.
    expected[7] = 2;
    expected[14] = 1;
    EXPECT_EQ(marks(), expected);
    EXPECT_EQ(data.getserverreturnvalue(), 1);
}

TEST_F(PackMarks, RefusalOrFailureLeavesNoMark) {
    // All marks start at 1, so the zeros expected below show that the old marks are cleared, not
    // merely that the refused reply's pack_6_1 is ignored.
    for (int c = 0; c < 15; ++c) data.setsendvspuregear(11, c, 1);
    answer("packagecheck", Reply::ok(R"([{"return":0,"pack_6_1":1}])"), 1);
    api->packagecheckpostRequest(23);
    deliver();
    EXPECT_EQ(marks(), std::vector<int>(15, 0));
    EXPECT_EQ(data.getserverreturnvalue(), 0);

    // The first half has left the row at 0. Without setting it to 1 again, the check after the
    // failed request would pass even if nothing were cleared.
    for (int c = 0; c < 15; ++c) data.setsendvspuregear(11, c, 1);
    http->clearRequests();
    answer("packagecheck", Reply::withStatus(500));
    api->packagecheckpostRequest(23);
    deliver();
    EXPECT_EQ(marks(), std::vector<int>(15, 0));
}

// ----- Level pass ------------------------------------------------------------------------------

TEST_F(GearShopTest, LevelPassStateFillsBothLines) {
    reply("levelpassmyinfo", replyFixture("levelpassmyinfo.json"));
    api->levelpassmyinfopostRequest();
    deliver();
    const GameManager* m = GameManager::getInstance();
    EXPECT_EQ(m->levelPassBought, 1);
    EXPECT_EQ(m->levelPassIdx, 3);
    EXPECT_EQ(m->levelPassBuyIdx, 2);
    EXPECT_EQ(m->levelPassTotalNormalLv, 14);
    EXPECT_EQ(m->levelPassTotalSpecialLv, 9);
    EXPECT_EQ(m->levelPassTotalNormalCnt, 4);
    EXPECT_EQ(m->levelPassTotalSpecialCnt, 2);
    // Index 4 is the fifth free row, filled although levelPassTotalNormalCnt is 4; likewise paid
    // row 2 is the third with a count of 2. These counts are therefore not the number of filled
    // rows.
    EXPECT_EQ(m->levelPassFreeRows[4].idx, 14);
    EXPECT_EQ(m->levelPassFreeRows[4].itemid, 44);
    EXPECT_EQ(m->levelPassFreeRows[0].special, 0);
    EXPECT_EQ(m->levelPassPaidRows[2].idx, 62);
    EXPECT_EQ(m->levelPassPaidRows[2].cnt, 152);
    EXPECT_EQ(m->levelPassPaidRows[2].special, 1);
    EXPECT_EQ(data.getserverreturnvalue(), 1);
}

TEST_F(GearShopTest, LevelPassStateWithoutRowsKeepsThem) {
    GameManager* m = GameManager::getInstance();
    // Both rows get a non-zero idx first, because rows wiped to 0 would otherwise look the same as
    // rows left alone. A successful state reply without rows keeps them, unlike the crystal step
    // reply, where a missing count becomes 0.
    m->levelPassFreeRows[1].idx = 8;
    m->levelPassPaidRows[1].idx = 9;
    reply("levelpassmyinfo", R"([{"return":1,"levelpass_buy":0}])");
    api->levelpassmyinfopostRequest();
    deliver();
    EXPECT_EQ(m->levelPassFreeRows[1].idx, 8);
    EXPECT_EQ(m->levelPassPaidRows[1].idx, 9);
}

TEST_F(GearShopTest, LevelPassCollectTakesTheBalancesOfAConfirmedCollect) {
    data.setmainvaluenew(0);
    data.setmainlv(3);
    answer("levelpassget", Reply::ok(R"([{"return":1,"gold":900.5,"ticket":12,"dia":77,"sotang":4,"xp":350,"lv":8}])"), 1);
    api->levelpassgetpostRequest();
    deliver();
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 900.5);
    EXPECT_EQ(data.getmyticketvalue(), 12);
    EXPECT_EQ(data.getmydiavalue(), 77);
    EXPECT_EQ(data.getmysotangvalue(), 4);
    EXPECT_EQ(data.getmainxp(), 350);
    EXPECT_EQ(data.getmainlv(), 8);
    // A confirmed collect also sets this code to 4, from the 0 stored at the start.
    EXPECT_EQ(data.getmainvaluenew(), 4);

    // Neither return 2 nor 10000 is a success. The first names level 1, which must not replace the
    // 8 gained above; the second names nothing at all.
    for (const char* body : {R"([{"return":2,"lv":1}])", R"([{"return":10000}])"}) {
        // The confirmed collect left 4 here, so the code goes back to 0 before each refusal;
        // otherwise the check for 0 below would fail without any new write.
        data.setmainvaluenew(0);
        http->clearRequests();
        answer("levelpassget", Reply::ok(body), 1);
        api->levelpassgetpostRequest();
        deliver();
        EXPECT_EQ(data.getmainlv(), 8) << body;
        EXPECT_EQ(data.getmainvaluenew(), 0) << body;
    }
}

}  // namespace
