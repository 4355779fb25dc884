// The illusion trial played by the host program against the loopback game server over real
// HTTP: a returning player at level 50 with VIP 4 enters, chooses three slots, closes the app;
// the restarted app restores the run, the last three slots are chosen, the easy table is looked
// at, the easy battle is fought on automatic casting, and the result leads back to the town.
// The server's entry, table and end are each asked once, and the rewards it named are what the
// device holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

constexpr const char* kDevice = "111e5105111e5105111e5105111e5105";

// The illusion example's player: Rowan at level 50 with VIP 4, strong gear and 1,000 diamonds.
class IllusionRoad : public ::testing::Test {
protected:
    IllusionRoad() : server(mainroad_test::exampleServerOptions("illusion", kDevice)) {}
    void SetUp() override {
        ASSERT_TRUE(server.start());
        player = server.exampleCast().player;
    }
    void TearDown() override { server.stop(); }

    std::vector<std::string> illusionPages() const {
        std::vector<std::string> pages;
        for (const gameserver::RequestRecord& r : server.requests())
            if (r.path.rfind("/illusion", 0) == 0) pages.push_back(r.path + " " + std::to_string(r.status));
        return pages;
    }

    gameserver::GameServer server;
    int player = 0;
};

TEST_F(IllusionRoad, ATrialFromTheEntryToTheRewardsAcrossARestart) {
    HostRun first(server.port(), {"--script", mainroad_test::sourceDir() + "/config/illusionroad1.script"});
    mainroad_test::writeDeviceId(first, kDevice);
    ASSERT_TRUE(first.run()) << "the first half did not end in time";
    ASSERT_EQ(first.exitCode(), 0) << first.errors() << first.output();
    EXPECT_EQ(illusionPages(), std::vector<std::string>{"/illusion_enter4.php 200"});

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(first.dataFolder() + "/settings.db"));
    for (int k = 1; k <= 3; ++k) EXPECT_GE(store.getInt("saveillusionSelectItem_" + std::to_string(k), 0), 21) << k;
    EXPECT_EQ(store.getInt("saveillusionSelectItem_4", 0), 0);
    EXPECT_EQ(store.getInt("savetillusionSelectStep", -1), 3);
    store.close();
    auto stored = server.player(player);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->diamonds, 900);
    EXPECT_TRUE(stored->illusion.runOpen);

    HostRun second(server.port(), {"--data", first.dataFolder(), "--script",
                                   mainroad_test::sourceDir() + "/config/illusionroad2.script"});
    ASSERT_TRUE(second.run()) << "the second half did not end in time";
    ASSERT_EQ(second.exitCode(), 0) << second.errors() << second.output();
    const std::vector<std::string> scenes = second.scenes();
    EXPECT_EQ(scenes, (std::vector<std::string>{"LogoScene", "IntroScene", "MainScene", "BattleScene",
                                                "IllusionEndScene", "MainScene"}))
        << second.output();
    EXPECT_EQ(illusionPages(), (std::vector<std::string>{"/illusion_enter4.php 200", "/illusion_reward_info.php 200",
                                                         "/illusion_end2.php 200"}));
    std::string step;
    for (const gameserver::RequestRecord& r : server.requests())
        if (r.path == "/illusion_end2.php") step = r.param("step");
    ASSERT_FALSE(step.empty());

    // The server ended the run and paid the rows of the step; the device, after the full load
    // on the way to town, holds what the server holds, and no run any more.
    stored = server.player(player);
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(stored->illusion.runOpen);
    EXPECT_EQ(stored->illusion.best, std::stoi(step));
    ASSERT_TRUE(store.open(first.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsetbagvalue[4]", -1), stored->bag1[4]);
    EXPECT_EQ(store.getInt("savsetmainlv", -1), stored->level);
    EXPECT_EQ(store.getInt("saveillusionbest", -1), stored->illusion.best);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(store.getInt("saveillusionSelectItem_" + std::to_string(k), -1), 0) << k;
        EXPECT_EQ(store.getInt("saveillusionRandomItem_" + std::to_string(k), -1), 0) << k;
    }
    store.close();
    // Every text and picture of the trial's screens is in the resources; of the gear names the
    // demo text table holds only a few, so the drawn offers' names are left out here.
    for (const std::string& line : second.unknownResourceLines())
        if (line.find("\"itemname") == std::string::npos) ADD_FAILURE() << line;
}

}  // namespace
