// The material bag and the compose screen on the host program against the loopback game server
// over real HTTP: the player of the main road, past stage 22 and with two of each star-1
// material of the first bag, composes them from the bag, sees the merged material and comes
// back to the bag with its counts read again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

TEST(ComposeRoad, TheBagsComposeTabMergesItsMaterialsAndComesBackToTheBag) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    ASSERT_TRUE(road.run());
    ASSERT_EQ(road.exitCode(), 0) << road.errors();

    const auto player = server.player(mainroad_test::finishTutorialOnDevice(road));
    ASSERT_TRUE(player.has_value());
    server.editPlayer(player->userIndex, [](gameserver::Player& p) {
        p.progress[0] = 45;
        p.bag1 = {};
        for (int i = 0; i < 5; ++i) p.bag1[static_cast<size_t>(i)] = 2;
    });
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/gear/bag-compose.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();
    const std::vector<std::string> expected = {"LogoScene", "IntroScene", "MainScene", "EnhanceScene",
                                               "EnhanceCardScene", "MainScene"};
    EXPECT_EQ(again.scenes(), expected) << again.output();

    // The town's bag is read to open it, the merge is sent once, and the bag is read again on
    // leaving the reveal; nothing follows (the bag is closed by the back key).
    std::vector<std::string> paths;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        paths.push_back(r.path);
    }
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(paths.end() - 3, paths.end()),
              (std::vector<std::string>{"/bag.php", "/merge_stuff2.php", "/bag.php"}));
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/merge_stuff2.php"), 1);
    const auto after = server.player(player->userIndex);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->bag1[0], 0);
    EXPECT_EQ(after->bag1[5], 2);

    const std::string log = again.log();
    EXPECT_EQ(log.find("-> BagPopup"), std::string::npos);
    EXPECT_EQ(log.find("-> EnhanceScene"), std::string::npos);
    EXPECT_EQ(again.unknownResourceLines(), std::vector<std::string>{});
    server.stop();
}

TEST(ComposeRoad, FourHelmetsFromTheirDetailsMakeOneOfTheNextStar) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    ASSERT_TRUE(road.run());
    ASSERT_EQ(road.exitCode(), 0) << road.errors();

    const auto player = server.player(mainroad_test::finishTutorialOnDevice(road));
    ASSERT_TRUE(player.has_value());
    server.editPlayer(player->userIndex, [](gameserver::Player& p) {
        p.progress[0] = 45;
        for (int i = 0; i < 4; ++i) p.gear[0].push_back(gameserver::GearEntry{9100 + i, 7, 0, 0});
    });
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/gear/gear-compose.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();
    const std::vector<std::string> expected = {"LogoScene", "IntroScene", "MainScene", "GearScene", "EnhanceScene",
                                               "EnhanceCardScene", "GearScene", "MainScene"};
    EXPECT_EQ(again.scenes(), expected) << again.output();

    std::vector<std::string> paths;
    const std::vector<gameserver::RequestRecord> requests = server.requests();
    for (std::size_t i = before; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].status, 200) << requests[i].path << ": " << requests[i].refusal;
        paths.push_back(requests[i].path);
    }
    const auto compose = std::find(paths.begin(), paths.end(), "/enhance3.php");
    ASSERT_NE(compose, paths.end());
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/enhance3.php"), 1);
    ASSERT_NE(compose + 1, paths.end());
    EXPECT_EQ(*(compose + 1), "/gear2.php") << "the reveal reads the list again";

    const auto after = server.player(player->userIndex);
    ASSERT_TRUE(after.has_value());
    int sevens = 0;
    int twelves = 0;
    for (const gameserver::GearEntry& e : after->gear[0]) {
        sevens += e.code == 7 ? 1 : 0;
        twelves += e.code == 12 ? 1 : 0;
    }
    EXPECT_EQ(sevens, 0);
    EXPECT_EQ(twelves, 1);
    EXPECT_EQ(again.log().find("-> EnhanceScene"), std::string::npos);
    EXPECT_EQ(again.unknownResourceLines(), std::vector<std::string>{});
    server.stop();
}

}  // namespace
