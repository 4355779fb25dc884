#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include <map>

#include "RewardsTestFixture.h"
#include "support/TreeDescription.h"
#include "engine/Engine.h"
#include "shop/DailyRewardPopup.h"
#include "shop/DiaOkPopup.h"
#include "ui/RQTableView.h"

namespace {

class DailyRewards : public RewardsTestFixture {
public:
    // The town's daily-reward button with the season the server sends; the popup is up.
    DailyRewardPopup* openWith(const std::string& normal, const std::string& special, int points, bool pass,
                               int today, int endDay) {
        DailyRewardManager::getInstance()->setDailyEnable(true);
        answer("dailyrewardget", Reply::ok(seasonReply(normal, special, points, pass, today, endDay)), 1);
        openTown();
        tap(button("dailyRewards"));
        EXPECT_TRUE(finishWaits());
        h().step();
        // The popup's parts and its columns' rows come on the frames after it opens.
        EXPECT_TRUE(h().stepUntil([this] { return popup() && popup()->isBuilt(); }, kBuildFrames));
        return popup();
    }
    // The town's button with the season's reply; stops on the frame the popup comes, still hidden.
    void openHidden(const std::string& normal, const std::string& special, int points, bool pass, int today = 1,
                    int endDay = 3) {
        DailyRewardManager::getInstance()->setDailyEnable(true);
        answer("dailyrewardget", Reply::ok(seasonReply(normal, special, points, pass, today, endDay)), 1);
        if (!town) openTown();
        tap(button("dailyRewards"));
        ASSERT_TRUE(h().stepUntil([this] { return popup() != nullptr; }, 30));
    }
    // A bound on the frames that make the popup: its side, texts, buy button, reward list, table
    // and menu, then each row of the columns made in two halves (those of the first columns and
    // of those scrolled to), and the frame that draws it whole.
    static constexpr int kBuildFrames = 7 + 2 * 2 * 14;
    // The rows the columns in view hold (two a column when whole); none before the table is made.
    int rowsMade() const { return popup()->getTable() ? childrenOfCellsInView(popup()->getTable()) : 0; }
    DailyRewardPopup* popup() const { return dynamic_cast<DailyRewardPopup*>(town->getChildByTag(20011)); }
    float offsetX() const { return popup()->getTable()->getContentOffset().x; }
    // Presses the claim button with this tag.
    void press(int tag) {
        RQMenuItem* item = itemTagged(tag, popup()->getTable());
        ASSERT_NE(item, nullptr) << "no claim button " << tag;
        tap(item);
        h().step();
    }
    static std::vector<int> normalSteps() { return DailyRewardManager::getInstance()->getNormalData(); }
    // A collect as the server answers it: the verdict and the five balances after it.
    static constexpr const char* kCollected =
        R"([{"return":1,"result_ticket":5,"result_tickettime":0,"result_sotang":3,"result_gold":51000,)"
        R"("result_dia":100}])";
};

TEST_F(DailyRewards, TheTownOpensThePopupAfterItsSeasonReadAtItsPlace) {
    DailyRewardPopup* shown = openWith("0_0_0", "0_0_0", 0, false, 1, 3);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 20000);
    EXPECT_EQ(sent("dailyrewardget"), 1u);
    EXPECT_EQ(shown->getTable()->getShownIndices().size(), 3u);
    EXPECT_FALSE(h().logContains("DailyRewardPopup: not in the game yet"));
}

// Where the view starts: the first open step (the smaller of both lines with the pass), kept
// within the last six columns, never below 0.
TEST_F(DailyRewards, TheViewStartsAtTheFirstOpenStep) {
    struct Case {
        const char* name;
        const char* normal;
        const char* special;
        bool pass;
        int endDay;
        int column;
    };
    const Case cases[] = {
        {"no season", "", "", false, 0, 0},
        {"six days or less", "1_1_1_0_0", "0_0_0_0_0", false, 5, 0},
        {"all normal steps taken, no pass", "1_1_1_1_1_1_1_1_1_1", "0_0_0_0_0_0_0_0_0_0", false, 10, 4},
        {"pass: the smaller first open step", "1_1_1_0_0_0_0_0_0_0", "1_0_0_0_0_0_0_0_0_0", true, 10, 1},
        {"no pass: the special line does not count", "1_1_1_0_0_0_0_0_0_0", "1_0_0_0_0_0_0_0_0_0", false, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyRewardPopup* shown = openWith(c.normal, c.special, 0, c.pass, 1, c.endDay);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getScrollingIndex(), c.column);
        EXPECT_EQ(shown->getTable()->getShownIndices().empty(), c.endDay == 0);
        h().stepSeconds(1.f);
        EXPECT_FLOAT_EQ(offsetX(), -170.f * static_cast<float>(c.column));
        shown->removeFromParent();
        h().step();
    }
}

// A claim of either line with the pass goes out at once, without a video: the step's code and
// the rolled reward (day 1: 1,000 gold normal, 50 diamonds special) are sent.
TEST_F(DailyRewards, TagsTwoAndOneClaimTheFirstDayOfEachLine) {
    struct Case {
        int tag;
        const char* normal;
        const char* special;
        const char* reward;
    };
    for (const Case c : {Case{2, "2_0_0", "0_0_0", "reward=2_0_1000"}, Case{1, "0_0_0", "3_0_0", "reward=3_0_50"}}) {
        SCOPED_TRACE(c.tag);
        http->clearRequests();
        answer("dailyrewardset", Reply::ok(kCollected), 1);
        openWith("0_0_0", "0_0_0", 100, true, 1, 3);
        answer("dailyrewardget", Reply::ok(seasonReply(c.normal, c.special, 100, true, 1, 3)), 1);
        press(c.tag);
        const std::vector<std::string> sentBodies = bodies("dailyrewardset");
        ASSERT_EQ(sentBodies.size(), 1u);
        EXPECT_NE(sentBodies[0].find(std::string("normal=") + c.normal + "&special=" + c.special), std::string::npos)
            << sentBodies[0];
        EXPECT_NE(sentBodies[0].find(c.reward), std::string::npos) << sentBodies[0];
        EXPECT_EQ(activity.count("showVideoAds"), 0u);
        EXPECT_TRUE(settle());
        popup()->removeFromParent();
        h().step();
    }
}

TEST_F(DailyRewards, ASpecialPressShortOfPointsNamesTheMissingPointsAndSendsNothing) {
    // 150 points: special step 1 looks open (100 or more) but needs 200.
    openWith("1_0_0", "1_0_0", 150, true, 2, 3);
    press(3);
    EXPECT_TRUE(showsBanner("missing 50"));
    EXPECT_EQ(sent("dailyrewardset"), 0u);
    EXPECT_EQ(DailyRewardManager::getInstance()->getDailyUpdateStep(), 0);
}

// Without the pass a normal claim costs a video: the town's video callback then claims through
// the open popup; the test-server switch lets it skip the video; no video ready: message 119.
TEST_F(DailyRewards, ANormalClaimWithoutThePassWaitsForTheVideo) {
    answer("dailyrewardset", Reply::ok(kCollected));
    openWith("0_0_0", "0_0_0", 100, false, 1, 3);
    press(2);
    EXPECT_EQ(activity.count("showVideoAds"), 1u);
    EXPECT_EQ(sent("dailyrewardset"), 0u);
    EXPECT_EQ(DailyRewardManager::getInstance()->getDailyUpdateStep(), 1);
    ASSERT_TRUE(activity.callNative("onVideoDone", "()V"));
    h().step();
    ASSERT_EQ(sent("dailyrewardset"), 1u);
    EXPECT_NE(bodies("dailyrewardset")[0].find("normal=2_0_0"), std::string::npos);
}

TEST_F(DailyRewards, TheTestServerSwitchSkipsTheVideo) {
    GameManager::getInstance()->testServer = 1;
    openWith("0_0_0", "0_0_0", 100, false, 1, 3);
    RQMenuItem* skip = itemTagged(DailyRewardPopup::kSkipVideoTag, popup());
    ASSERT_NE(skip, nullptr);
    tap(skip);
    EXPECT_TRUE(popup()->skipsVideo());
    press(2);
    EXPECT_EQ(activity.count("showVideoAds"), 0u);
    EXPECT_EQ(sent("dailyrewardset"), 1u);
}

TEST_F(DailyRewards, NoVideoReadyShowsItsMessage) {
    activity.answer("isVideoAvailable", "()Z", host::JavaValue(false));
    openWith("0_0_0", "0_0_0", 100, false, 1, 3);
    EXPECT_EQ(itemTagged(DailyRewardPopup::kSkipVideoTag, popup()), nullptr) << "only on a test server";
    press(2);
    EXPECT_TRUE(showsKind(119));
    EXPECT_EQ(sent("dailyrewardset"), 0u);
}

TEST_F(DailyRewards, ARefusedClaimPutsTheStepBack) {
    answer("dailyrewardset", Reply::ok(R"([{"return":0}])"));
    openWith("0_0_0", "0_0_0", 100, true, 1, 3);
    press(2);
    ASSERT_EQ(bodies("dailyrewardset").size(), 1u);
    EXPECT_NE(bodies("dailyrewardset")[0].find("normal=2_0_0"), std::string::npos) << "written before sending";
    EXPECT_TRUE(settle());
    h().step();
    EXPECT_TRUE(showsKind(70));
    EXPECT_EQ(normalSteps()[0], 0);
    EXPECT_EQ(sent("dailyrewardget"), 1u) << "no season read after a refusal";
    EXPECT_NE(itemTagged(2, popup()->getTable()), nullptr) << "still claimable";
}

// The season read again after a claim that is refused leaves the one shown: the player is told
// the read failed.
TEST_F(DailyRewards, ARereadWithoutTheSeasonIsTold) {
    answer("dailyrewardset", Reply::ok(kCollected));
    openWith("2_0_0_0_0_0_0_0", "0_0_0_0_0_0_0_0", 200, true, 2, 8);
    h().stepSeconds(1.f);
    answer("dailyrewardget", Reply::ok(R"([{"return":0}])"), 1);
    press(4);
    EXPECT_TRUE(settle());
    h().step();
    EXPECT_TRUE(showsKind(70));
    EXPECT_TRUE(h().logContains("the season shown is the earlier one"));
    EXPECT_EQ(sent("dailyrewardget"), 2u);
}

// A success: message 186, the lobby's counters, the season read again and the table rebuilt
// where it stood.
TEST_F(DailyRewards, AClaimedRewardRereadsTheSeasonAndKeepsTheView) {
    answer("dailyrewardset", Reply::ok(kCollected));
    openWith("2_0_0_0_0_0_0_0", "0_0_0_0_0_0_0_0", 200, true, 2, 8);
    h().stepSeconds(1.f);
    popup()->getTable()->setContentOffset(engine::Vec2(-170.f, 0.f), false);
    h().step();
    answer("dailyrewardget", Reply::ok(seasonReply("2_4_0_0_0_0_0_0", "0_0_0_0_0_0_0_0", 200, true, 2, 8)), 1);
    press(4);
    EXPECT_TRUE(settle());
    h().step();
    // The changed days are made again over the frames after the reread.
    EXPECT_TRUE(h().stepUntil([this] { return !popup()->isRefreshing(); }, 30));
    EXPECT_TRUE(showsKind(186));
    EXPECT_EQ(sent("dailyrewardget"), 2u);
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 51000.0);
    EXPECT_FLOAT_EQ(offsetX(), -170.f);
    EXPECT_EQ(normalSteps()[1], 4);
    EXPECT_EQ(itemTagged(4, popup()->getTable()), nullptr) << "taken";
}

// A collect answered without its diamonds is a failed reply: it is sent again (its re-send is
// answered whole) and the town beneath shows the diamonds the server holds, ten more than the
// device had; the player is told the reward was claimed once, after the whole answer.
TEST_F(DailyRewards, ACollectAnsweredWithoutItsDiamondsIsSentAgainAndTheTownShowsTheServersBalance) {
    save.setmydiavalue(4321);
    answer("dailyrewardset", Reply::ok(R"([{"return":1,"result_ticket":5,"result_tickettime":0,"result_sotang":3,)"
                                       R"("result_gold":51000}])"),
           1);
    answer("dailyrewardset", Reply::ok(R"([{"return":1,"result_ticket":5,"result_tickettime":0,"result_sotang":3,)"
                                       R"("result_gold":51000,"result_dia":4331}])"),
           1);
    openWith("2_0_0_0_0_0_0_0", "0_0_0_0_0_0_0_0", 200, true, 2, 8);
    h().stepSeconds(1.f);
    ASSERT_EQ(townShows("4,321", popup()), 1u);
    answer("dailyrewardget", Reply::ok(seasonReply("2_4_0_0_0_0_0_0", "0_0_0_0_0_0_0_0", 200, true, 2, 8)), 1);
    press(4);
    ASSERT_TRUE(h().stepUntil([this] { return sent("dailyrewardset") == 1u; }, 10));
    h().step(10);
    EXPECT_EQ(save.getmydiavalue(), 4321) << "the reply without its diamonds is not taken";
    EXPECT_FALSE(showsKind(186));
    ASSERT_TRUE(h().stepUntil([this] { return sent("dailyrewardset") == 2u; }, 59 * 3));
    EXPECT_TRUE(settle());
    h().step(3);
    EXPECT_EQ(save.getmydiavalue(), 4331);
    EXPECT_TRUE(showsKind(186));
    EXPECT_EQ(townShows("4,331", popup()), 1u) << "the town's top bar";
    EXPECT_EQ(townShows("4,321", popup()), 0u);
    EXPECT_EQ(bodies("dailyrewardset")[1], bodies("dailyrewardset")[0]) << "the same collect sent again";
}

// After a claim the season is read again and only the days whose rows look different are made
// again; the others show what a popup opened on the new season shows.
TEST_F(DailyRewards, AClaimMakesAgainOnlyTheDaysThatChanged) {
    struct Case {
        const char* what;
        const char* after;  // the normal line the second read sends
        const char* special;
        int points;
        int endDay;
        std::set<int64_t> madeAgain;
    };
    const Case cases[] = {
        {"the claimed day", "2_4_0_0_0", "0_0_0_0_0", 200, 5, {1}},
        {"new points redraw every day's bar", "2_4_0_0_0", "0_0_0_0_0", 300, 5, {0, 1, 2, 3, 4}},
        {"a longer season reloads the list", "2_4_0_0_0_0", "0_0_0_0_0_0", 200, 6, {0, 1, 2, 3, 4}},
    };
    // What the shown days draw, the claimed day 2 (index 1) left out: it plays the reveal of the
    // gear it won, which a popup opened afterwards does not.
    const auto shownDays = [this] {
        std::vector<std::string> out;
        RQTableView* list = popup()->getTable();
        for (const int64_t index : list->getShownIndices()) {
            if (index == 1) continue;
            for (const engine::Node* node : h().findAll([](const engine::Node*) { return true; }, list->cellAtIndex(index))) {
                if (!h().isShown(node)) continue;
                const auto* label = dynamic_cast<const engine::Label*>(node);
                out.push_back(std::to_string(index) + " " + node->getName() + " " + pictureOf(node) + " " +
                              (label ? label->getString() : std::string()));
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer("dailyrewardset", Reply::ok(kCollected), 1);
        openWith("2_0_0_0_0", "0_0_0_0_0", 200, true, 2, 5);
        RQTableView* list = popup()->getTable();
        ASSERT_EQ(list->getShownIndices().size(), 5u);
        std::map<int64_t, engine::RefPtr<engine::Node>> firstRow;
        for (const int64_t index : list->getShownIndices()) firstRow[index] = list->cellAtIndex(index)->getChildren().front();

        answer("dailyrewardget", Reply::ok(seasonReply(c.after, c.special, c.points, true, 2, c.endDay)), 1);
        press(4);
        ASSERT_TRUE(settle());
        h().stepSeconds(1.f);
        EXPECT_EQ(normalSteps()[1], 4);
        for (const auto& [index, row] : firstRow) {
            RQTableViewCell* cell = list->cellAtIndex(index);
            ASSERT_NE(cell, nullptr) << index;
            EXPECT_EQ(cell->getChildren().front() != row.get(), c.madeAgain.contains(index)) << "day " << index + 1;
        }
        EXPECT_EQ(itemTagged(4, list), nullptr) << "taken";
        const std::vector<std::string> refreshed = shownDays();
        popup()->removeFromParent();
        h().step();

        openWith(c.after, c.special, c.points, true, 2, c.endDay);
        EXPECT_EQ(shownDays(), refreshed);
        popup()->removeFromParent();
        h().step();
    }
}

// The day a reread changes is made again while the popup stays shown, a half row a frame and
// hidden until whole; a touch on those frames makes it whole first.
TEST_F(DailyRewards, ADayReadAgainComesWholeHalfARowAFrameOrAtATouch) {
    for (const bool touched : {false, true}) {
        SCOPED_TRACE(touched);
        answer("dailyrewardset", Reply::ok(kCollected), 1);
        openWith("2_0_0_0_0", "0_0_0_0_0", 200, true, 2, 5);
        RQTableView* list = popup()->getTable();
        const engine::RefPtr<engine::Node> before(list->cellAtIndex(1)->getChildren().front());
        answer("dailyrewardget", Reply::ok(seasonReply("2_4_0_0_0", "0_0_0_0_0", 200, true, 2, 5)), 1);
        press(4);
        const auto dayShown = [list] {
            const RQTableViewCell* day = list->cellAtIndex(1);
            return day && day->isVisible();
        };
        ASSERT_TRUE(h().stepUntil([&] { return !dayShown(); }, 240)) << "the reread's frame";
        EXPECT_TRUE(popup()->isVisible());
        EXPECT_TRUE(list->cellAtIndex(0)->isVisible()) << "a day that did not change";
        if (touched) {
            h().touch(5.f, 5.f);
            EXPECT_TRUE(dayShown());
        } else {
            for (int half = 1; half <= 3; ++half) {
                h().step();
                EXPECT_FALSE(dayShown()) << "half " << half;
            }
            h().step();
            EXPECT_TRUE(dayShown());
        }
        EXPECT_EQ(list->cellAtIndex(1)->getChildrenCount(), 2u) << "both rows";
        EXPECT_NE(list->cellAtIndex(1)->getChildren().front(), before.get());
        EXPECT_EQ(itemTagged(4, list), nullptr) << "taken";
        popup()->removeFromParent();
        h().step();
    }
}

// The reread's own frame only starts the refresh: the days are compared on the frame after and
// the changed day is made again on the one after that. A touch on any of those frames makes it
// whole first, with the season read.
TEST_F(DailyRewards, TheRereadsFrameRemakesNoDayAndATouchBeforeItsRemakingMakesItWhole) {
    struct Case {
        const char* what;
        int touchAfter;  // frames after the reread's frame; -1 for none
    };
    const Case cases[] = {
        {"no touch", -1},
        {"a touch on the reread's frame", 0},
        {"a touch on the frame the days are compared", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer("dailyrewardset", Reply::ok(kCollected), 1);
        openWith("2_0_0_0_0", "0_0_0_0_0", 200, true, 2, 5);
        RQTableView* list = popup()->getTable();
        const engine::RefPtr<engine::Node> before(list->cellAtIndex(1)->getChildren().front());
        const auto dayAsBefore = [&] {
            const RQTableViewCell* day = list->cellAtIndex(1);
            return day && day->isVisible() && day->getChildrenCount() == 2u && day->getChildren().front() == before.get();
        };
        answer("dailyrewardget", Reply::ok(seasonReply("2_4_0_0_0", "0_0_0_0_0", 200, true, 2, 5)), 1);
        press(4);
        // Stops on the frame that takes the reread's reply.
        ASSERT_TRUE(settle());
        for (int frame = 0; frame <= 1; ++frame) {
            if (frame == c.touchAfter) break;
            EXPECT_TRUE(dayAsBefore()) << "frame " << frame;
            h().step();
        }
        if (c.touchAfter >= 0) {
            h().touch(5.f, 5.f);
        } else {
            EXPECT_FALSE(dayAsBefore()) << "made again two frames after the reread";
            EXPECT_FALSE(list->cellAtIndex(1)->isVisible()) << "hidden until whole";
            h().stepSeconds(0.2f);
        }
        const RQTableViewCell* day = list->cellAtIndex(1);
        ASSERT_NE(day, nullptr);
        EXPECT_TRUE(day->isVisible());
        EXPECT_EQ(day->getChildrenCount(), 2u) << "both rows";
        EXPECT_NE(day->getChildren().front(), before.get());
        EXPECT_EQ(itemTagged(4, list), nullptr) << "taken";
        EXPECT_TRUE(list->cellAtIndex(0)->isVisible()) << "a day that did not change";
        popup()->removeFromParent();
        h().step();
    }
}

// The pass bought while the popup is open: the next tick scrolls to the new first open step and
// both lines are drawn again for an owner.
TEST_F(DailyRewards, ThePassBoughtWhileOpenRedrawsBothLines) {
    openWith("1_1_1_1_0_0_0_0_0_0", "0_0_0_0_0_0_0_0_0_0", 500, false, 5, 10);
    h().stepSeconds(1.f);
    EXPECT_FLOAT_EQ(offsetX(), -170.f * 4.f);
    EXPECT_NE(h().findByName("dayText", popup()->getTable()), nullptr);
    DailyRewardManager::getInstance()->setBuySpecial();
    save.setdiapopuprefrash(1);
    h().step();
    EXPECT_EQ(save.getdiapopuprefrash(), 0);
    h().stepSeconds(1.f);
    EXPECT_FLOAT_EQ(offsetX(), 0.f);
    EXPECT_EQ(h().findByName("dayText", popup()->getTable()), nullptr) << "an owner's rows carry no day text";
    EXPECT_NE(itemTagged(1, popup()->getTable()), nullptr) << "special day 1 claimable";
}

TEST_F(DailyRewards, TheBuyButtonSellsThePassOnceAndTheBackKeyWaitsForReplies) {
    openWith("0_0_0", "0_0_0", 0, false, 1, 3);
    tap(popup()->getBuyButton());
    h().step();
    auto* purchase = dynamic_cast<DiaOkPopup*>(popup()->getChildByTag(DailyRewardPopup::kBuyPopupTag));
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(save.getpopuptouchcnt(), 33);
    purchase->removeFromParent();
    DailyRewardManager::getInstance()->setBuySpecial();
    tap(popup()->getBuyButton());
    h().step();
    EXPECT_TRUE(showsKind(187));
    EXPECT_EQ(popup()->getChildByTag(DailyRewardPopup::kBuyPopupTag), nullptr);

    save.setfullloadingcnt(1);
    h().backKey();
    EXPECT_NE(popup(), nullptr) << "a reply is awaited";
    save.setfullloadingcnt(0);
    h().backKey();
    h().step();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt() > 0, true);
}

// Three columns of two rows: the popup comes hidden, then its side, the side's texts, its buy
// button, its table and its menu a frame each, then a half row a frame (its reward, then its button); it shows whole on
// the frame after the last, which makes nothing but draws it.
TEST_F(DailyRewards, TheRowsComeHiddenOnTheFramesAfterItOpensAndItShowsWhole) {
    openHidden("0_0_0", "0_0_0", 0, false);
    struct Frame {
        bool shown;
        bool table;
        int rows;
    };
    // The side, its texts, the buy button and the reward list, a frame each; then the table.
    const Frame frames[] = {{false, false, 0}, {false, false, 0}, {false, false, 0}, {false, false, 0},
                            {false, false, 0}, {false, true, 0},  {false, true, 0},  {false, true, 1},  {false, true, 1},
                            {false, true, 2},  {false, true, 2},  {false, true, 3},  {false, true, 3},
                            {false, true, 4},  {false, true, 4},  {false, true, 5},  {false, true, 5},
                            {false, true, 6},  {false, true, 6},  {true, true, 6},   {true, true, 6}};
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(popup()->isVisible(), frames[f].shown);
        EXPECT_EQ(popup()->isBuilt(), frames[f].shown);
        EXPECT_EQ(popup()->getTable() != nullptr, frames[f].table);
        EXPECT_EQ(rowsMade(), frames[f].rows);
        EXPECT_EQ(h().drawnWithTexture("MainScene/daily_bg.png").empty(), !frames[f].shown);
        h().step();
    }
    EXPECT_EQ(popup()->getTable()->getShownIndices().size(), 3u);
}

// Made over frames, the popup holds node for node what the one made at once holds, for a short
// season, a long one scrolled on and one with the pass and a claim open.
TEST_F(DailyRewards, MadeOverFramesItHoldsWhatTheOneMadeAtOnceHolds) {
    struct Case {
        const char* name;
        const char* normal;
        const char* special;
        int points;
        bool pass;
        int endDay;
    };
    const Case cases[] = {
        {"three days", "0_0_0", "0_0_0", 0, false, 3},
        {"ten days, four taken", "1_1_1_1_0_0_0_0_0_0", "0_0_0_0_0_0_0_0_0_0", 420, false, 10},
        {"the pass, a claim open", "1_0_0_0_0", "0_0_0_0_0", 150, true, 5},
    };
    const auto settled = [this](const DailyRewardPopup* popup) {
        h().stepSeconds(1.f);
        return TreeDescription::of(popup);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyRewardPopup* overFrames = openWith(c.normal, c.special, c.points, c.pass, 1, c.endDay);
        ASSERT_NE(overFrames, nullptr);
        const std::string madeOverFrames = settled(overFrames);
        overFrames->removeFromParent();
        h().step();

        DailyRewardPopup* atOnce = DailyRewardPopup::createWhole();
        ASSERT_NE(atOnce, nullptr);
        EXPECT_TRUE(atOnce->isBuilt());
        EXPECT_TRUE(atOnce->isVisible());
        town->addChild(atOnce, 20000, 20011);
        EXPECT_EQ(settled(atOnce), madeOverFrames);
        atOnce->removeFromParent();
        h().step();
    }
}

// A finger that comes down while the rows are still to come meets the whole popup: the claim
// button it falls on, made by that touch, takes it.
TEST_F(DailyRewards, ATouchWhileTheRowsAreToComeReachesTheWholePopup) {
    openWith("0_0_0", "0_0_0", 100, true, 1, 3);
    RQMenuItem* item = itemTagged(2, popup()->getTable());
    ASSERT_NE(item, nullptr);
    const engine::Vec2 claim = worldCentre(item);
    popup()->removeFromParent();
    h().step();

    answer("dailyrewardset", Reply::ok(kCollected), 1);
    openHidden("0_0_0", "0_0_0", 100, true);
    ASSERT_EQ(rowsMade(), 0);
    answer("dailyrewardget", Reply::ok(seasonReply("2_0_0", "0_0_0", 100, true, 1, 3)), 1);
    h().touch(claim);
    h().step();
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(rowsMade(), 6);
    const std::vector<std::string> sentBodies = bodies("dailyrewardset");
    ASSERT_EQ(sentBodies.size(), 1u);
    EXPECT_NE(sentBodies[0].find("normal=2_0_0"), std::string::npos) << sentBodies[0];
    EXPECT_TRUE(settle());
}

// The back key on those frames closes the popup as it closes a whole one; a popup that goes
// while it is being made leaves nothing listening: the town takes the next touches.
TEST_F(DailyRewards, TheBackKeyOrARemovalWhileTheRowsAreToComeLeavesTheTownAsBefore) {
    for (const bool backKey : {true, false}) {
        SCOPED_TRACE(backKey);
        openHidden("0_0_0", "0_0_0", 0, false);
        if (backKey) {
            h().backKey();
            EXPECT_GT(save.getbackbuttoncnt(), 0);
        } else {
            popup()->removeFromParent();
        }
        h().step();
        EXPECT_EQ(popup(), nullptr);
        save.setbackbuttoncnt(0);
    }
    openHidden("0_0_0", "0_0_0", 0, false);
    EXPECT_TRUE(h().stepUntil([this] { return popup()->isBuilt(); }, kBuildFrames));
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(rowsMade(), 6);
}

// A popup taken off the town while its rows are still to come, though kept alive elsewhere, is
// not made by the next touch: the touch goes to the town, which opens the popup again.
TEST_F(DailyRewards, APopupTakenOffBeforeItWasWholeLeavesTheTouchesToTheTown) {
    openHidden("0_0_0", "0_0_0", 0, false);
    const engine::RefPtr<DailyRewardPopup> taken(popup());
    taken->removeFromParent();
    h().step();
    openHidden("0_0_0", "0_0_0", 0, false);
    EXPECT_NE(popup(), taken.get());
    EXPECT_FALSE(taken->isBuilt());
    EXPECT_FALSE(taken->isVisible());
    EXPECT_TRUE(h().stepUntil([this] { return popup()->isBuilt(); }, kBuildFrames));
}

// The pass bought on the frame the popup opens: the next tick reloads the columns after the first
// four rows came, taking the columns again for the same days before the last two rows came; each
// column holds just the two rows of its own day.
TEST_F(DailyRewards, AColumnTakenAgainBeforeItsRowsCameHoldsOnlyItsOwnDay) {
    openHidden("0_0_0", "0_0_0", 0, false);
    save.setdiapopuprefrash(1);
    ASSERT_TRUE(h().stepUntil([this] { return popup()->isBuilt(); }, kBuildFrames));
    RQTableView* table = popup()->getTable();
    ASSERT_EQ(table->getShownIndices(), (std::set<int64_t>{0, 1, 2}));
    for (const int64_t index : table->getShownIndices()) {
        SCOPED_TRACE(index);
        RQTableViewCell* cell = table->cellAtIndex(index);
        ASSERT_NE(cell, nullptr);
        std::vector<int> tags;
        for (const engine::Node* row : cell->getChildren()) tags.push_back(row->getTag());
        EXPECT_EQ(tags, (std::vector<int>{static_cast<int>(2 * index), static_cast<int>(2 * index + 1)}));
    }
}

}  // namespace
