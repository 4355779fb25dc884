// The server's two answers to a hostile world: the hostile mode that spoils chosen replies after
// they were applied (a fixture for the client's tests), and the answers kept by idempotency key
// that answer a re-send of a spending as its first sending instead of applying it twice.
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>

#include "GameClient.h"
#include "GameServer.h"
#include "HostileMode.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::HostileMode;
using gameserver::Spoil;
using gameserver::SpoilRule;

namespace {

constexpr std::int64_t kNow = 1700000000;

class Hostile : public ::testing::Test {
protected:
    Hostile() : server(options(hostile)) {}

    static GameServerOptions options(const std::shared_ptr<HostileMode>& hostile) {
        GameServerOptions o;
        o.clock = [] { return kNow; };
        o.logSink = [](const std::string&) {};
        o.hostile = hostile;
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(server.start());
        client = std::make_unique<GameClient>(server.port());
        client->bootNewDevice("device-hostile");
    }

    // The ticket use as the game sends it, with the idempotency key (none when empty), over a
    // connection of its own; nullopt when no reply came.
    std::optional<std::pair<int, std::string>> ticketUse(const std::string& key, int readTimeoutSeconds = 5,
                                                         const std::string& code = "&code=1") {
        httplib::Client raw("127.0.0.1", server.port());
        raw.set_read_timeout(readTimeoutSeconds, 0);
        const std::string body = "server_dist=1&user_index=" + std::to_string(client->userIndex) +
                                 "&uniid=" + std::to_string(client->loginStamp) + code;
        httplib::Headers headers;
        if (!key.empty()) headers.emplace("Idempotency-Key", key);
        auto result = raw.Post("/ticketuse3.php", headers, body, "application/x-www-form-urlencoded");
        if (!result) return std::nullopt;
        return std::make_pair(result->status, result->body);
    }

    int tickets() {
        return static_cast<int>(client->post("ticketallvalue", {{"user_index", "1"}}).integer(0, "uservalue0"));
    }

    std::shared_ptr<HostileMode> hostile = std::make_shared<HostileMode>();
    GameServer server;
    std::unique_ptr<GameClient> client;
};

// Whatever became of the first reply, the same sending again (its key with it) is answered as
// the first was and spends nothing more.
TEST_F(Hostile, AReSendAfterALostReplyIsAnsweredAsTheFirst) {
    struct Case {
        Spoil how;
        bool replyArrives;
    };
    for (const Case& c : {Case{Spoil::Status500, true}, Case{Spoil::CutMidBody, false},
                          Case{Spoil::Truncated, true}, Case{Spoil::Trickle, false}}) {
        SCOPED_TRACE(HostileMode::name(c.how));
        ASSERT_EQ(client->post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
        const int before = tickets();
        SpoilRule rule;
        rule.path = "/ticketuse3.php";
        rule.how = c.how;
        rule.trickleMs = 2500;
        hostile->add(rule);
        const std::string key = std::string("use-") + HostileMode::name(c.how);
        EXPECT_EQ(ticketUse(key, 1).has_value(), c.replyArrives);
        auto again = ticketUse(key);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->first, 200);
        EXPECT_NE(again->second.find("\"result_ticket\":" + std::to_string(before - 1)), std::string::npos)
            << again->second;
        EXPECT_TRUE(server.requests().back().repeat);
        EXPECT_EQ(tickets(), before - 1) << "spent twice";
    }
}

// A key's applied answer answers that key again; the body alone tells nothing (two ticket uses
// send the same), a request without a key is always applied, a refusal is not kept, and a key
// sent with another request is refused.
TEST_F(Hostile, AKeyIsAnsweredAsItsFirstAppliedAnswer) {
    struct Step {
        const char* what;
        std::string key;
        int status;
        int verdict;  // the reply's "return", when it is 200
        bool repeat;
        int ticketsAfter;
    };
    const Step steps[] = {
        {"a new use", "a", 200, 1, false, 4},
        {"its re-send", "a", 200, 1, true, 4},
        {"a new use of the same body", "b", 200, 1, false, 3},
        {"a use without a key", "", 200, 1, false, 2},
        {"the same without a key", "", 200, 1, false, 1},
        {"the re-send of the first again", "a", 200, 1, true, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        auto reply = ticketUse(step.key);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->first, step.status);
        EXPECT_NE(reply->second.find("\"return\":" + std::to_string(step.verdict)), std::string::npos) << reply->second;
        EXPECT_EQ(server.requests().back().repeat, step.repeat);
        EXPECT_EQ(tickets(), step.ticketsAfter);
    }
    // A key sent with another request: refused, nothing applied.
    auto other = ticketUse("a", 5, "&code=2");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->first, 422);
    EXPECT_EQ(tickets(), 1);

    // A refusal is not kept: its re-send is judged afresh.
    server.editPlayer(client->userIndex, [](gameserver::Player& p) {
        p.tickets = 0;
        p.ticketFullAt = kNow + 3000;
    });
    auto refused = ticketUse("c");
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->second.find("\"return\":10000"), std::string::npos) << refused->second;
    server.editPlayer(client->userIndex, [](gameserver::Player& p) { p.ticketFullAt = kNow; });
    auto applied = ticketUse("c");
    ASSERT_TRUE(applied.has_value());
    EXPECT_NE(applied->second.find("\"return\":1"), std::string::npos) << applied->second;
    EXPECT_FALSE(server.requests().back().repeat);
}

// A reset comes before the page: the request is not applied and no reply comes; its re-send is
// then the first the page sees. A re-send in a later session carries that session's login stamp
// and is still the same request: answered as its first, not applied again; with anything else
// changed it is refused. Once cleared, the hostile mode spoils nothing more.
TEST_F(Hostile, AResetIsNeverAppliedAndAReSendInALaterSessionIsTheSameRequest) {
    ASSERT_EQ(client->post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
    const int before = tickets();
    SpoilRule reset;
    reset.path = "/ticketuse3.php";
    reset.how = Spoil::Reset;
    reset.times = 2;
    hostile->add(reset);
    EXPECT_FALSE(ticketUse("r", 2).has_value());
    EXPECT_EQ(server.requests().back().path, "/ticketuse3.php");
    EXPECT_EQ(server.requests().back().status, 0);
    EXPECT_EQ(server.requests().back().refusal, "reset before the page");
    EXPECT_EQ(tickets(), before) << "a reset request was applied";
    hostile->clear();
    auto first = ticketUse("r");
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(server.requests().back().repeat);
    EXPECT_EQ(tickets(), before - 1);

    // The app starts again: a new session, a new stamp.
    const long long stampBefore = client->loginStamp;
    client->openSession("device-hostile");
    client->titleRanking();
    ASSERT_NE(client->loginStamp, stampBefore);
    auto again = ticketUse("r");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->second, first->second);
    EXPECT_TRUE(server.requests().back().repeat);
    EXPECT_EQ(tickets(), before - 1) << "spent twice";
    auto other = ticketUse("r", 5, "&code=2");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->first, 422);
    EXPECT_EQ(hostile->spoiled(), 1);
}

// With the verdict kept, the numbers of a reply are spoiled but its "return": a reply the client
// takes as agreed; without, the verdict goes with the rest.
TEST_F(Hostile, NumbersSpoiledButTheVerdictLeaveTheReplyAgreed) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "verdict kept" : "everything spoiled");
        ASSERT_EQ(client->post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
        SpoilRule rule;
        rule.path = "/ticketuse3.php";
        rule.how = Spoil::Numbers;
        rule.number = -5;
        rule.keepVerdict = keep;
        hostile->add(rule);
        auto reply = ticketUse("spoiled-" + std::to_string(keep));
        ASSERT_TRUE(reply.has_value());
        EXPECT_NE(reply->second.find(keep ? "\"return\":1" : "\"return\":-5"), std::string::npos) << reply->second;
        EXPECT_NE(reply->second.find("\"result_ticket\":-5"), std::string::npos) << reply->second;
        EXPECT_NE(reply->second.find("\"code\":-5"), std::string::npos) << reply->second;
    }
}

// What each way of spoiling leaves of a reply.
TEST_F(Hostile, SpoiledRepliesSayWhatTheirRuleSays) {
    struct Case {
        SpoilRule rule;
        int status;
        std::function<bool(const std::string&)> body;
    };
    auto rule = [](Spoil how) {
        SpoilRule r;
        r.path = "/ticketallvalue.php";
        r.how = how;
        return r;
    };
    SpoilRule huge = rule(Spoil::Numbers);
    huge.number = 1e26;
    SpoilRule texts = rule(Spoil::NumbersAsText);
    texts.text = "many";
    SpoilRule longTexts = rule(Spoil::LongTexts);
    longTexts.path = "/introrank2.php";
    SpoilRule withoutKey = rule(Spoil::WithoutKey);
    withoutKey.key = "uservalue1";
    const Case cases[] = {
        {rule(Spoil::Numbers), 200,
         [](const std::string& b) { return b.find("\"uservalue0\":2147483647") != std::string::npos; }},
        {huge, 200, [](const std::string& b) { return b.find("\"uservalue0\":1e+26") != std::string::npos; }},
        {texts, 200, [](const std::string& b) { return b.find("\"uservalue0\":\"many\"") != std::string::npos; }},
        {rule(Spoil::EmptyArray), 200, [](const std::string& b) { return b == "[]"; }},
        {rule(Spoil::EmptyBody), 200, [](const std::string& b) { return b.empty(); }},
        {rule(Spoil::NotJson), 200, [](const std::string& b) { return b.rfind("<html>", 0) == 0; }},
        {rule(Spoil::Status500), 500, [](const std::string&) { return true; }},
        {rule(Spoil::HugeBody), 200, [](const std::string& b) { return b.size() > 100u * 1024 * 1024; }},
        {withoutKey, 200,
         [](const std::string& b) {
             return b.find("\"uservalue1\"") == std::string::npos && b.find("\"uservalue0\":5") != std::string::npos &&
                    b.find("\"uservalue2\"") != std::string::npos;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HostileMode::name(c.rule.how));
        hostile->add(c.rule);
        httplib::Client raw("127.0.0.1", server.port());
        const std::string body = "server_dist=1&user_index=1&uniid=" + std::to_string(client->loginStamp) +
                                 "&user_index=1";
        auto result = raw.Post("/ticketallvalue.php", body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_TRUE(c.body(result->body)) << result->body.substr(0, 200);
    }
    // A rule spoils the number of replies it names and then lets them be.
    EXPECT_EQ(client->post("ticketallvalue", {{"user_index", "1"}}).integer(0, "uservalue0"), 5);
    EXPECT_EQ(hostile->spoiled(), 9);

    // Texts grow to the rule's length; numbers stay.
    hostile->add(longTexts);
    GameClient::Reply ranking = client->post("introrank2");
    EXPECT_EQ(ranking.text(0, "sangdeid0").size(), 5u * 1024 * 1024);
    EXPECT_EQ(ranking.integer(5, "hack"), 0);
}

}  // namespace
