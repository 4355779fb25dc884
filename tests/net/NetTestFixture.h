#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/CoreTestFixture.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "testing/LogCapture.h"
#include "testing/ScriptedHttpTransport.h"

// The bytes of a file, empty when it cannot be read; fixtureText takes a path below tests/fixtures.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
inline std::string fixtureText(const std::string& path) {
    return fileText(std::filesystem::path(THORNVEIL_FIXTURES) / path);
}

// A fresh settings store and the core resources, the scripted HTTP transport in place of the
// network, and every log line captured.
class NetTestFixture : public CoreTestFixture {
protected:
    using Reply = engine::testkit::ScriptedReply;

    void SetUp() override {
        CoreTestFixture::SetUp();
        // The transport's texts; the core resources (guild tables, fonts) behind them.
        useResources("net");
        engine::FileUtils::getInstance().addSearchPath(std::string(THORNVEIL_FIXTURES) + "/core/res");
        engine::HttpClient::getInstance().setTransport(http);
        // CTest runs each case in a process of its own; this keeps a whole-program run honest too.
        GameManager* manager = GameManager::getInstance();
        manager->testServer = 0;
        manager->loginStamp = 0;
        manager->pingSampleCount = 0;
        manager->pingDelaySum = 0;
        manager->waitOverlayCount = 0;
        manager->eventRetryCount = 0;
        manager->networkWaitDone = 0;
        manager->chattingBlock = 0;
        manager->chatBlocked = 0;
        manager->totalCash = 0;
        ServerWait::clear();
    }

    void TearDown() override {
        // Late completions must not run into the next test's store.
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        CoreTestFixture::TearDown();
    }

    // Runs what the HTTP client handed to the main thread (replies without delay arrive here).
    static void deliver() { engine::MainThreadQueue::instance().drain(); }

    static std::string base() { return ServerAddresses::gameServerBase(); }
    static std::string page(const std::string& path) { return base() + "/" + path + ".php"; }

    void answer(const std::string& path, Reply reply, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), std::move(reply), times);
    }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    engine::testkit::LogCapture log;
    SaveData data;
};
