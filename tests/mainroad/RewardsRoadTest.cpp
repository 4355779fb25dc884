// The reward screens on the host program against the loopback game server over real HTTP: the
// player of the main road, the tutorial over and the super pass bought, claims day 1 of the
// daily rewards, the first row of the level pass and a finished daily quest. Both sides agree
// on what was taken.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

TEST(RewardsRoad, ADailyRewardALevelPassRowAndAQuestAreClaimed) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    int userIndex = 0;
    ASSERT_NO_FATAL_FAILURE(mainroad_test::playTheTutorialThrough(road, userIndex));
    const auto player = server.player(userIndex);
    ASSERT_TRUE(player.has_value());
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // Level 10 reaches the pass's first row (level 2); one gold buy finishes quest 1.
    server.editPlayer(player->userIndex, [](gameserver::Player& p) {
        p.shop.superPass = true;
        p.level = 10;
        p.xp = 0;
        p.questValue[1] = 1;
    });
    const int diamondsBefore = player->diamonds;
    const double goldBefore = player->gold;
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/rewards/rewards.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();

    std::vector<std::string> pages;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        EXPECT_TRUE(r.refusal.empty()) << r.path << ": " << r.refusal;
        for (const char* page : {"/dailyrewardget.php", "/dailyrewardset.php", "/levelpassmyinfo.php",
                                 "/levelpassget.php", "/quest2.php", "/quest3.php"}) {
            if (r.path == page) pages.push_back(r.path);
        }
    }
    // The town's own quest read as it starts, then the screens'.
    EXPECT_EQ(pages, (std::vector<std::string>{"/quest2.php", "/dailyrewardget.php", "/dailyrewardset.php", "/dailyrewardget.php",
                                               "/levelpassmyinfo.php", "/levelpassget.php", "/levelpassmyinfo.php",
                                               "/quest2.php", "/quest3.php"}));

    // Day 1: 3,000 gold on the normal line (the demo table's row); the pass's first free row: 10
    // diamonds; quest 1: 30 experience.
    const auto after = server.player(player->userIndex);
    ASSERT_TRUE(after.has_value());
    EXPECT_NE(after->rewards.normalSteps[0], 0);
    EXPECT_EQ(after->rewards.specialSteps[0], 0);
    EXPECT_EQ(after->rewards.passIdx, 1);
    EXPECT_EQ(after->questTaken[1], 1);
    EXPECT_EQ(after->diamonds, diamondsBefore + 10);
    EXPECT_DOUBLE_EQ(after->gold, goldBefore + 3000.0);
    EXPECT_EQ(after->xp, 30);

    ASSERT_TRUE(store.open(road.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetquesttodayonoff[1]", -1), 1);
    EXPECT_EQ(store.getInt("savsetmydiavalue", -1), after->diamonds);
    EXPECT_EQ(store.getInt("savsetmainxp", -1), after->xp);
    store.close();

    std::istringstream lines(again.log());
    for (std::string line; std::getline(lines, line);) {
        for (const char* screen : {"DailyRewardPopup", "LevelPassPopup", "newQuestPopup"}) {
            EXPECT_EQ(line.find(std::string(screen) + ": not in the game yet"), std::string::npos) << line;
        }
    }
    for (const std::string& line : again.unknownResourceLines()) ADD_FAILURE() << line;
    server.stop();
}

// Day 1 of the special line pays experience, which raises the level on the server (with the
// level's rewards in the balances the claim brings): the device takes the level and experience
// the claim reached. Left at the old ones, it paid the level's rewards once more at its own
// level-up later, which the server never had.
TEST(RewardsRoad, ADailyRewardOfExperienceBringsTheLevelItReached) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    int userIndex = 0;
    ASSERT_NO_FATAL_FAILURE(mainroad_test::playTheTutorialThrough(road, userIndex));
    // Level 80 needs 2,250: 2,000 and the step's 500 reach level 81 with 250 over.
    server.editPlayer(userIndex, [](gameserver::Player& p) {
        p.shop.superPass = true;
        p.level = 80;
        p.xp = 2000;
    });
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/rewards/special-experience.script",
                                  "--data", road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();
    bool claimed = false;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        EXPECT_TRUE(r.refusal.empty()) << r.path << ": " << r.refusal;
        claimed = claimed || (r.path == "/dailyrewardset.php" && r.param("reward") == "4_0_500");
    }
    EXPECT_TRUE(claimed) << "the special step's 500 experience was claimed";

    const auto after = server.player(userIndex);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->level, 81);
    EXPECT_EQ(after->xp, 250);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(road.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetmainlv", -1), 81);
    EXPECT_EQ(store.getInt("savsetmainxp", -1), 250);
    EXPECT_EQ(store.getInt("savsetmydiavalue", -1), after->diamonds);
    store.close();
    server.stop();
}

}  // namespace
