// The equipment screen on the host program against the loopback game server over real HTTP:
// the player of the main road, once the tutorial is over, opens it from the town, reads a tab,
// uses the presets and the crystal view, and goes back to the town.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

std::vector<std::string> paramsOf(const gameserver::GameServer& server, const std::string& path, const char* key) {
    std::vector<std::string> values;
    for (const gameserver::RequestRecord& r : server.requests()) {
        if (r.path == path) values.push_back(r.param(key));
    }
    return values;
}

TEST(EquipmentRoad, TheTownOpensTheScreenItsTabsPresetsAndCristalViewAnswerAndItLeadsBack) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    ASSERT_TRUE(road.run());
    ASSERT_EQ(road.exitCode(), 0) << road.errors();

    // Later on: the tutorial is over on the device, the crystals are open (stage 45).
    const auto player = server.player(mainroad_test::finishTutorialOnDevice(road));
    ASSERT_TRUE(player.has_value());
    server.editPlayer(player->userIndex, [](gameserver::Player& p) { p.progress[0] = 45; });
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/gear/equipment.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();
    const std::vector<std::string> scenes = again.scenes();
    const std::vector<std::string> expected = {"LogoScene", "IntroScene", "MainScene", "GearScene", "GearScene",
                                               "MainScene"};
    EXPECT_EQ(scenes, expected) << again.output();

    std::vector<std::string> categories;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        if (r.path == "/gear2.php") categories.push_back(r.param("category"));
    }
    // The town's list, tab 2, the preset's reload, the crystal view's first kind, the gear view.
    EXPECT_EQ(categories, (std::vector<std::string>{"1", "2", "1", "6", "1"}));
    EXPECT_EQ(paramsOf(server, "/presetsetting.php", "code"), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(server.player(player->userIndex)->activePreset, 1);
    EXPECT_EQ(server.player(player->userIndex)->presets[1][0], player->gear[0][0].uid)
        << "preset 2 keeps the worn helmet";

    const std::string log = again.log();
    EXPECT_EQ(log.find("MainScene -> GearScene"), std::string::npos);
    EXPECT_EQ(log.find("ResultLinks -> GearScene"), std::string::npos);
    // Every text the screen showed is in the text table with its placeholders, every picture in
    // the size manifest.
    EXPECT_EQ(again.unknownResourceLines(), std::vector<std::string>{});
    server.stop();
}

}  // namespace
