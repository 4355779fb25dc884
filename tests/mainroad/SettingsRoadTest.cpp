// The settings on the host: a player who has played the main road comes back, opens the settings
// from the town's profile frame and takes the attendance, switches the music off and redeems a
// coupon through the platform, or on the test server deletes the account, against the loopback
// game server over real HTTP.
#include <gtest/gtest.h>

#include <string>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

TEST(SettingsRoad, AReturningPlayerTakesTheAttendanceAndRedeemsACoupon) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun first(server.port());
    ASSERT_TRUE(first.run());
    ASSERT_EQ(first.exitCode(), 0) << first.errors();

    const int userIndex = mainroad_test::finishTutorialOnDevice(first);
    ASSERT_GT(userIndex, 0);
    const int diamondsBefore = server.player(userIndex)->diamonds;
    server.editPlatform([](gameserver::PlatformState& platform) { platform.coupons["WELCOME300"].item = "welcome_300"; });

    HostRun again(server.port(), {"--data", first.dataFolder(), "--script",
                                  std::string(THORNVEIL_FIXTURES) + "/settings/settingsroad.script"});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();

    int attendances = 0;
    int reports = 0;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path;
        attendances += r.path == "/chulsuc.php" ? 1 : 0;
        reports += r.path == "/diashoporvel3.php" ? 1 : 0;
    }
    EXPECT_EQ(attendances, 1);
    EXPECT_EQ(reports, 1);
    const gameserver::Player player = *server.player(userIndex);
    EXPECT_EQ(player.diamonds, diamondsBefore + 300);
    EXPECT_NE(player.attendanceDay, -1);
    ASSERT_EQ(server.platform().coupons.at("WELCOME300").usedBy.size(), 1u);

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(first.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savbackgroundsoundonoff", -1), 0);
    EXPECT_EQ(store.getInt("savsetnewredonoff[6]", -1), 0);
    EXPECT_EQ(store.getInt("savsetmydiavalue", 0), diamondsBefore + 300);
    // The attendance gift of VIP level 0, paid on the device and booked by the server alike.
    EXPECT_EQ(store.getInt("savsetmysotangvalue", -1), player.sweepTickets);
    store.close();
    server.stop();
}

// On the test server the deletion ends the game: the host stops with the director, the new game's
// values flushed into the store, and the server keeps the account as deleted.
TEST(SettingsRoad, ADeletionOnTheTestServerEndsTheHostWithTheNewGameStored) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun first(server.port());
    ASSERT_TRUE(first.run());
    ASSERT_EQ(first.exitCode(), 0) << first.errors();
    const int userIndex = mainroad_test::finishTutorialOnDevice(first);
    ASSERT_GT(userIndex, 0);

    const std::string testServer = "game.server.test = http://127.0.0.1:" + std::to_string(server.port()) + "\n";
    HostRun again(server.port(),
                  {"--data", first.dataFolder(), "--test-server", "--script",
                   std::string(THORNVEIL_FIXTURES) + "/settings/deleteroad.script"},
                  testServer);
    ASSERT_TRUE(again.run());
    // Exit 0 before the script's last wait gave up: the director's end stopped the host.
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();

    int deletions = 0;
    for (const gameserver::RequestRecord& r : server.requests()) deletions += r.path == "/deluser.php" ? 1 : 0;
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(server.player(userIndex)->deleted);

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(first.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getString("savsetmyidchar"), "beginner");
    EXPECT_EQ(store.getInt("savsetuuidonoff", -1), 0);
    EXPECT_EQ(store.getInt("savsetrecaccessindex", -1), 0);
    store.close();
    server.stop();
}

}  // namespace
