// The campaign's whole loop against the loopback game server over real HTTP: a player with an
// account enters the town, touches its stage-map building, opens stage 1-1 on the map, starts
// it, the battle fights itself out on a seeded draw, its end spends the ticket and reports the
// stage, and the result's lobby button builds the town again with the reward stored on the
// device and on the server.
#include <gtest/gtest.h>

#include "StageLoopFixture.h"

namespace {

using stage_loop::StageLoop;
using stage_loop::kServerNow;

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
    // The result's way out reloaded the player before the town was built again (the new town's
    // background checks may already have gone out).
    std::vector<std::string> paths = serverPaths();
    std::erase_if(paths, [](const std::string& path) {
        return path == "/event_check2.php" || path == "/ticketallvalue.php" || path == "/platform";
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
