// The end of a mirror battle as the battle's end controller opens it: a won fight's end report
// answered by the scripted server, the experience card, a refused report that does not count as
// a win, the three tips of a defeat, and the way back to the lobby through the ticket re-read.
#include <gtest/gtest.h>

#include "ResultTestFixture.h"
#include "battle/BattleResultScenes.h"
#include "battle/MirrorLoseEndScene.h"

using namespace result_test;

namespace {

class MirrorResult : public ResultTest {
protected:
    // A won fight: the end report goes out, the result opens on its answer.
    MirrorLoseEndScene* won(const std::string& reportReply) {
        savedata.setwhatcontentcnt(4);
        savedata.setgameovercnt(1);
        answer("mirrorend", reportReply, 1);
        reportEnd(18);
        return opened();
    }
    MirrorLoseEndScene* lost() {
        savedata.setwhatcontentcnt(4);
        savedata.setgameovercnt(2);
        savedata.setserverreturnvalue(7);
        return opened();
    }
    MirrorLoseEndScene* opened() {
        engine::Scene* scene = open(BattleResultScenes::createMirrorLoseEndScene());
        return dynamic_cast<MirrorLoseEndScene*>(scene);
    }
    void answerTicketReread() { answer("ticketallvalue", R"([{"uservalue0":12,"uservalue1":0,"uservalue2":0}])"); }
};

TEST_F(MirrorResult, AWinGivesItsExperienceCardAndLeavesForTheLobby) {
    answerTicketReread();
    savedata.setmainxp(30);
    MirrorLoseEndScene* scene = won(R"([{"return":1}])");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(savedata.getmainxp(), 330 - 210);
    EXPECT_EQ(savedata.getmainlv(), 11);
    EXPECT_NE(named("LvUpPopup"), nullptr);
    EXPECT_EQ(played("Sound/win.mp3"), 1u);
    EXPECT_EQ(drawn("Popup/en/charmirror.png"), 1u);

    // The title lands at once; the back fades in over 32 frames.
    h().step(31);
    EXPECT_EQ(scene->phase, 1);
    h().step();
    EXPECT_EQ(scene->phase, 2);
    EXPECT_EQ(centresOf("Popup/cardbox.png").size(), 1u);
    EXPECT_FLOAT_EQ(centresOf("Popup/cardbox.png").front().x, 640.f);
    h().backKey();
    EXPECT_EQ(savedata.getwhatserverloading(), 0);

    h().touch(640.f + 80.f, 344.f + 89.f);
    h().step();
    EXPECT_EQ(scene->phase, 5);
    EXPECT_EQ(scene->cardsLeft, 0);
    EXPECT_EQ(played("Sound/card2.mp3"), 1u);
    EXPECT_EQ(drawn("Popup/gamexp.png"), 1u);
    EXPECT_TRUE(sees("+300"));
    EXPECT_EQ(drawn("Button/closebutton.png"), 1u);
    EXPECT_EQ(drawn("Button/allcheckbutton.png"), 0u);
    h().touch(640.f, 50.f);
    EXPECT_EQ(savedata.getwhatserverloading(), 55);
    EXPECT_TRUE(stepUntilRunning("MainScene"));
    EXPECT_EQ(sent("ticketallvalue"), 1u);
}

// A won fight's card gets its face while its back fades in, out of sight: the frame holds the
// face, name, cover, amount and flash once the card is dealt. A lost fight has no card at all.
TEST_F(MirrorResult, TheCardsFaceIsMadeUnseenBeforeTheDeal) {
    MirrorLoseEndScene* scene = won(R"([{"return":1}])");
    ASSERT_NE(scene, nullptr);
    expectFacesMadeUnseenUntilTheDeal([&] { return scene->phase >= 2; }, 1u, 5u);
    lost();
    h().step(40);
    EXPECT_EQ(result_cards::frameNodes(h()).size(), 0u);
}

TEST_F(MirrorResult, OpenAllTurnsTheCardAndTheBackKeyThenLeaves) {
    answerTicketReread();
    MirrorLoseEndScene* scene = won(R"([{"return":1}])");
    ASSERT_TRUE(h().stepUntil([&] { return scene->phase == 2; }, 40));
    // The win's experience raised the level: the level-up holds the result until it is closed.
    h().touch(640.f, 50.f);
    EXPECT_EQ(scene->phase, 2);
    closeNotices();
    h().touch(640.f, 50.f);
    EXPECT_EQ(scene->phase, 5);
    EXPECT_EQ(scene->openedCount, 0);
    h().step();
    EXPECT_TRUE(sees("0"));
    h().backKey();
    // The key's guard is up, and the request it starts holds it from its runner's first frame.
    EXPECT_EQ(savedata.getbackbuttoncnt(), 5);
    EXPECT_TRUE(stepUntilRunning("MainScene"));
}

// The report is the server's record of the win: a refusal gives no experience and shows the
// defeat, with the server's refusal said.
TEST_F(MirrorResult, ARefusedReportIsNoWin) {
    struct Case {
        const char* reply;
        bool win;
    };
    for (const Case& c : {Case{R"([{"return":0}])", false}, Case{R"([{"return":10000}])", false},
                          Case{R"([{"nothing":1}])", true}}) {
        SCOPED_TRACE(c.reply);
        savedata.setmainxp(0);
        savedata.setmainlv(10);
        MirrorLoseEndScene* scene = won(c.reply);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(savedata.getmainxp(), c.win ? 300 - 210 : 0);
        EXPECT_EQ(savedata.getgameovercnt(), c.win ? 1 : 2);
        EXPECT_EQ(scene->cardCount, c.win ? 1 : 0);
        h().step();
        EXPECT_EQ(drawn("Popup/gameovertip.png"), c.win ? 0u : 1u);
        EXPECT_EQ(sees(alarm(70)), !c.win);
    }
}

struct MirrorTipCase {
    const char* name;
    int language;
    float x;
    float y;
    const char* scene;
    const char* later;  // the screen not in the game yet that the tip names; nullptr none
    int moveMode;
    bool reread;
};

class MirrorTip : public MirrorResult, public ::testing::WithParamInterface<MirrorTipCase> {};

TEST_P(MirrorTip, LeadsToItsScreen) {
    const MirrorTipCase& c = GetParam();
    answerTicketReread();
    gm()->language = c.language;
    MirrorLoseEndScene* scene = lost();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->phase, 5);
    EXPECT_EQ(savedata.getmainxp(), 0);
    h().touchDown(c.x, c.y);
    h().step();
    EXPECT_EQ(drawn("ButtonCover/gameovertipcover" + std::to_string(scene->pressedButton - 5) + ".png"), 1u);
    h().touchUp(c.x, c.y);
    EXPECT_TRUE(stepUntilRunning(c.scene));
    if (c.later) {
        EXPECT_TRUE(laterScreen(c.later));
    } else {
        EXPECT_FALSE(anyLaterScreen());
    }
    h().step(2);
    EXPECT_EQ(savedata.getgameovermovecnt(), c.moveMode);
    // The town takes the skill screen's hand-off at once and reads the bag for it.
    EXPECT_EQ(sent("bag"), c.reread ? 1u : 0u);
    EXPECT_EQ(sent("ticketallvalue"), c.reread ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tips, MirrorTip,
    ::testing::Values(MirrorTipCase{"GearScreen", 0, 200.f, 450.f, "GearScene", nullptr, 0, false},
                      MirrorTipCase{"SkillsInTheLobby", 0, 200.f, 300.f, "MainScene", nullptr, 0, true},
                      MirrorTipCase{"GachaHall", 0, 200.f, 150.f, "GachaBoxScene", nullptr, 2, false},
                      MirrorTipCase{"KoreanTipsStand200Right", 8, 400.f, 450.f, "GearScene", nullptr, 0, false}),
    [](const ::testing::TestParamInfo<MirrorTipCase>& info) { return std::string(info.param.name); });

TEST_F(MirrorResult, ATipLeftBeforeTheReleaseDoesNothing) {
    MirrorLoseEndScene* scene = lost();
    h().touchDown(200.f, 450.f);
    h().touchMove(700.f, 450.f);
    h().step();
    EXPECT_EQ(drawn("ButtonCover/gameovertipcover1.png"), 0u);
    h().touchUp(700.f, 450.f);
    h().step(5);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    // Outside Korean the tips stand 200 to the left: x 140..265 here.
    h().touch(400.f, 450.f);
    h().step(5);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
}

}  // namespace
