/*
 * Sends the server requests it must turn away and checks how each is answered: 404 for an unknown
 * page, 400 for a malformed form, and 403 or the verdict 10000 for an account or server number
 * that does not match. The fixture boots one valid device and collects the server's log lines in
 * memory, so that the tests can check the log beside the reply. Raw requests are used where the
 * client's own sender would build a correct form.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;

namespace {

class RequestChecks : public ::testing::Test {
protected:
    // Calls a member function before the body runs, which works because the log members that the
    // sink captures are declared ahead of the server.
    RequestChecks() : server(options()) {}

    GameServerOptions options() {
        GameServerOptions o;
        o.clock = [] { return std::int64_t{1700000000}; };
        // The sink may be called off the test's thread, so every access to logLines takes the
        // lock.
        o.logSink = [this](const std::string& line) {
            std::lock_guard<std::mutex> guard(logLock);
            logLines.push_back(line);
        };
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-1");
    }

    size_t logCount() {
        std::lock_guard<std::mutex> guard(logLock);
        return logLines.size();
    }

    // Returns a copy, so the caller can read the line after the lock is released. With nothing
    // logged it is an empty string.
    std::string lastLogLine() {
        std::lock_guard<std::mutex> guard(logLock);
        return logLines.empty() ? std::string() : logLines.back();
    }

    // Keep the lock and the lines above the server: they are then built before it and destroyed
    // after it, so the sink never writes to a dead vector.
    std::mutex logLock;
    std::vector<std::string> logLines;
    GameServer server;
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(RequestChecks, UnknownPagesAnswer404WithOneLogLine) {
    struct Case {
        const char* method;
        const char* target;
    };
    // Some targets miss by one detail only: quest2 is read with GET but posted here, and
    // userallvalue9 lacks its .php ending.
    for (const Case& c : {Case{"POST", "/selectserver2.php"}, Case{"POST", "/publisher/GetEnemies.php"},
             Case{"GET", "/user5.php"}, Case{"POST", "/quest2.php"}, Case{"PUT", "/session.php"},
             Case{"POST", "/userallvalue9"}, Case{"GET", "/"}}) {
        size_t before = logCount();
        GameClient::Reply reply = client.raw(c.method, c.target, "server_dist=1&user_index=1&uniid=0");
        EXPECT_EQ(reply.status, 404) << c.method << " " << c.target;
        EXPECT_EQ(server.requests().back().status, 404);
        // Held to the end of this round. The mutex is not recursive, so calling logCount or
        // lastLogLine in this scope would deadlock; that is why logLines is read directly.
        std::lock_guard<std::mutex> guard(logLock);
        ASSERT_EQ(logLines.size(), before + 1);
        EXPECT_NE(logLines.back().find("no such page"), std::string::npos) << logLines.back();
    }
}

TEST_F(RequestChecks, MalformedRequestsAnswer400) {
    // The real login stamp goes into each body that carries one, so a request fails for the flaw
    // its case names and not for a stale login.
    std::string stamp = std::to_string(client.loginStamp);
    struct Case {
        const char* name;
        std::string body;
    };
    for (const Case& c : {
             // A percent sign needs two hex digits after it, and %G has none.
             Case{"broken escape", "server_dist=1&user_index=1&uniid=" + stamp + "&code=%G"},
             Case{"no uniid", "server_dist=1&user_index=1&code=1"},
             Case{"no user index", "server_dist=1&uniid=" + stamp + "&code=1"},
             Case{"non-numeric user index", "server_dist=1&user_index=one&uniid=" + stamp + "&code=1"},
             Case{"no code", "server_dist=1&user_index=1&uniid=" + stamp},
             Case{"non-numeric code", "server_dist=1&user_index=1&uniid=" + stamp + "&code=1x"}}) {
        EXPECT_EQ(client.raw("POST", "/ticketcheck3.php", c.body).status, 400) << c.name;
        EXPECT_NE(lastLogLine().find("-> 400"), std::string::npos) << c.name;
    }
    // A page that repeats the user index needs the same number twice.
    EXPECT_EQ(client.post("ticketallvalue", {{"user_index", "2"}}).status, 400);
    EXPECT_EQ(client.post("ticketallvalue", {{"user_index", "1"}}).status, 200);
}

TEST_F(RequestChecks, AccountAndServerMustBeOurs) {
    struct Case {
        const char* name;
        int userIndex;
        int serverNumber;
    };
    for (const Case& c : {Case{"unknown account", 99, 1}, Case{"no account", 0, 1}, Case{"other server", 1, 2}}) {
        GameClient other(server.port());
        other.userIndex = c.userIndex;
        other.serverNumber = c.serverNumber;
        // Borrowing the valid stamp leaves the account or the server number as the only thing
        // wrong.
        other.loginStamp = client.loginStamp;
        // Pages refuse in two ways: this one answers with a verdict in its body, while the load,
        // the GET read and the bag below answer 403.
        EXPECT_EQ(other.post("ticketcheck3", {{"code", "1"}}).lastInteger("return"), 10000) << c.name;
        EXPECT_EQ(other.post("userallvalue9", {{"timezone", "UTC"}}).status, 403) << c.name;
        EXPECT_EQ(other.get("quest2").status, 403) << c.name;
        EXPECT_EQ(other.postPlain("bag").status, 403) << c.name;
    }
}

TEST_F(RequestChecks, PlainSendersMayWriteAStoredServerNumberOfZero) {
    // The bag and the GET reads write the stored number unchanged; 0 and 1 both mean server 1.
    client.serverNumber = 0;
    EXPECT_EQ(client.postPlain("bag").status, 200);
    EXPECT_EQ(client.get("skill").status, 200);
    // The common sender turns 0 into 1 itself.
    EXPECT_EQ(client.post("servercheck").status, 200);
}

TEST_F(RequestChecks, TheLogStaysOnOneLineWhateverIsSent) {
    client.post("uservalue", {{"code", "10"}, {"changeid", "two\nlines"}});
    std::string line = lastLogLine();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The log writes the line feed as the four characters \x0A, while the recorded request keeps
    // the real one, so escaping touches the log text alone.
    EXPECT_NE(line.find("two\\x0Alines"), std::string::npos) << line;
    EXPECT_EQ(server.requests().back().param("changeid"), "two\nlines");
}

}  // namespace
