// The shops on the host program against the loopback game server over real HTTP: the player of
// the main road, once the tutorial is over, buys gold twice and tickets once for diamonds, goes
// from the ticket shop to the package popup and back through the town, and looks at the
// diamond shop's VIP page. Both sides agree on what was bought.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

TEST(ShopRoad, GoldAndTicketsAreBoughtForDiamondsAndTheShopsLeadIntoEachOther) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    ASSERT_TRUE(road.run());
    ASSERT_EQ(road.exitCode(), 0) << road.errors();
    const auto player = server.playerByDeviceKey(road.deviceId());
    ASSERT_TRUE(player.has_value());

    // Later on: the tutorial is over on the device, and the player has 1,000 diamonds.
    ASSERT_EQ(mainroad_test::finishTutorialOnDevice(road), player->userIndex);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    server.editPlayer(player->userIndex, [](gameserver::Player& p) { p.diamonds = 1000; });
    const double goldBefore = player->gold;
    const int vipBefore = player->vipPoints;
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/shop/shop.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();

    std::vector<std::string> codes;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        if (r.path == "/diause.php") codes.push_back(r.param("code"));
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"3", "3", "2"}));

    // 30 and 50 diamonds for the gold, 30 for the tickets.
    const auto after = server.player(player->userIndex);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->diamonds, 1000 - 110);
    EXPECT_EQ(after->vipPoints, vipBefore + 110);
    EXPECT_DOUBLE_EQ(after->gold, goldBefore + 40000.0);
    EXPECT_EQ(after->shop.goldBuys, 2);
    EXPECT_EQ(after->shop.ticketBuys, 1);

    // The device applied the same.
    ASSERT_TRUE(store.open(road.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetmydiavalue"), 890);
    EXPECT_EQ(store.getInt("savsettodaycontentsuse8"), 2);
    EXPECT_EQ(store.getInt("savsettodaycontentsuse7"), 1);
    store.close();

    const std::string log = again.log();
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("GoldBuyPopup: not in the game yet"), std::string::npos) << line;
        EXPECT_EQ(line.find("DiaPopup: not in the game yet"), std::string::npos) << line;
        const bool townCountdown = line.find("globalstr679") != std::string::npos ||
                                   line == "!!!! text placeholders do not match their values: ";
        if (townCountdown) continue;
        EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
        EXPECT_EQ(line.find("placeholders do not match"), std::string::npos) << line;
        EXPECT_EQ(line.find("a 64 x 64 placeholder"), std::string::npos) << line;
    }
    server.stop();
}

}  // namespace
