// The gear information popups on the host program against the loopback game server over real
// HTTP: the player of the main road, once the tutorial is over, wears another helmet from its
// details and grades a six-star relic up, and the server's player agrees with what the screens
// showed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

TEST(GearInformationRoad, AHelmetIsWornFromItsDetailsAndARelicIsGradedUp) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    ASSERT_TRUE(road.run());
    ASSERT_EQ(road.exitCode(), 0) << road.errors();

    // Later on: the tutorial is over, the relic slot is open, a second helmet (code 7) and a
    // six-star relic at +6 (code 27) are owned, with 150,000 diamonds.
    const auto player = server.player(mainroad_test::finishTutorialOnDevice(road));
    ASSERT_TRUE(player.has_value());
    int helmet = 0;
    int relic = 0;
    server.editPlayer(player->userIndex, [&](gameserver::Player& p) {
        p.progress[0] = 45;
        p.diamonds = 150000;
        helmet = 9001;
        relic = 9002;
        p.gear[0].push_back(gameserver::GearEntry{helmet, 7, 0, 0});
        p.gear[4].push_back(gameserver::GearEntry{relic, 27, 6, 0});
    });
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/gear/equip-and-grade-up.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();
    const std::vector<std::string> expected = {"LogoScene", "IntroScene", "MainScene", "GearScene",
                                               "EquipUpgradeResultPopup", "GearScene", "MainScene"};
    EXPECT_EQ(again.scenes(), expected) << again.output();

    std::vector<std::string> pages;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        EXPECT_TRUE(r.refusal.empty()) << r.path << ": " << r.refusal;
        if (r.path == "/ganghwagearing2.php" || r.path == "/gear_upgrade2.php") pages.push_back(r.path);
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"/ganghwagearing2.php", "/gear_upgrade2.php"}));

    const auto after = server.player(player->userIndex);
    EXPECT_EQ(after->equipped[0], 7) << "the helmet is worn";
    // 150,000 - 100,000 and the 10,000 of +6 back.
    EXPECT_EQ(after->diamonds, 60000);
    ASSERT_FALSE(after->gear[4].empty());
    EXPECT_EQ(after->gear[4].back().code, 32);
    EXPECT_EQ(after->book[4][31], 1);

    const std::string log = again.log();
    EXPECT_EQ(log.find("GearScene -> GearInformationPopup"), std::string::npos);
    // Every text the popups showed is in the text table with its placeholders, every picture in
    // the size manifest. (The town's ticket countdown, "globalstr679", is the town's own.)
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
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
