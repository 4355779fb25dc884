/*
 * Runs the account pages of the game server through a test client and checks both ends of each
 * exchange: the reply the client reads and the player the server stores. A fixture gives a test
 * its own started server with a fixed seed and clock, so accounts are numbered from 1 in the order
 * they are made and tests can name them by number. A client keeps the user index and login stamp
 * its boot was given, so posts that need a session come after the boot. The server's list of
 * received requests and its log lines are read back to check order, refusals and masking.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "DistributionPages.h"
#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::Player;

namespace {

// The server's clock stands at this one instant for a whole test, so two login stamps that differ
// cannot owe it to time having passed.
constexpr std::int64_t kNow = 1700000000;

class AccountRoad : public ::testing::Test {
protected:
    // options() runs while the fixture is still being built and its sink captures this; that works
    // because logLock and logLines are declared, and so constructed, before server.
    AccountRoad() : server(options()) {}

    GameServerOptions options() {
        GameServerOptions o;
        o.seed = 7;
        o.clock = [] { return kNow; };
        o.logSink = [this](const std::string& line) {
            // The lock lets the sink be called from a thread other than the one running the test
            // body, which reads logLines under the same mutex.
            std::lock_guard<std::mutex> guard(logLock);
            logLines.push_back(line);
        };
        return o;
    }

    // A fatal failure here makes the framework skip the test body, so no test talks to a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.method + " " + r.path);
        return out;
    }

    // These two stay above server: members are destroyed in reverse order, so the server is gone
    // before the mutex and the vector its sink writes to.
    std::mutex logLock;
    std::vector<std::string> logLines;
    GameServer server;
};

TEST_F(AccountRoad, NewPlayerRoadYieldsTheStoredPlayer) {
    GameClient client(server.port());
    client.bootNewDevice("device-0001", "Wanderer");
    std::vector<GameClient::Reply> load = client.fullLoad("fcm-token-1");
    // The tutorial's nickname (43 then 45) and its reward (46), then the lobby's reload.
    EXPECT_EQ(client.post("uservalue", {{"code", "10"}, {"changeid", "Ashen"}}).lastInteger("return"), 1);
    // Code 10 only asks about a name, answering 1 here and 2 for a name already held; code 11 sets
    // it and answers 55.
    EXPECT_EQ(client.post("uservalue", {{"code", "11"}, {"changeid", "Ashen"}}).lastInteger("return"), 55);
    EXPECT_EQ(client.post("tutorialbosang").status, 200);
    GameClient::Reply values = client.post("userallvalue9", {{"timezone", "KST"}});

    // The whole sequence must match, so an added, dropped or reordered request fails. The boot
    // sends the first five, fullLoad the next seven from booknewtouch to pushtoken, and the test
    // itself the last four.
    EXPECT_EQ(paths(), (std::vector<std::string>{"POST /dist/version.php", "POST /user5.php",
        "POST /session.php", "POST /uservalue.php", "POST /introrank2.php", "GET /booknewtouch.php",
        "POST /bag.php", "GET /quest2.php", "GET /skill.php", "POST /userallvalue9.php",
        "POST /introrank2.php", "POST /pushtoken.php", "POST /uservalue.php", "POST /uservalue.php",
        "POST /tutorialbosang.php", "POST /userallvalue9.php"}));
    for (const auto& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.path;
        // The status alone would not show every refusal, since some pages refuse with status 200
        // and a verdict in the body; the recorded refusal text covers those.
        EXPECT_EQ(r.refusal, "") << r.path;
    }
    for (const auto& reply : load) EXPECT_EQ(reply.status, 200);

    ASSERT_EQ(client.userIndex, 1);
    EXPECT_NE(client.loginStamp, 0);
    auto player = server.player(1);
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->deviceKey, "device-0001");
    EXPECT_EQ(player->nickname, "Ashen");
    EXPECT_TRUE(player->nicknameMade);
    EXPECT_EQ(player->pushToken, "fcm-token-1");
    EXPECT_EQ(player->timezone, "KST");
    EXPECT_EQ(player->level, 1);
    EXPECT_EQ(player->gold, 5000);
    // A new account holds 100 diamonds and the tutorial's reward adds 50; the lobby reads the same
    // 150 as uservalue6 below.
    EXPECT_EQ(player->diamonds, 100 + 50);
    EXPECT_EQ(player->sweepTickets, 3);
    EXPECT_EQ(player->progress, (std::array<int, 3>{1, 1, 1}));
    EXPECT_TRUE(player->tutorialRewardTaken);
    EXPECT_EQ(player->loginStamp, client.loginStamp);

    // What the lobby reads of it.
    EXPECT_EQ(values.text(0, "uservalue0"), "Ashen");
    EXPECT_EQ(values.integer(0, "uservalue1"), 1);
    EXPECT_EQ(values.integer(0, "uservalue3"), 5 + 15);
    EXPECT_EQ(values.real(0, "uservalue5"), 5000.0);
    EXPECT_EQ(values.integer(0, "uservalue6"), 150);
    EXPECT_EQ(values.integer(0, "uservalue7"), 1);
    EXPECT_EQ(values.integer(0, "uservalue36"), 1);
    EXPECT_EQ(values.integer(0, "uservalue37"), 1);
    EXPECT_EQ(values.integer(0, "uservalue38"), 1);
}

TEST_F(AccountRoad, FirstRunDefaultNicknameIsProvisional) {
    GameClient first(server.port());
    first.bootNewDevice("device-A", "Wanderer");
    GameClient second(server.port());
    second.bootNewDevice("device-B", "Wanderer");
    // Everyone's first run sends the same default; it is nobody's own name, and never becomes
    // one: every new player holds it, so the check refuses it as taken, and the first nickname
    // of that name stays provisional, so the next new device's first run is not refused.
    EXPECT_EQ(server.player(1)->nickname, "Wanderer");
    EXPECT_EQ(server.player(2)->nickname, "Wanderer");
    EXPECT_FALSE(server.player(1)->nicknameMade);
    // The asker holds this very name, yet the answer is 2: the second player holds it as well.
    EXPECT_EQ(first.post("uservalue", {{"code", "10"}, {"changeid", "Wanderer"}}).lastInteger("return"), 2);
    // Setting the default name is accepted although asking for it was not, and the flag checked
    // next stays false, so the name still does not count as made.
    EXPECT_EQ(first.post("uservalue", {{"code", "11"}, {"changeid", "Wanderer"}}).lastInteger("return"), 55);
    EXPECT_FALSE(server.player(1)->nicknameMade);
    EXPECT_EQ(second.post("uservalue", {{"code", "10"}, {"changeid", "Wanderer"}}).lastInteger("return"), 2);
    GameClient third(server.port());
    // The account and the session are made by separate posts rather than bootNewDevice, so that
    // the answer to the first nickname can be read here.
    third.post("user5", {{"phone_key", "device-C"}});
    third.openSession("device-C");
    EXPECT_EQ(third.post("uservalue", {{"code", "11"}, {"changeid", "Wanderer"}}).lastInteger("return"), 55);
}

TEST_F(AccountRoad, ReturningPlayerGetsANewStampAndTheOldOneStopsWorking) {
    GameClient phone(server.port());
    phone.bootNewDevice("device-0001");
    phone.fullLoad();
    // The phone client keeps this stamp for the rest of the test; the second boot gives a new one
    // only to the other client object.
    long long firstStamp = phone.loginStamp;

    // The app starts again: no stamp, no user index yet.
    GameClient again(server.port());
    again.bootKnownDevice("device-0001");
    EXPECT_EQ(again.userIndex, phone.userIndex);
    EXPECT_NE(again.loginStamp, firstStamp);
    for (const auto& reply : again.fullLoad()) EXPECT_EQ(reply.status, 200);

    // The earlier session's requests are refused in the form each page's reader can tell apart.
    EXPECT_EQ(phone.post("userallvalue9", {{"timezone", "UTC"}}).status, 403);
    GameClient::Reply stale = phone.post("uservalue", {{"code", "1"}, {"changeid", "x"}});
    // This page refuses inside a normal reply, status 200 with return 10000, whereas userallvalue9
    // refuses with a bare 403.
    EXPECT_EQ(stale.status, 200);
    EXPECT_EQ(stale.lastInteger("return"), 10000);
    // The refused code 1 request left the stored push setting as it was.
    EXPECT_EQ(server.player(phone.userIndex)->push[0], 1);
}

TEST_F(AccountRoad, AccountMakingResults) {
    GameClient client(server.port());
    struct Case {
        const char* key;
        long long expected;
    };
    // The rows run in order on one server: 1 is a new account, 2 a key already known, 0 a key
    // refused. Three characters are enough and two are not, so five posts leave two accounts and
    // index 3 is empty.
    for (const Case& c : {Case{"device-1", 1}, Case{"device-1", 2}, Case{"ab", 0}, Case{"", 0}, Case{"abc", 1}}) {
        EXPECT_EQ(client.post("user5", {{"phone_key", c.key}}).lastInteger("return"), c.expected) << c.key;
    }
    EXPECT_TRUE(server.playerByDeviceKey("device-1").has_value());
    EXPECT_TRUE(server.playerByDeviceKey("abc").has_value());
    EXPECT_FALSE(server.playerByDeviceKey("ab").has_value());
    EXPECT_FALSE(server.player(3).has_value());
}

TEST_F(AccountRoad, SessionAnswersWithIndexAndToken) {
    GameClient client(server.port());
    client.post("user5", {{"phone_key", "device-1"}});
    GameClient::Params params = {{"phone_key", "device-1"}, {"code", "1"}, {"clientVer", "gpg(7.8.5),176 1.0 p(31,52,140)"}};
    GameClient::Reply first = client.post("session", params);
    // The same parameters again open a second session with a new token. The stored token is then
    // the second one, so the first has been replaced.
    GameClient::Reply second = client.post("session", params);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.lastInteger("index"), 1);
    std::string token = first.text(first.size() - 1, "access_token");
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(second.text(0, "access_token"), token);
    EXPECT_EQ(server.player(1)->accessToken, second.text(0, "access_token"));
    EXPECT_EQ(server.player(1)->clientVersion, "gpg(7.8.5),176 1.0 p(31,52,140)");
}

TEST_F(AccountRoad, SessionRefusals) {
    GameClient client(server.port());
    client.post("user5", {{"phone_key", "device-1"}});
    struct Case {
        const char* key;
        const char* kind;
        int status;
    };
    // An unknown device and the kinds 2 and 4 are refused with 403, while a kind the page does not
    // accept at all, 5 or x, is a malformed request and gets 400.
    for (const Case& c : {Case{"device-2", "1", 403}, Case{"device-1", "2", 403}, Case{"device-1", "4", 403},
             Case{"device-1", "5", 400}, Case{"device-1", "x", 400}}) {
        EXPECT_EQ(client.post("session", {{"phone_key", c.key}, {"code", c.kind}, {"clientVer", ""}}).status, c.status)
            << c.key << " " << c.kind;
    }
    // Here clientVer is left out rather than sent empty as in the loop, and its absence alone
    // turns an otherwise good request into a 400.
    EXPECT_EQ(client.post("session", {{"phone_key", "device-1"}, {"code", "1"}}).status, 400);
}

TEST_F(AccountRoad, CredentialsNeverReachTheRecordsOrTheLog) {
    GameClient client(server.port());
    client.bootNewDevice("secret-device-key");
    for (const auto& r : server.requests()) {
        for (const auto& [key, value] : r.params) EXPECT_EQ(value.find("secret-device-key"), std::string::npos);
        if (r.path == "/user5.php") {
            EXPECT_EQ(r.param("phone_key"), "***");
        }
    }
    // The token is fetched before logLock is taken: the sink locks the same non-recursive mutex,
    // so a server call that logged while the test held it would never return.
    std::string token = server.player(1)->accessToken;
    std::lock_guard<std::mutex> guard(logLock);
    // Without any line the loop below would pass without having checked a thing.
    ASSERT_FALSE(logLines.empty());
    for (const auto& line : logLines) {
        EXPECT_EQ(line.find("secret-device-key"), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

TEST_F(AccountRoad, TitleRankingShowsTheBestThreeAndTheAccountValues) {
    GameClient a(server.port());
    a.bootNewDevice("device-a", "Alder");
    GameClient b(server.port());
    b.bootNewDevice("device-b", "Birch");
    GameClient c(server.port());
    c.bootNewDevice("device-c", "Cedar");
    GameClient d(server.port());
    d.bootNewDevice("device-d", "Dogwood");
    // The clients booted in turn, so a to d are players 1 to 4. Progress 9 puts Cedar first and 5
    // puts Birch second; Alder and Dogwood are level at 1, and the earlier account takes the third
    // place.
    server.editPlayer(3, [](Player& p) { p.progress[0] = 9; p.equipped[0] = 7; p.equipped[5] = 4; });
    server.editPlayer(2, [](Player& p) { p.progress[0] = 5; });
    server.editPlayer(4, [](Player& p) { p.sanction = 3; p.chatBlock = 1; });

    GameClient::Reply ranking = d.post("introrank2");
    ASSERT_EQ(ranking.size(), 7u);
    EXPECT_EQ(ranking.text(0, "sangdeid0"), "Cedar");
    EXPECT_EQ(ranking.text(0, "sangdeid1"), "Birch");
    EXPECT_EQ(ranking.text(0, "sangdeid2"), "Alder");
    EXPECT_EQ(ranking.integer(1, "sangdegear0"), 7);
    EXPECT_EQ(ranking.integer(2, "sangdegear0"), 1);
    // Elements 1 to 3 carry slot 0 of the three places; element 4 starts on another slot, and its
    // 4 is the value put in Cedar's equipped[5].
    EXPECT_EQ(ranking.integer(4, "sangdegear0"), 4);
    // The last two elements are about the asking player, not the ranked ones: d's own sanction,
    // chat block and login stamp.
    EXPECT_EQ(ranking.integer(5, "hack"), 3);
    EXPECT_EQ(ranking.integer(5, "chatting_block"), 1);
    EXPECT_EQ(ranking.integer(6, "unitime"), d.loginStamp);

    GameClient::Reply check = d.post("servercheck");
    EXPECT_EQ(check.integer(0, "hackuser"), 3);
    EXPECT_EQ(check.integer(0, "chatting_block"), 1);
}

TEST_F(AccountRoad, TheChatBanReportAnswersThePlayersChatBlockAndChangesNothing) {
    GameClient client(server.port());
    client.bootNewDevice("device-chat", "Chatter");
    GameClient::Reply first = client.post("chatting_block");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.integer(0, "chatting_block"), 0);
    EXPECT_EQ(client.post("chatting_block").body, first.body) << "a repeated report answers as the first";
    EXPECT_EQ(server.player(client.userIndex)->chatBlock, 0);

    // A stored value other than 0 shows that the page answers from the player's record and not
    // with a constant.
    server.editPlayer(client.userIndex, [](Player& p) { p.chatBlock = 2; });
    EXPECT_EQ(client.post("chatting_block").integer(0, "chatting_block"), 2);
}

}  // namespace
