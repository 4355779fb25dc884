// The infinite tower's road against the loopback game server over real HTTP: a player touches
// the town's tower, enters floor 1, whose battle fights itself out in automatic mode on a seeded
// draw, opens the tower result and goes back to a new tower scene on floor 2, sweeps it into
// the sweep's result, goes back to the tower on floor 3 and leaves for the town; the floors, the
// tickets and the rewards agree on both sides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameRules.h"
#include "GameServer.h"
#include "battle/BattleScene.h"
#include "battle/GameOverScene.h"
#include "battle/SkillButtonPopup.h"
#include "battle/StageTestFixture.h"
#include "contents/MuhanTopScene.h"
#include "core/TableTestSupport.h"
#include "lobby/MainScene.h"
#include "support/LoopbackTown.h"
#include "testing/TemporaryDirectory.h"

namespace {

constexpr std::int64_t kServerNow = 1766830000;

Json::Value towerTexts() {
    Json::Value table = stage_test::stageTexts();
    table["globalstr1743"]["en"] = "Floor %d";
    table["globalstr1801"]["en"] = "Gold x%d";
    return table;
}

// The folder of the tower's tables, made before the server that reads them at its start.
struct TowerTables {
    engine::testkit::TemporaryDirectory tables;
};

class TowerRoad : protected TowerTables, public LoopbackTown {
protected:
    TowerRoad()
        : LoopbackTown(46, kServerNow, {"battle", "stages", "contents", "lobby"}, towerTexts(), nullptr, {tables.path()}) {}

    void SetUp() override {
        // The tower's tables, enciphered as the game ships them: four weak floors, each paying
        // gold of 100 to 199 and one diamond. The server reads the same reward table.
        std::string monsters = R"({"MonsterList":[{"monster":[)";
        std::string rewards = R"({"RewardList":[{"Reward":[)";
        for (int floor = 1; floor <= 4; ++floor) {
            if (floor > 1) {
                monsters += ',';
                rewards += ',';
            }
            monsters += R"({"nKind":1,"nWave":1,"strMonster":"1_1","nAtt":1,"nDef":0,"dHp":30,"fSpd":1,"nLevel":1,"nStage":)" +
                        std::to_string(floor) + "}";
            rewards += R"({"nDungeonKind":1,"nItem":2,"nItemIndex":0,"nMin":100,"nMax":200,"nStage":)" + std::to_string(floor) +
                       R"(},{"nDungeonKind":1,"nItem":3,"nItemIndex":0,"nMin":1,"nMax":1,"nStage":)" + std::to_string(floor) + "}";
        }
        monsters += "]}]}";
        rewards += "]}]}";
        for (const auto& [name, plain] : {std::pair{"Button/_plugin.txt", monsters}, std::pair{"Button/_plugin2.txt", rewards}}) {
            const std::filesystem::path path = tables.file(name);
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << table_test::seal(plain);
        }
        LoopbackTown::SetUp();
        engine::FileUtils::getInstance().addSearchPath(tables.path(), true);
        engine::FileUtils::getInstance().purgeCachedEntries();
        GameManager::getInstance()->cipheredTables = 1;
        GameManager::getInstance()->towerSceneOpen = 0;
        GameManager::getInstance()->towerAutoRepeat = 0;
        GameManager::getInstance()->towerSweepMode = 0;
    }
    void TearDown() override {
        GameManager::getInstance()->cipheredTables = 0;
        LoopbackTown::TearDown();
    }

    // An account made and loaded as the boot road does it; the server makes the player one at
    // level 20 with stage 45 reached, 10 tickets, 3 sweep tickets and strong gear.
    bool bootTowerPlayer() {
        if (!bootAccount("device-tower-road", false)) return false;
        userIndex = save.getrecaccessindex();
        server.editPlayer(userIndex, [](gameserver::Player& p) {
            p.level = 20;
            p.tickets = 10;
            // Half a ticket's time into the next one, as a clock rarely stands on a whole one.
            p.ticketFullAt = kServerNow + 600 * 14 - 300;
            p.sweepTickets = 3;
            p.progress[0] = 45;
            for (std::size_t slot = 0; slot < 3; ++slot) {
                p.equipped[slot] = 30;
                p.equippedPlus[slot] = 9;
            }
        });
        if (!runCode(36)) return false;
        save.settutorialcnt(999);
        return save.getnowstage() == 45 && save.getmyticketvalue() == 10 && save.getMuhanStage() == 1;
    }

    MuhanTopScene* towerUp() { return dynamic_cast<MuhanTopScene*>(h().scene()); }
    GameOverScene* resultUp() { return dynamic_cast<GameOverScene*>(h().scene()); }

    // The result's cards opened all at once, then its tower button.
    bool backToTheTower() {
        GameOverScene* result = resultUp();
        if (!result || !frameUntil([&] { return result->phase >= 2; }, 600)) return false;
        h().touch(640.f, 50.f);
        frame();
        if (!frameUntil([&] { return !h().drawnWithTexture("Button/closebutton.png").empty(); }, 300)) return false;
        frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 600);
        h().touch(500.f, 50.f);
        return frameUntil([&] { return towerUp() != nullptr; }, 60);
    }

    std::vector<std::string> towerRoad(std::size_t from) const {
        std::vector<std::string> out;
        const auto requests = server.requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const std::string& path = requests[i].path;
            if (path == "/event_check2.php" || path == "/ticketallvalue.php" || path == "/platform" ||
                path == "/questvalue.php") {
                continue;
            }
            out.push_back(path + (requests[i].param("code").empty() ? "" : " " + requests[i].param("code")));
        }
        return out;
    }

    int userIndex = 0;
};

TEST_F(TowerRoad, ClimbSweepAndLeave) {
    ASSERT_TRUE(bootTowerPlayer());
    MainScene* town = enterTheTown();
    ASSERT_NE(town, nullptr);
    const std::size_t before = server.requests().size();

    touchInTown(town, engine::Vec2(2350.f, 330.f));
    ASSERT_TRUE(frameUntil([&] { return towerUp() != nullptr; }, 10));
    EXPECT_EQ(towerUp()->floorShown(), 1);
    EXPECT_EQ(GameManager::getInstance()->towerSceneOpen, 1);
    EXPECT_EQ(h().findByTag(MuhanTopScene::kSweepMenuTag), nullptr) << "nothing reached yet";

    // Enter floor 1; the battle is switched to automatic casting and won.
    std::srand(7);
    h().touch(1150.f, 157.f);
    ASSERT_TRUE(frameUntil([&] { return h().find<BattleScene>() != nullptr; }, 600));
    EXPECT_EQ(h().find<BattleScene>()->battletype, BATTLE_TYPE_INFINITETOWER);
    ASSERT_TRUE(frameUntil([&] { return h().find<SkillButtonPopup>() != nullptr; }, 600));
    for (int n = 0; n < 60; ++n) frame();
    engine::Node* autoButton = h().find<SkillButtonPopup>()->autobutton;
    const engine::Size size = autoButton->getContentSize();
    h().touch(autoButton->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
    frame();
    EXPECT_EQ(save.getautoonoff(), 1);
    ASSERT_TRUE(frameUntil([&] { return resultUp() != nullptr; }, 59 * 600));
    ASSERT_EQ(save.getgameovercnt(), 1) << "the seeded battle is won";
    EXPECT_EQ(save.getMuhanStage(), 2);
    EXPECT_EQ(save.getTopMuhanStage(), 2);

    // The tower again, on floor 2, which can be swept now.
    ASSERT_TRUE(backToTheTower());
    EXPECT_EQ(towerUp()->floorShown(), 2);
    ASSERT_NE(h().findByTag(MuhanTopScene::kSweepMenuTag), nullptr);
    h().touch(1150.f, 240.f);
    ASSERT_TRUE(frameUntil([&] { return resultUp() != nullptr; }, 600));
    EXPECT_EQ(GameManager::getInstance()->towerSweepMode, 1);
    EXPECT_EQ(save.getMuhanStage(), 3);
    // Both results booked what their reports sent, on the device as on the server.
    frame();
    {
        const gameserver::Player stored = *server.player(userIndex);
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), stored.gold);
        EXPECT_EQ(save.getmydiavalue(), stored.diamonds);
        EXPECT_EQ(stored.tower.lastRewards.substr(stored.tower.lastRewards.find(',')), ",3_0_1");
    }

    // Floor 3, and back to the town.
    ASSERT_TRUE(backToTheTower());
    EXPECT_EQ(towerUp()->floorShown(), 3);
    EXPECT_EQ(GameManager::getInstance()->towerSweepMode, 0);
    h().touch(80.f, 670.f);
    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<MainScene*>(h().scene()) != nullptr; }, 600));
    EXPECT_EQ(h().scene(), town) << "the town below uncovered";
    EXPECT_EQ(GameManager::getInstance()->towerSceneOpen, 0);

    EXPECT_EQ(towerRoad(before),
              (std::vector<std::string>{"/ticketcheck3.php 1", "/dungeonend5.php", "/dungeonsotangend3.php", "/userallvalue9.php"}));
    const gameserver::Player stored = *server.player(userIndex);
    EXPECT_EQ(stored.tower.floor, 3);
    EXPECT_EQ(stored.tower.best, 3);
    EXPECT_EQ(stored.sweepTickets, 2);
    EXPECT_EQ(save.getmysotangvalue(), 2);
    EXPECT_EQ(gameserver::GameRules::ticketsNow(stored, kServerNow), 8);
    EXPECT_EQ(save.getmyticketvalue(), 8);
    EXPECT_EQ(save.getMuhanStage(), 3);
    EXPECT_EQ(save.getTopMuhanStage(), 3);
}

}  // namespace
