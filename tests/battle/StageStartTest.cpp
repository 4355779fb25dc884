// Starting and sweeping a stage from its detail, with the game server scripted: the ticket
// checks, what a granted start spends and where it leads, the sweep's four requests and the
// refusals on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/IdempotencyKeyOf.h"
#include "support/ReloadRetry.h"
#include "StageTestFixture.h"
#include "battle/BattleScene.h"
#include "battle/GaginPopup.h"
#include "battle/LoadingPopup.h"
#include "battle/SotangScene.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"

namespace {

using Reply = engine::testkit::ScriptedReply;
using stage_test::StageTest;

// The form parameters of a request body.
std::map<std::string, std::string> paramsOf(const std::string& body) {
    std::map<std::string, std::string> params;
    std::size_t at = 0;
    // Running up to and including the size lets an empty body or one ending in '&' pass through
    // with an empty last pair, which holds no '=' and is skipped.
    while (at <= body.size()) {
        // find() gives npos for the last pair; taking the smaller of that and the size ends it at
        // the end of the body.
        const std::size_t end = std::min(body.find('&', at), body.size());
        const std::string pair = body.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        // Split at the first '=', so "a=b=c" gives a the value "b=c". A repeated name keeps its
        // last value, and escaped characters are left as they were sent.
        if (equals != std::string::npos) params[pair.substr(0, equals)] = pair.substr(equals + 1);
        at = end + 1;
    }
    return params;
}

// A stage result in three groups: codes, amounts and gear codes. The sweep test reads it back by
// group and place, so (0, 0) is 2 and (1, 1) is 35.
const char* const kStageResult = R"([{"whatcode0":2,"whatcode1":4,"whatcode2":1},
    {"givevalue0":120,"givevalue1":35,"givevalue2":2},{"whatgearcode0":0,"whatgearcode1":0,"whatgearcode2":0}])";

// Fixture for tests that talk to the scripted server. Answers are collected in scripted, and each
// change builds a new transport from the whole list, so the requests recorded so far are gone
// after answer().
class StageStart : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        rebuild();
    }
    // The scripted pages first (the transport tries its rules in the order added); then the
    // ticket re-read, which runs beside the wait, is dropped so that it leaves the counts alone,
    // and every other page beside the wait (the event check) gets an empty answer.
    void rebuild() {
        http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
        // The first rule that fits a page answers it. A second answer for the same path would
        // never be reached, which is why tests clear scripted before they change one.
        for (const auto& [path, reply] : scripted) http->on(engine::HttpMethod::POST, page(path), Reply::ok(reply));
        http->on(engine::HttpMethod::POST, page("ticketallvalue"), Reply::withStatus(500));
        // The catch-all has to be added last; placed earlier, it would answer the scripted pages
        // too.
        http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/*", Reply::ok("[{}]"));
        engine::HttpClient::getInstance().setTransport(http);
    }
    void answer(const std::string& path, const std::string& body) {
        scripted.emplace_back(path, body);
        rebuild();
    }
    // Nothing waited for: no request, and no overlay still being made over frames.
    bool idle() const {
        // Three conditions, because a request can be over while its overlay is still up, and a
        // popup may still be under construction after both.
        return save.getwhatserverloading() == 0 && h().find<ServerLoadingPopup>() == nullptr &&
               !engine::Director::getInstance()->isBuildingOverFrames();
    }
    // The ASSERT only leaves this function. When the limit runs out the test is marked failed but
    // its next lines still run.
    void waitIdle(int limit = 300) { ASSERT_TRUE(h().stepUntil([&] { return idle(); }, limit)); }
    // The pages of the wait, without the requests that run beside it.
    std::vector<std::string> waitedPages() const {
        std::vector<std::string> pages;
        for (const std::string& p : pagesRequested()) {
            if (p != "event_check2" && p != "ticketallvalue") pages.push_back(p);
        }
        return pages;
    }
    std::map<std::string, std::string> lastParams(const std::string& path) const {
        // Without a request to the page the map is empty, so [] gives an empty string while at()
        // throws.
        const auto requests = http->requestsTo(page(path));
        return requests.empty() ? std::map<std::string, std::string>() : paramsOf(requests.back().body);
    }
    void pressStart() { tapOnBoard(300, 50); }
    // The sweep scene as its player leaves it: every card turned at once, then its close button.
    void leaveSweepScene() {
        // In phase 2 the first touch turns all the cards and leads to phase 3, where the second
        // touch closes the scene. The find comes before the read of phase, since the scene is not
        // there in the first frames.
        ASSERT_TRUE(h().stepUntil([&] { return h().find<SotangScene>() && h().find<SotangScene>()->phase == 2; }, 600));
        h().touch(650.f, 50.f);
        h().step();
        ASSERT_EQ(h().find<SotangScene>()->phase, 3);
        h().touch(500.f, 50.f);
        h().step(2);
    }
    void pressSweep() { tapOnBoard(100, 50); }

    // A list of pairs and not a map, because the order decides which rule answers.
    std::vector<std::pair<std::string, std::string>> scripted;
    // Keeps the detail alive after it has left the tree, so tests can still ask for its parent.
    engine::RefPtr<StageTouchPopup> popup;
};

TEST_F(StageStart, WithoutAStaminaTicketTheStartAsksNothing) {
    save.setmyticketvalue(0, false);
    popup = openDetail(1, 1, 1);
    pressStart();
    h().step(3);
    EXPECT_EQ(lastBanner(), "globalstr45");
    // Not one request of any kind, so the ticket is checked before the event check and the other
    // side requests go out.
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(StageStart, TheStartChecksItsTicketAndTheGrantSpendsOne) {
    answer("ticketcheck3", R"([{"return":1}])");
    save.setmyticketvalue(5, false);
    popup = openDetail(1, 2, 4);
    pressStart();
    // Both values are set by the press itself, before the server has answered.
    EXPECT_EQ(save.getsendticketcnt(), 1);
    EXPECT_EQ(save.getsendvalue1(), 101);
    EXPECT_NE(h().find<ServerLoadingPopup>(popup.get()), nullptr);
    waitIdle();
    // The ticket check carries code 1 for a start; a sweep sends 3 to the same page.
    EXPECT_EQ(lastParams("ticketcheck3")["code"], "1");
    EXPECT_EQ(http->requestsTo(page("event_check2")).size(), 1u);
    EXPECT_EQ(save.getmyticketvalue(), 4);
    // The spend asked the server for the count again.
    EXPECT_EQ(http->requestsTo(page("ticketallvalue")).size(), 1u);
    EXPECT_EQ(waitedPages(), std::vector<std::string>({"ticketcheck3"}));
    // The wait is over but the detail stays up: it is the parent of the loading that follows.
    EXPECT_NE(popup->getParent(), nullptr);
    EXPECT_TRUE(banners().empty());
}

TEST_F(StageStart, TheTicketClockStartsWhenTheCapIsLeftAndMovesOnBelowIt) {
    answer("ticketcheck3", R"([{"return":1}])");
    struct Case {
        int level, tickets, clockBefore;
        int ticketsAfter, clockAfter;
    };
    // Three outcomes, judged by the count before the spend. Exactly at the cap, the clock starts
    // at now + 600 whatever it held. Below the cap, 600 is added to it: 5000 becomes 5600. Above
    // the cap it is left alone, even when the spend lands on the cap, as from 15 to 14.
    const Case cases[] = {
        {10, 14, 5, 13, static_cast<int>(kNow) + 600},  // level 10: cap 14
        {10, 13, 5000, 12, 5600},                        {10, 20, 5000, 19, 5000},
        {95, 99, 7, 98, static_cast<int>(kNow) + 600},  // cap 99 from level 95 on
        {120, 99, 7, 98, static_cast<int>(kNow) + 600}, {10, 15, 5000, 14, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.tickets) + " tickets");
        save.setmainlv(c.level);
        save.setmyticketvalue(c.tickets, false);
        save.setticketstarttime(c.clockBefore);
        // The last round's popup goes first, so that the press reaches the new one and no old
        // popup keeps acting on the shared save values.
        if (popup) popup->removeFromParent();
        popup = openDetail(1, 1, 1);
        pressStart();
        waitIdle();
        EXPECT_EQ(save.getmyticketvalue(), c.ticketsAfter);
        EXPECT_EQ(save.getticketstarttime(), c.clockAfter);
    }
}

TEST_F(StageStart, RefusedChecksSpendNothingAndShowTheirMessage) {
    struct Case {
        const char* reply;
        const char* banner;
    };
    // The verdicts 0 and 10 share one message, while 10000 has its own.
    const Case cases[] = {{R"([{"return":0}])", "globalstr71"},
                          {R"([{"return":10}])", "globalstr71"},
                          {R"([{"return":10000}])", "globalstr1972"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Without this the first case's answer would stay ahead of the later ones and be given
        // each time.
        scripted.clear();
        answer("ticketcheck3", c.reply);
        http->clearRequests();
        save.setmyticketvalue(5, false);
        // The old banner is wiped, because the first two cases expect the same text and the second
        // could otherwise pass on the first one's.
        save.setalarmnew(0);
        save.setalarmremove(0);
        if (popup) popup->removeFromParent();
        popup = openDetail(1, 1, 1);
        pressStart();
        waitIdle();
        EXPECT_EQ(lastBanner(), c.banner);
        EXPECT_EQ(save.getmyticketvalue(), 5);
        EXPECT_NE(popup->getParent(), nullptr);
        EXPECT_EQ(save.getwhatserverloading(), 0);
    }
}

// A verdict the detail does not know (a hostile or broken server) is no dead end: the reload
// popup says the request failed, and its retry asks again.
TEST_F(StageStart, AnUnknownVerdictOffersTheRetry) {
    // An unlisted number, the largest 32-bit int and a text where a number belongs: all three must
    // end at the reload popup.
    for (const char* reply : {R"([{"return":7}])", R"([{"return":2147483647}])", R"([{"return":"x"}])"}) {
        SCOPED_TRACE(reply);
        scripted.clear();
        answer("ticketcheck3", reply);
        if (popup) popup->removeFromParent();
        popup = openDetail(1, 1, 1);
        pressStart();
        ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 600));
        EXPECT_EQ(save.getmyticketvalue(), 5);
        // The request still counts as open while the reload popup waits, and no ticket has been
        // spent.
        EXPECT_EQ(save.getwhatserverloading(), 22);
        // The retry, answered this time.
        scripted.clear();
        answer("ticketcheck3", R"([{"return":1}])");
        ASSERT_TRUE(tapReloadRetry(h()));
        // Waits for the loading overlay and not for idle(), as the granted start goes straight on
        // to load the battle.
        ASSERT_TRUE(h().stepUntil([&] { return h().find<LoadingPopup>() != nullptr; }, 600));
        EXPECT_EQ(save.getmyticketvalue(), 4);
        // Removed before it is done, since a finished loading would replace the town and leave the
        // next reply no scene to work in.
        h().find<LoadingPopup>()->removeFromParent();
        save.setmyticketvalue(5, false);
        ServerWait::clear();
    }
}

TEST_F(StageStart, OpenedByTheResultSceneAGrantedCheckHandsTheStartBack) {
    answer("ticketcheck3", R"([{"return":1}])");
    // Set before the detail opens. With 1 here a granted check does not load the battle; the
    // detail closes and leaves 2 as its answer.
    save.setrealtempvalue16(1);
    popup = openDetail(1, 3, 3);
    pressStart();
    waitIdle();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(save.getrealtempvalue16(), 2);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    // The ticket is already spent at this point, one of the five the fixture gives, so whoever
    // takes the start over must not spend another.
    EXPECT_EQ(save.getmyticketvalue(), 4);
    // Thirty more frames show that no battle follows by itself and the town keeps the scene.
    h().step(30);
    EXPECT_EQ(h().find<BattleScene>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), town);
}

// The loading overlay raises loadingcnt when its pictures are in; the popup then fades out and
// the stage battle takes the scene.
TEST_F(StageStart, WhenTheLoadingIsDoneTheScreenFadesIntoTheStageBattle) {
    popup = openDetail(1, 2, 5);
    // Set by hand in place of a real loading. The detail puts it back to 0 within one frame, so
    // the fade starts once.
    save.setloadingcnt(1);
    h().step();
    EXPECT_EQ(save.getloadingcnt(), 0);
    const auto covers = h().findAll([](const engine::Node* n) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(n);
        // The black cover is looked up by its order of 1000000, which also places it above the
        // loading overlay at 99999.
        return sprite && sprite->getLocalZOrder() == 1000000;
    }, popup.get());
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(pictureOf(covers.front()), "Popup/popupblackcover.png");
    EXPECT_EQ(covers.front()->getPosition(), engine::Vec2(640.f, 360.f));
    EXPECT_FLOAT_EQ(covers.front()->getScale(), 2.f);
    // After five frames the fade is only partly through: the cover can be seen and the town is
    // still the running scene.
    h().step(5);
    EXPECT_GT(covers.front()->getOpacity(), 0);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), town);
    // The running scene is tested for null before its name is read, as the condition runs in each
    // frame of the change.
    ASSERT_TRUE(h().stepUntil([] { return engine::Director::getInstance()->getRunningScene() != nullptr &&
                                           engine::Director::getInstance()->getRunningScene()->getName() != "MainScene"; },
                              30));
    BattleScene* battle = h().find<BattleScene>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->battletype, BATTLE_TYPE_STAGE);
}

TEST_F(StageStart, AGrantedStartLoadsTheStageBehindTheOverlayAndReplacesTheTownWithItsBattle) {
    answer("ticketcheck3", R"([{"return":1}])");
    popup = openDetail(1, 2, 5);
    pressStart();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<LoadingPopup>() != nullptr; }, 60));
    const LoadingPopup* loading = h().find<LoadingPopup>();
    EXPECT_EQ(loading->getParent(), popup.get());
    EXPECT_EQ(loading->getLocalZOrder(), 99999);
    EXPECT_EQ(loading->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(save.getloadingbackgroundcnt(), 2);
    EXPECT_EQ(save.getloadingmonstercnt(), 1);
    // The overlay may take up to its own tick limit; the extra 60 frames leave room for the fade
    // and the change of scene.
    ASSERT_TRUE(h().stepUntil([&] { return h().find<BattleScene>() != nullptr; }, LoadingPopup::kTickLimit + 60));
    EXPECT_EQ(h().find<BattleScene>()->battletype, BATTLE_TYPE_STAGE);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), town);
    EXPECT_EQ(save.getloadingcnt(), 0);
    // The chapter and stage picked in the detail must still be there when the battle has taken
    // over.
    EXPECT_EQ(save.getrealtempvalue8(), 2);
    EXPECT_EQ(save.getrealtempvalue9(), 5);
    EXPECT_EQ(save.getmyticketvalue(), 4);
    // One check, one battle: the end of the battle spends the ticket of kind 1.
    EXPECT_EQ(waitedPages(), std::vector<std::string>({"ticketcheck3"}));
    EXPECT_EQ(save.getsendvalue1(), 101);
}

TEST_F(StageStart, UnderTheRepeatBattleTheStartGoesOutOnTheFourteenthTick) {
    // A refusal, so that the town stays for the second popup.
    answer("ticketcheck3", R"([{"return":0}])");
    // Set before the detail opens, so that its first tick already counts towards the fourteen.
    save.setautoreonoff(1);
    popup = openDetail(1, 1, 1);  // one tick
    // One tick at opening and these twelve make thirteen, with nothing sent yet. The next step is
    // the fourteenth.
    h().step(12);
    EXPECT_TRUE(http->requests().empty());
    h().step();
    EXPECT_EQ(http->requestsTo(page("ticketcheck3")).size(), 1u);
    waitIdle();
    // Sixty more frames, several times the fourteen ticks: the start goes out once per popup and
    // not again, though the flag stays at 1.
    h().step(60);
    EXPECT_EQ(http->requestsTo(page("ticketcheck3")).size(), 1u);
    EXPECT_EQ(save.getautoreonoff(), 1);

    // Without a ticket it says so instead, once, and stays.
    if (popup) popup->removeFromParent();
    save.setalarmnew(0);
    save.setmyticketvalue(0, false);
    popup = openDetail(1, 1, 1);
    // Thirteen steps plus the one at opening reach the same fourteenth tick, this time without a
    // ticket.
    h().step(13);
    EXPECT_EQ(lastBanner(), "globalstr45");
    h().step(40);
    EXPECT_EQ(banners().size(), 1u);
    // Still the one request of the first popup.
    EXPECT_EQ(http->requestsTo(page("ticketcheck3")).size(), 1u);
    EXPECT_NE(popup->getParent(), nullptr);
}

TEST_F(StageStart, TheSweepNeedsAClearedStageAndBothTickets) {
    struct Case {
        int stage;  // of chapter 2, with stage 2-5 the next to play
        int tickets, sweepTickets;
        const char* banner;
    };
    // Each refusal has its text: no sweep ticket 43, no stamina ticket 45, neither 46, and 44 for
    // a stage not yet cleared even with tickets in hand. Stage 5 is the next to play, so it counts
    // as not cleared. One of each ticket is enough.
    const Case cases[] = {
        {3, 3, 0, "globalstr43"}, {3, 0, 0, "globalstr46"}, {3, 0, 2, "globalstr45"},
        {5, 3, 3, "globalstr44"}, {8, 3, 3, "globalstr44"}, {3, 1, 1, "(none)"},
    };
    // A check answer that the popup leaves alone.
    answer("ticketcheck3", R"([{"return":7}])");
    for (const Case& c : cases) {
        SCOPED_TRACE("stage 2-" + std::to_string(c.stage));
        http->clearRequests();
        progress(15);
        save.setmyticketvalue(c.tickets, false);
        save.setmysotangvalue(c.sweepTickets);
        save.setserversotangonoff(0);
        save.setalarmnew(0);
        save.setalarmremove(0);
        if (popup) popup->removeFromParent();
        popup = openDetail(1, 2, c.stage);
        pressSweep();
        h().step();
        EXPECT_EQ(lastBanner(), c.banner);
        // The flag is raised by the press in each case, refused or not, which is why it is put
        // back to 0 before it.
        EXPECT_EQ(save.getserversotangonoff(), 1);
        // The banner is made a std::string first; comparing two char pointers would compare
        // addresses and not the texts.
        EXPECT_EQ(http->requestsTo(page("ticketcheck3")).size(), std::string(c.banner) == "(none)" ? 1u : 0u);
        // The allowed case has a check under way; ending it here keeps it from running on past its
        // round.
        ServerWait::clear();
    }
}

TEST_F(StageStart, ASweepSpendsItsTicketsBeforeItReportsItsResultThenShowsTheSweep) {
    // A granted sweep is answered with 20, where a granted start gets 1.
    answer("ticketcheck3", R"([{"return":20}])");
    answer("questvalue", R"([{"return":1}])");
    answer("ticketuse3", R"([{"return":1,"code":3,"result_ticket":6,"result_sotang":11,"take_event_goods":0,
                             "result_event_goods":0}])");
    answer("gameover", kStageResult);
    progress(25);
    save.setmainlv(10);
    save.setmyticketvalue(7, false);
    save.setmysotangvalue(12);
    save.setticketstarttime(1000);
    popup = openDetail(1, 1, 3);
    std::srand(7);
    // Works out the draw in advance: the seed is set, the first number taken and the same seed set
    // again, so the sweep draws that number. The formula gives 3 to 10 boxes. Another rand() call
    // between the press and the draw would break the match.
    const int boxes = std::rand() % 8 + 3;
    std::srand(7);
    pressSweep();
    waitIdle();
    // The order matters: the tickets are used up on the server before the result is reported, so a
    // sweep that cannot pay yields no result.
    EXPECT_EQ(waitedPages(), std::vector<std::string>({"ticketcheck3", "questvalue", "ticketuse3", "gameover"}));
    EXPECT_EQ(lastParams("ticketcheck3")["code"], "3");
    EXPECT_EQ(lastParams("questvalue")["code"], "8");
    EXPECT_EQ(lastParams("ticketuse3")["code"], "3");
    const auto result = lastParams("gameover");
    // Read with at(), as the map is const; a parameter that was not sent throws and fails the
    // test.
    EXPECT_EQ(result.at("boxvalue"), std::to_string(boxes));
    EXPECT_EQ(result.at("nowstage1"), "1");
    EXPECT_EQ(result.at("nowstage2"), "3");
    EXPECT_EQ(result.at("sotangonoff"), "1");
    EXPECT_EQ(save.getboxeatcnt(), boxes);
    // The counts are the server's; the clock moved on by one ticket below the cap.
    EXPECT_EQ(save.getmyticketvalue(), 6);
    EXPECT_EQ(save.getmysotangvalue(), 11);
    // Seven tickets are below the cap of 14 at level 10, so one spend adds 600 to 1000.
    EXPECT_EQ(save.getticketstarttime(), 1600);
    EXPECT_EQ(textOf(named("sweepCount", popup.get())), "11");
    EXPECT_EQ(save.getrecgameover(0, 0), 2);
    EXPECT_EQ(save.getrecgameover(1, 1), 35);
    EXPECT_TRUE(banners().empty());
}

TEST_F(StageStart, TheSweepSceneComesOverThePopupAndGoesBackToItOrClosesIt) {
    struct Case {
        int trainingAtEntry;  // 2 when the map (or another keeper) opened the popup
        bool popupStays;
    };
    const Case cases[] = {{2, true}, {0, false}};
    answer("ticketcheck3", R"([{"return":20}])");
    answer("questvalue", R"([{"return":1}])");
    answer("ticketuse3", R"([{"return":1,"code":3,"result_ticket":6,"result_sotang":11}])");
    answer("gameover", kStageResult);
    for (const Case& c : cases) {
        SCOPED_TRACE("trainingxxxonoff " + std::to_string(c.trainingAtEntry));
        progress(25);
        save.setmyticketvalue(7, false);
        save.setmysotangvalue(12);
        if (popup) popup->removeFromParent();
        popup = openDetail(1, 1, 3);
        // Set after the detail has opened, so that the case's value is the one in force when the
        // sweep starts.
        save.settrainingxxxonoff(c.trainingAtEntry);
        pressSweep();
        waitIdle();
        ASSERT_NE(h().find<SotangScene>(), nullptr);
        EXPECT_NE(engine::Director::getInstance()->getRunningScene(), town);
        leaveSweepScene();
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), town);
        EXPECT_EQ(save.getrealtempvalue16(), 9);
        // The detail acts on the closed sweep in its next frame, so the step has to come before
        // its parent is checked.
        h().step();
        EXPECT_EQ(popup->getParent() != nullptr, c.popupStays);
        if (c.popupStays) {
            EXPECT_EQ(textOf(named("sweepCount", popup.get())), "11");
        }
    }
}

TEST_F(StageStart, ARefusedTicketUseEndsTheSweepBeforeAnyResult) {
    answer("ticketcheck3", R"([{"return":20}])");
    answer("questvalue", R"([{"return":1}])");
    // The check has granted the sweep, and the refusal comes only at the third request. No result
    // is sent, and both counts stay at 7 and 12 because they change only with a granted use.
    answer("ticketuse3", R"([{"return":10000}])");
    progress(25);
    save.setmyticketvalue(7, false);
    save.setmysotangvalue(12);
    popup = openDetail(1, 1, 3);
    pressSweep();
    waitIdle();
    EXPECT_EQ(waitedPages(), std::vector<std::string>({"ticketcheck3", "questvalue", "ticketuse3"}));
    EXPECT_EQ(lastBanner(), "globalstr1972");
    EXPECT_EQ(save.getmyticketvalue(), 7);
    EXPECT_EQ(save.getmysotangvalue(), 12);
    EXPECT_NE(popup->getParent(), nullptr);
}

TEST_F(StageStart, TheSweepsBoxCountFollowsTheStageDifficultyAndEvent) {
    struct Case {
        int difficulty, stage;
        bool event;
        int low, high;
    };
    // The range depends on the stage: 3 to 10 for stages 3 and 7, cut to 3 to 9 by the event on
    // stage 3, and 1 to 5 for the other stages listed.
    const Case cases[] = {
        {2, 3, false, 3, 10}, {2, 3, true, 3, 9}, {1, 7, false, 3, 10}, {1, 10, false, 1, 5},
        {3, 10, false, 1, 5}, {3, 1, false, 1, 5}, {1, 4, true, 1, 5},
    };
    answer("ticketcheck3", R"([{"return":20}])");
    answer("questvalue", R"([{"return":1}])");
    answer("ticketuse3", R"([{"return":1,"code":3,"result_ticket":50,"result_sotang":50}])");
    answer("gameover2", kStageResult);
    answer("gameover3", kStageResult);
    answer("gameover", kStageResult);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + ": stage " + std::to_string(c.stage));
        // Progress 70 is stage 7-10 on each difficulty, so the chapter 1 stages swept here are all
        // cleared.
        progress(70, 70, 70);
        // Eleven places, so that the highest count of 10 is a valid index. The bounds are asserted
        // before the count is used as one.
        std::vector<int> seen(11, 0);
        for (unsigned seed = 1; seed <= 40; ++seed) {
            if (popup) popup->removeFromParent();
            save.setmyticketvalue(50, false);
            save.setmysotangvalue(50);
            popup = openDetail(c.difficulty, 1, c.stage);
            // Fixed seeds from 1 to 40 make the draws the same on each run for a given rand().
            std::srand(seed);
            pressSweep();
            // The event check runs beside the ticket check; the event's goods count at the draw.
            GameManager::getInstance()->periodicEventGoods = c.event ? 1 : 0;
            waitIdle();
            const int boxes = save.getboxeatcnt();
            ASSERT_NE(h().find<SotangScene>(), nullptr);
            // Leaves the sweep scene directly, without turning its cards, to get back to the town
            // for the next round.
            engine::Director::getInstance()->popScene();
            h().step();
            ASSERT_GE(boxes, c.low);
            ASSERT_LE(boxes, c.high);
            ++seen[static_cast<std::size_t>(boxes)];
        }
        // Passes when at least one end of the range came up in the forty draws.
        EXPECT_GT(seen[static_cast<std::size_t>(c.low)] + seen[static_cast<std::size_t>(c.high)], 0);
    }
}

TEST_F(StageStart, TheSweepSceneAboveKeepsThePopupsCountAndCanCloseIt) {
    popup = openDetail(1, 1, 1);
    save.setmysotangvalue(1234);
    // A 1 here makes the detail read the sweep tickets again in its next frame and then clears the
    // value. The count is shown with a comma between thousands.
    save.setrealtempvalue12(1);
    h().step();
    EXPECT_EQ(textOf(named("sweepCount", popup.get())), "1,234");
    EXPECT_EQ(save.getrealtempvalue12(), 0);
    // A 1 in this value closes the detail, which sets it back to 0 as it goes.
    save.settrainingxxxonoff(1);
    h().step();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(save.gettrainingxxxonoff(), 0);
}

TEST_F(StageStart, AFailedCheckIsSentAgainAndAfterTheRunnerGivesUpThePlayerMayRetry) {
    http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
    // Five failures and then a grant. The transport is built by hand because scripted answers
    // cannot be limited to a number of uses.
    http->on(engine::HttpMethod::POST, page("ticketcheck3"), Reply::withStatus(500), 5);
    http->on(engine::HttpMethod::POST, page("ticketcheck3"), Reply::ok(R"([{"return":1}])"));
    http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/*", Reply::ok("[{}]"));
    engine::HttpClient::getInstance().setTransport(http);
    popup = openDetail(1, 1, 1);
    pressStart();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 20));
    // 997 marks that the automatic tries are used up and the player has to choose. No ticket is
    // spent up to here.
    EXPECT_EQ(save.getreloadonoff(), 997);
    EXPECT_EQ(h().find<ReloadPopup>()->getParent(), popup.get());
    EXPECT_EQ(save.getmyticketvalue(), 5);
    // The player's retry sends the same check again.
    save.setreloadonoff(1);
    h().find<ReloadPopup>()->removeFromParent();
    waitIdle();
    // Five failed tries and the one after the retry.
    EXPECT_EQ(http->requestsTo(page("ticketcheck3")).size(), 6u);
    EXPECT_EQ(save.getmyticketvalue(), 4);
}


TEST_F(StageStart, ACheckThatGaveUpEndsItsWaitWhenTheRuneGuideGoesWithTheDetailAndItsReloadPopup) {
    http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
    // With no limit on its uses, the failure also holds for any later try, so the wait can end
    // only by the detail going away.
    http->on(engine::HttpMethod::POST, page("ticketcheck3"), Reply::withStatus(500));
    http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/*", Reply::ok("[{}]"));
    engine::HttpClient::getInstance().setTransport(http);
    // The rune guide's drop stage opens the detail over the guide.
    GaginPopup* guide = GaginPopup::create();
    ASSERT_NE(guide, nullptr);
    town->addChild(guide, 99999);
    h().step();
    // The detail is a child of the guide, and its reload popup hangs below it, so removing the
    // guide takes all three off the tree.
    popup = openDetail(1, 1, 1, guide);
    pressStart();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 20));
    ASSERT_EQ(save.getwhatserverloading(), 22);
    ASSERT_EQ(save.getreloadonoff(), 997);
    // The ten frames let the reload popup settle before the back key is tried.
    h().step(10);
    // The reload popup holds the back key: the guide stays over its detail.
    h().backKey();
    h().step(2);
    ASSERT_EQ(h().find<GaginPopup>(), guide);
    EXPECT_NE(h().find<ReloadPopup>(), nullptr);
    EXPECT_EQ(save.getwhatserverloading(), 22);
    // Taken off another way (as its screen goes), the detail and its reload popup go with it.
    guide->removeFromParent();
    h().step(2);
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    // All three values have to return to 0; one left over would make the next screen believe that
    // a request is still open.
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(save.getfullloadingcnt(), 0);
    EXPECT_EQ(save.getreloadonoff(), 0);
    EXPECT_TRUE(h().logContains("request 22: its reload popup went before its retry"));
}

}  // namespace

// A sweep's ticket check that gave up goes with its detail (the rune guide under them taken
// off); the next check, a start's, goes out as the start's with a key of its own, not as the
// sweep's given up with that one's key.
TEST_F(StageStart, ASweepsCheckGivenUpAndTakenOffWithItsDetailLeavesNothingToTheNextStart) {
    http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
    // Five failures use up the sweep's tries, and the sixth request, the start's, is the first to
    // be granted.
    http->on(engine::HttpMethod::POST, page("ticketcheck3"), Reply::withStatus(500), 5);
    http->on(engine::HttpMethod::POST, page("ticketcheck3"), Reply::ok(R"([{"return":1}])"));
    http->on(engine::HttpMethod::POST, page("ticketallvalue"), Reply::withStatus(500));
    http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/*", Reply::ok("[{}]"));
    engine::HttpClient::getInstance().setTransport(http);
    progress(25);
    save.setmyticketvalue(7, false);
    save.setmysotangvalue(12);
    GaginPopup* guide = GaginPopup::create();
    ASSERT_NE(guide, nullptr);
    town->addChild(guide, 99999);
    h().step();
    popup = openDetail(1, 1, 4, guide);
    pressSweep();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 20));
    // A copy of the requests so far, kept to compare the sweep's key with the start's later on.
    const auto given = http->requestsTo(page("ticketcheck3"));
    ASSERT_EQ(given.size(), 5u);
    ASSERT_EQ(paramsOf(given[0].body).at("code"), "3");
    guide->removeFromParent();
    // Here the reference is dropped too, so that nothing of the first detail is held when the next
    // one opens.
    popup = nullptr;
    h().step(2);
    ASSERT_EQ(h().find<ReloadPopup>(), nullptr);
    ASSERT_EQ(save.getwhatserverloading(), 0);

    popup = openDetail(1, 1, 5);
    pressStart();
    // The wait gets 59 * 5 frames, just under the usual 300, for a check that should pass at its
    // first try.
    waitIdle(59 * 5);
    const auto sent = http->requestsTo(page("ticketcheck3"));
    // Exactly one more than the sweep's five: nothing was sent again on the sweep's behalf.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(paramsOf(sent.back().body).at("code"), "1") << "the start's check went out as the sweep's";
    // A key shared with the sweep's check would present the start as a repeat of that request.
    EXPECT_NE(idempotencyKeyOf(sent.back()), idempotencyKeyOf(given[0]));
    EXPECT_EQ(idempotencyKeyOf(sent.back()).size(), 32u);
    // Seven less the one ticket of the start; the sweep that gave up took none.
    EXPECT_EQ(save.getmyticketvalue(), 6);
}
