#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "RewardsTestFixture.h"
#include "engine/Engine.h"
#include "lobby/MainCell.h"
#include "lobby/InitTimeHelpPopup.h"
#include "lobby/LvUpPopup.h"
#include "support/TreeDescription.h"
#include "shop/newQuestPopup.h"
#include "ui/RQTableView.h"

namespace {

class DailyQuests : public RewardsTestFixture {
public:
    void SetUp() override {
        RewardsTestFixture::SetUp();
        for (int quest = 0; quest < 25; ++quest) {
            save.setquestvalue(quest, 0);
            save.setquesttodayonoff(quest, 0);
        }
        save.setdiabuyonoff(8, 0);
        save.setmonthticketcnt(0);
        save.setquestmovecnt(0);
    }
    // The town's quest button with the taken-today marks the server sends (quest indexes).
    newQuestPopup* openWith(const std::vector<int>& takenToday = {}) {
        std::string reply = "[{";
        for (int i = 1; i <= 25; ++i) {
            const bool taken = std::find(takenToday.begin(), takenToday.end(), i - 1) != takenToday.end();
            reply += (i > 1 ? "," : "") + std::string("\"suryung") + (i < 10 ? "0" : "") + std::to_string(i) +
                     "\":" + (taken ? "1" : "0");
        }
        reply += "}]";
        http->on(engine::HttpMethod::GET, ServerAddresses::gameServerBase() + "/quest2.php*", Reply::ok(reply), 1);
        openTown();
        tap(barButton(9));
        EXPECT_TRUE(finishWaits());
        h().step();
        // The panel, the table and the rows come on the frames after the list opens.
        EXPECT_TRUE(h().stepUntil([this] { return popup() && popup()->isBuilt(); }, 12));
        return popup();
    }
    newQuestPopup* popup() const { return h().find<newQuestPopup>(town); }
    // The rows made in the list's view (a row is one frame picture in its cell); none before the
    // table is made.
    int rowsMade() const { return popup()->getTable() ? childrenOfCellsInView(popup()->getTable()) : 0; }
    void pressQuest(int quest) {
        RQMenuItem* item = itemTagged(quest, popup()->getTable());
        ASSERT_NE(item, nullptr) << "quest " << quest << " not on screen";
        tap(item);
        h().step();
    }
    int levelUps() const { return static_cast<int>(h().findAllOf<LvUpPopup>(town).size()); }
};

TEST_F(DailyQuests, ALowPlayerSeesTheOpenQuestsTheCompleteOnesFirst) {
    save.setmainlv(1);
    save.setnowstage(5);
    save.setquestvalue(1, 1);
    save.setquestvalue(8, 1);
    save.setquestvalue(0, 9);  // short of 10
    ASSERT_NE(openWith(), nullptr);
    EXPECT_EQ(popup()->getLocalZOrder(), 99999);
    EXPECT_EQ(popup()->shownQuests(), (std::vector<int>{1, 8, 0, 2, 7, 17, 18, 19, 20}));
    EXPECT_TRUE(popup()->shownComplete(1));
    EXPECT_FALSE(popup()->shownComplete(0));
}

TEST_F(DailyQuests, QuestsTakenTodayLeaveTheListExceptTheTwoOfBoughtProducts) {
    save.setmainlv(1);
    save.setnowstage(5);
    save.setquestvalue(1, 1);
    save.setdiabuyonoff(8, 1);
    save.setquesttodayonoff(19, 1);  // the list's reply never writes quest 19
    openWith({1, 17});
    EXPECT_EQ(popup()->shownQuests(), (std::vector<int>{0, 2, 7, 8, 17, 18, 19, 20}));
    pressQuest(17);
    EXPECT_TRUE(showsKind(31));
    EXPECT_EQ(sent("quest3"), 0u);
}

TEST_F(DailyQuests, ItsCountersGoToTheLogNotToStandardOutput) {
    save.setquestvalue(0, 4);
    save.setquestvalue(11, 3);
    save.setquestvalue(24, 9);
    ::testing::internal::CaptureStdout();
    ASSERT_NE(openWith(), nullptr);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("quest2"), std::string::npos) << printed;
    std::vector<std::string> counters;
    for (const std::string& line : h().logLines()) {
        if (line.rfind("quest2,", 0) == 0) counters.push_back(line);
    }
    ASSERT_EQ(counters.size(), 25u) << "one line a quest";
    EXPECT_EQ(counters[0], "quest2,4");
    EXPECT_EQ(counters[1], "quest2,0");
    EXPECT_EQ(counters[11], "quest2,3");
    EXPECT_EQ(counters[24], "quest2,9");
}

TEST_F(DailyQuests, QuestElevenIsCompleteAtThree) {
    struct Case {
        int count;
        bool complete;
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.count);
        save.setquestvalue(11, c.count);
        openWith();
        const std::vector<int> order = popup()->shownQuests();
        EXPECT_EQ(popup()->shownComplete(11), c.complete);
        EXPECT_EQ(order.front() == 11, c.complete);
        popup()->removeFromParent();
        h().step();
    }
}

// Quest 0's 100 experience: a level-up popup for every level it completes, else the town's
// redraw of the experience.
TEST_F(DailyQuests, QuestZerosExperienceRaisesEveryLevelItCompletes) {
    struct Case {
        int level;
        int xp;
        int xpAfter;
        int levelAfter;
        int levelUps;
    };
    const Case cases[] = {{1, 95, 95, 2, 1}, {5, 0, 100, 5, 0}, {1, 100, 0, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.xp);
        answer("quest3", Reply::ok(R"([{"return":1}])"), 1);
        save.setmainlv(c.level);
        save.setmainxp(c.xp);
        save.setquestvalue(0, 10);
        save.setquesttodayonoff(0, 0);
        openWith();
        pressQuest(0);
        EXPECT_NE(bodies("quest3").back().find("code=1"), std::string::npos);
        EXPECT_TRUE(settle());
        EXPECT_EQ(save.getmainxp(), c.xpAfter);
        EXPECT_EQ(save.getmainlv(), c.levelAfter);
        EXPECT_EQ(levelUps(), c.levelUps);
        EXPECT_EQ(save.getquesttodayonoff(0), 1);
        h().step();
        EXPECT_TRUE(showsKind(62));
        popup()->removeFromParent();
        h().step();
    }
}

TEST_F(DailyQuests, TheMonthlyTicketQuestGivesThirtyTicketsAndMovesTheClock) {
    answer("quest3", Reply::ok(R"([{"return":1}])"), 1);
    save.setmonthticketcnt(12);
    save.setmyticketvalue(10, false);
    save.setticketstarttime(100000);
    openWith();
    EXPECT_EQ(popup()->shownQuests().front(), 19);
    pressQuest(19);
    EXPECT_TRUE(settle());
    EXPECT_EQ(save.getmyticketvalue(), 40);
    EXPECT_EQ(save.getticketstarttime(), 82000);
    EXPECT_EQ(save.getquesttodayonoff(19), 1);
    h().step();
    EXPECT_TRUE(showsKind(106));
    const std::vector<int> shown = popup()->shownQuests();
    EXPECT_NE(std::find(shown.begin(), shown.end(), 19), shown.end()) << "stays with the taken mark";
    EXPECT_NE(shown.front(), 19) << "no longer among the claimable";
}

// A claim lists the quests again: a row whose quest looks as before keeps its nodes, moved to the
// quest's new place, and the list then shows what a list opened afresh shows.
TEST_F(DailyQuests, AClaimKeepsTheRowsOfTheQuestsThatLookAsBefore) {
    struct Case {
        const char* what;
        bool lowPlayer;           // level 1 at stage 5, else the fixture's player
        std::vector<int> taken;   // taken today by the list's reply
        int quest;                // the claim
        std::set<int> madeAgain;  // of the quests shown before and after the claim
        int kept;                 // the rows that keep their nodes
    };
    const Case cases[] = {
        {"quest 11 leaves the list and the rows below move up", false, {}, 11, {}, 5},
        {"quest 17 stays in its place with the taken mark", true, {0, 1, 2, 7, 8, 18, 20}, 17, {17}, 1},
    };
    const auto rows = [this] {
        std::vector<std::string> out;
        RQTableView* list = popup()->getTable();
        for (const int64_t index : list->getShownIndices()) {
            const auto* cell = dynamic_cast<const MainCell*>(list->cellAtIndex(index));
            std::string row = std::to_string(index);
            for (const engine::Label* label : h().findAllOf<engine::Label>(cell)) row += " " + label->getString();
            for (const engine::Sprite* picture : h().findAllOf<engine::Sprite>(cell)) row += " " + pictureOf(picture);
            out.push_back(row);
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int quest = 0; quest < 25; ++quest) save.setquesttodayonoff(quest, 0);
        if (c.lowPlayer) {
            save.setmainlv(1);
            save.setnowstage(5);
        }
        save.setquestvalue(11, 3);
        save.setdiabuyonoff(8, 1);
        answer("quest3", Reply::ok(R"([{"return":1}])"), 1);
        openWith(c.taken);
        RQTableView* list = popup()->getTable();
        std::map<int, engine::RefPtr<engine::Node>> rowOf;  // by quest: the row's frame
        for (const int64_t index : list->getShownIndices()) {
            auto* cell = dynamic_cast<MainCell*>(list->cellAtIndex(index));
            ASSERT_NE(cell, nullptr);
            rowOf[cell->getQuestKind()] = cell->getChildren().front();
        }
        ASSERT_TRUE(rowOf.contains(c.quest));
        pressQuest(c.quest);
        ASSERT_TRUE(settle());
        h().step();
        // A row the new list makes again comes on the frame after.
        ASSERT_TRUE(h().stepUntil([this] { return !popup()->isRelisting(); }, 5));
        int kept = 0;
        for (const int64_t index : list->getShownIndices()) {
            auto* cell = dynamic_cast<MainCell*>(list->cellAtIndex(index));
            ASSERT_NE(cell, nullptr);
            const auto before = rowOf.find(cell->getQuestKind());
            if (before == rowOf.end()) continue;
            const bool same = cell->getChildren().front() == before->second.get();
            EXPECT_EQ(!same, c.madeAgain.contains(cell->getQuestKind())) << "quest " << cell->getQuestKind();
            kept += same ? 1 : 0;
        }
        EXPECT_EQ(kept, c.kept);
        const std::vector<std::string> afterClaim = rows();
        const std::vector<int> order = popup()->shownQuests();
        popup()->removeFromParent();
        h().step();

        std::vector<int> takenNow = c.taken;
        takenNow.push_back(c.quest);
        openWith(takenNow);
        EXPECT_EQ(popup()->shownQuests(), order);
        EXPECT_EQ(rows(), afterClaim);
        popup()->removeFromParent();
        h().step();
    }
}

// The claim's reply lists the quests anew on its frame and the table shows that list on the frame
// after: a press on the reply's frame, on the row still drawn there, acts on the quests as they
// are after the claim.
TEST_F(DailyQuests, TheTableShowsAClaimsListOnTheFrameAfterItsReply) {
    answer("quest3", Reply::ok(R"([{"return":1}])"), 1);
    save.setquestvalue(11, 3);
    openWith();
    ASSERT_EQ(popup()->shownQuests().front(), 11);
    pressQuest(11);
    ASSERT_EQ(bodies("quest3").size(), 1u);
    const auto listsEleven = [this] {
        const std::vector<int> quests = popup()->shownQuests();
        return std::find(quests.begin(), quests.end(), 11) != quests.end();
    };
    ASSERT_TRUE(h().stepUntil([&] { return !listsEleven(); }, 240));
    EXPECT_EQ(save.getquesttodayonoff(11), 1);
    RQMenuItem* claimed = itemTagged(11, popup()->getTable());
    ASSERT_NE(claimed, nullptr) << "the reply's frame still draws the row";
    tap(claimed);
    EXPECT_EQ(bodies("quest3").size(), 1u) << "a claimed quest is not claimed again";
    h().step();
    EXPECT_EQ(itemTagged(11, popup()->getTable()), nullptr);
    const auto* first = dynamic_cast<const MainCell*>(popup()->getTable()->cellAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getQuestKind(), popup()->shownQuests().front());
}

// The row a claim's list makes again (the one that comes into view as quest 11 leaves) is hidden
// on the frame the table takes the list and made on the next, or at once at a touch; the kept rows
// stay drawn.
TEST_F(DailyQuests, ARowTheClaimsListMakesComesHiddenOnTheFrameAfterOrAtATouch) {
    for (const bool touched : {false, true}) {
        SCOPED_TRACE(touched);
        answer("quest3", Reply::ok(R"([{"return":1}])"), 1);
        save.setquesttodayonoff(11, 0);
        save.setquestvalue(11, 3);
        openWith();
        RQTableView* list = popup()->getTable();
        const std::size_t inView = list->getShownIndices().size();
        pressQuest(11);
        const auto listsEleven = [this] {
            const std::vector<int> quests = popup()->shownQuests();
            return std::find(quests.begin(), quests.end(), 11) != quests.end();
        };
        ASSERT_TRUE(h().stepUntil([&] { return !listsEleven(); }, 240));
        h().step();
        const auto hiddenRows = [list] {
            std::vector<int64_t> out;
            for (const int64_t index : list->getShownIndices()) {
                if (!list->cellAtIndex(index)->isVisible()) out.push_back(index);
            }
            return out;
        };
        const std::vector<int64_t> hidden = hiddenRows();
        ASSERT_EQ(hidden.size(), 1u) << "the row that came into view";
        EXPECT_EQ(list->cellAtIndex(hidden.front())->getChildrenCount(), 0u);
        EXPECT_TRUE(popup()->isRelisting());
        if (touched) {
            h().touch(5.f, 5.f);
        } else {
            h().step();
        }
        EXPECT_FALSE(popup()->isRelisting());
        EXPECT_TRUE(hiddenRows().empty());
        EXPECT_EQ(list->getShownIndices().size(), inView);
        const auto* made = dynamic_cast<const MainCell*>(list->cellAtIndex(hidden.front()));
        ASSERT_NE(made, nullptr);
        EXPECT_GT(made->getChildrenCount(), 0u);
        EXPECT_EQ(made->getQuestKind(), popup()->shownQuests()[static_cast<std::size_t>(hidden.front())]);
        popup()->removeFromParent();
        h().step();
    }
}

TEST_F(DailyQuests, ARefusedClaimLeavesTheQuestClaimable) {
    answer("quest3", Reply::ok(R"([{"return":10000}])"), 1);
    save.setquestvalue(1, 1);
    save.setmainxp(0);
    openWith();
    pressQuest(1);
    EXPECT_TRUE(settle());
    h().step();
    EXPECT_TRUE(showsKind(191));
    EXPECT_EQ(save.getmainxp(), 0);
    EXPECT_EQ(save.getquesttodayonoff(1), 0);
    EXPECT_TRUE(popup()->shownComplete(1));
}

TEST_F(DailyQuests, AnUnfinishedRowClosesTheListAndTheTownOpensItsContent) {
    openWith();
    pressQuest(1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(opened("GoldBuyPopup"));
    EXPECT_EQ(save.getquestmovecnt(), 0);
}

TEST_F(DailyQuests, CloseAndBackOpenNoContent) {
    openWith();
    // The close picture's rectangle: x0 + 631 to x0 + 771, y0 + 593 to y0 + 720 (x0 280, y0 2).
    h().touch(980.f, 650.f);
    h().step();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(opened("GoldBuyPopup"));
    openWith();
    h().step(4);
    h().backKey();
    h().step();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(save.getquestmovecnt(), 0);
    EXPECT_EQ(h().find<engine::Layer>(town) != nullptr, true);
}

TEST_F(DailyQuests, TheResetTimeButtonAsksTheServerTimeAndShowsIt) {
    answer("current_servertime", Reply::ok(R"([{"current_servertime":1700000000,"remain_inittime04":3600,"remain_inittime12":7200}])"));
    openWith();
    tap(popup()->getInitTimeButton());
    EXPECT_TRUE(settle());
    EXPECT_EQ(sent("current_servertime"), 1u);
    auto* help = h().find<InitTimeHelpPopup>(popup());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLocalZOrder(), 7777);
}

// The list comes hidden, its panel and table on the next frame, then its rows one a frame; it is
// drawn only on the frame after the last, which makes nothing else. Its 560-point view meets six rows of 110.
TEST_F(DailyQuests, ThePanelThenTheRowsComeHiddenOneAFrameAndTheListShowsWhole) {
    save.setmainlv(1);
    save.setnowstage(5);
    http->on(engine::HttpMethod::GET, ServerAddresses::gameServerBase() + "/quest2.php*", Reply::ok("[{}]"), 2);
    openTown();
    tap(barButton(9));
    ASSERT_TRUE(h().stepUntil([this] { return popup() != nullptr; }, 30));
    struct Frame {
        bool shown;
        bool table;
        int rows;
    };
    const Frame frames[] = {{false, false, 0}, {false, true, 0}, {false, true, 1}, {false, true, 2},
                            {false, true, 3},  {false, true, 4}, {false, true, 5}, {false, true, 6},
                            {true, true, 6},   {true, true, 6}};
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(popup()->getTable() != nullptr, frames[f].table);
        EXPECT_EQ(popup()->isVisible(), frames[f].shown);
        EXPECT_EQ(popup()->isBuilt(), frames[f].shown);
        EXPECT_EQ(rowsMade(), frames[f].rows);
        EXPECT_EQ(h().drawnWithTexture("Popup/questframe.png").size(), frames[f].shown ? 6u : 0u);
        h().step();
    }
}

// Made over frames, the list holds node for node what the list made at once holds, for a low
// player with nothing taken and a far one with quests complete and taken.
TEST_F(DailyQuests, MadeOverFramesItHoldsWhatTheListMadeAtOnceHolds) {
    struct Case {
        const char* what;
        int level, stage;
        std::vector<int> takenToday;
    };
    const Case cases[] = {
        {"low, nothing taken", 1, 5, {}},
        {"far, some taken", 60, 40, {0, 2, 7}},
    };
    const auto tree = [](const newQuestPopup* popup) {
        return TreeDescription::of(popup);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save.setmainlv(c.level);
        save.setnowstage(c.stage);
        save.setquestvalue(1, 3);
        newQuestPopup* overFrames = openWith(c.takenToday);
        ASSERT_NE(overFrames, nullptr);
        const std::string madeOverFrames = tree(overFrames);
        overFrames->removeFromParent();
        h().step();

        newQuestPopup* atOnce = newQuestPopup::createWhole();
        ASSERT_NE(atOnce, nullptr);
        EXPECT_TRUE(atOnce->isBuilt());
        atOnce->setAnchorPoint(engine::Vec2(0.f, 0.f));
        atOnce->setPosition(engine::Vec2(0.f, 0.f));
        town->addChild(atOnce, 99999);
        EXPECT_EQ(tree(atOnce), madeOverFrames);
        atOnce->removeFromParent();
        h().step();
    }
}

}  // namespace
