// The developer panel on the host: in a developer build (a deployment setting) a returning
// player opens the panel from the town's test button and applies the first test code, which the
// loopback game server applies over real HTTP before the account is loaded again. A build
// without the setting shows no test button and sends no test code.
#include <gtest/gtest.h>

#include <string>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

// The main road's player, back with the tutorial and the nickname done.
int returningPlayer(HostRun& first) {
    const int userIndex = mainroad_test::finishTutorialOnDevice(first);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    if (!store.open(first.dataFolder() + "/settings.db")) return -1;
    store.setInt("savsetidmakeonoff", 1);
    store.close();
    return userIndex;
}

TEST(DeveloperPanelRoad, ADeveloperBuildAppliesATestCodeThroughTheServer) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun first(server.port());
    ASSERT_TRUE(first.run());
    ASSERT_EQ(first.exitCode(), 0) << first.errors();
    const int userIndex = returningPlayer(first);
    ASSERT_GT(userIndex, 0);
    const gameserver::Player before = *server.player(userIndex);

    HostRun again(server.port(),
                  {"--data", first.dataFolder(), "--script", std::string(THORNVEIL_FIXTURES) + "/tools/devpanelroad.script"},
                  "developer.build = 1\n");
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();

    int testCodes = 0;
    bool reloaded = false;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path;
        if (r.path == "/testcode.php") ++testCodes;
        if (testCodes == 1 && r.path == "/userallvalue9.php") reloaded = true;
    }
    EXPECT_EQ(testCodes, 1);
    EXPECT_TRUE(reloaded);
    const gameserver::Player after = *server.player(userIndex);
    EXPECT_EQ(after.diamonds, before.diamonds + 10000);
    EXPECT_EQ(after.sweepTickets, before.sweepTickets + 1000);

    // The device holds what the reload brought.
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(first.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetmydiavalue", 0), after.diamonds);
    store.close();
    server.stop();
}

TEST(DeveloperPanelRoad, AShippedBuildHasNoTestButton) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun first(server.port());
    ASSERT_TRUE(first.run());
    ASSERT_EQ(first.exitCode(), 0) << first.errors();
    ASSERT_GT(returningPlayer(first), 0);

    HostRun again(server.port(),
                  {"--data", first.dataFolder(), "--script", std::string(THORNVEIL_FIXTURES) + "/tools/devpanelroad.script"});
    // The script waits in vain for the button's text.
    again.run();
    EXPECT_EQ(again.log().find("testPopup"), std::string::npos);
    for (const gameserver::RequestRecord& r : server.requests()) EXPECT_NE(r.path, "/testcode.php");
    server.stop();
}

}  // namespace
