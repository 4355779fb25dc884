// The callback requests outside the runner: one call of the caller's function per send, never
// on a screen that has gone; the draw and the reward take an answer only with its verdict, and
// go out again with their first key until they have one.
#include <optional>

#include <gtest/gtest.h>

#include "GearShopTestSupport.h"
#include "net/ReplyGuard.h"
#include "net/ServerReply.h"
#include "support/IdempotencyKeyOf.h"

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

struct AnswerCase {
    const char* name;
    const char* path;
    const char* body;
    // Whether the caller is called with the answer (else as a failure, 999 marked).
    bool answered;
};

class CallbackAnswers : public CallbackRequests, public ::testing::WithParamInterface<AnswerCase> {};

// The event check is a read: any reply of status 200 is handed on, its keys read with defaults.
// The draw spends the event's goods and the reward grants 300 diamonds: a reply without their
// verdict (or with a flag or a word for it) may follow what the server did, and is a failure.
TEST_P(CallbackAnswers, AreHandedOnOnlyWithTheirVerdict) {
    const AnswerCase& c = GetParam();
    reply(c.path, c.body);
    const std::string path = c.path;
    if (path == "event_check2") api->periodicEventCheck(screen.ticket(), recorder());
    if (path == "event_gacha2") api->periodicEventGacha(screen.ticket(), recorder());
    if (path == "reserve_reward") api->youtube300dia(screen.ticket(), recorder());
    deliver();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].success, c.answered);
    EXPECT_EQ(data.getreloadonoff(), c.answered ? 0 : 999);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CallbackAnswers,
    ::testing::Values(AnswerCase{"UnreadableEventCheck", "event_check2", "<html>", true},
                      AnswerCase{"RewardGranted", "reserve_reward", R"([{"return":0}])", true},
                      AnswerCase{"RewardTakenBefore", "reserve_reward", R"([{"return":1}])", true},
                      AnswerCase{"UnreadableReward", "reserve_reward", "<html>", false},
                      AnswerCase{"EmptyReward", "reserve_reward", "[]", false},
                      AnswerCase{"RewardWithoutItsVerdict", "reserve_reward", R"([{"dia":300}])", false},
                      AnswerCase{"RewardWithAFlag", "reserve_reward", R"([{"return":true}])", false},
                      AnswerCase{"DrawMade", "event_gacha2", R"([{"realcode0":5},{"returnvalue":1,"event_goods":4}])", true},
                      AnswerCase{"DrawRefused", "event_gacha2", R"([{},{"returnvalue":1000}])", true},
                      AnswerCase{"DrawWithoutItsVerdictElement", "event_gacha2", R"([{"realcode0":5}])", false},
                      AnswerCase{"EmptyDraw", "event_gacha2", "[]", false},
                      AnswerCase{"DrawWithAWord", "event_gacha2", R"([{"realcode0":5},{"returnvalue":"many"}])", false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// A draw whose reply said nothing goes out again with its first key, whatever sends it (the
// popup's retry, the reload popup's, a new press), until an answer with its verdict is read; the
// draw after that one is a new draw with a key of its own. The reward keeps its own key apart.
TEST_F(CallbackRequests, TheDrawAndTheRewardKeepTheirKeyUntilAnswered) {
    answer("event_gacha2", Reply::ok("[]"), 2);
    answer("event_gacha2", Reply::ok(R"([{"realcode0":5},{"returnvalue":1}])"), 2);
    answer("reserve_reward", Reply::ok("[]"), 1);
    for (int n = 0; n < 3; ++n) {
        api->periodicEventGacha(screen.ticket(), recorder());
        deliver();
        if (n == 1) {
            api->youtube300dia(screen.ticket(), recorder());
            deliver();
        }
    }
    api->periodicEventGacha(screen.ticket(), recorder());
    deliver();
    std::vector<std::string> draws;
    std::vector<std::string> rewards;
    for (const engine::HttpExchange& request : http->requests()) {
        (request.url == page("event_gacha2") ? draws : rewards).push_back(idempotencyKeyOf(request));
    }
    ASSERT_EQ(draws.size(), 4u);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_FALSE(draws[0].empty());
    EXPECT_EQ(draws[1], draws[0]);
    EXPECT_EQ(draws[2], draws[0]) << "answered by this sending";
    EXPECT_NE(draws[3], draws[0]) << "a new draw";
    EXPECT_NE(rewards[0], draws[0]);
    EXPECT_NE(rewards[0], draws[3]);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_FALSE(calls[0].success);
    EXPECT_FALSE(calls[1].success);
    EXPECT_TRUE(calls[3].success);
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
