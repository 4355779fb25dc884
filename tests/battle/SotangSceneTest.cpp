// The stage sweep as a player meets it over the stage popup: the first sweep's rewards booked and
// shown, opening the cards, sweeping again through the ticket check, the quest, the ticket use
// and then the stage result, the tickets it needs, the automatic repeat, and leaving.
#include <gtest/gtest.h>

#include <string>

#include "ResultTestFixture.h"
#include "battle/SotangScene.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

using namespace result_test;

namespace {

std::string sweepRewards(int kind0, int amount0, int category0) {
    return "[{\"whatcode0\":" + std::to_string(kind0) + ",\"whatcode1\":2,\"whatcode2\":3,\"whatcode3\":4}," +
           "{\"givevalue0\":" + std::to_string(amount0) + ",\"givevalue1\":400,\"givevalue2\":9,\"givevalue3\":30}," +
           "{\"whatgearcode0\":" + std::to_string(category0) + "}]";
}

class StageSweep : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        // The stage popup's scene, which the sweep lies over.
        below = engine::Scene::create();
        below->setName("StagePopupScene");
        h().run(below.get());
        savedata.setmysotangvalue(5);
        savedata.setmyticketvalue(20, false);
        savedata.settrainingxxxonoff(0);
    }

    // The stage popup has run the first sweep (its stage result filled the reward table, its
    // ticket use left the counts) and pushes the sweep scene.
    SotangScene* swept(int difficulty, int chapter, int stage, int boxes, const std::string& rewards) {
        savedata.setnormalstrongcnt(difficulty);
        savedata.setrealtempvalue8(chapter);
        savedata.setrealtempvalue9(stage);
        savedata.setboxeatcnt(boxes);
        answer(difficulty == 1 ? "gameover" : difficulty == 2 ? "gameover2" : "gameover3", rewards, 1);
        reportEnd(12);
        h().run(below.get());
        SotangScene* scene = SotangScene::createScene();
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        h().step();
        return scene;
    }
    void opened(SotangScene* scene) {
        ASSERT_TRUE(h().stepUntil([&] { return scene->phase >= 2; }, 60));
        h().touch(650.f, 50.f);
        h().step();
        ASSERT_EQ(scene->phase, 3);
    }
    // The server's side of a sweep again.
    void sweepAnswers(const std::string& ticketCheck, const std::string& ticketUse, const std::string& rewards,
                      int times = -1) {
        answer("ticketcheck3", ticketCheck, times);
        answer("event_check2", R"([{"unique_id":0}])", times);
        answer("questvalue", R"([{"return":1}])", times);
        answer("ticketuse3", ticketUse, times);
        answer("gameover", rewards, times);
    }
    void pressSweep() { h().touch(750.f, 50.f); }
    void pressClose() { h().touch(500.f, 50.f); }
    void pressRepeatBox() { h().touch(1000.f, 50.f); }
    // The pages of the requests sent, in order, after the first sweep.
    std::vector<std::string> pagesSent() const {
        std::vector<std::string> pages;
        for (const auto& request : http->requests()) {
            const std::string& url = request.url;
            const size_t slash = url.rfind('/');
            pages.push_back(url.substr(slash + 1, url.size() - slash - 5));
        }
        return pages;
    }

    engine::RefPtr<engine::Scene> below;
};

TEST_F(StageSweep, TheFirstSweepBooksItsRewardsAndCountsTheQuests) {
    savedata.setquestvalue(0, 9);
    savedata.setquestvalue(7, 4);
    savedata.setmainxp(200);
    SotangScene* scene = swept(1, 2, 5, 4, sweepRewards(1, 3, 0));
    // Chapter 2, stage 5: material 5 x 2 - 5 + 2 = 7 of bag 1.
    EXPECT_EQ(savedata.getbagvalue(7), 3);
    // The level-up grants the level's 3,000 gold and 20 diamonds on top of the sweep's 400 and 9.
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1000.0 + 400.0 + 3000.0);
    EXPECT_EQ(savedata.getmydiavalue(), 100 + 9 + 20);
    EXPECT_EQ(savedata.getmainxp(), 20);
    EXPECT_EQ(savedata.getmainlv(), 11);
    EXPECT_NE(h().find<LvUpPopup>(), nullptr);
    EXPECT_EQ(savedata.getquestvalue(0), 10);
    EXPECT_EQ(savedata.getquestvalue(7), 5);
    EXPECT_EQ(savedata.getnewredonoff(3), 1);
    EXPECT_EQ(savedata.getmainvaluenew(), 7);
    EXPECT_EQ(savedata.gettrainingxxxonoff(), 1);
    EXPECT_EQ(savedata.getrealtempvalue21(), 1);

    // The title lands in its 14th frame; the backs fade in from that frame on and are in 17 frames
    // later.
    EXPECT_EQ(scene->phase, 0);
    h().step(13);
    EXPECT_EQ(scene->phase, 0);
    h().step();
    EXPECT_EQ(scene->phase, 1);
    EXPECT_EQ(played("Sound/wintitle.mp3"), 1u);
    h().step(15);
    EXPECT_EQ(scene->phase, 1);
    h().step();
    EXPECT_EQ(scene->phase, 2);
    // Four cards in one row at y 344 from x 350.
    const std::vector<engine::Vec2> centres = centresOf("Popup/cardbox.png");
    ASSERT_EQ(centres.size(), 4u);
    EXPECT_FLOAT_EQ(centres[0].x, 350.f);
    EXPECT_FLOAT_EQ(centres[3].x, 950.f);
    EXPECT_FLOAT_EQ(centres[0].y, 344.f);

    closeNotices();
    h().touch(650.f, 50.f);
    h().step();
    EXPECT_EQ(scene->phase, 3);
    for (const char* picture : {"Item/5/2-3.png", "Popup/gamegold.png", "Popup/gamedia.png", "Popup/gamexp.png"})
        EXPECT_EQ(drawn(picture), 1u) << picture;
    for (const char* text : {"Material 8", "+400", "+9", "+30", "Sweep", "5"}) EXPECT_TRUE(sees(text)) << text;
    EXPECT_EQ(drawn("Button/sotangbutton.png"), 1u);
    EXPECT_EQ(drawn("Button/checkbox.png"), 1u);
    EXPECT_EQ(drawn("Button/closebutton.png"), 1u);
    EXPECT_EQ(drawn("Button/checkImg.png"), 0u);
}

TEST_F(StageSweep, CardsLieInOneRowUpToFiveThenInTwoAndNeverPassTen) {
    struct Case {
        int boxes;
        bool event;
        int cards;
        bool eventCard;
        std::vector<engine::Vec2> some;  // centres of the first and last card
    };
    const Case cases[] = {{5, false, 5, false, {{250, 344}, {1050, 344}}},
                          {6, false, 6, false, {{250, 454}, {250, 234}}},
                          {3, true, 4, true, {{350, 344}, {950, 344}}},
                          {10, true, 10, false, {{250, 454}, {1050, 234}}},
                          {14, false, 10, false, {{250, 454}, {1050, 234}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boxes << " boxes" << (c.event ? " and the event" : ""));
        gm()->periodicEventGoods = c.event ? 4 : 0;
        gm()->periodicEventId = c.event ? 2 : 0;
        SotangScene* scene = swept(1, 1, 1, c.boxes, sweepRewards(2, 1, 0));
        EXPECT_EQ(scene->cardCount, c.cards);
        ASSERT_TRUE(h().stepUntil([&] { return scene->phase >= 2; }, 60));
        const std::vector<engine::Vec2> centres = centresOf("Popup/cardbox.png");
        ASSERT_EQ(centres.size(), static_cast<size_t>(c.cards));
        EXPECT_FLOAT_EQ(centres.front().x, c.some[0].x);
        EXPECT_FLOAT_EQ(centres.front().y, c.some[0].y);
        EXPECT_FLOAT_EQ(centres.back().x, c.some[1].x);
        EXPECT_FLOAT_EQ(centres.back().y, c.some[1].y);
        h().touch(650.f, 50.f);
        h().step();
        EXPECT_EQ(drawn("MainScene/Event/eventIcon2.png"), c.eventCard ? 1u : 0u);
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

// A sweep again spends its tickets before it reports the stage result; the new result replaces
// the old one in place.
TEST_F(StageSweep, SweepingAgainSpendsTheTicketsThenReportsTheStage) {
    SotangScene* scene = swept(1, 2, 2, 2, sweepRewards(2, 10, 0));
    opened(scene);
    http->clearRequests();
    sweepAnswers(R"([{"return":20}])", R"([{"code":3,"result_ticket":19,"result_sotang":4,"take_event_goods":0}])",
                 sweepRewards(3, 5, 0));
    savedata.setticketstarttime(5000);
    pressSweep();
    EXPECT_EQ(savedata.getwhatserverloading(), 22);
    EXPECT_EQ(savedata.getsendticketcnt(), 3);
    EXPECT_EQ(savedata.getserversotangonoff(), 1);
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase == 0; }, 120));
    const std::vector<std::string> pages = pagesSent();
    std::vector<std::string> chain;
    for (const std::string& p : pages)
        if (p != "event_check2" && p != "ticketallvalue") chain.push_back(p);
    EXPECT_EQ(chain, (std::vector<std::string>{"ticketcheck3", "questvalue", "ticketuse3", "gameover"}));
    EXPECT_NE(http->requestsTo(page("ticketuse3")).front().body.find("code=3"), std::string::npos);
    const std::string report = http->requestsTo(page("gameover")).front().body;
    EXPECT_NE(report.find("boxvalue=" + std::to_string(savedata.getboxeatcnt())), std::string::npos);
    EXPECT_NE(report.find("sotangonoff=1"), std::string::npos);
    // Stage 2 draws 1 to 5 boxes.
    EXPECT_GE(scene->cardCount, 1);
    EXPECT_LE(scene->cardCount, 5);
    EXPECT_EQ(scene->cardCount, savedata.getboxeatcnt());
    EXPECT_EQ(scene->sweepTickets, 4);
    EXPECT_EQ(scene->tickets, 19);
    EXPECT_EQ(savedata.getrealtempvalue12(), 1);
    // 19 tickets of a level-10 player are above the cap: the clock stays.
    EXPECT_EQ(savedata.getticketstarttime(), 5000);
    EXPECT_EQ(savedata.getquestvalue(0), 2);
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase >= 2; }, 60));
    h().touch(650.f, 50.f);
    h().step();
    EXPECT_GE(drawn("Popup/gamedia.png"), 1u);
    EXPECT_TRUE(sees("4"));
}

TEST_F(StageSweep, TheTicketClockMovesWithTheTicketsBelowTheCap) {
    struct Case {
        int ticketsAfter;
        int clockAfter;
    };
    // Level 10: 13 tickets are level + 3 (the clock starts anew), 12 are below the cap.
    for (const Case& c : {Case{13, 1700000000 + 600}, Case{12, 5600}, Case{14, 5000}}) {
        SCOPED_TRACE(c.ticketsAfter);
        SotangScene* scene = swept(1, 2, 2, 1, sweepRewards(2, 10, 0));
        opened(scene);
        http->clearRequests();
        sweepAnswers(R"([{"return":20}])",
                     R"([{"code":3,"result_ticket":)" + std::to_string(c.ticketsAfter) + R"(,"result_sotang":4}])",
                     sweepRewards(2, 1, 0), 1);
        savedata.setticketstarttime(5000);
        pressSweep();
        ASSERT_TRUE(h().stepUntil([&] { return scene->phase == 0; }, 120));
        EXPECT_EQ(savedata.getticketstarttime(), c.clockAfter);
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

struct RefusalCase {
    const char* name;
    int tickets;
    int sweeps;
    const char* ticketCheck;  // null: nothing is asked
    const char* ticketUse;
    int alarm;
    bool repeatStaysOn;
    std::vector<std::string> pages;
};

class SweepRefused : public StageSweep, public ::testing::WithParamInterface<RefusalCase> {};

// A sweep the tickets or the server refuse changes nothing: no stage result goes out.
TEST_P(SweepRefused, KeepsTheResultAndSaysWhy) {
    const RefusalCase& c = GetParam();
    SotangScene* scene = swept(1, 2, 2, 2, sweepRewards(2, 10, 0));
    opened(scene);
    savedata.setmyticketvalue(c.tickets, false);
    savedata.setmysotangvalue(c.sweeps);
    savedata.setrealtempvalue12(0);
    scene->tickets = c.tickets;
    scene->sweepTickets = c.sweeps;
    http->clearRequests();
    if (c.ticketCheck) sweepAnswers(c.ticketCheck, c.ticketUse, sweepRewards(3, 5, 0));
    const int cards = scene->cardCount;
    pressRepeatBox();
    h().step(60);
    EXPECT_TRUE(sees(alarm(c.alarm)));
    EXPECT_EQ(scene->autoRepeat, c.repeatStaysOn);
    EXPECT_EQ(scene->phase, 3);
    EXPECT_EQ(scene->cardCount, cards);
    EXPECT_EQ(sent("gameover"), 0u);
    EXPECT_EQ(savedata.getrealtempvalue12(), 0);
    std::vector<std::string> chain;
    for (const std::string& p : pagesSent())
        if (p != "event_check2" && p != "ticketallvalue") chain.push_back(p);
    EXPECT_EQ(chain, c.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SweepRefused,
    ::testing::Values(
        RefusalCase{"NoTicketsAtAll", 0, 0, nullptr, nullptr, 45, false, {}},
        RefusalCase{"NoStaminaTicket", 0, 3, nullptr, nullptr, 44, false, {}},
        RefusalCase{"NoSweepTicket", 3, 0, nullptr, nullptr, 42, false, {}},
        RefusalCase{"CheckRefused", 3, 3, R"([{"return":10}])", "", 70, false, {"ticketcheck3"}},
        RefusalCase{"CheckRefusedWith10000", 3, 3, R"([{"return":10000}])", "", 191, true, {"ticketcheck3"}},
        RefusalCase{"UseRefusedWith10000", 3, 3, R"([{"return":20}])", R"([{"return":10000}])", 191, true,
                    {"ticketcheck3", "questvalue", "ticketuse3"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// With the automatic repeat on, the new cards open 70 frames after they arrive and the next sweep
// starts 70 frames after that; the open-all and sweep buttons are held meanwhile.
TEST_F(StageSweep, TheAutomaticRepeatSweepsByItself) {
    SotangScene* scene = swept(1, 2, 2, 2, sweepRewards(2, 10, 0));
    opened(scene);
    sweepAnswers(R"([{"return":20}])", R"([{"code":3,"result_ticket":19,"result_sotang":4}])", sweepRewards(3, 5, 0));
    pressRepeatBox();
    EXPECT_TRUE(scene->autoRepeat);
    EXPECT_EQ(savedata.getwhatserverloading(), 22);
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase == 0; }, 120));
    EXPECT_EQ(scene->openAllDelay, 70);
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase >= 2; }, 60));
    // The open-all button does nothing while the repeat runs.
    h().touch(650.f, 50.f);
    EXPECT_EQ(scene->phase, 2);
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase == 3; }, 80));
    EXPECT_EQ(scene->repeatDelay, 70);
    EXPECT_EQ(drawn("Button/checkImg.png"), 1u);
    const size_t sweeps = sent("ticketcheck3");
    h().step(68);
    EXPECT_EQ(sent("ticketcheck3"), sweeps);
    h().step(3);
    EXPECT_EQ(sent("ticketcheck3"), sweeps + 1);
    // The box switches it off; the result then waits.
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase == 0; }, 120));
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase == 3; }, 200));
    pressRepeatBox();
    EXPECT_FALSE(scene->autoRepeat);
    h().step(200);
    EXPECT_EQ(sent("ticketcheck3"), sweeps + 1);
}

TEST_F(StageSweep, LeavingPopsTheSweepOnceEveryCardIsOpen) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        SotangScene* scene = swept(1, 2, 2, 2, sweepRewards(2, 10, 0));
        ASSERT_TRUE(h().stepUntil([&] { return scene->phase >= 2; }, 60));
        h().backKey();
        h().step();
        EXPECT_EQ(h().scene(), scene);
        h().touch(650.f, 50.f);
        h().step(4);
        if (backKey) h().backKey();
        else pressClose();
        h().step();
        EXPECT_EQ(h().scene(), below.get());
        EXPECT_EQ(savedata.getrealtempvalue16(), 9);
        EXPECT_EQ(savedata.getmainvaluenew(), 1);
        EXPECT_EQ(savedata.getalarmcnt(), 9999);
    }
}

}  // namespace

namespace {

// The boxes of a sweep again: 3 to 10 on the item stages 1, 3, 5 and 7, 1 to 5 elsewhere and on
// difficulty 3, at most 9 while the event runs (its card makes ten).
TEST_F(StageSweep, ASweepAgainDrawsItsBoxesByStage) {
    struct Case {
        int difficulty;
        int stage;
        bool event;
        int lowest;
        int highest;
    };
    const Case cases[] = {{1, 1, false, 3, 10}, {2, 7, false, 3, 10}, {1, 10, false, 1, 5}, {1, 4, false, 1, 5},
                          {3, 3, false, 1, 5},  {1, 5, true, 3, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", stage " << c.stage);
        SotangScene* scene = swept(c.difficulty, 2, c.stage, 1, sweepRewards(2, 1, 0));
        gm()->periodicEventGoods = c.event ? 2 : 0;
        int lowest = 99;
        int highest = 0;
        for (int n = 0; n < 400; ++n) {
            scene->boxvalueFunction();
            lowest = std::min(lowest, savedata.getboxeatcnt());
            highest = std::max(highest, savedata.getboxeatcnt());
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
        // The result on screen keeps its cards until the next one arrives.
        EXPECT_EQ(scene->cardCount, 1);
        gm()->periodicEventGoods = 0;
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

}  // namespace
