// The guild hub's roads end to end: the host program plays a returning player of a guild into the
// guild town through the town's guild hall and home with the back key, then into the World town
// through the town's gate and home through the World town's gate, against the loopback game
// server over real HTTP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "9a51c0de9a51c0de9a51c0de9a51c0de";

TEST(GuildHubHostRoad, TheGuildHallAndTheWorldGateLeadIntoTheHubAndBack) {
    // A member of a guild the guild model does not hold, at level 80, on a new device.
    gameserver::GameServer server(mainroad_test::exampleServerOptions("guildhub", kDevice));
    ASSERT_TRUE(server.start());
    const int player = server.exampleCast().player;

    HostRun host(server.port(), {"--script", mainroad_test::sourceDir() + "/config/guildhubroad.script"});
    mainroad_test::writeDeviceId(host, kDevice);
    ASSERT_TRUE(host.run()) << "the host did not end in time";
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();
    const std::vector<std::string> scenes = {"ServerChoosePopup", "LogoScene", "IntroScene", "MainScene", "GuildScene",
                                             "MainScene", "GuildScene", "MainScene"};
    EXPECT_EQ(host.scenes(), scenes) << host.output();

    // The guild hall asks for the first-place guild and the membership, the World gate for the
    // World town's entries; every page answered.
    std::vector<std::string> pages;
    for (const gameserver::RequestRecord& r : server.requests()) {
        EXPECT_EQ(r.status, 200) << r.method << " " << r.path << ": " << r.refusal;
        if (r.path == "/guildtoprankvalue.php" || r.path == "/guilduserindexcode.php" || r.path == "/worldenter3.php" ||
            r.path == "/guildalarm.php") {
            pages.push_back(r.path);
        }
    }
    const std::vector<std::string> expected = {"/guildtoprankvalue.php", "/guilduserindexcode.php", "/worldenter3.php"};
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(server.player(player)->guildCode, 2);
    server.stop();
}

}  // namespace
