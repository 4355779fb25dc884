/*
 * Checks that a page accepts only the session's current login stamp, by posting to a real server
 * through clients that hold different stamps. The fixture boots one device twice, so two clients
 * share an account while only the later one holds its current stamp. Each page in the table then
 * meets the earlier stamp, no stamp and the current one. Separate tests follow the stamp from the
 * opened session to its hand-out by the title ranking, and look for it in the log and request
 * records.
 */
#include <gtest/gtest.h>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;

namespace {

// A page that must carry the account's current login stamp, and how it says no.
struct StampedPage {
    // Also the suffix of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* page;
    GameClient::Params params;
    bool returnsCode;  // refuses with "return" 10000; otherwise with status 403
    const char* before = nullptr;  // a page the current session sends first, when the page needs it
    GameClient::Params beforeParams = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const StampedPage& page, std::ostream* out) { *out << page.page; }

const std::vector<StampedPage>& stampedPages() {
    static const std::vector<StampedPage> pages = {
        {"uservalue", {{"code", "1"}, {"changeid", "x"}}, true},
        {"ticketcheck3", {{"code", "1"}}, true},
        {"ticketuse3", {{"code", "1"}}, true},
        {"quest3", {{"code", "1"}}, true},
        {"booknewtouch", {{"code", "1"}, {"value", "1"}}, true},
        {"userallvalue9", {{"timezone", "UTC"}}, false},
        {"gear2", {{"category", "1"}}, false},
        {"gameover", {{"boxvalue", "1"}, {"nowstage1", "1"}, {"nowstage2", "1"}, {"sotangonoff", "0"}}, false,
            "ticketuse3", {{"code", "1"}}},
        {"questvalue", {{"code", "8"}}, false},
        {"dayquestinit", {}, false},
        {"tutorialbosang", {}, false},
        {"ticketallvalue", {{"user_index", "1"}}, false},
        {"current_servertime", {}, false},
        {"servercheck", {}, false},
        {"chatting_block", {}, false},
        {"pushtoken", {{"pushtoken", "t"}}, false},
        {"event_check2", {{"code", "1"}}, false},
        {"event_gacha2", {{"code", "1"}}, false},
        {"gacha2", {{"code", "0"}}, true},
        {"boddary3", {}, true},
    };
    return pages;
}

GameServerOptions quiet() {
    GameServerOptions options;
    options.clock = [] { return std::int64_t{1700000000}; };
    options.logSink = [](const std::string&) {};
    return options;
}

bool refusedForStamp(const GameServer& server) {
    // Reads the newest record, so call it only after a request, before another is sent.
    return server.requests().back().refusal.find("login stamp") != std::string::npos;
}

class LoginStamp : public ::testing::TestWithParam<StampedPage> {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        // The order matters: the second boot of the same device is what leaves the first client
        // with an outdated stamp.
        stale.bootNewDevice("device-1");
        current.bootKnownDevice("device-1");
        ASSERT_EQ(current.userIndex, stale.userIndex);
        ASSERT_NE(current.loginStamp, stale.loginStamp);
        // Sent in the refusal tests too, so gameover is refused there for its stamp and not for a
        // missing ticketuse3.
        if (GetParam().before != nullptr) current.post(GetParam().before, GetParam().beforeParams);
    }

    void expectRefused(GameClient& client) {
        GameClient::Reply reply = client.post(GetParam().page, GetParam().params);
        if (GetParam().returnsCode) {
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(reply.lastInteger("return"), 10000);
        } else {
            EXPECT_EQ(reply.status, 403);
        }
        // The code or status alone could come from another refusal; the recorded reason ties it to
        // the stamp.
        EXPECT_TRUE(refusedForStamp(server));
    }

    // Members are initialised in the order declared: the server must have started before the
    // clients read its port.
    GameServer server{quiet()};
    bool started = server.start();
    GameClient stale{server.port()};
    GameClient current{server.port()};
};

TEST_P(LoginStamp, AnEarlierSessionsStampIsRefused) { expectRefused(stale); }

TEST_P(LoginStamp, NoStampIsRefusedOnceTheStampWasHandedOut) {
    current.loginStamp = 0;
    expectRefused(current);
}

TEST_P(LoginStamp, TheCurrentStampPasses) {
    GameClient::Reply reply = current.post(GetParam().page, GetParam().params);
    EXPECT_EQ(reply.status, 200);
    // A page that refuses with a code still has status 200, so for those pages this is the check
    // that counts.
    EXPECT_FALSE(refusedForStamp(server));
}

INSTANTIATE_TEST_SUITE_P(Pages, LoginStamp, ::testing::ValuesIn(stampedPages()),
    [](const auto& info) { return std::string(info.param.page); });

TEST(LoginStampHandOut, BeforeTheTitleRankingOnlyNoStampOrTheNewOnePasses) {
    GameServer server(quiet());
    ASSERT_TRUE(server.start());
    GameClient client(server.port());
    client.post("user5", {{"phone_key", "device-1"}});
    client.openSession("device-1");
    // Taken from the server's record, as the client has not asked for the title ranking yet.
    int stamp = server.player(client.userIndex)->loginStamp;

    client.loginStamp = stamp + 1;
    EXPECT_EQ(client.post("uservalue", {{"code", "11"}, {"changeid", "Wanderer"}}).lastInteger("return"), 10000);
    client.loginStamp = 0;
    // 55 instead of 10000 shows the request got past the stamp check to the page's own answer.
    EXPECT_EQ(client.post("uservalue", {{"code", "11"}, {"changeid", "Wanderer"}}).lastInteger("return"), 55);
    // The title ranking does not ask for the stamp; it hands it out.
    client.loginStamp = 12345;
    client.titleRanking();
    EXPECT_EQ(client.loginStamp, stamp);
    EXPECT_TRUE(server.player(client.userIndex)->stampDelivered);
    EXPECT_EQ(client.post("servercheck").status, 200);
}

TEST(LoginStampHandOut, TheTitleRankingOfTheFullLoadKeepsTheStamp) {
    GameServer server(quiet());
    ASSERT_TRUE(server.start());
    GameClient client(server.port());
    client.bootNewDevice("device-1");
    long long stamp = client.loginStamp;
    // The full load sends its seven requests at once, the title ranking among them; requests
    // still in flight must not be caught out by a stamp that changes under them.
    client.fullLoad();
    client.titleRanking();
    EXPECT_EQ(client.loginStamp, stamp);
}

}  // namespace

namespace {

// The login stamp opens the session's pages: the server's log and its request records never
// hold it in the clear, sent or handed out.
TEST(LoginStampLog, TheStampIsMaskedInTheServersLogAndRecords) {
    std::vector<std::string> lines;
    GameServerOptions options = quiet();
    // The sink holds a reference to lines, which is declared before the server and so outlives it.
    options.logSink = [&lines](const std::string& line) { lines.push_back(line); };
    GameServer server(options);
    ASSERT_TRUE(server.start());
    GameClient client(server.port());
    client.bootNewDevice("device-stamp");
    client.post("ticketcheck3", {{"code", "1"}});
    const std::string stamp = std::to_string(client.loginStamp);
    ASSERT_GT(client.loginStamp, 0);
    // Finding no clear stamp would also hold for an empty log, so at least one masked line is
    // required.
    bool masked = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("uniid=" + stamp), std::string::npos) << line;
        masked = masked || line.find("uniid=***") != std::string::npos;
    }
    EXPECT_TRUE(masked);
    for (const auto& record : server.requests()) EXPECT_NE(record.param("uniid"), stamp) << record.path;
}

}  // namespace
