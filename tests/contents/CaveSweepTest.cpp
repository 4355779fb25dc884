// The cave result's ways to the next run at 1/59 s: the sweep again and its ticket messages, the
// automatic sweep of the checkbox (0.7 s to open the cards, 0.8 s more to the next sweep, both
// cancelled with the checkbox), the answers of the ticket use, and the repeat entry that opens
// the confirmation by itself; each screen taking only the replies of its own requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CaveTestFixture.h"
#include "contents/CaveEndScene.h"
#include "contents/CaveOkPopup.h"
#include "lobby/MainScene.h"

using namespace cave_test;

namespace {

std::string granted(int tickets, int sweepTickets) {
    return R"([{"return":1,"code":10,"result_ticket":)" + std::to_string(tickets) + R"(,"result_sotang":)" +
           std::to_string(sweepTickets) + R"(,"take_event_goods":0,"result_event_goods":0}])";
}

class CaveSweep : public CaveTest {
protected:
    void SetUp() override {
        CaveTest::SetUp();
        // The background ticket re-read after a sweep does not come back in these tests.
        answer("ticketallvalue", Reply::failure());
    }
    // A sweep result, its values as the sweep that opened it left them.
    CaveEndScene* openSweepResult(bool automatic, int boxes = 1) {
        savedata.setgameovercnt(1);
        savedata.setsendvalue1(105);
        savedata.setserversotangonoff(automatic ? 1 : 0);
        savedata.setcaveboxcnt(boxes);
        savedata.setrealtempvalue7(2);
        savedata.setserverreturnvalue(1);
        CaveEndScene* scene = CaveEndScene::createScene();
        EXPECT_NE(scene, nullptr);
        h().run(scene);
        return scene;
    }
    // Opens the cards with the open-all button once they are dealt.
    void openAll() {
        h().step(32);
        h().touch(640.f + offset(), 50.f);
        h().step();
    }
    // A won battle's result on the repeat entry's road, as the cave's entry left its values.
    CaveEndScene* openRepeatResult(int boxes = 2) {
        savedata.setautoreonoff(1);
        savedata.setgameovercnt(1);
        savedata.setsendvalue1(102);
        savedata.setcaveboxcnt(boxes);
        savedata.setrealtempvalue7(1);
        savedata.setserverreturnvalue(1);
        CaveEndScene* scene = CaveEndScene::createScene();
        EXPECT_NE(scene, nullptr);
        h().run(scene);
        return scene;
    }
    void pressThird() { h().touch(700.f + offset(), 50.f); }
    void pressCheckbox() { h().touch(1000.f + offset(), 50.f); }
    bool checkMarkShown() const { return drawn("Button/checkImg.png") == 1; }
    CaveEndScene* result() const { return dynamic_cast<CaveEndScene*>(h().scene()); }
    // Steps until a scene other than this one runs.
    bool nextResult(CaveEndScene* from, int limit = 120) {
        return h().stepUntil([&] { return result() != nullptr && result() != from; }, limit);
    }
};

// ----- the ticket test ---------------------------------------------------------------------------

struct ShortCase {
    const char* name;
    bool checkbox;
    int tickets;
    int sweepTickets;
    int alarm;
};

class SweepTickets : public CaveSweep, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(SweepTickets, ASweepWithoutItsTicketsNamesWhatIsShort) {
    const ShortCase& c = GetParam();
    savedata.setmyticketvalue(c.tickets, false);
    savedata.setmysotangvalue(c.sweepTickets);
    openSweepResult(false);
    openAll();
    if (c.checkbox) pressCheckbox();
    else pressThird();
    h().step();
    EXPECT_TRUE(showsAlarm(c.alarm)) << testing::PrintToString(bannerTexts());
    EXPECT_EQ(sent("ticketuse3"), 0u);
    EXPECT_FALSE(checkMarkShown());
    EXPECT_EQ(savedata.getserversotangonoff(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SweepTickets,
    ::testing::Values(ShortCase{"AgainTicketsShort", false, 2, 3, 44}, ShortCase{"AgainSweepTicketsShort", false, 5, 2, 42},
                      ShortCase{"AgainBothShort", false, 2, 2, 45}, ShortCase{"CheckboxTicketsShort", true, 2, 3, 44},
                      ShortCase{"CheckboxSweepTicketsShort", true, 5, 2, 42},
                      ShortCase{"CheckboxBothShort", true, 2, 2, 45}),
    [](const ::testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.name); });

// ----- the sweep again ---------------------------------------------------------------------------

struct ClockCase {
    int level;
    int ticketsLeft;
    int clock;  // ticketstarttime after the sweep, from 5000
};

TEST_F(CaveSweep, TheSweepAgainMovesTheTicketClockDrawsAndReportsAndOpensTheNextResult) {
    const ClockCase cases[] = {{1, 4, kNow + 600}, {5, 2, 6800}, {5, 9, 5000}, {5, 7, kNow + 1200}};
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.ticketsLeft << " left");
        openWindow(1280.f);
        http->clearRequests();
        answer("ticketuse3", granted(c.ticketsLeft, 3), 1);
        answer("caveend", R"([{"return":1}])", 1);
        savedata.setmainlv(c.level);
        savedata.setmyticketvalue(20, false);
        savedata.setmysotangvalue(5);
        savedata.setticketstarttime(5000);
        CaveEndScene* first = openSweepResult(false);
        savedata.setbagvalue(9, 0);
        openAll();
        std::srand(11);  // 23: one box
        pressThird();
        EXPECT_EQ(pagesAsked(), std::vector<std::string>{"ticketuse3"}) << "sent with the press";
        EXPECT_NE(lastBodyOf("ticketuse3").find("code=10"), std::string::npos);
        ASSERT_TRUE(nextResult(first));
        EXPECT_EQ(savedata.getticketstarttime(), c.clock);
        EXPECT_EQ(savedata.getcaveboxcnt(), 1);
        EXPECT_NE(lastBodyOf("caveend").find("boxvalue=1&whatcave=2"), std::string::npos);
        EXPECT_EQ(savedata.getbagvalue(9), 1);
        EXPECT_EQ(savedata.getserversotangonoff(), 0) << "a sweep by hand does not repeat";
    }
}

TEST_F(CaveSweep, WhileTheAutomaticSweepRunsTheSweepButtonOnlySounds) {
    openSweepResult(true);
    h().step(45);  // the automatic reveal at 0.7 s
    const std::size_t before = sent("ticketuse3");
    const std::size_t sounds = played("Sound/normalbutton.mp3");
    pressThird();
    EXPECT_EQ(sent("ticketuse3"), before);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), sounds + 1);
}

// ----- the automatic sweep -----------------------------------------------------------------------

TEST_F(CaveSweep, TheCheckboxSweepsAtOnceAndEachNextResultSweepsByItselfFrameByFrame) {
    answer("ticketuse3", granted(17, 4));
    answer("caveend", R"([{"return":1}])");
    CaveEndScene* first = openSweepResult(false);
    openAll();
    std::srand(11);  // 23: one box
    pressCheckbox();
    EXPECT_EQ(sent("ticketuse3"), 1u) << "at once";
    EXPECT_EQ(savedata.getserversotangonoff(), 1);
    ASSERT_TRUE(nextResult(first));
    CaveEndScene* second = result();
    EXPECT_TRUE(checkMarkShown());
    // 0.7 s: the cards open on the 42nd frame (41/59 s is short of it).
    h().step(41);
    EXPECT_EQ(drawn("Popup/cardbox.png"), 1u);
    h().step(1);
    EXPECT_EQ(drawn("Popup/cardbox.png"), 0u);
    EXPECT_EQ(drawn("Button/checkbox.png"), 1u);
    // 0.8 s later (the 48th frame) the next sweep goes out.
    h().step(47);
    EXPECT_EQ(sent("ticketuse3"), 1u);
    h().step(1);
    EXPECT_EQ(sent("ticketuse3"), 2u);
    ASSERT_TRUE(nextResult(second));
    EXPECT_TRUE(checkMarkShown());
}

TEST_F(CaveSweep, ClearingTheCheckboxCancelsTheStepToCome) {
    for (int clearAt : {20, 60}) {
        SCOPED_TRACE(clearAt);
        openWindow(1280.f);
        http->clearRequests();
        openSweepResult(true);
        h().step(clearAt);
        pressCheckbox();
        EXPECT_EQ(savedata.getserversotangonoff(), 0);
        h().step(1);
        EXPECT_FALSE(checkMarkShown());
        h().step(120);
        EXPECT_EQ(sent("ticketuse3"), 0u);
        // Cleared before the reveal the cards wait for the player; after it they stay open.
        EXPECT_EQ(drawn("Popup/cardbox.png"), clearAt < 42 ? 1u : 0u);
    }
}

TEST_F(CaveSweep, TheAutomaticSweepStopsWhenTheTicketsRunOut) {
    savedata.setmyticketvalue(2, false);
    openSweepResult(true);
    h().step(42);
    EXPECT_TRUE(showsAlarm(44));
    EXPECT_FALSE(checkMarkShown());
    EXPECT_EQ(savedata.getserversotangonoff(), 0);
    h().step(60);
    EXPECT_EQ(sent("ticketuse3"), 0u);
}

struct AnswerCase {
    const char* name;
    const char* reply;
    int alarm;
    bool stillOn;  // the check mark after the answer
};

class SweepAnswer : public CaveSweep, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SweepAnswer, ARefusedSweepShowsItsMessage) {
    const AnswerCase& c = GetParam();
    answer("ticketuse3", c.reply);
    openSweepResult(true);
    h().step(90);
    ASSERT_EQ(sent("ticketuse3"), 1u);
    ASSERT_TRUE(settle());
    h().step();
    EXPECT_TRUE(showsAlarm(c.alarm));
    EXPECT_EQ(checkMarkShown(), c.stillOn);
    EXPECT_EQ(savedata.getserversotangonoff(), 1) << "the switch is left as it was";
    EXPECT_EQ(sent("caveend"), 0u);
    h().step(120);
    EXPECT_EQ(sent("ticketuse3"), 1u) << "no further sweep by itself";
}

INSTANTIATE_TEST_SUITE_P(Verdicts, SweepAnswer,
                         ::testing::Values(AnswerCase{"Refused", R"([{"return":10000}])", 191, true},
                                           AnswerCase{"AnotherCode", R"([{"return":1,"code":2,"result_ticket":3,"result_sotang":3}])", 70,
                                                      false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(CaveSweep, ARefusedReportStopsTheAutomaticSweep) {
    openSweepResult(true);
    openWindow(1280.f);
    savedata.setserverreturnvalue(0);
    savedata.setgameovercnt(1);
    savedata.setsendvalue1(105);
    savedata.setserversotangonoff(1);
    CaveEndScene* scene = CaveEndScene::createScene();
    ASSERT_NE(scene, nullptr);
    h().run(scene);
    EXPECT_TRUE(showsAlarm(70));
    EXPECT_EQ(savedata.getserversotangonoff(), 0);
    h().step(120);
    EXPECT_EQ(sent("ticketuse3"), 0u);
}

// ----- the repeat entry --------------------------------------------------------------------------

TEST_F(CaveSweep, TheRepeatEntryRevealsOpensTheConfirmationAndEntersFrameByFrame) {
    CaveEndScene* scene = openRepeatResult();
    ASSERT_NE(scene, nullptr);
    h().step(43);
    EXPECT_EQ(drawn("Popup/cardbox.png"), 2u);
    // The cards take no touch on this road.
    h().touch(540.f, 344.f);
    h().step(1);
    EXPECT_EQ(drawn("Popup/cardbox.png"), 0u) << "revealed on the 44th frame";
    EXPECT_EQ(played("Sound/card2.mp3"), 2u);
    h().step(39);
    EXPECT_EQ(h().find<CaveOkPopup>(), nullptr);
    h().step(1);
    CaveOkPopup* confirmation = h().find<CaveOkPopup>();
    ASSERT_NE(confirmation, nullptr) << "opened on the 84th";
    EXPECT_EQ(confirmation->getParent(), scene);
    h().step(13);
    EXPECT_EQ(sent("ticketcheck3"), 0u);
    h().step(1);
    EXPECT_EQ(sent("ticketcheck3"), 1u) << "its 14th frame";
}

TEST_F(CaveSweep, WithTwoTicketsTheRepeatSwitchGoesOffAtBuild) {
    savedata.setmyticketvalue(2, false);
    openRepeatResult(1);
    EXPECT_EQ(savedata.getautoreonoff(), 0);
    h().step(120);
    EXPECT_EQ(h().find<CaveOkPopup>(), nullptr);
    EXPECT_EQ(drawn("Popup/cardbox.png"), 1u) << "the cards wait for the player";
}

// A sweep pressed on the repeat road's confirmation before its automatic entry: the entry waits
// until no request waits, so the two replies never mix.
TEST_F(CaveSweep, ASweepPressedBeforeTheAutomaticEntryIsAnsweredFirst) {
    for (const bool sweepGranted : {true, false}) {
        SCOPED_TRACE(sweepGranted);
        openWindow(1280.f);
        http->clearRequests();
        answer("ticketuse3", Reply::ok(sweepGranted ? granted(17, 4) : R"([{"return":10000}])").after(20), 1);
        answer("caveend", Reply::ok(R"([{"return":1}])").after(5), 1);
        savedata.setautoreonoff(1);
        savedata.setrealtempvalue7(2);
        CaveOkPopup* popup = addPopup(CaveOkPopup::create());
        ASSERT_NE(popup, nullptr);
        h().step(2);
        h().touch(322.f + 155.f, 180.f);  // sweep
        ASSERT_EQ(sent("ticketuse3"), 1u);
        if (sweepGranted) {
            EXPECT_TRUE(h().stepUntil([&] { return result() != nullptr; }, 60));
            EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"ticketuse3", "ticketallvalue", "caveend"}));
        } else {
            // On the frame of the refusal's answer the entry goes out.
            ASSERT_TRUE(h().stepUntil([&] { return sent("ticketcheck3") == 1; }, 60));
            EXPECT_TRUE(showsAlarm(191));
            EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"ticketuse3", "ticketcheck3"}));
        }
    }
}

// The confirmation over a sweep result sweeps on its own: it takes its reply, draws and reports
// once, and the result beneath leaves the reply to it.
TEST_F(CaveSweep, TheConfirmationOverTheResultTakesItsOwnReplies) {
    answer("ticketuse3", granted(17, 4));
    answer("caveend", R"([{"return":1}])");
    savedata.setquestvalue(7, 0);
    CaveEndScene* first = openSweepResult(false);
    openAll();
    CaveOkPopup* popup = CaveOkPopup::create();
    ASSERT_NE(popup, nullptr);
    popup->setPosition(engine::Vec2(-offset(), 0.f));
    first->addChild(popup, 99999);
    h().step();
    h().touch(322.f + 155.f, 180.f);  // its sweep
    ASSERT_TRUE(nextResult(first));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"ticketuse3", "ticketallvalue", "caveend"}));
    EXPECT_EQ(savedata.getquestvalue(7), 3) << "counted once";
    EXPECT_FALSE(anyAlarm());
}

// ----- leaving while the result runs on by itself ---------------------------------------------------

struct LeaveCase {
    const char* name;
    bool automaticSweep;  // a sweep result sweeping by itself, or a battle's result on the repeat entry
    bool backKey;         // the back key, or Close
};

class LeavingWhileItRunsOn : public CaveSweep, public ::testing::WithParamInterface<LeaveCase> {};

// The cards open by themselves, the player leaves a few frames later and every reply takes 80
// frames: the way to town is the one request out, its answer lands in the town, and the device
// holds the tickets the server holds (3 a sweep the server granted, from 17).
TEST_P(LeavingWhileItRunsOn, LeavingStopsWhatWasDueAndLandsInTheTown) {
    const LeaveCase& c = GetParam();
    http->clearRules();
    const int serverTickets = 17;
    answer("ticketallvalue",
           Reply::ok(R"([{"uservalue0":17,"uservalue1":0,"uservalue2":1700000000}])").after(80));
    answer("ticketuse3", Reply::ok(granted(serverTickets - 3, 2)).after(80));
    answer("caveend", Reply::ok(R"([{"return":1}])").after(80));
    answer("ticketcheck3", Reply::ok(R"([{"return":1,"result_ticket":14}])").after(80));
    savedata.setmyticketvalue(serverTickets, false);
    if (c.automaticSweep) openSweepResult(true);
    else openRepeatResult();
    // Open on the 42nd frame (the automatic sweep) or the 44th (the repeat entry).
    h().step(50);
    ASSERT_EQ(drawn("Popup/cardbox.png"), 0u) << "the cards are open";
    if (c.backKey) h().backKey();
    else h().touch(500.f + offset(), 50.f);
    ASSERT_EQ(pagesAsked(), std::vector<std::string>{"ticketallvalue"});
    ASSERT_TRUE(h().stepUntil([&] { return dynamic_cast<MainScene*>(h().scene()) != nullptr; }, 200))
        << "still on " << h().scene()->getName() << " waiting for " << savedata.getwhatserverloading();
    // The town asks for its own pages; no cave page went out after the way to town.
    EXPECT_EQ(sent("ticketallvalue"), 1u);
    EXPECT_EQ(sent("ticketuse3") + sent("ticketcheck3") + sent("caveend"), 0u);
    EXPECT_EQ(h().find<CaveOkPopup>(), nullptr);
    EXPECT_EQ(savedata.getmyticketvalue(), serverTickets - 3 * static_cast<int>(sent("ticketuse3")));
    EXPECT_EQ(savedata.getserversotangonoff(), 0);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingWhileItRunsOn,
                         ::testing::Values(LeaveCase{"SweepClose", true, false}, LeaveCase{"SweepBackKey", true, true},
                                           LeaveCase{"RepeatEntryClose", false, false},
                                           LeaveCase{"RepeatEntryBackKey", false, true}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

}  // namespace
