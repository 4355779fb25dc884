// The callback requests outside the runner: one call of the caller's function per send, never
// on a screen that has gone.
#include <optional>

#include <gtest/gtest.h>

#include "GearShopTestSupport.h"
#include "net/ReplyGuard.h"
#include "net/ServerReply.h"

namespace {

struct Call {
    bool success;
    Json::Value reply;
};

class CallbackRequests : public GearShopTest {
protected:
    ReturnpostApi::ResultCallback recorder() {
        return [this](bool success, const Json::Value& reply) { calls.push_back({success, reply}); };
    }

    std::vector<Call> calls;
    ReplyGuard screen;
};

TEST_F(CallbackRequests, EventCheckCallsBackWithTheReplyAndLowersTheOverlay) {
    GameManager* manager = GameManager::getInstance();
    manager->networkWaitDone = 1;
    data.setnowloadingcnt(0);
    reply("event_check2", R"([{"unique_id":12,"event_enddate":1700003600,"gear4_probability":5}])");
    api->periodicEventCheck(screen.ticket(), recorder());
    EXPECT_EQ(manager->networkWaitDone, 0);
    EXPECT_EQ(sent().body, prefix());
    deliver();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].success);
    EXPECT_EQ(calls[0].reply[0]["unique_id"].asInt(), 12);
    EXPECT_EQ(manager->networkWaitDone, 1);
    EXPECT_EQ(data.getnowloadingcnt(), 0);  // no runner's wait is touched
}

TEST_F(CallbackRequests, EventDrawSendsItsKind) {
    data.setrealtempvalue17(2);
    api->periodicEventGacha(screen.ticket(), recorder());
    EXPECT_EQ(sent().url, page("event_gacha2"));
    EXPECT_EQ(sent().body, withPrefix("code=2"));
}

TEST_F(CallbackRequests, UnreadableReplyStillCallsBackWithTrue) {
    reply("reserve_reward", "<html>");
    api->youtube300dia(screen.ticket(), recorder());
    deliver();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].success);
    EXPECT_EQ(ServerReply::intOf(calls[0].reply, "return", -1), -1);
}

struct FailureCase {
    const char* name;
    const char* path;
    uint8_t doneAfter;  // networkWaitDone, 1 before
};

class CallbackFailure : public CallbackRequests, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CallbackFailure, CallsBackFalseAndMarksTheFailure) {
    const FailureCase& c = GetParam();
    answer(c.path, Reply::withStatus(500));
    const std::string path = c.path;
    if (path == "event_check2") api->periodicEventCheck(screen.ticket(), recorder());
    if (path == "event_gacha2") api->periodicEventGacha(screen.ticket(), recorder());
    if (path == "reserve_reward") api->youtube300dia(screen.ticket(), recorder());
    // Another callback request may have raised the flag in the meantime.
    GameManager::getInstance()->networkWaitDone = 1;
    data.setreloadonoff(998);
    deliver();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].success);
    EXPECT_TRUE(calls[0].reply.isNull());
    EXPECT_EQ(data.getreloadonoff(), 999);  // whatever it held
    EXPECT_EQ(GameManager::getInstance()->networkWaitDone, c.doneAfter);
}

INSTANTIATE_TEST_SUITE_P(Requests, CallbackFailure,
                         ::testing::Values(FailureCase{"EventCheck", "event_check2", 1},
                                           FailureCase{"EventDraw", "event_gacha2", 1},
                                           FailureCase{"ReservedReward", "reserve_reward", 0}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(CallbackRequests, ReplyForAScreenThatHasGoneDoesNotRunOnIt) {
    reply("event_check2", R"([{"unique_id":1}])");
    {
        ReplyGuard leaving;
        api->periodicEventCheck(leaving.ticket(), recorder());
    }  // the screen goes before its reply
    deliver();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GameManager::getInstance()->networkWaitDone, 1);
    EXPECT_TRUE(log.contains("screen that has gone"));
}

TEST_F(CallbackRequests, WithdrawnScreenIsNotCalledButLaterSendsAre) {
    reply("event_check2", R"([{"unique_id":1}])");
    api->periodicEventCheck(screen.ticket(), recorder());
    screen.withdraw();
    deliver();
    EXPECT_TRUE(calls.empty());
    api->periodicEventCheck(screen.ticket(), recorder());
    deliver();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CallbackRequests, SecondSendReplacesTheCallbackForBothReplies) {
    std::vector<int> firstCalls;
    std::vector<int> secondCalls;
    reply("event_check2", R"([{"unique_id":1}])");
    api->periodicEventCheck(screen.ticket(), [&](bool, const Json::Value&) { firstCalls.push_back(1); });
    api->periodicEventCheck(screen.ticket(), [&](bool, const Json::Value&) { secondCalls.push_back(1); });
    deliver();
    EXPECT_TRUE(firstCalls.empty());
    EXPECT_EQ(secondCalls.size(), 2u);
}

TEST_F(CallbackRequests, CallbackMaySendTheNextRequest) {
    reply("event_check2", R"([{"unique_id":1}])");
    reply("event_gacha2", R"([{"realcode0":5},{"returnvalue":1}])");
    api->periodicEventCheck(screen.ticket(), [&](bool, const Json::Value&) {
        api->periodicEventGacha(screen.ticket(), recorder());
    });
    deliver();
    deliver();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].reply[1]["returnvalue"].asInt(), 1);
}

}  // namespace
