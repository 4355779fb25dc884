// The draw confirmation against the scripted game server: the price checks, the draw code sent
// for every box and size, what a granted draw charges and counts, a refused draw that can be
// tried again, and the tutorial's free draw.
#include <string>

#include "GachaTestFixture.h"
#include "net/ReloadPopup.h"
#include "support/ReloadRetry.h"

namespace {

class GachaConfirmation : public GachaTestFixture {
public:
    void SetUp() override {
        GachaTestFixture::SetUp();
        save.setnowstage(30);
        save.setmyvippoint(5000);
    }
    void grantDraws() { answer("gacha2", Reply::ok(R"([{"return":1},{"realcode0":3,"realcode1":7}])")); }
    bool drawSent() const { return sent("gacha2") > 0; }
};

TEST_F(GachaConfirmation, TheBalanceMustCoverThePrice) {
    struct Case {
        int size;
        int diamonds;
        bool sends;
    };
    const Case cases[] = {{1, 100, true}, {1, 99, false}, {2, 1000, true}, {2, 999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size * 10000 + c.diamonds);
        http->clearRequests();
        grantDraws();
        save.setmydiavalue(c.diamonds);
        openConfirmation(2, c.size);
        tapOk();
        EXPECT_EQ(drawSent(), c.sends);
        if (!c.sends) {
            EXPECT_TRUE(showsKind(3));
            EXPECT_NE(confirmation(), nullptr);
            EXPECT_EQ(save.getmydiavalue(), c.diamonds);
            continue;
        }
        ASSERT_TRUE(settle());
        EXPECT_EQ(save.getmydiavalue(), 0);
    }
}

TEST_F(GachaConfirmation, EachBoxAndSizeSendsItsDrawCode) {
    struct Case {
        int kind;
        int size;
        const char* code;
    };
    const Case cases[] = {{1, 1, "0"}, {2, 1, "1"}, {3, 1, "2"}, {4, 1, "3"},  {1, 2, "4"},  {2, 2, "5"},
                          {3, 2, "6"}, {4, 2, "7"}, {5, 1, "8"}, {5, 2, "9"}, {6, 1, "10"}, {6, 2, "11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.size));
        http->clearRequests();
        grantDraws();
        save.setmydiavalue(5000);
        openConfirmation(c.kind, c.size);
        tapOk();
        const std::string body = sentCode();
        const std::string tail = "&code=" + std::string(c.code);
        ASSERT_GE(body.size(), tail.size()) << body;
        EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
    }
}

TEST_F(GachaConfirmation, ARefusedDrawChargesNothingAndCanBeSentAgain) {
    save.setmydiavalue(500);
    answer("gacha2", Reply::ok(R"([{"return":0}])"), 1);
    openConfirmation(3, 1);
    tapOk();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(showsKind(70));
    EXPECT_NE(confirmation(), nullptr);
    EXPECT_EQ(save.getmydiavalue(), 500);
    EXPECT_EQ(save.getquestvalue(5), 0);
    EXPECT_TRUE(runs("GachaBoxScene"));

    grantDraws();
    tapOk();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("gacha2"), 2u);
    EXPECT_EQ(save.getmydiavalue(), 400);
    EXPECT_EQ(save.getquestvalue(5), 1);
}

TEST_F(GachaConfirmation, AGrantedDrawChargesItsPriceAndCountsTheBoxsQuestOnce) {
    struct Case {
        const char* name;
        int kind;
        int size;
        int stage;
        int questTaken;   // questtodayonoff of the box's quest
        int quest;        // the quest raised, -1 none
        int diamondsLeft; // of 5000
        int redDot;
    };
    const Case cases[] = {
        {"ten of kind 2 at stage 20", 2, 2, 20, 0, 4, 4000, 1},
        {"single of kind 5", 5, 1, 30, 0, 21, 4900, 1},
        {"single of kind 1, its reward taken today", 1, 1, 30, 1, 3, 4900, 0},
        {"single of kind 4 at stage 10", 4, 1, 10, 0, -1, 4900, 0},
        {"single of kind 6", 6, 1, 30, 0, -1, 4900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http->clearRequests();
        grantDraws();
        save.setmydiavalue(5000);
        save.setnowstage(c.stage);
        save.setnewredonoff(3, 0);
        for (int quest = 0; quest < 25; ++quest) {
            save.setquestvalue(quest, 0);
            save.setquesttodayonoff(quest, c.questTaken);
        }
        openConfirmation(c.kind, c.size);
        tapOk();
        ASSERT_TRUE(settle());
        EXPECT_EQ(save.getmydiavalue(), c.diamondsLeft);
        int raised = 0;
        for (int quest = 0; quest < 25; ++quest) raised += save.getquestvalue(quest);
        EXPECT_EQ(raised, c.quest < 0 ? 0 : 1);
        if (c.quest >= 0) {
            EXPECT_EQ(save.getquestvalue(c.quest), 1);
        }
        EXPECT_EQ(save.getnewredonoff(3), c.redDot);
        EXPECT_EQ(save.getsendenhance(0), 3);
    }
}

TEST_F(GachaConfirmation, AGrantedDrawOpensItsResultScene) {
    for (int size : {1, 2}) {
        SCOPED_TRACE(size);
        http->clearRequests();
        grantDraws();
        save.setmydiavalue(5000);
        // The drawn codes 3 and 7 were found before, so the reveal asks for no book redraw.
        save.setbooknewonoff(1, 0, 2, 2);
        save.setbooknewonoff(1, 1, 1, 2);
        openConfirmation(1, size);
        tapOk();
        ASSERT_TRUE(settle());
        h().step();
        EXPECT_TRUE(runs(size == 1 ? "GachaOneScene" : "GachaScene"));
        EXPECT_EQ(confirmation(), nullptr);
        // The result scene leaves the town's diamond refresh for the town.
        EXPECT_EQ(save.getmainvaluenew(), 3);
    }
}

TEST_F(GachaConfirmation, TheTutorialsDrawIsFreeAndSendsNothing) {
    save.settutorialcnt(6);
    save.setnowstage(1);
    save.setmydiavalue(0);
    GachaBuyOkPopup* popup = openConfirmation(1, 1);
    EXPECT_EQ(popup->price(), 0);
    ASSERT_NE(popup->tutorialHand(), nullptr);
    tapOk();
    h().step(2);
    EXPECT_EQ(save.gettutorialcnt(), 7);
    EXPECT_FALSE(drawSent());
    EXPECT_EQ(save.getmydiavalue(), 0);
    EXPECT_EQ(save.getquestvalue(3), 0);
    EXPECT_TRUE(runs("TutorialGachaOneScene"));
}

// A draw whose every sending failed: while it stands at its reload popup the back key leaves the
// confirmation where it is (gone, it would leave the retry's answer, a draw the server charged,
// to no screen), and the retry's answer charges the draw and counts its quest.
TEST_F(GachaConfirmation, TheBackKeyWaitsWhileTheDrawStandsAtItsReloadPopup) {
    save.setmydiavalue(500);
    // One runner's sendings fail (it sends once and re-sends four times); the retry's is granted.
    answer("gacha2", Reply::failure(), 5);
    grantDraws();
    openConfirmation(3, 1);
    tapOk();
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 59 * 60));
    EXPECT_EQ(sent("gacha2"), 5u);
    h().step(5);
    h().backKey();
    h().step(5);
    ASSERT_NE(confirmation(), nullptr) << "the back key closed the confirmation under its draw's reload popup";
    ASSERT_NE(h().find<ReloadPopup>(), nullptr);
    EXPECT_EQ(save.getmydiavalue(), 500);

    ASSERT_TRUE(tapReloadRetry(h()));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("gacha2"), 6u);
    EXPECT_EQ(save.getmydiavalue(), 400);
    EXPECT_EQ(save.getquestvalue(5), 1);
}

TEST_F(GachaConfirmation, CancelAndTheBackKeyCloseWithoutSending) {
    save.setmydiavalue(5000);
    openConfirmation(2, 1);
    tapCancel();
    EXPECT_EQ(confirmation(), nullptr);
    openConfirmation(2, 1);
    h().step(4);
    h().backKey();
    h().step();
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_FALSE(drawSent());
    EXPECT_EQ(save.getmydiavalue(), 5000);
}

}  // namespace
