// The developer tools' pages on the loopback server: the test codes it models (applied, then
// "success" 1) and the others ("success" 0), the game-master command behind a session's
// authorization, and the outside test source of the tower's monsters.
#include <gtest/gtest.h>

#include <httplib.h>
#include <json/json.h>

#include <string>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;

namespace {

// Each test builds its own fixture, so it gets a fresh server and a newly booted device, and no
// change to an account carries over between tests.
class ToolsPages : public ::testing::Test {
protected:
    static GameServerOptions options() {
        GameServerOptions o;
        // Log lines are dropped, which keeps the test output to gtest's own messages.
        o.logSink = [](const std::string&) {};
        return o;
    }
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs against a server
        // that did not start.
        ASSERT_TRUE(started);
        client.bootNewDevice("device-tools");
    }
    // The admin endpoint as the client's admin sender reaches it.
    GameClient::Reply admin(const std::string& authorization, int code, int index) {
        // A separate HTTP client is used because this request carries its own header and form
        // body, while the answer still comes back as a GameClient::Reply.
        httplib::Client http("127.0.0.1", server.port());
        httplib::Headers headers;
        // An empty string sends no header at all, so the missing header can be tested as well as a
        // wrong one.
        if (!authorization.empty()) headers.emplace("Authorization", authorization);
        const std::string body = "code=" + std::to_string(code) + "&index=" + std::to_string(index);
        auto result = http.Post("/orvelcsmobile", headers, body, "application/x-www-form-urlencoded");
        GameClient::Reply reply;
        // Without an HTTP answer the reply goes back as constructed, with neither status nor body
        // filled in.
        if (!result) return reply;
        reply.status = result->status;
        reply.body = result->body;
        Json::Reader().parse(reply.body, reply.root);
        return reply;
    }
    // Joins index and token with a slash, such as "1/abc", reading the token from the server at
    // each call. The device must be booted first.
    std::string session() const { return std::to_string(client.userIndex) + "/" + server.player(client.userIndex)->accessToken; }

    // Declaration order matters: members initialise from top to bottom, so start() has run before
    // the client is given the port.
    GameServer server{options()};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(ToolsPages, TheModelledTestCodesChangeTheAccountAndAskForTheReload) {
    // A copy, not a reference, so the later requests cannot alter the values compared against.
    const gameserver::Player before = *server.player(client.userIndex);
    const GameClient::Reply first = client.post("testcode", {{"code", "1"}});
    EXPECT_EQ(first.integer(0, "success"), 1);
    const gameserver::Player after = *server.player(client.userIndex);
    EXPECT_EQ(after.diamonds, before.diamonds + 10000);
    EXPECT_EQ(after.sweepTickets, before.sweepTickets + 1000);
    EXPECT_EQ(after.gold, before.gold + 10000000.0);

    // Code 6 empties both balances, which the grant above has just raised by 10000 diamonds and
    // 10000000 gold.
    EXPECT_EQ(client.post("testcode", {{"code", "6"}}).integer(0, "success"), 1);
    EXPECT_EQ(server.player(client.userIndex)->diamonds, 0);
    EXPECT_EQ(server.player(client.userIndex)->gold, 0.0);
    for (const char* code : {"7", "34", "35", "0"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(client.post("testcode", {{"code", code}}).integer(0, "success"), 0);
    }
}

TEST_F(ToolsPages, TheGameMasterCommandNeedsASessionsAuthorization) {
    const int target = client.userIndex;
    const int diamonds = server.player(target)->diamonds;
    // Three ways to fail: no header, the right index with a wrong token, and text without a slash.
    for (const std::string& wrong : {std::string(), std::to_string(target) + "/not-the-token", std::string("nonsense")}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(admin(wrong, 58, target).status, 403);
    }
    // Checked before the granted command, so that a refused one that still paid would show here.
    EXPECT_EQ(server.player(target)->diamonds, diamonds);

    const GameClient::Reply granted = admin(session(), 58, target);
    ASSERT_EQ(granted.status, 200);
    EXPECT_EQ(granted.integer(0, "return"), 58);
    EXPECT_EQ(granted.text(2, "nickname"), server.player(target)->nickname);
    EXPECT_EQ(server.player(target)->diamonds, diamonds + 100);
    // An index that no player here has is answered 99 instead of the echoed code.
    EXPECT_EQ(admin(session(), 58, 987654).integer(0, "return"), 99);
    EXPECT_EQ(admin(session(), 75, target).integer(0, "return"), 0);
    const GameClient::Reply key = admin(session(), 69, target);
    EXPECT_EQ(key.integer(0, "return"), 69);
    EXPECT_EQ(key.text(1, "googlekey"), "");
    // The session's token is a credential: the request records keep it masked.
    for (const gameserver::RequestRecord& r : server.requests()) {
        // The name is matched in lower case, although admin() sends the header as "Authorization".
        for (const auto& [name, value] : r.params) {
            if (name == "authorization") {
                EXPECT_EQ(value, "***");
            }
        }
    }
}

TEST_F(ToolsPages, TheTestSourceListsThreeTowerFloorsOfTwoWaves) {
    const GameClient::Reply monsters = client.raw("GET", "/testmonster");
    ASSERT_EQ(monsters.status, 200);
    const Json::Value& list = monsters.root["MonsterList"][0]["monster"];
    // Three floors of two waves make 6 rows. The check is fatal because the lines below read up to
    // index 5.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0]["nStage"].asInt(), 1);
    EXPECT_EQ(list[0]["nWave"].asInt(), 1);
    EXPECT_EQ(list[5]["nStage"].asInt(), 3);
    EXPECT_EQ(list[5]["nWave"].asInt(), 2);
    EXPECT_EQ(list[3]["nKind"].asInt(), 1);
}

}  // namespace
