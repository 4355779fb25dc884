// The daily quests on the host program against the loopback game server over real HTTP: the
// player of the main road, the tutorial over, buys gold once and claims the gold-buy quest it
// finished, which the server counted on the buy; both sides agree on the quest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

TEST(QuestRoad, AGoldBuyFinishesTheGoldBuyQuestOnBothSidesAndItsClaimIsAnswered) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    ASSERT_TRUE(server.start());
    HostRun road(server.port());
    int userIndex = 0;
    ASSERT_NO_FATAL_FAILURE(mainroad_test::playTheTutorialThrough(road, userIndex));
    ASSERT_EQ(server.player(userIndex)->questValue[1], 0) << "a new player";
    const std::size_t before = server.requests().size();

    HostRun again(server.port(), {"--script", std::string(THORNVEIL_FIXTURES) + "/rewards/goldbuyquest.script", "--data",
                                  road.dataFolder()});
    ASSERT_TRUE(again.run());
    ASSERT_EQ(again.exitCode(), 0) << again.errors() << again.output();

    std::vector<std::string> pages;
    for (const gameserver::RequestRecord& r : mainroad_test::answeredSince(server, before)) {
        EXPECT_EQ(r.refusal, "") << r.path;
        if (r.path == "/diause.php" || r.path == "/quest3.php") pages.push_back(r.path + " " + r.param("code"));
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"/diause.php 3", "/quest3.php 2"}));

    // The buy counted the quest on the server as on the device; the claim took it on both.
    const auto after = server.player(userIndex);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->questValue[1], 1);
    EXPECT_EQ(after->questTaken[1], 1);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(road.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetquestvalue[1]", -1), 1);
    EXPECT_EQ(store.getInt("savsetquesttodayonoff[1]", -1), 1);
    EXPECT_EQ(store.getInt("savsetmainxp", -1), after->xp);
    store.close();
    server.stop();
}

}  // namespace
