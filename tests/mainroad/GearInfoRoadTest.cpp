// The gear information popups on the host program against the loopback game server over real
// HTTP: the player of the main road, once the tutorial is over and an auxiliary gear is worn,
// reads the cards of the equipment screen's slots, a card's passive and set, and the bonus
// percentages with their help page, and goes back to the town. The popups send nothing of their
// own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

TEST(GearInfoRoad, TheEquipmentScreensCardsOpenAndCloseWithoutARequestOfTheirOwn) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    ASSERT_TRUE(road.run());
    ASSERT_EQ(road.exitCode(), 0) << road.errors();

    // Later on: the tutorial is over, stage 45 is reached and an auxiliary gear of code 13 at
    // +2 is worn in slot 4.
    const auto player = server.player(mainroad_test::finishTutorialOnDevice(road));
    ASSERT_TRUE(player.has_value());
    server.editPlayer(player->userIndex, [](gameserver::Player& p) {
        p.progress[0] = 45;
        p.gear[3].push_back(gameserver::GearEntry{990001, 13, 2, 0});
        p.equipped[3] = 13;
        p.equippedPlus[3] = 2;
    });
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/gear/information.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();
    const std::vector<std::string> expected = {"LogoScene", "IntroScene", "MainScene", "GearScene", "MainScene"};
    EXPECT_EQ(again.scenes(), expected) << again.output();

    // From the town's way into the screen on (its list and the account read), nothing more is
    // asked: the popups send no request, and the screen is popped on the way back.
    std::vector<std::string> fromTheScreen;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        if (r.path == "/gear2.php" || !fromTheScreen.empty()) fromTheScreen.push_back(r.path);
    }
    EXPECT_EQ(fromTheScreen, (std::vector<std::string>{"/gear2.php", "/userallvalue9.php"}));

    const std::string log = again.log();
    EXPECT_EQ(log.find("GearScene -> BookGearInformationPopup"), std::string::npos);
    EXPECT_EQ(log.find("GearScene -> PersentInformationPopup"), std::string::npos);
    // Every text the popups showed is in the text table with its placeholders, every picture in
    // the size manifest.
    EXPECT_EQ(again.unknownResourceLines(), std::vector<std::string>{});
    server.stop();
}

}  // namespace
