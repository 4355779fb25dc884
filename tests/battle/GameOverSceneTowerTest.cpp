// The infinite tower's result after a tower battle or sweep: the report with the rewards the
// client rolled, every reward row booked and the first ten shown, the tower's three controls, the
// next floor and the next sweep, the automatic repeat, and a re-sent report that keeps its roll.
#include <gtest/gtest.h>

#include "ResultTestFixture.h"
#include "battle/BattleScene.h"
#include "battle/GameOverScene.h"
#include "core/BattleMonsterManager.h"
#include "core/REWARD_KIND.h"
#include "core/RewardManager.h"
#include "net/FormParams.h"
#include "support/PicturesInScene.h"

using namespace result_test;

namespace {

constexpr const char* kWonFloorTen =
    R"([{"return":1,"best_stage":11,"now_stage":11,"result_ticket":19,"take_event_goods":0,"result_event_goods":0}])";

class TowerResult : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        // The plain tables of the result fixtures.
        gm()->cipheredTables = 0;
        RewardManager::getInstance()->createList();
        BattleMonsterManager::getInstance()->createList();
        savedata.setTopMuhanStage(10);
    }

    // A tower battle of this floor ends: its report (with the rolled rewards) goes out and the
    // result opens on the answer.
    GameOverScene* towerEnded(int outcome, int floor, const std::string& reply = kWonFloorTen) {
        savedata.setwhatcontentcnt(55);
        savedata.setgameovercnt(outcome);
        savedata.setnormalstrongcnt(0);
        savedata.setMuhanStage(floor);
        answer("dungeonend5", reply);
        reportEnd(109);
        return open(GameOverScene::createScene());
    }
    GameOverScene* sweptFloor(int floor) {
        gm()->towerSweepMode = 1;
        savedata.setwhatcontentcnt(55);
        savedata.setgameovercnt(1);
        savedata.setMuhanStage(floor);
        answer("dungeonsotangend3",
               R"([{"return":1,"best_stage":12,"now_stage":)" + std::to_string(floor + 1) +
                   R"(,"result_ticket":18,"result_sotang":4,"take_event_goods":0}])",
               1);
        reportEnd(115);
        return open(GameOverScene::createScene());
    }
    void openAll(GameOverScene* scene) {
        ASSERT_TRUE(h().stepUntil([&] { return scene->phase >= 2; }, 60));
        h().touch(640.f, 50.f);
        h().step();
    }
    bool towerBattleRuns() {
        BattleScene* battle = h().find<BattleScene>();
        return battle && battle->battletype == BATTLE_TYPE_INFINITETOWER;
    }
};

// Floor 10 rewards twelve rows: every row is booked, the first ten are cards.
TEST_F(TowerResult, AWonFloorBooksEveryRowAndShowsTheFirstTen) {
    savedata.setticketstarttime(5000);
    GameOverScene* scene = towerEnded(1, 10);
    EXPECT_EQ(sent("dungeonend5"), 1u);
    EXPECT_EQ(scene->cardCount, 10);
    EXPECT_TRUE(h().logContains("tower result of 12 rewards: the last 2 have no card"));
    EXPECT_EQ(savedata.getbagvalue(5), 2);
    EXPECT_EQ(savedata.getbagvalue_2(5), 3);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1000.0 + 300 + 1);
    EXPECT_EQ(savedata.getmydiavalue(), 100 + 7 + 1);
    EXPECT_EQ(savedata.getmainxp(), 20);
    // The reply left 19 tickets; the reward adds two and moves their clock back 1200 s.
    EXPECT_EQ(savedata.getmyticketvalue(), 21);
    EXPECT_EQ(savedata.getticketstarttime(), 3800);
    EXPECT_EQ(savedata.getmysotangvalue(), 6);
    EXPECT_EQ(savedata.getbooknewonoff(2, 6, 4), 1);  // kind 10, code 35: category 2, star 7, item 5
    EXPECT_EQ(savedata.getbooknewonoff(1, 1, 1), 1);  // kind 8, code 7: category 1, star 2, item 2
    EXPECT_EQ(savedata.getmainvaluenew(), 9);

    // Ten cards in two rows, 100 right of a stage result's; a won tower shows no stage button.
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase >= 2; }, 60));
    std::vector<engine::Vec2> centres = centresOf("Popup/cardbox.png");
    ASSERT_EQ(centres.size(), 10u);
    EXPECT_FLOAT_EQ(centres[0].x, 240.f);
    EXPECT_FLOAT_EQ(centres[0].y, 454.f);
    EXPECT_FLOAT_EQ(centres[9].x, 1040.f);
    EXPECT_FLOAT_EQ(centres[9].y, 234.f);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(drawn("Button/en/gameoverbutton" + std::to_string(i) + ".png"), 0u);
    EXPECT_EQ(drawn("Button/closebutton.png"), 0u);

    h().touch(640.f, 50.f);
    h().step();
    for (const char* picture : {"Item/5/2-1.png", "Item/7/2-1.png", "Popup/gamegold.png", "Popup/gamedia.png",
                                "Popup/gamexp.png", "Popup/quest3.png", "Popup/quest8.png", "Item/2/5-7.png",
                                "Gear/star7.png", "Item/9/1-4.png", "Item/1/2-2.png"})
        EXPECT_GE(drawn(picture), 1u) << picture;
    for (const char* name : {"Material 6", "Material 41", "Tickets", "Sweep tickets", "Item 70", "Ruby", "Item 7"})
        EXPECT_TRUE(sees(name)) << name;
    // The tower's controls come up once the cards are open.
    EXPECT_EQ(drawn("Button/closebutton.png"), 1u);
    EXPECT_EQ(drawn("Button/allcheckbutton.png"), 1u);
    EXPECT_EQ(drawn("Button/checkbox2.png"), 1u);
    EXPECT_EQ(drawn("Button/checkImg.png"), 0u);
}

TEST_F(TowerResult, TheCloseControlGoesBackToTheTower) {
    GameOverScene* scene = towerEnded(1, 11);
    gm()->towerAutoRepeat = 1;
    openAll(scene);
    h().touch(500.f, 50.f);
    EXPECT_TRUE(stepUntilRunning("MuhanTopScene", 5));
    EXPECT_FALSE(laterScreen("MuhanTopScene"));
    EXPECT_EQ(gm()->towerAutoRepeat, 0);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);
}

TEST_F(TowerResult, TheCheckBoxSwitchesTheAutomaticRepeat) {
    GameOverScene* scene = towerEnded(1, 11);
    openAll(scene);
    h().touch(990.f, 50.f);
    EXPECT_EQ(gm()->towerAutoRepeat, 1);
    h().step();
    EXPECT_EQ(drawn("Button/checkImg.png"), 1u);
    h().touch(990.f, 50.f);
    EXPECT_EQ(gm()->towerAutoRepeat, 0);
    h().step();
    EXPECT_EQ(drawn("Button/checkImg.png"), 0u);
}

struct AgainCase {
    const char* name;
    int tickets;
    const char* verdict;  // the ticket check's answer; null: no request
    int floorAfter;       // the floor the reply left
    bool battle;
    int alarm;
};

class TowerAgain : public TowerResult, public ::testing::WithParamInterface<AgainCase> {};

TEST_P(TowerAgain, TheNextFloorNeedsATicketAndItsMonster) {
    const AgainCase& c = GetParam();
    const std::string reply = R"([{"return":1,"best_stage":)" + std::to_string(c.floorAfter) + R"(,"now_stage":)" +
                              std::to_string(c.floorAfter) + R"(,"result_ticket":)" + std::to_string(c.tickets) + "}]";
    GameOverScene* scene = towerEnded(1, c.floorAfter - 1, reply);
    savedata.setmyticketvalue(c.tickets, false);
    if (c.verdict) answer("ticketcheck3", c.verdict);
    openAll(scene);
    h().touch(770.f, 50.f);
    if (!c.verdict) {
        h().step();
        EXPECT_EQ(savedata.getwhatserverloading(), 0);
    } else {
        EXPECT_EQ(savedata.getwhatserverloading(), 22);
        EXPECT_EQ(savedata.getsendticketcnt(), 1);
    }
    if (c.battle) {
        EXPECT_TRUE(h().stepUntil([&] { return towerBattleRuns(); }, 120));
        EXPECT_EQ(savedata.getnormalstrongcnt(), 0);
        return;
    }
    h().step(30);
    EXPECT_TRUE(sees(alarm(c.alarm)));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, TowerAgain,
    ::testing::Values(AgainCase{"Granted", 5, R"([{"return":1}])", 11, true, 0},
                      AgainCase{"NoMonsterOnTheFloor", 5, R"([{"return":1}])", 12, false, 163},
                      AgainCase{"RefusedWith10000", 5, R"([{"return":10000}])", 11, false, 191},
                      AgainCase{"Refused", 5, R"([{"return":0}])", 11, false, 70},
                      AgainCase{"NoTickets", 0, nullptr, 11, false, 44}),
    [](const ::testing::TestParamInfo<AgainCase>& info) { return std::string(info.param.name); });

TEST_F(TowerResult, SweepingAgainOpensTheNextSweepsResult) {
    savedata.setTopMuhanStage(12);
    GameOverScene* scene = sweptFloor(10);
    EXPECT_TRUE(sees("Floor 10 swept"));
    EXPECT_EQ(savedata.getMuhanStage(), 11);
    openAll(scene);
    answer("dungeonsotangend3", R"([{"return":1,"best_stage":12,"now_stage":12,"result_ticket":17,"result_sotang":3}])");
    h().touch(770.f, 50.f);
    EXPECT_EQ(savedata.getwhatserverloading(), 115);
    ASSERT_TRUE(h().stepUntil(
        [&] { return engine::Director::getInstance()->getRunningScene() != scene; }, 120));
    EXPECT_EQ(std::string(engine::Director::getInstance()->getRunningScene()->getTypeName()), "GameOverScene");
    EXPECT_EQ(gm()->towerSweepMode, 1);
    EXPECT_EQ(savedata.getgameovercnt(), 1);
    h().step();
    EXPECT_TRUE(sees("Floor 11 swept"));
    EXPECT_EQ(sent("dungeonsotangend3"), 2u);
}

// The next sweep leaves the reload state as it stands; the next tower battle's ticket check
// starts it at 0 as every request does.
TEST_F(TowerResult, OnlyTheNextSweepLeavesTheReloadStateAsItStands) {
    struct Case {
        bool sweep;
        int code;
        int reloadAfter;
    };
    for (const Case& c : {Case{true, 115, 5}, Case{false, 22, 0}}) {
        SCOPED_TRACE(c.code);
        gm()->towerSweepMode = 0;
        GameOverScene* scene = c.sweep ? sweptFloor(10) : towerEnded(1, 10);
        savedata.setmyticketvalue(3, false);
        savedata.setmysotangvalue(3);
        savedata.setTopMuhanStage(12);
        openAll(scene);
        savedata.setreloadonoff(5);
        h().touch(770.f, 50.f);
        EXPECT_EQ(savedata.getwhatserverloading(), c.code);
        EXPECT_EQ(savedata.getreloadonoff(), c.reloadAfter);
        EXPECT_EQ(savedata.getfullloadingcnt(), 1);
        EXPECT_EQ(savedata.getnowloadingcnt(), 0);
        savedata.setreloadonoff(0);
        h().run(engine::Scene::create());
    }
}

// The gear light follows the cards' kind and the campaign's chapter and stage in a tower
// result as in a stage result: material cards of chapter 3's gear stage 4 carry it.
TEST_F(TowerResult, MaterialCardsCarryTheGearLightOfAGearStageOfChapterThree) {
    for (const int chapter : {3, 2}) {
        SCOPED_TRACE(chapter);
        savedata.setrealtempvalue8(chapter);
        savedata.setrealtempvalue9(4);
        GameOverScene* scene = towerEnded(1, 10);
        int materials = 0;
        for (int i = 0; i < scene->cardCount; ++i) {
            const bool material = scene->cardKind[i] == REWARD_KIND_MATERIAL;
            materials += material ? 1 : 0;
            EXPECT_EQ(scene->cardGearLight[i], material && chapter >= 3 ? 1 : 0) << "card " << i;
        }
        EXPECT_GE(materials, 1);
        h().run(engine::Scene::create());
    }
}

TEST_F(TowerResult, SweepingAgainSaysWhyNot) {
    struct Case {
        int tickets;
        int sweeps;
        int top;
        int alarm;
    };
    const Case cases[] = {{0, 0, 12, 45}, {0, 3, 12, 44}, {3, 0, 12, 42}, {3, 3, 1, 173}, {3, 3, 10, 173}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tickets << " tickets, " << c.sweeps << " sweeps, top " << c.top);
        GameOverScene* scene = sweptFloor(10);
        savedata.setmyticketvalue(c.tickets, false);
        savedata.setmysotangvalue(c.sweeps);
        savedata.setTopMuhanStage(c.top);
        openAll(scene);
        h().touch(770.f, 50.f);
        h().step();
        EXPECT_TRUE(sees(alarm(c.alarm)));
        EXPECT_EQ(savedata.getwhatserverloading(), 0);
    }
}

// With the automatic repeat on, the result opens its cards 0.7 s in and starts the next fight
// 1.2 s later (the next sweep 0.7 s later in sweep mode).
TEST_F(TowerResult, TheAutomaticRepeatOpensTheCardsAndGoesOn) {
    struct Case {
        bool sweep;
        const char* page;
        float seconds;
    };
    for (const Case& c : {Case{false, "ticketcheck3", 1.2f}, Case{true, "dungeonsotangend3", 0.7f}}) {
        SCOPED_TRACE(c.page);
        gm()->towerAutoRepeat = 1;
        savedata.setTopMuhanStage(12);
        GameOverScene* scene = c.sweep ? sweptFloor(10) : towerEnded(1, 10);
        const std::size_t before = sent(c.page);
        h().stepSeconds(0.75f);
        EXPECT_EQ(scene->phase, 3);
        EXPECT_EQ(scene->cardsLeft, 0);
        EXPECT_EQ(sent(c.page), before);
        h().stepSeconds(c.seconds - 0.1f);
        EXPECT_EQ(sent(c.page), before);
        h().stepSeconds(0.2f);
        EXPECT_EQ(sent(c.page), before + 1);
        gm()->towerSweepMode = 0;
        gm()->towerAutoRepeat = 0;
        h().step(3);
        ServerWait::clear();
    }
}

struct RepeatDueCase {
    const char* name;
    bool sweep;
    const char* page;  // what the repeat would send
};

class TowerRepeatDue : public TowerResult, public ::testing::WithParamInterface<RepeatDueCase> {};

// The automatic repeat's cards open by themselves and the player presses the back key before
// its next floor is due, every reply taking 80 frames: the way to town is the one request out,
// its answer lands in the town, and the device holds what the server's user read names (12
// tickets, 18 sweep tickets), nothing spent on the way out.
TEST_P(TowerRepeatDue, TheBackKeyStopsItAndLandsInTheTown) {
    const RepeatDueCase& c = GetParam();
    http->clearRules();
    http->on(engine::HttpMethod::POST, page("userallvalue9"), Reply::ok(fixtureFile("replies/userallvalue9.json")).after(80));
    http->on(engine::HttpMethod::POST, page("ticketcheck3"), Reply::ok(R"([{"return":1,"result_ticket":18}])").after(80));
    gm()->towerAutoRepeat = 1;
    savedata.setTopMuhanStage(12);
    GameOverScene* scene = c.sweep ? sweptFloor(10) : towerEnded(1, 10);
    ASSERT_NE(scene, nullptr);
    http->on(engine::HttpMethod::POST, page("dungeonsotangend3"),
             Reply::ok(R"([{"return":1,"best_stage":12,"now_stage":12,"result_ticket":17,"result_sotang":3}])").after(80));
    h().stepSeconds(0.75f);
    ASSERT_EQ(scene->phase, 3) << "the cards are open";
    http->clearRequests();
    h().backKey();
    ASSERT_EQ(sent("userallvalue9"), 1u);
    ASSERT_TRUE(stepUntilRunning("MainScene", 200)) << "still waiting for " << savedata.getwhatserverloading();
    EXPECT_EQ(sent(c.page), 0u);
    EXPECT_EQ(savedata.getmyticketvalue(), 12);
    EXPECT_EQ(savedata.getmysotangvalue(), 18);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, TowerRepeatDue,
                         ::testing::Values(RepeatDueCase{"Battle", false, "ticketcheck3"},
                                           RepeatDueCase{"Sweep", true, "dungeonsotangend3"}),
                         [](const ::testing::TestParamInfo<RepeatDueCase>& info) { return std::string(info.param.name); });

TEST_F(TowerResult, TheAutomaticRepeatWaitsWithoutTickets) {
    gm()->towerAutoRepeat = 1;
    // Floor 11 grants no ticket.
    const std::string reply = R"([{"return":1,"best_stage":12,"now_stage":12,"result_ticket":0}])";
    GameOverScene* scene = towerEnded(1, 11, reply);
    h().step(5);
    EXPECT_TRUE(sees(alarm(44)));
    h().stepSeconds(3.f);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    EXPECT_EQ(scene->phase, 2);
}

TEST_F(TowerResult, ALostFloorLeavesThroughMainOrTheTips) {
    answerUserLoad();
    const std::string reply = R"([{"return":1,"result_ticket":19}])";
    GameOverScene* scene = towerEnded(2, 10, reply);
    ASSERT_NE(scene, nullptr);
    h().step(3);
    EXPECT_EQ(drawn("Button/en/gameoverbutton4.png"), 1u);
    EXPECT_EQ(drawn("Popup/gameovertip.png"), 1u);
    h().touch(1165.f, 150.f);
    EXPECT_TRUE(stepUntilRunning("MainScene"));
}

// The town pushes the tower, a fight replaces it and its result the fight; the result's way to the
// town then ends the round trip as deep as it began, the new town in the old one's place, round
// trip after round trip.
TEST_F(TowerResult, RoundTripsThroughFightsToTheTownLeaveTheSceneStackAsDeepAsBefore) {
    answerUserLoad();
    engine::Director* director = engine::Director::getInstance();
    const std::size_t before = director->getSceneCount();
    for (int trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        director->pushScene(engine::Scene::create());  // the tower over the town
        h().step();
        GameOverScene* scene = towerEnded(2, 10, R"([{"return":1,"result_ticket":19}])");
        ASSERT_NE(scene, nullptr);
        h().step(3);
        h().touch(1165.f, 150.f);
        ASSERT_TRUE(h().stepUntil([&] { return runningIs("MainScene") && director->getTransition() == nullptr; }, 300));
        EXPECT_EQ(director->getSceneCount(), before);
    }
}

// A report whose answer is lost on the way is sent again with the rewards it first carried, so
// that what the server grants and what the result shows are one roll.
TEST_F(TowerResult, AReSentReportCarriesTheSameRoll) {
    struct Case {
        const char* page;
        int code;
        bool sweep;
    };
    auto rewardsOf = [](const std::string& body) { return body.substr(body.find("reward=")); };
    std::string lastRoll;
    for (const Case& c : {Case{"dungeonend5", 109, false}, Case{"dungeonsotangend3", 115, true}}) {
        SCOPED_TRACE(c.page);
        http->clearRequests();
        http->on(engine::HttpMethod::POST, page(c.page), Reply::withStatus(500), 1);
        answer(c.page, R"([{"return":1,"best_stage":13,"now_stage":13,"result_ticket":9,"result_sotang":2}])");
        gm()->towerSweepMode = c.sweep ? 1 : 0;
        savedata.setwhatcontentcnt(55);
        savedata.setgameovercnt(1);
        savedata.setMuhanStage(12);
        reportEnd(c.code);
        const auto requests = http->requestsTo(page(c.page));
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(rewardsOf(requests[0].body), rewardsOf(requests[1].body));
        // The result shows that roll.
        std::string shown;
        for (const ObjRewardInfo* row : RewardManager::getInstance()->getServerRewardArray()) {
            if (!shown.empty()) shown += ',';
            shown += std::to_string(row->nItem) + "_" + std::to_string(row->nItemIndex) + "_" + std::to_string(row->nMin);
        }
        EXPECT_EQ(rewardsOf(requests[1].body), "reward=" + FormParams::encode(shown));
        lastRoll = rewardsOf(requests[1].body);
    }
    // An answered report is done with: the next one rolls anew.
    http->clearRequests();
    gm()->towerSweepMode = 1;
    savedata.setMuhanStage(12);
    reportEnd(115);
    const auto next = http->requestsTo(page("dungeonsotangend3"));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NE(rewardsOf(next[0].body), lastRoll);
}

// The automatic repeat coming due while the player's sweep is out starts nothing: the result
// that opens shows the roll the sending reported, the one the server grants.
TEST_F(TowerResult, TheRepeatDueWhileASweepIsOutKeepsItsRoll) {
    auto listed = [] {
        std::string text;
        for (const ObjRewardInfo* row : RewardManager::getInstance()->getServerRewardArray()) {
            if (!text.empty()) text += ',';
            text += std::to_string(row->nItem) + "_" + std::to_string(row->nItemIndex) + "_" + std::to_string(row->nMin);
        }
        return text;
    };
    savedata.setTopMuhanStage(12);
    GameOverScene* scene = sweptFloor(10);
    openAll(scene);
    answer("dungeonsotangend3", R"([{"return":1,"best_stage":12,"now_stage":12,"result_ticket":17,"result_sotang":3}])");
    http->clearRequests();
    h().touch(770.f, 50.f);
    ASSERT_EQ(savedata.getwhatserverloading(), 115);
    const std::string rolled = listed();
    gm()->towerAutoRepeat = 1;
    scene->schReplayBattleOnce(0.f);
    gm()->towerAutoRepeat = 0;
    EXPECT_EQ(listed(), rolled);
    ASSERT_TRUE(h().stepUntil(
        [&] { return engine::Director::getInstance()->getRunningScene() != scene; }, 120));
    const auto requests = http->requestsTo(page("dungeonsotangend3"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body.substr(requests[0].body.find("reward=")), "reward=" + FormParams::encode(rolled));
}

// A first tower battle loads these ahead of its result: each is one the won floor's result asks for.
TEST_F(TowerResult, ThePicturesLoadedAheadOfAFirstWonFloorAreOnesItsResultShows) {
    GameOverScene* scene = towerEnded(1, 10);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase >= 2; }, 60));
    EXPECT_EQ(picturesNotInScene(h(), GameOverScene::picturesOfAWin(true)), std::vector<std::string>{});
}

}  // namespace
