#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <json/value.h>

#include "GameServer.h"
#include "HostileMode.h"
#include "battle/BattleTestFixture.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "lobby/MainScene.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "net/ZelOrvelRest.h"
#include "testing/Harness.h"

// A device playing against the loopback game server over real HTTP: the server in this process
// on a pinned clock, the battle's skeletons and the given fixture folders, a director at 1/59 s,
// the game in English with the given texts. The boot road's requests run over a plain scene
// named "LogoScene"; the town comes after them.
class LoopbackTown : public TempSettingsStore {
protected:
    // With a hostile mode, the server spoils the replies its rules name. The server reads the
    // data tables of `tableFolders` before the game's own (a test's tables that the device reads
    // too), when SetUp starts it.
    LoopbackTown(std::uint64_t seed, std::int64_t now, std::vector<std::string> fixtureFolders, Json::Value texts,
                 std::shared_ptr<gameserver::HostileMode> hostile = nullptr, std::vector<std::string> tableFolders = {})
        : hostileMode(std::move(hostile)),
          m_now(now),
          m_folders(std::move(fixtureFolders)),
          m_texts(std::move(texts)),
          server(options(seed, now, std::move(tableFolders))) {}

    void SetUp() override {
        TempSettingsStore::SetUp();
        ASSERT_TRUE(server.start()) << server.tableFault();
        m_harness = std::make_unique<engine::testkit::Harness>();
        m_resources = std::make_unique<battle_test::BattleResources>();
        std::vector<std::string> paths;
        for (const std::string& folder : m_folders) paths.push_back(std::string(THORNVEIL_FIXTURES) + "/" + folder + "/res");
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths(paths);
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(nullptr);
        ServerAddresses::registerDefaults();
        engine::DeploymentSettings::getInstance().set(std::string(ServerAddresses::kGameServerLive),
                                                      "http://127.0.0.1:" + std::to_string(server.port()));
        // The publisher platform's requests go to the loopback server's platform pages.
        engine::DeploymentSettings::getInstance().set(std::string(Orvel::ZelOrvelRest::kRequestUrlSetting),
                                                      "http://127.0.0.1:" + std::to_string(server.port()) + "/platform");
        engine::Clock::setWallOverride(m_now);
        // Pictures asked for ahead are read as they are asked for, as the host reads them: a
        // loading screen that waits for them then takes the same frames on every run, and so do
        // the game's random draws on those frames.
        engine::TextureCache& textures = engine::TextureCache::getInstance();
        m_texturesReadOnCaller = textures.readsOnCaller();
        textures.setReadsOnCaller(true);
        GameManager* manager = GameManager::getInstance();
        manager->language = 0;
        manager->textTable = m_texts;
        manager->winWidthOffset = 0;
        manager->periodicEventGoods = 0;
        manager->periodicEventId = 0;
        ReturnpostApi::attachToGameManager();
        ServerWait::clear();
        save.seteffectsoundonoff(1);
        save.setbackgroundsoundonoff(1);
        boot = engine::Scene::create();
        boot->setName("LogoScene");
        h().run(boot);
    }

    void TearDown() override {
        // Requests still out (the background ticket re-read) come back before the next test. The
        // client keeps its connection to the server open, which the server's stop then waits out.
        frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 2000);
        m_harness.reset();
        m_resources.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        engine::DeploymentSettings::getInstance().reset();
        engine::Clock::setWallOverride(std::nullopt);
        engine::TextureCache::getInstance().setReadsOnCaller(m_texturesReadOnCaller);
        TempSettingsStore::TearDown();
    }

    engine::testkit::Harness& h() { return *m_harness; }

    // One frame. A reply still on its way is waited for first (a few seconds at most), so that it
    // is met on the frame after its request however loaded the machine: the frames a test runs
    // while waiting, and what they draw from the game's random source, are the same on every run.
    // While a request is out, a millisecond of real time as well, so that the runner's retry
    // clock does not run out before a loopback reply.
    void frame() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (engine::HttpClient::getInstance().exchangesOut() > 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (save.getwhatserverloading() != 0 || engine::HttpClient::getInstance().pendingRequests() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        h().step();
    }
    bool frameUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // A request run over the boot scene until it is answered.
    bool runCode(int code) {
        ServerWait::start(code, 1);
        ServerLoadingPopup* runner = ServerLoadingPopup::create();
        runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        boot->addChild(runner, 100000);
        const bool done = frameUntil([&] { return save.getnowloadingcnt() >= save.getfullloadingcnt(); }, 3000);
        ServerWait::clear();
        return done;
    }
    // The boot road's requests as the boot screens send them: the account, its session and the
    // title ranking (which brings the login stamp); with the full load unless told otherwise.
    bool bootAccount(const std::string& device, bool fullLoad = true) {
        store().setString("savuuid", device);
        save.setrealphoneservercnt(1);
        for (const int code : {35, 40, 16}) {
            if (!runCode(code)) return false;
        }
        if (fullLoad && !runCode(36)) return false;
        return save.getrecaccessindex() > 0;
    }

    // The town as the title hands over to it, its start-up requests (the event check) answered.
    MainScene* enterTheTown() {
        MainScene* town = MainScene::createScene();
        if (!town) return nullptr;
        h().run(town);
        frameUntil(
            [&] {
                return town->getOwnRequest() == 0 && save.getwhatserverloading() == 0 &&
                       engine::HttpClient::getInstance().pendingRequests() == 0;
            },
            600);
        frame();
        return town;
    }

    // The pages sent since request `from`, each with its "code" when it has one, without the
    // reads that run beside a road (the event check, the ticket re-read, the platform).
    std::vector<std::string> pagesSince(std::size_t from) const {
        std::vector<std::string> out;
        const auto requests = server.requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const std::string& path = requests[i].path;
            if (path == "/event_check2.php" || path == "/ticketallvalue.php" || path == "/platform") continue;
            out.push_back(path + (requests[i].param("code").empty() ? "" : " " + requests[i].param("code")));
        }
        return out;
    }

    // A point of the town picture (a building), scrolled into view and touched.
    void touchInTown(MainScene* town, const engine::Vec2& point) {
        engine::ui::ScrollView* scroll = town->getTownScroll();
        const float view = scroll->getContentSize().width;
        const float x = std::clamp(view / 2.f - point.x, view - 2724.f, 0.f);
        scroll->setInnerContainerPosition(engine::Vec2(x, scroll->getInnerContainerPosition().y));
        h().touch(point.x + x, point.y);
        frame();
    }

protected:
    std::shared_ptr<gameserver::HostileMode> hostileMode;

private:
    gameserver::GameServerOptions options(std::uint64_t seed, std::int64_t now, std::vector<std::string> tableFolders) {
        gameserver::GameServerOptions o;
        o.tableFolders = std::move(tableFolders);
        o.hostile = hostileMode;
        o.seed = seed;
        o.clock = [now] { return now; };
        o.logSink = [this](const std::string& line) {
            std::lock_guard<std::mutex> guard(m_serverLock);
            m_serverLines.push_back(line);
        };
        return o;
    }

    std::int64_t m_now;
    std::vector<std::string> m_folders;
    Json::Value m_texts;
    std::mutex m_serverLock;
    std::vector<std::string> m_serverLines;

protected:
    gameserver::GameServer server;
    SaveData save;
    engine::Scene* boot = nullptr;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
    std::unique_ptr<battle_test::BattleResources> m_resources;
    bool m_texturesReadOnCaller = false;
};
