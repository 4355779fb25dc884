// The +level screen and the de-enhance on the host program against the loopback game server over
// real HTTP: the player of the main road, once the tutorial is over, raises the worn helmet with
// a spare one and a stone, lowers another helmet for diamonds and splits a seven-star helmet, and
// the server's player agrees with what the screens sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

int plusOf(const gameserver::Player& p, int uid) {
    for (const gameserver::GearEntry& e : p.gear[0]) {
        if (e.uid == uid) return e.plus;
    }
    return -1;
}

TEST(GanghwaRoad, AHelmetIsRaisedAnotherLoweredAndASevenStarOneSplit) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    ASSERT_TRUE(road.run());
    ASSERT_EQ(road.exitCode(), 0) << road.errors();

    // Later on: stage 45, four helmets (the worn code 3, a spare code 4, code 7 at +2 and a
    // seven-star code 32), stone 1 of the second bag, 1,000,000 gold and 100 diamonds.
    const auto player = server.player(mainroad_test::finishTutorialOnDevice(road));
    ASSERT_TRUE(player.has_value());
    server.editPlayer(player->userIndex, [](gameserver::Player& p) {
        p.progress[0] = 45;
        p.gear[0] = {gameserver::GearEntry{9001, 3, 0, 0}, gameserver::GearEntry{9002, 4, 0, 0},
                     gameserver::GearEntry{9003, 7, 2, 0}, gameserver::GearEntry{9004, 32, 0, 0}};
        p.equipped[0] = 3;
        p.equippedPlus[0] = 0;
        p.presets = {};
        p.bag2 = {};
        p.bag2[0] = 1;
        p.gold = 1000000;
        p.diamonds = 100;
    });
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/gear/ganghwa.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();
    const std::vector<std::string> expected = {"LogoScene",    "IntroScene", "MainScene",    "GearScene",
                                               "GanghwaScene", "GearScene",  "GanghwaScene", "GearScene",
                                               "DeEnhanceCardScene", "GearScene"};
    EXPECT_EQ(again.scenes(), expected) << again.output();

    std::vector<std::string> pages;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        EXPECT_TRUE(r.refusal.empty()) << r.path << ": " << r.refusal;
        const bool ours = r.path == "/ganghwaplus3.php" || r.path == "/ganghwaminus2.php" || r.path == "/deenhance2.php";
        if (ours) pages.push_back(r.path);
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"/ganghwaplus3.php", "/ganghwaminus2.php", "/deenhance2.php"}));

    const auto after = server.player(player->userIndex);
    ASSERT_TRUE(after.has_value());
    // The step spent the spare helmet, the stone and 10,000 gold, raised or not.
    EXPECT_EQ(plusOf(*after, 9002), -1);
    EXPECT_EQ(after->bag2[0], 0);
    EXPECT_DOUBLE_EQ(after->gold, 990000.0);
    const int raised = plusOf(*after, 9001);
    EXPECT_TRUE(raised == 0 || raised == 1) << raised;
    EXPECT_EQ(after->equippedPlus[0], raised);
    // 50 diamonds a level of a two-star helmet, two levels.
    EXPECT_EQ(plusOf(*after, 9003), 0);
    EXPECT_EQ(after->diamonds, 200);
    // The seven-star helmet became two six-star helmets.
    EXPECT_EQ(plusOf(*after, 9004), -1);
    int sixStars = 0;
    for (const gameserver::GearEntry& e : after->gear[0]) sixStars += e.code >= 26 && e.code <= 30 ? 1 : 0;
    EXPECT_EQ(sixStars, 2);
    EXPECT_EQ(again.unknownResourceLines(), std::vector<std::string>{});
    server.stop();
}

}  // namespace
