// The campaign's whole loop against the loopback game server over real HTTP: a player with an
// account enters the town, touches its stage-map building, opens stage 1-1 on the map, starts
// it, the battle fights itself out on a seeded draw, its end spends the ticket and reports the
// stage, and the result's lobby button builds the town again with the reward stored on the
// device and on the server.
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

namespace {

constexpr std::int64_t kServerNow = 1766830000;

gameserver::GameServerOptions serverOptions(std::vector<std::string>& lines, std::mutex& lock) {
    gameserver::GameServerOptions options;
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
    StageLoop() : server(serverOptions(serverLines, serverLock)) {}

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
    gameserver::GameServer server;
    SaveData save;
    engine::Scene* boot = nullptr;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
    std::unique_ptr<battle_test::BattleResources> m_resources;
};

TEST_F(StageLoop, TownMapDetailBattleResultAndBackWithTheRewardStored) {
    ASSERT_TRUE(bootAccount());
    const int userIndex = save.getrecaccessindex();
    save.settutorialcnt(999);
    ASSERT_EQ(save.getnowstage(), 1);
    const gameserver::Player before = *server.player(userIndex);
    ASSERT_GT(save.getmyticketvalue(), 0);
    const std::size_t bootRequests = server.requests().size();

    // The town's stage-map building opens the map; the map opens stage 1-1.
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    const std::size_t townRequests = server.requests().size();
    StageMapPopup* map = touchTheStageMapBuilding(town);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(save.getnormalstrongcnt(), 1);
    touchStage(1);
    StageTouchPopup* detail = h().find<StageTouchPopup>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getParent(), map);
    EXPECT_TRUE(h().showsText("material1"));
    EXPECT_EQ(server.requests().size(), townRequests)
        << "the map and the detail ask the server nothing; last: " << serverPaths().back();

    // Start: the ticket check, the loading overlay, the battle.
    std::srand(5);
    h().touch(381.f + 300.f, 136.f + 50.f);
    ASSERT_TRUE(frameUntil([&] { return h().find<BattleScene>() != nullptr; }, 2000));
    EXPECT_EQ(h().find<BattleScene>()->battletype, BATTLE_TYPE_STAGE);
    EXPECT_NE(h().find<SkillButtonPopup>(), nullptr);

    // The battle fights itself out; its end spends the ticket and reports the stage, and the
    // result scene takes over.
    EXPECT_GE(fightUntilTheResult(), 1);
    EXPECT_EQ(save.getgameovercnt(), 1);
    const double goldBefore = save.getmygoldvalue();

    // On the wire: the check of a battle start, the ticket of a stage battle, the won stage.
    std::vector<const gameserver::RequestRecord*> road;
    const auto& requests = server.requests();
    for (std::size_t i = bootRequests; i < requests.size(); ++i) {
        if (requests[i].path != "/event_check2.php" && requests[i].path != "/ticketallvalue.php" &&
            requests[i].path != "/platform") {
            road.push_back(&requests[i]);
        }
    }
    ASSERT_EQ(road.size(), 3u);
    EXPECT_EQ(road[0]->path, "/ticketcheck3.php");
    EXPECT_EQ(road[0]->param("code"), "1");
    EXPECT_EQ(road[1]->path, "/ticketuse3.php");
    EXPECT_EQ(road[1]->param("code"), "1");
    EXPECT_EQ(road[2]->path, "/gameover.php");
    EXPECT_EQ(road[2]->param("nowstage1"), "1");
    EXPECT_EQ(road[2]->param("nowstage2"), "1");
    EXPECT_EQ(road[2]->param("sotangonoff"), "0");
    EXPECT_EQ(road[2]->param("boxvalue"), std::to_string(save.getboxeatcnt()));
    for (const gameserver::RequestRecord* request : road) EXPECT_EQ(request->status, 200) << request->path;

    // The server cleared the stage, spent one ticket and paid the rows the device now holds.
    const gameserver::Player after = *server.player(userIndex);
    EXPECT_EQ(after.progress[0], 2);
    double gold = 0;
    for (int row = 0; row < 10; ++row) {
        if (save.getrecgameover(0, row) == 2) gold += save.getrecgameover(1, row);
    }
    EXPECT_DOUBLE_EQ(after.gold - before.gold, gold);
    EXPECT_GT(save.getrecgameover(0, 0), 0);

    // The result: every card turned at once, then the way back to the town, which reloads the
    // player; what the device holds then is what the server paid.
    ASSERT_TRUE(openTheCards());
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), goldBefore + gold);
    h().touch(1165.f, 150.f);
    // The battle took the first town away: a town running now is the one the result built.
    MainScene* back = nullptr;
    ASSERT_TRUE(frameUntil(
        [&] {
            back = dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene());
            return h().find<GameOverScene>() == nullptr && back != nullptr;
        },
        3000));
    // The result's way out reloaded the player before the town was built again.
    std::vector<std::string> paths = serverPaths();
    std::erase_if(paths, [](const std::string& path) {
        return path == "/event_check2.php" || path == "/ticketallvalue.php";
    });
    EXPECT_EQ(paths.back(), "/userallvalue9.php");
    frameUntil([&] { return back->getOwnRequest() == 0 && save.getwhatserverloading() == 0; }, 600);
    EXPECT_EQ(GameManager::getInstance()->liveMainScene, back);
    const gameserver::Player stored = *server.player(userIndex);
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), stored.gold);
    EXPECT_EQ(save.getmainxp(), stored.xp);
    EXPECT_EQ(save.getmainlv(), stored.level);
    EXPECT_EQ(save.getnowstage(), 2);
    EXPECT_EQ(save.getmyticketvalue(), gameserver::GameRules::ticketsNow(stored, kServerNow));
    for (int m = 0; m < 35; ++m) EXPECT_EQ(save.getbagvalue(m), stored.bag1[static_cast<std::size_t>(m)]) << m;
    // The stored values survive a restart of the app.
    reopen();
    EXPECT_EQ(save.getmainxp(), stored.xp);
}

// From the result the next stage opens in its own detail; the result scene starts that battle
// itself once the detail's ticket check is granted.
TEST_F(StageLoop, TheResultsNextStageIsCheckedInItsDetailAndFoughtFromTheResult) {
    ASSERT_TRUE(bootAccount());
    const int userIndex = save.getrecaccessindex();
    save.settutorialcnt(999);
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    ASSERT_NE(touchTheStageMapBuilding(town), nullptr);
    touchStage(1);
    ASSERT_NE(h().find<StageTouchPopup>(), nullptr);
    std::srand(9);
    h().touch(381.f + 300.f, 136.f + 50.f);
    ASSERT_GE(fightUntilTheResult(), 1);
    ASSERT_TRUE(openTheCards());

    // Next: stage 1-2 in its detail, over the result.
    h().touch(1165.f, 290.f);
    frame();
    StageTouchPopup* detail = h().find<StageTouchPopup>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getParent(), h().find<GameOverScene>());
    EXPECT_EQ(save.getrealtempvalue9(), 2);
    EXPECT_EQ(save.getrealtempvalue16(), 1);
    EXPECT_TRUE(h().showsText("stageDropItem1"));
    const int tickets = save.getmyticketvalue();
    h().touch(381.f + 300.f, 136.f + 50.f);
    ASSERT_TRUE(frameUntil([&] { return h().find<StageTouchPopup>() == nullptr; }, 2000));
    EXPECT_EQ(save.getmyticketvalue(), tickets - 1);
    ASSERT_TRUE(frameUntil([&] { return h().find<BattleScene>() != nullptr; }, 2000));
    ASSERT_GE(fightUntilTheResult(), 0);
    EXPECT_EQ(save.getrealtempvalue9(), 2);
    // Won, the server has the stage cleared; lost, the progress stays.
    ASSERT_NE(save.getgameovercnt(), 0);
    EXPECT_EQ(server.player(userIndex)->progress[0], save.getgameovercnt() == 1 ? 3 : 2);
    const auto& requests = server.requests();
    int checks = 0;
    for (const auto& request : requests) checks += request.path == "/ticketcheck3.php" ? 1 : 0;
    EXPECT_EQ(checks, 2);
}

}  // namespace
