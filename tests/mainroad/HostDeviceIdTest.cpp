// The device id a data folder holds, as the host program reads it before a run against the
// loopback server: an id in capitals is the same device, and a file that holds no id refuses the
// run with the file named, left as it is, and no account made in its place.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"

namespace {

using mainroad_test::HostRun;

const char* const kDevice = "b12c4e0fb12c4e0fb12c4e0fb12c4e0f";

std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostDeviceId : public ::testing::Test {
protected:
    // The gold mine example's one player, a returning one, is the device's account.
    HostDeviceId() : server(mainroad_test::exampleServerOptions("goldmine", kDevice)) {}
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { server.stop(); }

    // A run of a seeded host (whose seed makes another device in a folder without an id) on a
    // folder holding `written` as its device id file.
    HostRun& runOn(const std::string& written) {
        host.emplace(server.port(), std::vector<std::string>{"--script", scriptFolder.file("title.script")});
        std::ofstream(scriptFolder.file("title.script")) << mainroad_test::kServerListToTheTitle << "+0 end\n";
        mainroad_test::writeDeviceId(*host, "");
        std::ofstream(host->dataFolder() + "/device-id", std::ios::binary | std::ios::trunc) << written;
        EXPECT_TRUE(host->run(120)) << "the host did not end in time";
        return *host;
    }
    std::size_t accounts() {
        gameserver::GameWorld world = server.record();
        return world.everyPlayer().size();
    }

    gameserver::GameServer server;
    engine::testkit::TemporaryDirectory scriptFolder;
    std::optional<HostRun> host;
};

// A folder whose id is written in capitals opens its account, not the seed's new one.
TEST_F(HostDeviceId, AnIdInCapitalsIsTheSameDevice) {
    const std::string capitals = "B12C4E0FB12C4E0FB12C4E0FB12C4E0F\n";
    HostRun& run = runOn(capitals);
    // A new device would meet the tutorial's dragon instead of the title.
    EXPECT_EQ(run.exitCode(), 0) << run.errors();
    EXPECT_EQ(accounts(), 1u) << "an account was made for another device";
    EXPECT_EQ(textOf(run.dataFolder() + "/device-id"), capitals) << "the file was written over";
}

TEST_F(HostDeviceId, AFileOfNoIdRefusesTheRunAndStaysAsItIs) {
    HostRun& run = runOn("xyz\n");
    EXPECT_EQ(run.exitCode(), 2);
    EXPECT_NE(run.errors().find("thornveil: the device id file " + run.dataFolder() +
                                "/device-id holds no device id (32 hexadecimal digits)"),
              std::string::npos)
        << run.errors();
    EXPECT_TRUE(server.requests().empty()) << "the game started";
    EXPECT_EQ(accounts(), 1u) << "an account was made";
    EXPECT_EQ(textOf(run.dataFolder() + "/device-id"), "xyz\n");
}

}  // namespace
