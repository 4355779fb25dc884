// The ban road on the host: a new player whom the publisher platform lists as banned reaches
// the town, sees the ban notice and is sent back to the logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "testing/TemporaryDirectory.h"

namespace {

using mainroad_test::HostRun;

// The main job's script up to the town, then the wait for the logo it leads back to.
std::string scriptToTheTownAndBack(const std::string& folder) {
    std::ifstream in(mainroad_test::sourceDir() + "/config/mainroad.script");
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        out << line << "\n";
        if (line == "+0 wait-scene MainScene") break;
    }
    out << "# The platform lists the account as banned: the notice, then the logo.\n"
        << "+0 wait-text This account is banned.\n"
        << "+0 wait-scene LogoScene\n";
    const std::string path = folder + "/banned.script";
    std::ofstream(path) << out.str();
    return path;
}

TEST(BannedRoad, TheTownShowsTheBanAndReturnsToTheLogo) {
    gameserver::GameServer server(mainroad_test::roadServerOptions());
    // The road's new account is user 1 of server 13: platform user "m1".
    server.editPlatform([](gameserver::PlatformState& platform) { platform.banned.insert("m1"); });
    ASSERT_TRUE(server.start());
    engine::testkit::TemporaryDirectory folder;
    HostRun host(server.port(), {"--script", scriptToTheTownAndBack(folder.path())});
    ASSERT_TRUE(host.run());
    ASSERT_EQ(host.exitCode(), 0) << host.errors() << host.output();

    // The town is left for the logo, which boots the account again (to its title).
    const std::vector<std::string> scenes = host.scenes();
    const auto town = std::find(scenes.begin(), scenes.end(), "MainScene");
    ASSERT_NE(town, scenes.end()) << host.output();
    ASSERT_NE(town + 1, scenes.end()) << host.output();
    EXPECT_EQ(*(town + 1), "LogoScene") << host.output();
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "MainScene"), 1) << host.output();
    const gameserver::PlatformState platform = server.platform();
    ASSERT_FALSE(platform.calls.empty());
    EXPECT_EQ(platform.calls[0].function, "getBannedUser");
    EXPECT_EQ(platform.calls[0].json, R"({"userId":"m1"})");
    EXPECT_NE(host.log().find("OnBanUserFromOrvel success: 1 info: 0 banned: 1"), std::string::npos);
    server.stop();
}

}  // namespace
