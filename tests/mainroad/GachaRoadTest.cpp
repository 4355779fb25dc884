// The draws played by the host program against the loopback game server over real HTTP: the
// gacha example's player, past stage 11 with diamonds and event goods (event 13 runs), on a new
// device, draws once from the first gacha box, opens the day's lucky bag and draws once in the
// periodic event, turning the cards of each. Both sides end with the same diamonds, VIP points,
// bags and event goods.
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

const char* const kDevice = "9ac4a9ac4a9ac4a9ac4a9ac4a9ac4a9a";

TEST(GachaRoad, ADrawTheLuckyBagAndAnEventDrawAgreeWithTheServer) {
    gameserver::GameServer server(mainroad_test::exampleServerOptions("gacha", kDevice));
    ASSERT_TRUE(server.start());
    const int userIndex = server.exampleCast().player;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const std::size_t before = server.requests().size();

    HostRun gacha(server.port(), {"--script", mainroad_test::sourceDir() + "/config/gacharoad.script"});
    mainroad_test::writeDeviceId(gacha, kDevice);
    ASSERT_TRUE(gacha.run()) << "the gacha road did not end in time";
    ASSERT_EQ(gacha.exitCode(), 0) << gacha.errors() << gacha.output();

    std::vector<std::string> draws;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        if (r.path == "/gacha2.php" || r.path == "/boddary3.php" || r.path == "/event_gacha2.php") {
            draws.push_back(r.path + (r.param("code").empty() ? "" : " " + r.param("code")));
        }
    }
    EXPECT_EQ(draws, (std::vector<std::string>{"/gacha2.php 0", "/boddary3.php", "/event_gacha2.php 1"}));

    const auto after = server.player(userIndex);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->diamonds, 4900);
    EXPECT_EQ(after->vipPoints, 100);
    EXPECT_EQ(after->eventGoods, 15);
    EXPECT_EQ(after->gacha.bagDraws, 1);

    ASSERT_TRUE(store.open(gacha.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetmydiavalue"), 4900);
    EXPECT_EQ(store.getInt("savsettodaycontentsuse1"), 1);
    EXPECT_EQ(store.getInt("savesetmyEventvalue"), 15);
    // The single draw's 100 VIP points, added on the device as on the server.
    EXPECT_EQ(store.getInt("savsetmyvippoint"), 100);
    store.close();

    std::istringstream lines(gacha.log());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
        EXPECT_EQ(line.find("placeholders do not match"), std::string::npos) << line;
        EXPECT_EQ(line.find("a 64 x 64 placeholder"), std::string::npos) << line;
        EXPECT_EQ(line.find("not in the game yet"), std::string::npos) << line;
    }
    server.stop();
}

}  // namespace
