// The mailbox list and the claims of ordinary and world posts.
#include <gtest/gtest.h>

#include "GearShopTestSupport.h"

namespace {

class Mailbox : public GearShopTest {
protected:
    void SetUp() override {
        GearShopTest::SetUp();
        data.setmydiavalue(100);
        data.setmygoldvalue(2000);
        data.setmyticketvalue(5, false);
        data.setticketstarttime(11);
        for (int r = 1; r <= 4; ++r) {
            for (int j = 0; j < 10; ++j) data.setsendvspuregear(r, j, 99);
        }
    }

    void claim(int kind, const std::string& body) {
        GameManager::getInstance()->claimedPostKind = kind;
        http->clearRequests();
        answer(kind >= 1004 && kind <= 1008 ? "worldpostboxget" : "postboxget2", Reply::ok(body), 1);
        api->postgetpostRequest(8812);
        deliver();
    }
};

TEST_F(Mailbox, ListFillsTheTableAndCountsThePosts) {
    data.setrecpostvalue(1, 50, 7);
    data.setserverreturnvalue(42);
    reply("postbox", replyFixture("postbox.json"));
    api->postboxgetRequest();
    deliver();
    EXPECT_EQ(data.getrecpostvalue(0, 0), 1);
    EXPECT_EQ(data.getrecpostvalue(1, 0), 1700000000);
    EXPECT_EQ(data.getrecpostvalue(0, 2), 1004);
    EXPECT_EQ(data.getrecpostvalue(2, 2), 3);
    EXPECT_EQ(data.getrecpostvalue(3, 3), 9004);
    EXPECT_EQ(data.getrecpostvalue(0, 98), 2);  // the last post is read ...
    EXPECT_EQ(data.getrecpostvalue(3, 98), 9099);
    EXPECT_EQ(data.getrecpostvalue(1, 50), 0);  // ... and entries the reply lacks are emptied
    EXPECT_EQ(data.getrecpostcound(), 4);       // posts 0, 2, 3 and 98; entry 99 is beyond the box
    EXPECT_EQ(data.getserverreturnvalue(), 42);
}

// Every answer holds the box's four rows: a reply without some of them, or with a post whose
// index a claim could not send, is refused (the wait fails) and the box stays as it was.
TEST_F(Mailbox, ListWithoutItsRowsOrAPostsIndexIsRefused) {
    for (const char* body : {R"([{"whatpost0":4},{"time0":9}])", "[]", R"([{"whatpost0":4},{},{},{"index1":3}])",
                             R"([{"whatpost0":4},{},{},true])"}) {
        SCOPED_TRACE(body);
        data.setrecpostvalue(0, 0, 7);
        data.setrecpostvalue(3, 0, 55);
        data.setrecpostcound(1);
        data.setreloadonoff(0);
        http->clearRequests();
        http->clearRules();
        reply("postbox", body);
        api->postboxgetRequest();
        deliver();
        EXPECT_EQ(data.getrecpostvalue(0, 0), 7);
        EXPECT_EQ(data.getrecpostvalue(3, 0), 55);
        EXPECT_EQ(data.getrecpostcound(), 1);
        EXPECT_EQ(data.getreloadonoff(), 999) << "the wait failed";
    }
    // Four rows, one of them with nothing but the post's index: the missing rows read 0.
    http->clearRules();
    reply("postbox", R"([{"whatpost0":4},{},{},{"index0":31}])");
    api->postboxgetRequest();
    deliver();
    EXPECT_EQ(data.getrecpostvalue(0, 0), 4);
    EXPECT_EQ(data.getrecpostvalue(1, 0), 0);
    EXPECT_EQ(data.getrecpostvalue(3, 0), 31);
    EXPECT_EQ(data.getrecpostcound(), 1);
}

TEST_F(Mailbox, OrdinaryClaimTakesTheLastVerdictAndTheFirstBalance) {
    GameManager::getInstance()->balanceChanged = 0;
    claim(1003, R"([{"return":1,"result_dia":120},{"return":2}])");
    EXPECT_EQ(data.getserverreturnvalue(), 2);
    EXPECT_EQ(data.getmydiavalue(), 120);
    EXPECT_EQ(GameManager::getInstance()->balanceChanged, 1);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

TEST_F(Mailbox, WorldClaimTakesTheNewBalancesAndTheRewards) {
    claim(1004, replyFixture("worldpostboxget.json"));
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.getmydiavalue(), 1200);
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 350000.5);
    EXPECT_EQ(data.getmyticketvalue(), 30);
    EXPECT_EQ(data.getticketstarttime(), 1700001000);
    const int categories[10] = {3, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    for (int j = 0; j < 10; ++j) EXPECT_EQ(data.getsendvspuregear(1, j), categories[j]) << j;
    EXPECT_EQ(data.getsendvspuregear(2, 0), 12);
    EXPECT_EQ(data.getsendvspuregear(2, 2), 27);
    EXPECT_EQ(data.getsendvspuregear(3, 2), 2);
    EXPECT_EQ(data.getsendvspuregear(4, 0), 2);  // two rewards: the categories above 0
    EXPECT_FALSE(log.contains("ticket sync"));   // the ticket count is written without a sync
}

struct RefusedClaim {
    const char* name;
    int kind;
    const char* body;
    int verdict;  // 0 before
    bool rewardsKept;
    // Whether the reply is taken; one that is not fails the wait and stores nothing.
    bool taken = true;
};

class ClaimRefusal : public Mailbox, public ::testing::WithParamInterface<RefusedClaim> {};

// A refused claim names no balance: reading one would set the purse to 0. A granted claim whose
// reply lacks a balance, or an answer without its verdict, is no reply: it fails the wait.
TEST_P(ClaimRefusal, LeavesTheBalancesAndRewardsAlone) {
    const RefusedClaim& c = GetParam();
    claim(c.kind, c.body);
    EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
    EXPECT_EQ(data.getnowloadingcnt(), c.taken ? 1 : 0);
    EXPECT_EQ(data.getmydiavalue(), 100);
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 2000);
    EXPECT_EQ(data.getmyticketvalue(), 5);
    EXPECT_EQ(data.getticketstarttime(), 11);
    EXPECT_EQ(data.getsendvspuregear(1, 0), c.rewardsKept ? 99 : 0);
}

INSTANTIATE_TEST_SUITE_P(Replies, ClaimRefusal,
                         ::testing::Values(RefusedClaim{"OrdinaryRefused", 7, R"([{"return":2}])", 2, true},
                                           RefusedClaim{"WorldRefused", 1006, R"([{"return":2},{"category0":4}])", 2, true},
                                           RefusedClaim{"OrdinaryEmptyIsRefused", 7, "[]", 0, true, false},
                                           RefusedClaim{"OrdinaryGrantWithoutDiamondsIsRefused", 7,
                                                        R"([{"return":1}])", 0, true, false},
                                           RefusedClaim{"WorldGrantWithoutBalancesIsRefused", 1008,
                                                        R"([{"return":1}])", 0, true, false},
                                           RefusedClaim{"WorldGrantWithoutItsTicketTimeIsRefused", 1008,
                                                        R"([{"return":1,"result_dia":5,"result_gold":6,)"
                                                        R"("result_tiket":7},{"category0":4}])",
                                                        0, true, false},
                                           RefusedClaim{"AFlagForTheVerdictIsRefused", 7,
                                                        R"([{"return":true,"result_dia":5}])", 0, true, false}),
                         [](const ::testing::TestParamInfo<RefusedClaim>& info) { return std::string(info.param.name); });

TEST_F(Mailbox, KindIsReadAgainWhenTheReplyArrives) {
    GameManager::getInstance()->claimedPostKind = 1003;
    answer("postboxget2",
           Reply::ok(R"([{"return":1,"result_dia":1,"result_gold":9,"result_tiket":3,"result_tickettime":4}])"));
    api->postgetpostRequest(1);
    GameManager::getInstance()->claimedPostKind = 1005;  // the screen changed it meanwhile
    deliver();
    EXPECT_DOUBLE_EQ(data.getmygoldvalue(), 9);  // read as a world claim
}

}  // namespace
