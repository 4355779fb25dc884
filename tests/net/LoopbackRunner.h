#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "NetTestFixture.h"
#include "RunnerTestScreen.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

// The loopback game server on a clock the test moves (kNow at first), the client's addresses
// pointed at it and the real HTTP transport in place: request codes run through the request
// runner over real HTTP.
class LoopbackRunner : public NetTestFixture {
protected:
    static constexpr std::int64_t kNow = 1766830000;

    LoopbackRunner() : server(serverOptions(serverLines, serverLock, serverNow)) {}

    static gameserver::GameServerOptions serverOptions(std::vector<std::string>& lines, std::mutex& lock,
                                                       std::atomic<std::int64_t>& now) {
        gameserver::GameServerOptions options;
        options.seed = 11;
        options.serverCodes = {1, 12, 21};
        options.clock = [&now] { return now.load(); };
        options.logSink = [&lines, &lock](const std::string& line) {
            std::lock_guard<std::mutex> guard(lock);
            lines.push_back(line);
        };
        return options;
    }

    void SetUp() override {
        NetTestFixture::SetUp();
        ASSERT_TRUE(server.start());
        engine::HttpClient::getInstance().setTransport(nullptr);
        engine::DeploymentSettings& deployment = engine::DeploymentSettings::getInstance();
        ServerAddresses::registerDefaults();
        deployment.set(std::string(ServerAddresses::kGameServerLive), loopbackBase());
        deployment.set(std::string(ServerAddresses::kVersionPage), loopbackBase() + "/dist/version.php");
        deployment.set(std::string(ServerAddresses::kServerListPage), loopbackBase() + "/dist/servercode.php");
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

    std::string loopbackBase() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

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
    std::atomic<std::int64_t> serverNow{kNow};
    gameserver::GameServer server;
    engine::testkit::Harness h;
    RunnerTestScreen* screen = nullptr;
};
