// The campaign's whole loop against the loopback game server over real HTTP: a player with an
// account opens the stage map from the town, opens stage 1-1, starts it, the battle fights itself
// out on a seeded draw, its end spends the ticket and reports the stage, and the result leads
// back to the town with the reward stored on the device and on the server.
#include <gtest/gtest.h>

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
#include "engine/config/DeploymentSettings.h"
#include "engine/director/Director.h"
#include "net/ServerLoadingPopup.h"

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
        engine::Clock::setWallOverride(kServerNow);
        GameManager* manager = GameManager::getInstance();
        manager->language = 0;
        manager->textTable = stage_test::stageTexts();
        manager->winWidthOffset = 0;
        ReturnpostApi::attachToGameManager();
        save.seteffectsoundonoff(1);
        save.setbackgroundsoundonoff(1);
        town = engine::Scene::create();
        town->setName("MainScene");
        h().run(town);
    }

    void TearDown() override {
        m_harness.reset();
        m_resources.reset();
        engine::HttpClient::getInstance().shutdown();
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
            town->addChild(runner, 100000);
            if (!frameUntil([&] { return save.getnowloadingcnt() >= save.getfullloadingcnt(); }, 3000)) return false;
            ServerWait::clear();
        }
        return save.getrecaccessindex() > 0;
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
    engine::Scene* town = nullptr;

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

    // The town opens the map; the map opens stage 1-1.
    StageMapPopup* map = StageMapPopup::create();
    map->setAnchorPoint(engine::Vec2(0.f, 0.f));
    town->addChild(map, 99999);
    frame();
    StageMapGeometry::Rect first;
    ASSERT_TRUE(StageMapGeometry::stageRect(1, 1, 1, first));
    h().touch(static_cast<float>(64 + first.x + first.width / 2), static_cast<float>(10 + first.y + first.height / 2));
    frame();
    ASSERT_NE(h().find<StageTouchPopup>(), nullptr);
    EXPECT_TRUE(h().showsText("material1"));

    // Start: the ticket check, the loading overlay, the battle.
    std::srand(5);
    h().touch(381.f + 300.f, 136.f + 50.f);
    ASSERT_TRUE(frameUntil([&] { return h().find<BattleScene>() != nullptr; }, 2000));
    EXPECT_EQ(h().find<BattleScene>()->battletype, BATTLE_TYPE_STAGE);
    EXPECT_NE(h().find<SkillButtonPopup>(), nullptr);

    // The battle fights itself out; between its waves the player taps the move-on arrow once it
    // shows. Its end spends the ticket and reports the stage, and the result scene takes over.
    int moveOns = 0;
    ASSERT_TRUE(frameUntil(
        [&] {
            if (!h().drawnWithTexture("Button/nextbutton.png").empty()) {
                h().touch(1171.f, 350.f);
                ++moveOns;
            }
            return h().find<GameOverScene>() != nullptr;
        },
        59 * 600));
    EXPECT_GE(moveOns, 1);
    EXPECT_EQ(save.getgameovercnt(), 1);
    const double goldBefore = save.getmygoldvalue();

    // On the wire: the check of a battle start, the ticket of a stage battle, the won stage.
    std::vector<const gameserver::RequestRecord*> road;
    const auto& requests = server.requests();
    for (std::size_t i = bootRequests; i < requests.size(); ++i) {
        if (requests[i].path != "/event_check2.php" && requests[i].path != "/ticketallvalue.php") {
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
    GameOverScene* result = h().find<GameOverScene>();
    ASSERT_TRUE(frameUntil([&] { return result->phase == 2; }, 59 * 20));
    h().touch(540.f, 50.f);
    frame();
    ASSERT_EQ(result->phase, 3);
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), goldBefore + gold);
    h().touch(1165.f, 150.f);
    ASSERT_TRUE(frameUntil(
        [&] {
            return h().find<GameOverScene>() == nullptr &&
                   engine::Director::getInstance()->getRunningScene()->getName() == "MainScene";
        },
        3000));
    EXPECT_EQ(server.requests().back().path, "/userallvalue9.php");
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

}  // namespace
