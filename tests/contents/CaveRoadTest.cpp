// The cave's roads against the loopback game server over real HTTP: a player touches the town's
// cave building, goes through the hub, the selector and the confirmation into the cave battle,
// which fights itself out on a seeded draw, and ends in the result with its cards and the boxes
// booked on both sides; and a sweep from the confirmation whose result sweeps again by itself
// until the tickets run out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameRules.h"
#include "GameServer.h"
#include "battle/BattleScene.h"
#include "battle/BattleTestFixture.h"
#include "battle/SkillButtonPopup.h"
#include "battle/StageTestFixture.h"
#include "contents/CaveChoosePopup.h"
#include "contents/CaveEndScene.h"
#include "contents/CaveOkPopup.h"
#include "contents/CavePopup.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/ui/ScrollView.h"
#include "lobby/MainScene.h"
#include "net/ServerLoadingPopup.h"
#include "ui/AlarmPopup.h"

namespace {

constexpr std::int64_t kServerNow = 1766830000;

gameserver::GameServerOptions serverOptions() {
    gameserver::GameServerOptions options;
    options.seed = 31;
    options.clock = [] { return kServerNow; };
    options.logSink = [](const std::string&) {};
    return options;
}

Json::Value caveTexts() {
    Json::Value table = stage_test::stageTexts();
    for (int n = 1; n <= 7; ++n) {
        for (const char* family : {"caveText", "caveLock"}) {
            const std::string key = family + std::to_string(n);
            table[key]["en"] = key;
        }
    }
    return table;
}

class CaveRoad : public TempSettingsStore {
protected:
    CaveRoad() : server(serverOptions()) {}

    void SetUp() override {
        TempSettingsStore::SetUp();
        ASSERT_TRUE(server.start());
        m_harness = std::make_unique<engine::testkit::Harness>();
        m_resources = std::make_unique<battle_test::BattleResources>();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/battle/res", std::string(THORNVEIL_FIXTURES) + "/stages/res",
                              std::string(THORNVEIL_FIXTURES) + "/contents/res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(nullptr);
        ServerAddresses::registerDefaults();
        engine::DeploymentSettings::getInstance().set(std::string(ServerAddresses::kGameServerLive),
                                                      "http://127.0.0.1:" + std::to_string(server.port()));
        engine::Clock::setWallOverride(kServerNow);
        GameManager* manager = GameManager::getInstance();
        manager->language = 0;
        manager->textTable = caveTexts();
        manager->winWidthOffset = 0;
        manager->periodicEventGoods = 0;
        manager->periodicEventId = 0;
        ReturnpostApi::attachToGameManager();
        ServerWait::clear();
        save.seteffectsoundonoff(1);
        save.setbackgroundsoundonoff(1);
        save.setautoreonoff(0);
        save.setserversotangonoff(0);
        boot = engine::Scene::create();
        boot->setName("LogoScene");
        h().run(boot);
    }

    void TearDown() override {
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

    bool runCode(int code) {
        ServerWait::start(code, 1);
        ServerLoadingPopup* runner = ServerLoadingPopup::create();
        runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        boot->addChild(runner, 100000);
        const bool done = frameUntil([&] { return save.getnowloadingcnt() >= save.getfullloadingcnt(); }, 3000);
        ServerWait::clear();
        return done;
    }
    // An account made and loaded as the boot road does it; then the server makes the player one
    // at level 8 (a cap of 12) with 12 tickets, 15 sweep tickets, stage 12 reached (cave 1
    // open) and strong gear, and the full load brings that to the device.
    bool bootCavePlayer() {
        store().setString("savuuid", "device-cave-road");
        save.setrealphoneservercnt(1);
        for (const int code : {35, 40, 16}) {
            if (!runCode(code)) return false;
        }
        userIndex = save.getrecaccessindex();
        server.editPlayer(userIndex, [](gameserver::Player& p) {
            p.level = 8;
            p.tickets = 12;
            p.ticketFullAt = kServerNow;
            p.sweepTickets = 15;
            p.progress[0] = 12;
            // Worn gear of the sixth star at +9, so that the first cave's boss falls.
            for (std::size_t slot = 0; slot < 3; ++slot) {
                p.equipped[slot] = 30;
                p.equippedPlus[slot] = 9;
            }
        });
        if (!runCode(36)) return false;
        save.settutorialcnt(999);
        return save.getmainlv() == 8 && save.getnowstage() == 12 && save.getmyticketvalue() == 12;
    }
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
    // The town's cave building, scrolled into view and touched; then the hub's enter button and
    // cave 1's tile: the confirmation of cave 1.
    CaveOkPopup* throughTheHubToCaveOne(MainScene* town) {
        const engine::Vec2 building(540.f, 500.f);
        engine::ui::ScrollView* scroll = town->getTownScroll();
        const float view = scroll->getContentSize().width;
        const float x = std::clamp(view / 2.f - building.x, view - 2724.f, 0.f);
        scroll->setInnerContainerPosition(engine::Vec2(x, scroll->getInnerContainerPosition().y));
        h().touch(building.x + x, building.y);
        frame();
        if (!h().find<CavePopup>()) return nullptr;
        h().touch(640.f, 194.f);
        frame();
        if (!h().find<CaveChoosePopup>()) return nullptr;
        h().touch(308.f, 472.f);
        frame();
        return h().find<CaveOkPopup>();
    }

    int cardBoxesShown() {
        int n = 0;
        for (const engine::DrawItem* item : h().drawnWithTexture("Popup/cardbox.png")) n += item->opacity > 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> caveRoad(std::size_t from) const {
        std::vector<std::string> out;
        const auto requests = server.requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const std::string& path = requests[i].path;
            if (path == "/event_check2.php" || path == "/ticketallvalue.php") continue;
            out.push_back(path + (requests[i].param("code").empty() ? "" : " " + requests[i].param("code")));
        }
        return out;
    }

    gameserver::GameServer server;
    SaveData save;
    engine::Scene* boot = nullptr;
    int userIndex = 0;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
    std::unique_ptr<battle_test::BattleResources> m_resources;
};

TEST_F(CaveRoad, TownHubSelectorConfirmationBattleAndResultWithTheBoxesBookedOnBothSides) {
    ASSERT_TRUE(bootCavePlayer());
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    const std::size_t before = server.requests().size();
    CaveOkPopup* confirmation = throughTheHubToCaveOne(town);
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(save.getrealtempvalue7(), 1);

    std::srand(7);
    h().touch(762.f, 180.f);  // enter
    ASSERT_TRUE(frameUntil([&] { return h().find<BattleScene>() != nullptr; }, 2000));
    EXPECT_EQ(h().find<BattleScene>()->battletype, BATTLE_TYPE_CAVE);
    // The player switches the battle to automatic casting.
    ASSERT_TRUE(frameUntil([&] { return h().find<SkillButtonPopup>() != nullptr; }, 600));
    for (int n = 0; n < 60; ++n) frame();
    engine::Node* autoButton = h().find<SkillButtonPopup>()->autobutton;
    const engine::Size size = autoButton->getContentSize();
    h().touch(autoButton->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
    frame();
    EXPECT_EQ(save.getautoonoff(), 1);

    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<CaveEndScene*>(h().scene()) != nullptr; }, 59 * 600));
    ASSERT_EQ(save.getgameovercnt(), 1) << "the seeded battle is won";
    const int boxes = save.getcaveboxcnt();
    ASSERT_GE(boxes, 1);
    ASSERT_LE(boxes, 3);
    EXPECT_EQ(caveRoad(before), (std::vector<std::string>{"/ticketcheck3.php 2", "/ticketuse3.php 2", "/caveend.php"}));

    // The result: its cards dealt and opened all at once; the bag holds the boxes on both sides.
    frameUntil([&] { return !h().drawnWithTexture("Button/allcheckbutton.png").empty(); }, 120);
    EXPECT_EQ(cardBoxesShown(), boxes);
    h().touch(640.f, 50.f);
    frame();
    EXPECT_EQ(cardBoxesShown(), 0);
    const gameserver::Player stored = *server.player(userIndex);
    EXPECT_EQ(save.getbagvalue(4), boxes);
    EXPECT_EQ(stored.bag1[4], boxes);
    EXPECT_EQ(gameserver::GameRules::ticketsNow(stored, kServerNow), 9);
    frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 600);
    EXPECT_EQ(save.getmyticketvalue(), 9);

    // Close: the tickets re-read, and the town.
    h().touch(500.f, 50.f);
    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<MainScene*>(h().scene()) != nullptr; }, 600));
}

TEST_F(CaveRoad, ASweepThenThreeAutomaticSweepsUntilTheTicketsRunOut) {
    ASSERT_TRUE(bootCavePlayer());
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    const std::size_t before = server.requests().size();
    ASSERT_NE(throughTheHubToCaveOne(town), nullptr);

    std::srand(3);
    h().touch(477.f, 180.f);  // sweep
    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<CaveEndScene*>(h().scene()) != nullptr; }, 600));
    CaveEndScene* result = dynamic_cast<CaveEndScene*>(h().scene());
    int boxes = save.getcaveboxcnt();

    // Opened all, then the checkbox: the next sweep goes at once, and each result after it sweeps
    // by itself.
    frameUntil([&] { return !h().drawnWithTexture("Button/allcheckbutton.png").empty(); }, 120);
    h().touch(640.f, 50.f);
    frame();
    h().touch(1000.f, 50.f);
    for (int sweep = 2; sweep <= 4; ++sweep) {
        SCOPED_TRACE(sweep);
        ASSERT_TRUE(frameUntil(
            [&] {
                auto* next = dynamic_cast<CaveEndScene*>(h().scene());
                return next != nullptr && next != result;
            },
            600));
        result = dynamic_cast<CaveEndScene*>(h().scene());
        boxes += save.getcaveboxcnt();
    }
    // The fourth result has no tickets for a fifth: message 44, and the sweeps stop.
    ASSERT_TRUE(frameUntil([&] { return !h().findAllOf<AlarmPopup>().empty(); }, 120));
    bool ticketsShort = false;
    for (engine::Label* label : h().findAllOf<engine::Label>(h().find<AlarmPopup>()))
        ticketsShort = ticketsShort || label->getString() == "globalstr45";
    EXPECT_TRUE(ticketsShort) << "message 44";
    EXPECT_EQ(save.getserversotangonoff(), 0);
    frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 600);
    for (int n = 0; n < 120; ++n) frame();
    EXPECT_EQ(h().scene(), result);

    EXPECT_EQ(caveRoad(before),
              (std::vector<std::string>{"/ticketuse3.php 10", "/caveend.php", "/ticketuse3.php 10", "/caveend.php",
                                        "/ticketuse3.php 10", "/caveend.php", "/ticketuse3.php 10", "/caveend.php"}));
    const gameserver::Player stored = *server.player(userIndex);
    EXPECT_EQ(gameserver::GameRules::ticketsNow(stored, kServerNow), 0);
    EXPECT_EQ(stored.sweepTickets, 3);
    EXPECT_EQ(stored.bag1[4], boxes);
    EXPECT_EQ(save.getbagvalue(4), boxes);
    EXPECT_EQ(save.getmyticketvalue(), 0);
    EXPECT_EQ(save.getmysotangvalue(), 3);
    EXPECT_EQ(stored.questValue[7], 12);
    EXPECT_EQ(save.getquestvalue(7), 12);
}

}  // namespace
