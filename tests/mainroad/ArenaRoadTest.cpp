// Both arenas end to end: the host program plays a returning player's road through the arena and
// the pure arena against the loopback game server over real HTTP, with three other accounts to
// fight, and the road is read back from the scenes, the requests and what both sides stored.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "engine/storage/SettingsStore.h"

namespace {

using mainroad_test::HostRun;

// A device id as the desktop host keeps it: 32 hexadecimal digits.
const char* const kDevice = "a7e0a41aa7e0a41aa7e0a41aa7e0a41a";

const std::vector<std::string> kScenes = {
    "ServerChoosePopup", "LogoScene", "IntroScene", "MainScene",
    "VsPopup", "BattleScene", "DraHellVsPureEndScene", "VsPopup", "MainScene",
    "PureVsPopup", "BattleScene", "DraHellVsPureEndScene", "PureVsPopup", "MainScene",
};

// The arena's requests of one road through it, in order (the town's and the battle's own
// requests in between are left out).
const std::vector<std::string> kArenaPages = {
    "/vspurerefresh2.php", "/contentsuse7.php", "/ticketuse3.php", "/drahellvspureend3.php", "/vspurerefresh2.php",
};

// The arena example's players: three accounts to meet, made first, so that they hold the first
// places of both arenas; then Rowan of level 30 with 500 diamonds, on a new device.
class ArenaRoad : public ::testing::Test {
protected:
    ArenaRoad() : server(mainroad_test::exampleServerOptions("arena", kDevice)) {}

    void SetUp() override {
        ASSERT_TRUE(server.start());
        player = server.exampleCast().player;
    }
    void TearDown() override { server.stop(); }

    // A new device of the returning player's: its id alone.
    void prepareDevice(const HostRun& host) { mainroad_test::writeDeviceId(host, kDevice); }

    std::vector<std::string> arenaPages() const {
        std::vector<std::string> pages;
        for (const gameserver::RequestRecord& r : server.requests()) {
            for (const char* page : {"/vspurerefresh2.php", "/contentsuse7.php", "/ticketuse3.php",
                                     "/drahellvspureend3.php", "/worldvspurerefresh.php"}) {
                if (r.path == page) pages.push_back(r.path);
            }
        }
        return pages;
    }

    gameserver::GameServer server;
    int player = 0;
};

TEST_F(ArenaRoad, AReturningPlayerFightsInBothArenasAndComesBackToTown) {
    HostRun host(server.port(), {"--script", mainroad_test::sourceDir() + "/config/arenaroad.script"});
    prepareDevice(host);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    EXPECT_EQ(host.scenes(), kScenes) << host.output();

    // Each arena's road: its refresh, the fight's fetch, the entry spent, the report, the refresh
    // of the result; leaving re-reads the tickets.
    std::vector<std::string> expected = kArenaPages;
    expected.insert(expected.end(), kArenaPages.begin(), kArenaPages.end());
    EXPECT_EQ(arenaPages(), expected);
    std::vector<std::string> codes;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        if (r.path == "/vspurerefresh2.php" || r.path == "/contentsuse7.php" || r.path == "/ticketuse3.php") {
            codes.push_back(r.path + " " + r.param("code"));
        }
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"/vspurerefresh2.php 1", "/contentsuse7.php 1", "/ticketuse3.php 8",
                                               "/vspurerefresh2.php 1", "/vspurerefresh2.php 2", "/contentsuse7.php 2",
                                               "/ticketuse3.php 9", "/vspurerefresh2.php 2"}));

    // Each arena's fight spent one of the day's five entries, on the server and on the device.
    const auto stored = server.player(player);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->arena.entries[0], 4);
    EXPECT_EQ(stored->arena.entries[1], 4);
    EXPECT_FALSE(stored->arena.fight[0].open) << "the fight was reported";
    EXPECT_FALSE(stored->arena.fight[1].open);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(host.dataFolder() + "/settings.db"));
    EXPECT_EQ(store.getInt("savsettodaycontentsuse2", -1), 4);
    EXPECT_EQ(store.getInt("savsettodaycontentsuse6", -1), 4);
    EXPECT_EQ(store.getInt("savsetvspurebackbuttononoff", -1), 0) << "the town took the arena's marker";
    store.close();

    // Every text the arenas showed is in the text table with its placeholders, every picture in
    // the size manifest.
    std::istringstream lines(host.log());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("!!!! text \""), std::string::npos) << line;
        EXPECT_EQ(line.find("placeholders do not match"), std::string::npos) << line;
        EXPECT_EQ(line.find("a 64 x 64 placeholder"), std::string::npos) << line;
        const bool arenaLater = line.find("not in the game yet") != std::string::npos &&
                                (line.find("-> VsPopup") != std::string::npos ||
                                 line.find("-> PureVsPopup") != std::string::npos);
        EXPECT_FALSE(arenaLater) << line;
    }
}

}  // namespace
