/*
 * Checks the version gate and the server list over real requests to a loopback server. Each test
 * builds its own options, starts a server with them and points a client at that server's port, so
 * no setting carries over from one case to the next. The replies are read as JSON rows, with the
 * tested fields in row 0.
 */
#include <gtest/gtest.h>

#include "DistributionPages.h"
#include "GameClient.h"
#include "GameServer.h"

using gameserver::DistributionPages;
using gameserver::GameServer;
using gameserver::GameServerOptions;

namespace {

GameServerOptions quiet() {
    GameServerOptions options;
    options.logSink = [](const std::string&) {};
    return options;
}

// The maintenance mark wins over the build: with maintenance on, lowestBuild 176 is answered as
// 99999, not 176.
struct VersionCase {
    const char* name;
    bool maintenance;
    int lowestBuild;
    long long expectedVersion0;
};

class VersionPage : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionPage, NamesTheLowestBuildOrTheMaintenanceMark) {
    GameServerOptions options = quiet();
    options.maintenance = GetParam().maintenance;
    options.lowestBuild = GetParam().lowestBuild;
    GameServer server(options);
    ASSERT_TRUE(server.start());
    GameClient client(server.port());
    GameClient::Reply reply = client.distribution(DistributionPages::kVersionPath);
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.integer(0, "version0"), GetParam().expectedVersion0);
    // The store release must not exceed the built client's, or the title screen nags for an update.
    EXPECT_EQ(reply.integer(0, "android_version"), 92);
    EXPECT_TRUE(reply.root[0]["ios_version"].isInt());
}

INSTANTIATE_TEST_SUITE_P(Gate, VersionPage, ::testing::Values(
    VersionCase{"BuiltClientPasses", false, 176, 176},
    VersionCase{"NewerRequired", false, 177, 177},
    VersionCase{"Maintenance", true, 176, 99999}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServerListPage, FillsThirtySlotsWithTheConfiguredCodes) {
    GameServerOptions options = quiet();
    options.serverCodes = {1, 2, 112, 25};
    GameServer server(options);
    ASSERT_TRUE(server.start());
    GameClient client(server.port());
    GameClient::Reply reply = client.distribution(DistributionPages::kServerListPath);
    ASSERT_EQ(reply.status, 200);
    ASSERT_EQ(reply.size(), 1u);
    std::vector<long long> slots;
    for (int j = 1; j <= 30; ++j) {
        // A slot left out of the reply ends the test here, so it cannot pass for an empty slot
        // that holds 0.
        ASSERT_TRUE(reply.root[0].isMember("server" + std::to_string(j)));
        slots.push_back(reply.integer(0, "server" + std::to_string(j)));
    }
    // The four codes fill server1 to server4 in their configured order, and the other 26 slots
    // hold 0.
    std::vector<long long> expected(30, 0);
    expected[0] = 1;
    expected[1] = 2;
    expected[2] = 112;
    expected[3] = 25;
    EXPECT_EQ(slots, expected);
}

TEST(DistributionPages, AnswerOnlyThePost) {
    GameServer server(quiet());
    ASSERT_TRUE(server.start());
    GameClient client(server.port());
    // The same path answers a POST with 200, so the 404 here comes from the method alone.
    EXPECT_EQ(client.raw("GET", DistributionPages::kVersionPath).status, 404);
    EXPECT_EQ(client.raw("POST", "/dist/serverlist.php").status, 404);
}

}  // namespace
