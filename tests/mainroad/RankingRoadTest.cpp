// The rankings end to end: the host program plays a returning player's road through the town's
// ranking popup, a listed player's sheet, the arena's ranking list and its defence record against
// the loopback game server over real HTTP, and the road is read back from the scenes, the
// requests and what the device stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "b8f1b52bb8f1b52bb8f1b52bb8f1b52b";

const std::vector<std::string> kScenes = {
    "ServerChoosePopup", "LogoScene", "IntroScene", "MainScene", "RankInformationScene", "MainScene",
    "VsPopup", "RankInformationScene", "VsPopup", "MainScene",
};

// The ranking example's players: Alder, Briar and Cobalt, made first, then Rowan of level 30,
// whose defence Briar attacked and won against.
class RankingRoad : public ::testing::Test {
protected:
    RankingRoad() : server(mainroad_test::exampleServerOptions("ranking", kDevice)) {}

    void SetUp() override {
        ASSERT_TRUE(server.start());
        const gameserver::ExamplePlayers::Cast& cast = server.exampleCast();
        player = cast.player;
        rivals[0] = cast.others.at("Alder");
        rivals[1] = cast.others.at("Briar");
        rivals[2] = cast.others.at("Cobalt");
    }
    void TearDown() override { server.stop(); }

    // A new device of the returning player's: its id alone.
    void prepareDevice(const HostRun& host) { mainroad_test::writeDeviceId(host, kDevice); }

    gameserver::GameServer server;
    int player = 0;
    int rivals[3] = {};
};

TEST_F(RankingRoad, TheTownsAndTheArenasRankingsOpenSheetsAndTheRecord) {
    HostRun host(server.port(), {"--script", mainroad_test::sourceDir() + "/config/rankingroad.script"});
    prepareDevice(host);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    EXPECT_EQ(host.scenes(), kScenes) << host.output();

    // The ranking pages in order: the town's first tab (code 1), the arena's tab (code 4), the
    // first row's sheet; the arena's list and its second row's sheet; its record.
    std::vector<std::string> pages;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        if (r.path == "/rank.php") pages.push_back("rank " + r.param("code"));
        if (r.path == "/contentsuse7.php") pages.push_back("sheet " + r.param("code") + " " + r.param("sangde_index"));
        if (r.path == "/loserecordtouch2.php") pages.push_back("record " + r.param("vspure"));
    }
    const std::string alder = std::to_string(rivals[0]);
    const std::string briar = std::to_string(rivals[1]);
    EXPECT_EQ(pages, (std::vector<std::string>{"rank 1", "rank 4", "sheet 6 " + alder, "rank 4", "sheet 6 " + briar,
                                               "record 1"}));
    const auto stored = server.player(player);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->arena.newRecord[0], 0) << "the record was read";

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(host.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getString("savrankinfor"), "Briar") << "the last sheet's hand-off";
    EXPECT_EQ(store.getString("purevsrecordid0"), "Briar");
    EXPECT_EQ(store.getInt("savsetvsnewonoff", -1), 0);
    store.close();

    // Every text these screens showed is in the text table with its placeholders, every picture
    // in the size manifest, and none of them is still "not in the game yet".
    std::istringstream lines(host.log());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
        EXPECT_EQ(line.find("placeholders do not match"), std::string::npos) << line;
        EXPECT_EQ(line.find("a 64 x 64 placeholder"), std::string::npos) << line;
        for (const char* screen : {"-> AllRankingPopup", "-> RankingPopup", "-> RankInformationScene", "-> VsRecordPopup"}) {
            EXPECT_FALSE(line.find("not in the game yet") != std::string::npos && line.find(screen) != std::string::npos)
                << line;
        }
    }
}

}  // namespace
