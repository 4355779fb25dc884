#pragma once

// The campaign's whole loop against the loopback game server over real HTTP: an account booted
// through the boot screens' requests, the town, its stage-map building, a stage's detail, the
// battle fought out on a seeded draw and its result scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BattleTestFixture.h"
#include "GameServer.h"
#include "HostileMode.h"
#include "StageTestFixture.h"
#include "battle/BattleScene.h"
#include "battle/GameOverScene.h"
#include "GameRules.h"
#include "battle/SkillButtonPopup.h"
#include "battle/StageMapGeometry.h"
#include "engine/ui/ScrollView.h"
#include "lobby/LvUpPopup.h"
#include "lobby/MainScene.h"
#include "lobby/NewContentsPopup.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/director/Director.h"
#include "net/ServerLoadingPopup.h"
#include "net/ZelOrvelRest.h"

namespace stage_loop {

constexpr std::int64_t kServerNow = 1766830000;

inline gameserver::GameServerOptions serverOptions(std::vector<std::string>& lines, std::mutex& lock,
                                                  std::shared_ptr<gameserver::HostileMode> hostile) {
    gameserver::GameServerOptions options;
    options.hostile = std::move(hostile);
    options.seed = 23;
    options.clock = [] { return kServerNow; };
    options.logSink = [&lines, &lock](const std::string& line) {
        std::lock_guard<std::mutex> guard(lock);
        lines.push_back(line);
    };
    return options;
}

class StageLoop : public TempSettingsStore {
protected:
    // With a hostile mode, the server spoils the replies its rules name.
    explicit StageLoop(std::shared_ptr<gameserver::HostileMode> hostile = nullptr)
        : hostileMode(std::move(hostile)), server(serverOptions(serverLines, serverLock, hostileMode)) {}

    void SetUp() override {
        TempSettingsStore::SetUp();
        ASSERT_TRUE(server.start());
        m_harness = std::make_unique<engine::testkit::Harness>();
        m_resources = std::make_unique<battle_test::BattleResources>();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/battle/res", std::string(THORNVEIL_FIXTURES) + "/stages/res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(nullptr);
        ServerAddresses::registerDefaults();
        engine::DeploymentSettings::getInstance().set(std::string(ServerAddresses::kGameServerLive),
                                                      "http://127.0.0.1:" + std::to_string(server.port()));
        engine::DeploymentSettings::getInstance().set(std::string(Orvel::ZelOrvelRest::kRequestUrlSetting),
                                                      "http://127.0.0.1:" + std::to_string(server.port()) + "/platform");
        engine::Clock::setWallOverride(kServerNow);
        GameManager* manager = GameManager::getInstance();
        manager->language = 0;
        manager->textTable = stage_test::stageTexts();
        manager->winWidthOffset = 0;
        ReturnpostApi::attachToGameManager();
        save.seteffectsoundonoff(1);
        save.setbackgroundsoundonoff(1);
        // The boot screens' requests run over a plain scene; the town comes after them.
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
        TempSettingsStore::TearDown();
    }

    engine::testkit::Harness& h() { return *m_harness; }

    // One frame; while a request is out, a millisecond of real time first, so that the runner's
    // retry clock does not run out before a loopback reply.
    void frame() {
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

    // The boot road's requests as the boot screens send them: the account, its session, the
    // title ranking (which brings the login stamp) and the full load.
    bool bootAccount() {
        store().setString("savuuid", "device-stage-loop");
        save.setrealphoneservercnt(1);
        for (const int code : {35, 40, 16, 36}) {
            ServerWait::start(code, 1);
            ServerLoadingPopup* runner = ServerLoadingPopup::create();
            runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
            boot->addChild(runner, 100000);
            if (!frameUntil([&] { return save.getnowloadingcnt() >= save.getfullloadingcnt(); }, 3000)) return false;
            ServerWait::clear();
        }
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
    // The stage-map building of the town, scrolled into view and touched.
    StageMapPopup* touchTheStageMapBuilding(MainScene* town) {
        const engine::Vec2 building(700.f, 300.f);
        engine::ui::ScrollView* scroll = town->getTownScroll();
        const float view = scroll->getContentSize().width;
        const float x = std::clamp(view / 2.f - building.x, view - 2724.f, 0.f);
        scroll->setInnerContainerPosition(engine::Vec2(x, scroll->getInnerContainerPosition().y));
        h().touch(building.x + x, building.y);
        frame();
        StageMapPopup* map = h().find<StageMapPopup>();
        return map && map->getParent() == town ? map : nullptr;
    }
    // Stage s of the map's shown chapter, touched at its middle.
    void touchStage(int stage) {
        StageMapGeometry::Rect rect;
        ASSERT_TRUE(StageMapGeometry::stageRect(1, 1, stage, rect));
        h().touch(static_cast<float>(64 + rect.x + rect.width / 2), static_cast<float>(10 + rect.y + rect.height / 2));
        frame();
    }

    // The battle fights itself out; between its waves the player taps the move-on arrow once it
    // shows. Answers the move-ons, or -1 when no result scene came.
    int fightUntilTheResult() {
        int moveOns = 0;
        const bool ended = frameUntil(
            [&] {
                if (!h().drawnWithTexture("Button/nextbutton.png").empty()) {
                    h().touch(1171.f, 350.f);
                    ++moveOns;
                }
                return h().find<GameOverScene>() != nullptr;
            },
            59 * 600);
        return ended ? moveOns : -1;
    }
    // Every card of the result turned at once, as its open-all button does, once the player has
    // closed the notices over it (the first stage's win unlocks a content): they take every touch.
    bool openTheCards() {
        GameOverScene* result = h().find<GameOverScene>();
        if (!result || !frameUntil([&] { return result->phase == 2; }, 59 * 20)) return false;
        for (int n = 0; n < 4; ++n) {
            NewContentsPopup* notice = h().find<NewContentsPopup>();
            if (!notice && !h().find<LvUpPopup>()) break;
            frameUntil([&] { return !notice || notice->getFrameCount() >= NewContentsPopup::kFramesBeforeClosing; }, 60);
            // On the level-up's OK button; the notice closes with any touch.
            h().touch(640.f + static_cast<float>(GameManager::getInstance()->winWidthOffset), 183.f);
            frame();
        }
        h().touch(540.f, 50.f);
        frame();
        return result->phase == 3;
    }

    std::vector<std::string> serverPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.requests()) paths.push_back(request.path);
        return paths;
    }

    std::vector<std::string> serverLines;
    std::mutex serverLock;
    std::shared_ptr<gameserver::HostileMode> hostileMode;
    gameserver::GameServer server;
    SaveData save;
    engine::Scene* boot = nullptr;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
    std::unique_ptr<battle_test::BattleResources> m_resources;
};

}  // namespace stage_loop
