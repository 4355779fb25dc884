// The cave's entry and sweep confirmation: the gates of its two buttons, the replies of the
// ticket check (entry), the ticket use and the result report (sweep) against the scripted game
// server, the refused report that leaves the result without cards, the back key held while a
// reply is awaited, and the repeat road's entry by itself.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CaveTestFixture.h"
#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "contents/CaveEndScene.h"
#include "contents/CaveOkPopup.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "testing/ScreenQueries.h"

using namespace cave_test;

namespace {

// The counts in this reply, 11 tickets and 2 sweep tickets, are the ones expected in savedata
// after a granted sweep, so a change here has to be carried into those expectations.
constexpr const char* kSweepGranted =
    R"([{"return":1,"code":10,"result_ticket":11,"result_sotang":2,"take_event_goods":0,"result_event_goods":0}])";

class CaveConfirmation : public CaveTest {
protected:
    // The popup gets its cave through realtempvalue7, not through an argument, so the value is
    // stored before create() runs.
    CaveOkPopup* openConfirmation(int cave = 2) {
        townIsUp();
        savedata.setrealtempvalue7(cave);
        return addPopup(CaveOkPopup::create());
    }
    // The buttons, from the panel's lower left corner (322 + x-offset, 110).
    void pressSweep() { h().touch(322.f + offset() + 155.f, 180.f); }
    void pressEnter() { h().touch(322.f + offset() + 440.f, 180.f); }
    void pressClose() { h().touch(322.f + offset() + 595.f, 580.f); }
    // Finding a battle scene is not enough, as it could be another kind of battle, so the type is
    // compared too. With no battle scene the answer is false.
    bool battleRuns() const {
        BattleScene* battle = h().find<BattleScene>();
        return battle && battle->battletype == BATTLE_TYPE_CAVE;
    }
    bool resultRuns() const { return dynamic_cast<CaveEndScene*>(h().scene()) != nullptr; }
};

// One press and what must come of it. In the cases below alarm and page exclude each other: a
// blocked press has an alarm and a null page, a press that goes through has alarm 0 and a page.
// The body is a fragment to search for, read only when there is a page.
struct GateCase {
    const char* name;
    bool sweep;
    int tutorial;
    int tickets;
    int sweepTickets;
    int alarm;         // 0: none
    const char* page;  // the request that goes out, nullptr for none
    const char* body;
};

class ConfirmationGates : public CaveConfirmation, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ConfirmationGates, EachButtonTestsItsTicketsBeforeItSends) {
    const GateCase& c = GetParam();
    savedata.settutorialcnt(c.tutorial);
    savedata.setmyticketvalue(c.tickets, false);
    savedata.setmysotangvalue(c.sweepTickets);
    // The switch and the box count start at nonzero values, so the zeros expected later prove that
    // the press cleared them: the switch by a sweep, the box count by an entry.
    savedata.setserversotangonoff(1);
    savedata.setboxvalue(4);
    openConfirmation();
    // What the press sends goes out with it; its reply comes later.
    if (c.sweep) pressSweep();
    else pressEnter();
    if (c.alarm) {
        EXPECT_TRUE(showsAlarm(c.alarm)) << testing::PrintToString(bannerTexts());
    } else {
        EXPECT_FALSE(anyAlarm());
    }
    // A blocked press must leave nothing pending: no request and a loading code of 0. The early
    // return also keeps the null page away from the checks below.
    if (!c.page) {
        EXPECT_TRUE(http->requests().empty());
        EXPECT_EQ(savedata.getwhatserverloading(), 0);
        return;
    }
    ASSERT_EQ(pagesAsked(), std::vector<std::string>{c.page});
    EXPECT_NE(lastBodyOf(c.page).find(c.body), std::string::npos) << lastBodyOf(c.page);
    if (c.sweep) {
        EXPECT_EQ(savedata.getsendvalue1(), 105);
        EXPECT_EQ(savedata.getserversotangonoff(), 0) << "a sweep from here does not repeat";
    } else {
        EXPECT_EQ(savedata.getsendvalue1(), 102);
        EXPECT_EQ(savedata.getsendticketcnt(), 2);
        EXPECT_EQ(savedata.getboxvalue(), 0);
    }
}

// The limits are tested from both sides. Entry stops at 2 tickets and passes at 3, even with 0
// sweep tickets. A sweep needs 3 of each: 2 and 2 give alarm 45, 2 and 5 give 44, 5 and 2 give 42,
// and 3 and 3 are sent. The tutorial case holds 20 and 5, so its alarm 65 cannot come from a
// shortage.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ConfirmationGates,
    ::testing::Values(GateCase{"EnterWithTwoTickets", false, 999, 2, 5, 44, nullptr, ""},
                      GateCase{"EnterWithThreeTickets", false, 999, 3, 0, 0, "ticketcheck3", "code=2"},
                      GateCase{"SweepDuringTheTutorial", true, 5, 20, 5, 65, nullptr, ""},
                      GateCase{"SweepWithBothShort", true, 999, 2, 2, 45, nullptr, ""},
                      GateCase{"SweepWithTicketsShort", true, 999, 2, 5, 44, nullptr, ""},
                      GateCase{"SweepWithSweepTicketsShort", true, 999, 5, 2, 42, nullptr, ""},
                      GateCase{"SweepWithExactlyThreeAndThree", true, 999, 3, 3, 0, "ticketuse3", "code=10"}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(CaveConfirmation, ItShowsTheCavesMaterialAndTheSweepTickets) {
    // A count above 999 is needed to see the thousands separator: 1234 is shown as "1,234".
    savedata.setmysotangvalue(1234);
    openConfirmation(3);
    h().step();
    EXPECT_EQ(drawn("Item/5/3-5.png"), 1u);
    EXPECT_TRUE(sees("material15"));
    EXPECT_TRUE(sees("1,234"));
    EXPECT_TRUE(sees("globalstr455"));
}

// ----- the entry ---------------------------------------------------------------------------------

TEST_F(CaveConfirmation, AnAllowedEntrySpendsThreeTicketsLoadsAndStartsTheCaveBattle) {
    answer("ticketcheck3", R"([{"return":1}])");
    answer("ticketallvalue", Reply::failure());  // the sync does not come back here
    // Starting exactly at the cap means the spend also has to set the ticket start time: 14 - 3
    // leaves 11, which is below 14.
    savedata.setmyticketvalue(14, false);  // the cap at level 10
    openConfirmation();
    pressEnter();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<LoadingPopup>() != nullptr; }, 60));
    EXPECT_EQ(savedata.getmyticketvalue(), 11);
    EXPECT_EQ(sent("ticketallvalue"), 1u) << "the count is synchronised with the server";
    EXPECT_EQ(savedata.getticketstarttime(), kNow + 1800) << "three tickets below the cap";
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);
    engine::testkit::finishTextureLoads(h());
    // Once the loads are in, a 0.2 s fade to black (12 frames), then the battle.
    auto fadeCover = [&] {
        // The cover is recognised by its z-order alone; the first node found there is returned.
        for (engine::Node* n : h().findAll([](const engine::Node* n) { return n->getLocalZOrder() == 1000000; }))
            return n;
        // The cast gives both returns the same type. With a bare nullptr the lambda's return type
        // could not be deduced.
        return static_cast<engine::Node*>(nullptr);
    };
    ASSERT_TRUE(h().stepUntil([&] { return fadeCover() != nullptr; }, LoadingPopup::kTickLimit + 5));
    // Ten frames stay inside the twelve of the fade, so the battle must not have started yet.
    h().step(10);
    EXPECT_FALSE(battleRuns());
    // Then the battle, built over the frames after the fade.
    EXPECT_TRUE(h().stepUntil([&] { return battleRuns(); }, 20));
    EXPECT_EQ(savedata.getloadingcnt(), 0);
}

TEST_F(CaveConfirmation, ARefusedEntryKeepsTheTickets) {
    for (const auto& [reply, kind] : {std::pair{R"([{"return":10000}])", 191}, std::pair{R"([{"return":0}])", 70}}) {
        SCOPED_TRACE(reply);
        openWindow(1280.f);
        http->clearRequests();
        // The last argument limits the reply to one request, so the first pass uses up its answer
        // before the second pass queues its own.
        answer("ticketcheck3", reply, 1);
        openConfirmation();
        pressEnter();
        ASSERT_TRUE(settle());
        h().step();
        EXPECT_TRUE(showsAlarm(kind));
        EXPECT_EQ(savedata.getmyticketvalue(), 20);
        EXPECT_EQ(h().find<LoadingPopup>(), nullptr);
    }
}

// ----- the sweep ---------------------------------------------------------------------------------

TEST_F(CaveConfirmation, AGrantedSweepDrawsItsBoxesReportsThemAndOpensTheResult) {
    answer("ticketuse3", kSweepGranted);
    answer("ticketallvalue", Reply::failure());  // the sync does not come back here
    // The sweep adds 3 to this quest value. From 2 it reaches 5, which sets newredonoff(3) to 1
    // and mainvaluenew to 7; both start at 0 so that the change can be seen.
    savedata.setquestvalue(7, 2);
    savedata.setnewredonoff(3, 0);
    savedata.setmainvaluenew(0);
    openConfirmation(2);
    // Seeded after the popup is built and right before the press, because a rand() call in between
    // would use up the first number. The number belongs to the C library's rand(), so another
    // library may need another seed.
    std::srand(62);  // the first rand() % 100 is 74: three boxes
    pressSweep();
    ASSERT_TRUE(h().stepUntil([&] { return resultRuns(); }, 120));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"ticketuse3", "ticketallvalue", "caveend"}));
    // The text sought is 22 characters long, so finding it at size - 22 means that it ends the
    // body.
    EXPECT_EQ(lastBodyOf("caveend").find("&boxvalue=3&whatcave=2"), lastBodyOf("caveend").size() - 22)
        << lastBodyOf("caveend");
    EXPECT_EQ(savedata.getmyticketvalue(), 11);
    EXPECT_EQ(savedata.getmysotangvalue(), 2);
    EXPECT_EQ(savedata.getticketstarttime(), kNow + 1800) << "11 of 14";
    EXPECT_EQ(savedata.getquestvalue(7), 5);
    EXPECT_EQ(savedata.getnewredonoff(3), 1);
    EXPECT_EQ(savedata.getmainvaluenew(), 7);
    EXPECT_EQ(savedata.getcaveboxcnt(), 3);
    EXPECT_EQ(savedata.getgameovercnt(), 1);
    EXPECT_EQ(savedata.getsendvalue1(), 105);
}

TEST_F(CaveConfirmation, TheSweepQuestCallsOnlyWhenItIsDone) {
    answer("ticketuse3", kSweepGranted);
    // One less than in the test above: 1 + 3 gives 4, one short of the 5 that raises the call,
    // though the progress is still counted.
    savedata.setquestvalue(7, 1);
    savedata.setnewredonoff(3, 0);
    savedata.setmainvaluenew(0);
    openConfirmation();
    pressSweep();
    ASSERT_TRUE(h().stepUntil([&] { return resultRuns(); }, 120));
    EXPECT_EQ(savedata.getquestvalue(7), 4);
    EXPECT_EQ(savedata.getnewredonoff(3), 0);
    EXPECT_NE(savedata.getmainvaluenew(), 7);
}

TEST_F(CaveConfirmation, ARefusedSweepShowsItsMessageAndReportsNothing) {
    // The second reply shows that a return of 1 does not grant a sweep by itself: with code 3 in
    // place of 10 it is refused with alarm 70.
    const std::pair<const char*, int> cases[] = {{R"([{"return":10000}])", 191},
                                                 {R"([{"return":1,"code":3,"result_ticket":4}])", 70}};
    for (const auto& [reply, kind] : cases) {
        SCOPED_TRACE(reply);
        openWindow(1280.f);
        http->clearRequests();
        answer("ticketuse3", reply, 1);
        openConfirmation();
        pressSweep();
        ASSERT_TRUE(settle());
        h().step();
        EXPECT_TRUE(showsAlarm(kind));
        EXPECT_EQ(sent("caveend"), 0u);
        EXPECT_FALSE(resultRuns());
    }
}

struct ReportCase {
    const char* name;
    const char* reply;
    int alarm;   // shown by the result
    // Doubles as the verdict in the test: 0 stands for a refused report, while 2 matches the two
    // boxes drawn.
    int booked;  // material added to the bag
};

class SweepReport : public CaveConfirmation, public ::testing::WithParamInterface<ReportCase> {};

// The result reads the report's verdict: only an accepted one books the boxes and deals cards.
TEST_P(SweepReport, TheResultBooksOnlyAnAcceptedReport) {
    const ReportCase& c = GetParam();
    answer("ticketuse3", kSweepGranted);
    answer("caveend", c.reply);
    savedata.setbagvalue(9, 7);  // cave 2's material
    savedata.setserverreturnvalue(1);
    openConfirmation(2);
    // 73 gives two boxes where the 74 of the earlier sweep gives three, so the two seeds stand on
    // either side of that border.
    std::srand(24);  // 73: two boxes
    pressSweep();
    ASSERT_TRUE(h().stepUntil([&] { return resultRuns(); }, 120));
    // At 40 frames an accepted report has its two cards out but no close button yet, which is what
    // tells it from a refused one.
    h().step(40);
    EXPECT_EQ(savedata.getbagvalue(9), 7 + c.booked);
    EXPECT_EQ(drawn("Popup/cardbox.png"), c.booked == 0 ? 0u : 2u);
    EXPECT_EQ(drawn("Button/closebutton.png"), c.booked == 0 ? 1u : 0u) << "a refused report stands done at once";
    if (c.alarm) {
        EXPECT_TRUE(showsAlarm(c.alarm));
    } else {
        EXPECT_FALSE(anyAlarm());
    }
}

// An empty array counts as accepted: it books both boxes and raises no alarm, just like a return
// of 1.
INSTANTIATE_TEST_SUITE_P(Verdicts, SweepReport,
                         ::testing::Values(ReportCase{"Accepted", R"([{"return":1}])", 0, 2},
                                           ReportCase{"NoVerdict", "[]", 0, 2},
                                           ReportCase{"RefusedWith10000", R"([{"return":10000}])", 191, 0},
                                           ReportCase{"Refused", R"([{"return":0}])", 70, 0}),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// A sweep whose ticket use the runner gave up on: the reload popup over the confirmation, and the
// retry sends the same body again and goes on as if the first had been answered.
TEST_F(CaveConfirmation, AGivenUpSweepIsSentAgainFromTheReloadPopup) {
    // Replies are used in the order they are queued: five failures exhaust the runner's tries, and
    // the sixth request, sent by the retry, gets the grant.
    answer("ticketuse3", Reply::failure(), 5);
    answer("ticketuse3", kSweepGranted);
    answer("ticketallvalue", Reply::failure());
    CaveOkPopup* popup = openConfirmation();
    pressSweep();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 20));
    ReloadPopup* reload = h().find<ReloadPopup>();
    EXPECT_EQ(reload->getParent(), popup);
    EXPECT_EQ(reload->popupType(), 0);
    EXPECT_EQ(savedata.getwhatserverloading(), 98) << "the code stays";
    // This copy is taken before the retry adds a sixth request, so the first body is at hand for
    // the comparison at the end.
    const auto asked = http->requestsTo(page("ticketuse3"));
    ASSERT_EQ(asked.size(), 5u);
    for (const auto& r : asked) EXPECT_EQ(r.body, asked.front().body);
    engine::Sprite* retry = reload->rightButton();
    // The box is in the coordinates of the button's parent, so the parent converts its centre into
    // the world point to touch.
    const engine::Rect box = retry->getBoundingBox();
    h().touch(retry->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
    ASSERT_TRUE(h().stepUntil([&] { return resultRuns(); }, 120));
    EXPECT_EQ(sent("ticketuse3"), 6u);
    EXPECT_EQ(http->requestsTo(page("ticketuse3")).back().body, asked.front().body);
    EXPECT_EQ(sent("caveend"), 1u);
}

// ----- the back key and the close button ---------------------------------------------------------

TEST_F(CaveConfirmation, TheBackKeyWaitsForTheReply) {
    // The delay keeps the reply outstanding when the back key comes five frames later. A refusal
    // is used because an allowed entry would go on to the loading instead of staying on the popup.
    answer("ticketcheck3", Reply::ok(R"([{"return":0}])").after(20));
    openConfirmation();
    pressEnter();
    h().step(5);
    h().backKey();
    h().step();
    EXPECT_NE(h().find<CaveOkPopup>(), nullptr);
    ASSERT_TRUE(settle());
    h().step(3);
    // The same key now closes the popup, so the refused reply has ended the wait.
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<CaveOkPopup>(), nullptr);
}

TEST_F(CaveConfirmation, TheCloseAreaRemovesIt) {
    openConfirmation();
    // Press and release are split so that the cover can be seen in between; the popup goes on the
    // release.
    h().touchDown(322.f + offset() + 595.f, 580.f);
    h().step();
    EXPECT_EQ(drawn("ButtonCover/xcover.png"), 1u);
    h().touchUp(322.f + offset() + 595.f, 580.f);
    h().step();
    EXPECT_EQ(h().find<CaveOkPopup>(), nullptr);
}

// ----- the repeat road ---------------------------------------------------------------------------

TEST_F(CaveConfirmation, WithTheRepeatSwitchOnItEntersByItselfOnItsFourteenthFrame) {
    // The switch is set before the popup is created, so the popup meets it from its first frame.
    savedata.setautoreonoff(1);
    townIsUp();
    savedata.setrealtempvalue7(1);
    CaveOkPopup* popup = CaveOkPopup::create();
    ASSERT_NE(popup, nullptr);
    below->addChild(popup, 99999);
    // Without the switch this press would send the ticket check by itself, so the zero after 13
    // steps shows that it was ignored and not merely late.
    pressEnter();
    h().step(13);
    EXPECT_EQ(sent("ticketcheck3"), 0u) << "the enter button is ignored on this road";
    h().step(1);
    ASSERT_EQ(sent("ticketcheck3"), 1u);
    EXPECT_NE(lastBodyOf("ticketcheck3").find("code=2"), std::string::npos);
    EXPECT_EQ(savedata.getsendvalue1(), 102);
    ASSERT_TRUE(settle());
    // Thirty more frames, over twice the first wait, give a repeated entry time to show itself.
    h().step(30);
    EXPECT_EQ(sent("ticketcheck3"), 1u) << "once";
}

}  // namespace
