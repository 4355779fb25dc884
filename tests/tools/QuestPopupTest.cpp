// The older daily quest list by real touches: which quests it lists (taken today, content and
// progress locks, the bought products' quests), the texts of its rows, a row press that moves
// too far, claims and their rewards on the device, refusals, and the reset-time road.
#include <string>
#include <vector>

#include "shop/RewardsTestFixture.h"
#include "engine/extension/ScrollView.h"
#include "lobby/InitTimeHelpPopup.h"
#include "lobby/LvUpPopup.h"
#include "tools/QuestPopup.h"

namespace {

class OlderQuestList : public RewardsTestFixture {
public:
    void SetUp() override {
        RewardsTestFixture::SetUp();
        for (int quest = 0; quest < 25; ++quest) {
            save.setquestvalue(quest, 0);
            save.setquesttodayonoff(quest, 0);
        }
        GameManager* manager = GameManager::getInstance();
        manager->textTable["globalstr835"]["en"] = "Clear stages %d/%d";
        manager->textTable["globalstr857"]["en"] = "Month diamonds %d days";
        save.setdiabuyonoff(8, 0);
        save.setmonthticketcnt(0);
        save.setquestmovecnt(0);
        save.setmainlv(60);
        save.setnowstage(30);
    }
    // The list over the town; one frame has run.
    QuestPopup* openList() {
        openTown();
        QuestPopup* list = QuestPopup::create();
        list->setAnchorPoint(engine::Vec2(0.f, 0.f));
        list->setPosition(engine::Vec2(0.f, 0.f));
        town->addChild(list, 99999);
        h().step();
        return list;
    }
    QuestPopup* list() const { return h().find<QuestPopup>(town); }
    // The k-th listed row's button, pressed and released where it shows.
    void pressRow(int k, float moveX = 0.f) {
        // Scrolled so that the row stands in the middle of the view.
        const float rowY = list()->rowOf(k)->getPosition().y;
        list()->scrollView()->setContentOffset(engine::Vec2(0.f, 240.f - rowY), false);
        const engine::Vec2 at = worldCentre(list()->buttonOf(k));
        h().touchDown(at.x, at.y);
        if (moveX != 0.f) h().touchMove(at.x + moveX, at.y);
        h().touchUp(at.x + moveX, at.y);
        h().step();
    }
    int rowOfQuest(int quest) const {
        const std::vector<int> shown = list()->shownQuests();
        for (std::size_t k = 0; k < shown.size(); ++k) {
            if (shown[k] == quest) return static_cast<int>(k);
        }
        return -1;
    }
    void answerClaim(int verdict) { answer("quest3", Reply::ok(R"([{"return":)" + std::to_string(verdict) + "}]"), 1); }
    bool settle(int limit = 240) {
        h().step();
        return h().stepUntil([this] { return save.getwhatserverloading() == 0; }, limit);
    }
};

// The host's standard output carries its own lines only: the list's counters go to the log.
TEST_F(OlderQuestList, ItsCountersGoToTheLogNotToStandardOutput) {
    save.setquestvalue(3, 7);
    ::testing::internal::CaptureStdout();
    openList();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("quest2"), std::string::npos) << printed;
    std::vector<std::string> counters;
    for (const std::string& line : h().logLines()) {
        if (line.rfind("quest2,", 0) == 0) counters.push_back(line);
    }
    ASSERT_EQ(counters.size(), static_cast<std::size_t>(QuestPopup::kQuests));
    EXPECT_EQ(counters[3], "quest2,7");
}

TEST_F(OlderQuestList, TheProductsQuestsStayWhenEverythingIsTaken) {
    for (int quest = 0; quest < 22; ++quest) save.setquesttodayonoff(quest, 1);
    openList();
    EXPECT_EQ(list()->shownQuests(), (std::vector<int>{18, 20}));
    // Neither product is active: both rows offer the way to their shop.
    for (int k = 0; k < 2; ++k) EXPECT_EQ(list()->buttonLabelOf(k)->getString(), "globalstr1146");
}

TEST_F(OlderQuestList, LockedContentsAndEarlyStagesHideTheirQuests) {
    struct Case {
        const char* name;
        int level;
        int stage;
        std::vector<int> shown;
    };
    const Case cases[] = {
        // Level 3 opens content 1 (level 2) only: quest 15, not quest 12 (content 2 at 4).
        {"level 3 at stage 10", 3, 10, {1, 2, 3, 8, 9, 15, 18, 19, 20, 21}},
        // Stage 11 opens the four box quests, stage 26 the fifth.
        {"level 3 at stage 11", 3, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 18, 19, 20, 21}},
        {"level 34 at stage 26", 34, 26,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save.setmainlv(c.level);
        save.setnowstage(c.stage);
        openList();
        EXPECT_EQ(list()->shownQuests(), c.shown);
    }
}

TEST_F(OlderQuestList, RowsShowTheProgressCappedAtTheGoal) {
    save.setquestvalue(0, 14);
    save.setgoogleloginonoff(1);  // the account-link quest is done
    save.setdiabuyonoff(8, 12);
    openList();
    EXPECT_EQ(list()->titleLabelOf(0)->getString(), "Clear stages 10/10");
    EXPECT_TRUE(list()->completeQuest(1));
    EXPECT_EQ(list()->buttonLabelOf(0)->getString(), "globalstr1124");
    EXPECT_EQ(save.getquestvalue(18), 1);
    EXPECT_TRUE(list()->completeQuest(19));
    EXPECT_EQ(list()->titleLabelOf(rowOfQuest(18))->getString(), "Month diamonds 12 days");
    EXPECT_EQ(list()->buttonLabelOf(rowOfQuest(18))->getString(), "globalstr1133");
    EXPECT_FALSE(list()->completeQuest(2));
}

TEST_F(OlderQuestList, APressThatMovesMoreThan25PointsDoesNothing) {
    struct Case {
        float move;
        bool acts;
    };
    for (const Case c : {Case{26.f, false}, Case{25.f, true}}) {
        SCOPED_TRACE(c.move);
        openList();
        pressRow(rowOfQuest(2), c.move);  // quest 2 is not done: its row leads to the gold shop
        EXPECT_EQ(list() == nullptr, c.acts);
        EXPECT_EQ(save.getquestmovecnt(), 0);  // the town took the shortcut, or none was set
        if (c.acts) {
            EXPECT_TRUE(opened("GoldBuyPopup"));
        }
    }
}

TEST_F(OlderQuestList, AClaimThatReachesTheLevelsNeedRaisesTheLevel) {
    // Level 30 needs 30 x 30 - 150 = 750 points: 650 and the quest's 100 make it exactly.
    save.setmainlv(30);
    save.setmainxp(650);
    save.setquestvalue(0, 10);
    answerClaim(1);
    openList();
    pressRow(rowOfQuest(1));
    ASSERT_TRUE(settle());
    const std::vector<std::string> claims = bodies("quest3");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_TRUE(endsWith(claims[0], "&code=1")) << claims[0];
    EXPECT_EQ(h().findAllOf<LvUpPopup>(list()).size(), 1u);
    EXPECT_EQ(save.getmainxp(), 0);
    EXPECT_EQ(save.getquesttodayonoff(0), 1);
    EXPECT_TRUE(showsKind(62));
    // The claimed quest has left the list, which shows its top again.
    EXPECT_EQ(rowOfQuest(1), -1);
    const int shown = static_cast<int>(list()->shownQuests().size());
    EXPECT_EQ(list()->scrollView()->getContentOffset().y, static_cast<float>(569 - shown * 112));
}

TEST_F(OlderQuestList, ARefusedClaimChangesNothing) {
    struct Case {
        int verdict;
        int message;
    };
    for (const Case c : {Case{10000, 191}, Case{0, 70}}) {
        SCOPED_TRACE(c.verdict);
        save.setquestvalue(1, 1);
        save.setmainxp(5);
        answerClaim(c.verdict);
        openList();
        pressRow(rowOfQuest(2));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(showsKind(c.message));
        EXPECT_EQ(save.getmainxp(), 5);
        EXPECT_EQ(save.getquesttodayonoff(1), 0);
        EXPECT_NE(rowOfQuest(2), -1);
    }
}

TEST_F(OlderQuestList, TheProductsDailyGoodsAreClaimedOnce) {
    save.setmonthticketcnt(20);
    save.setmyticketvalue(3, false);
    answerClaim(1);
    openList();
    pressRow(rowOfQuest(20));
    ASSERT_TRUE(settle());
    EXPECT_EQ(save.getmyticketvalue(), 33);
    EXPECT_TRUE(showsKind(106));
    EXPECT_EQ(list()->buttonLabelOf(rowOfQuest(20))->getString(), "globalstr1158");
    // Taken today: a second press only says so.
    h().step(200);
    pressRow(rowOfQuest(20));
    EXPECT_TRUE(showsKind(31));
    EXPECT_EQ(sent("quest3"), 1u);
}

TEST_F(OlderQuestList, TheResetTimeButtonShowsTheTimeLeft) {
    answer("current_servertime", Reply::ok(R"([{"current_servertime":1000,"remain_inittime04":3600,"remain_inittime12":7200}])"));
    openList();
    tap(list()->initTimeButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("current_servertime"), 1u);
    InitTimeHelpPopup* help = h().find<InitTimeHelpPopup>(list());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLocalZOrder(), 7777);
}

TEST_F(OlderQuestList, TheBackKeyClosesItOnceTheGuardHasRunOut) {
    openList();
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(list(), nullptr);
    h().step(2);
    h().backKey();
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    h().step();
    EXPECT_EQ(list(), nullptr);
}

}  // namespace
