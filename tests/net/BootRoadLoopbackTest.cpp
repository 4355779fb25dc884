// The boot road's requests through the request runner, over real HTTP to the loopback game
// server: what the client puts on the wire is what a game server reads, and its replies land
// where the screens look for them.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "GameServer.h"
#include "NetTestFixture.h"
#include "RunnerTestScreen.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

namespace {

constexpr std::int64_t kNow = 1766830000;

gameserver::GameServerOptions serverOptions(std::vector<std::string>& lines, std::mutex& lock) {
    gameserver::GameServerOptions options;
    options.seed = 11;
    options.serverCodes = {1, 12, 21};
    options.clock = [] { return kNow; };
    options.logSink = [&lines, &lock](const std::string& line) {
        std::lock_guard<std::mutex> guard(lock);
        lines.push_back(line);
    };
    return options;
}

class BootRoadLoopback : public NetTestFixture {
protected:
    BootRoadLoopback() : server(serverOptions(serverLines, serverLock)) {}

    void SetUp() override {
        NetTestFixture::SetUp();
        ASSERT_TRUE(server.start());
        engine::HttpClient::getInstance().setTransport(nullptr);
        const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
        engine::DeploymentSettings& deployment = engine::DeploymentSettings::getInstance();
        ServerAddresses::registerDefaults();
        deployment.set(std::string(ServerAddresses::kGameServerLive), base);
        deployment.set(std::string(ServerAddresses::kVersionPage), base + "/dist/version.php");
        deployment.set(std::string(ServerAddresses::kServerListPage), base + "/dist/servercode.php");
        engine::Scene* scene = engine::Scene::create();
        screen = RunnerTestScreen::create();
        scene->addChild(screen);
        h.run(scene);
    }

    void TearDown() override {
        engine::HttpClient::getInstance().setTransport(http);
        engine::DeploymentSettings::getInstance().reset();
        NetTestFixture::TearDown();
    }

    // Runs one code through the runner until the screen has its answer; frames are paced so that
    // the runner's 2 s retry clock cannot run out before a loopback reply.
    bool run(int code, int replies) {
        const int before = screen->completions;
        screen->start(code, replies);
        for (int frame = 0; frame < 2000; ++frame) {
            if (screen->completions > before) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.step(1);
        }
        return false;
    }

    std::vector<std::string> serverLines;
    std::mutex serverLock;
    gameserver::GameServer server;
    engine::testkit::Harness h;
    RunnerTestScreen* screen = nullptr;
};

TEST_F(BootRoadLoopback, VersionServersAccountSessionNicknameTitleAndLoad) {
    store().setString("savuuid", "device-7f00aa01");
    data.setrealphoneservercnt(1);

    ASSERT_TRUE(run(52, 1));
    EXPECT_EQ(data.getserverversion(0), 176);
    ASSERT_TRUE(run(54, 1));
    EXPECT_EQ(data.getservercode(1), 12);
    EXPECT_EQ(GameManager::getInstance()->serverCode[1], 1);

    ASSERT_TRUE(run(35, 1));
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    ASSERT_TRUE(run(40, 1));
    const int userIndex = data.getrecaccessindex();
    ASSERT_GT(userIndex, 0);
    const auto player = server.player(userIndex);
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->deviceKey, "device-7f00aa01");
    EXPECT_EQ(store().getString("savaccesstoken"), player->accessToken);

    data.setsenduservaluecnt(11);
    store().setString("savlastidchange", "Thornling");
    ASSERT_TRUE(run(45, 1));
    EXPECT_EQ(server.player(userIndex)->nickname, "Thornling");

    ASSERT_TRUE(run(16, 1));
    EXPECT_NE(GameManager::getInstance()->loginStamp, 0);
    ASSERT_TRUE(run(36, 1));
    EXPECT_EQ(data.getreloadonoff(), 0);
    EXPECT_EQ(store().getString("savsetmyidchar"), "Thornling");
    EXPECT_EQ(data.getmainlv(), server.player(userIndex)->level);

    // Nothing had to be sent twice.
    EXPECT_EQ(server.requests().size(), 7u);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("device-7f00aa01"), std::string::npos) << line;
        EXPECT_EQ(line.find(player->accessToken), std::string::npos) << line;
    }
}

}  // namespace
