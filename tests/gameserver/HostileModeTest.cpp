// The server's two answers to a hostile world: the hostile mode that spoils chosen replies after
// they were applied (a fixture for the client's tests), and the repeat memo that answers a
// re-send of a spending as its first sending instead of applying it twice.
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

    // The ticket use as the game sends it, over a connection of its own; nullopt when no reply came.
    std::optional<std::pair<int, std::string>> ticketUse(int readTimeoutSeconds = 5) {
        httplib::Client raw("127.0.0.1", server.port());
        raw.set_read_timeout(readTimeoutSeconds, 0);
        const std::string body = "server_dist=1&user_index=" + std::to_string(client->userIndex) +
                                 "&uniid=" + std::to_string(client->loginStamp) + "&code=1";
        auto result = raw.Post("/ticketuse3.php", body, "application/x-www-form-urlencoded");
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

// Whatever became of the first reply, the same sending again is answered as the first was and
// spends nothing more.
TEST_F(Hostile, AReSendAfterALostReplyIsAnsweredAsTheFirst) {
    struct Case {
        Spoil how;
        bool replyArrives;
    };
    for (const Case& c : {Case{Spoil::Status500, true}, Case{Spoil::CutMidBody, false},
                          Case{Spoil::Truncated, true}, Case{Spoil::Trickle, false}}) {
        SCOPED_TRACE(HostileMode::name(c.how));
        // A new start: the ticket check forgets the spending before.
        ASSERT_EQ(client->post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
        const int before = tickets();
        SpoilRule rule;
        rule.path = "/ticketuse3.php";
        rule.how = c.how;
        rule.trickleMs = 2500;
        hostile->add(rule);
        EXPECT_EQ(ticketUse(1).has_value(), c.replyArrives);
        auto again = ticketUse();
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->first, 200);
        EXPECT_NE(again->second.find("\"result_ticket\":" + std::to_string(before - 1)), std::string::npos)
            << again->second;
        EXPECT_TRUE(server.requests().back().repeat);
        EXPECT_EQ(tickets(), before - 1) << "spent twice";
    }
}

TEST_F(Hostile, OnlyTheLastAppliedSendingIsARepeat) {
    ASSERT_EQ(client->post("ticketuse3", {{"code", "1"}}).integer(0, "return"), 1);
    EXPECT_EQ(tickets(), 4);
    // Moving on (the next start's check, the full load) ends the chance of a re-send.
    client->post("ticketcheck3", {{"code", "1"}});
    ASSERT_EQ(client->post("ticketuse3", {{"code", "1"}}).integer(0, "return"), 1);
    EXPECT_FALSE(server.requests().back().repeat);
    EXPECT_EQ(tickets(), 3);
    // A refusal is not remembered: its sending is judged afresh each time.
    server.editPlayer(client->userIndex, [](gameserver::Player& p) {
        p.tickets = 0;
        p.ticketFullAt = kNow + 3000;
    });
    client->post("userallvalue9", {{"timezone", "UTC"}});
    EXPECT_EQ(client->post("ticketuse3", {{"code", "1"}}).integer(0, "return"), 10000);
    server.editPlayer(client->userIndex, [](gameserver::Player& p) { p.ticketFullAt = kNow; });
    EXPECT_EQ(client->post("ticketuse3", {{"code", "1"}}).integer(0, "return"), 1);
    EXPECT_FALSE(server.requests().back().repeat);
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
    EXPECT_EQ(hostile->spoiled(), 8);

    // Texts grow to the rule's length; numbers stay.
    hostile->add(longTexts);
    GameClient::Reply ranking = client->post("introrank2");
    EXPECT_EQ(ranking.text(0, "sangdeid0").size(), 5u * 1024 * 1024);
    EXPECT_EQ(ranking.integer(5, "hack"), 0);
}

}  // namespace
