/*
 * Drives the guild buff screen through the test harness and reads back its rows, labels, banners
 * and requests. The tests put their table, GameManager and save values in place first, since
 * opening the screen turns them into rows and a level line. Taps then go through queued server
 * answers, and the results are read from the same manager and save objects. Looping tests drop the
 * panel at the end of a pass so the next pass starts on a new screen. The later tests switch to
 * lobby mode 3, where the same rows carry a doll's levels, increments and costs.
 */
#include <string>
#include <vector>

#include "GuildEconomyFixture.h"
#include "guild/GuildBufPopup.h"
#include "guild/GuildBufProgressPopup.h"
#include "guild/GuildDonationPopup.h"

namespace guild_test {
namespace {

class GuildBufPopupTest : public GuildEconomyTest {
protected:
    // My guild's panel stand-in on the hub, and the buff screen its button opens.
    GuildBufPopup* open() {
        // The screen opens on a bare node that bears only the panel's name, so no real guild panel
        // has to be built for these tests.
        panel = engine::Node::create();
        panel->setName("GuildInfoPopup");
        hub->addChild(panel, 99999);
        GuildBufPopup* popup = GuildBufPopup::openOn(panel);
        // Steps once before returning, so callers read the screen after a frame has run. The popup
        // is returned unchecked.
        h().step();
        return popup;
    }
    // Gives null when the row holds no such button; the doll tests rely on that to see whether
    // upgrading is offered.
    engine::ui::Button* donateButton(GuildBufPopup* popup, int row) {
        return childNamed<engine::ui::Button>(popup->row(row), "donateButton");
    }
    // Holds the latest panel only, as open() overwrites it. A loop has to drop it before opening
    // again, or the older panel stays on the hub with no pointer to it here.
    engine::Node* panel = nullptr;
};

TEST_F(GuildBufPopupTest, ARowCountsTheLevelsReachedInOrder) {
    struct Case {
        const char* what;
        // Pairs of a donation threshold and that level's bonus value.
        std::vector<std::pair<int, int>> levels;
        double total;
        const char* level;
        const char* value;
        const char* donation;
    };
    // Counting stops at the first threshold above the total. With 3,000 donated against 1,000,
    // 5,000 and 2,000, the first is reached and the second is not, so the row says 1/3 although
    // 2,000 is also covered. A total equal to a threshold reaches it, and the figure after the
    // slash is the number of listed levels.
    const Case cases[] = {
        {"exactly at a threshold", {{1000000, 2}, {3000000, 2}, {6000000, 2}}, 3000000, "2/3", "4% bonus", "3,000,000"},
        {"below the first", {{1000000, 2}, {3000000, 2}, {6000000, 2}}, 999999, "0/3", "0% bonus", "999,999"},
        {"thresholds out of order", {{1000, 3}, {5000, 4}, {2000, 5}}, 3000, "1/3", "3% bonus", "3,000"},
        {"beyond the last, maxUpgrade 5", {{1000000, 2}, {3000000, 2}, {6000000, 2}}, 7000000, "3/3", "6% bonus",
         "7,000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Buff> buffs = threeBuffs();
        // The table entry, the saved donation and the row share index 1; all three must move
        // together if another buff is used.
        buffs[1].levels = c.levels;
        writeTable(table(buffs));
        save.setMyGuildDonationValue(1, c.total);
        GuildBufPopup* popup = open();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->rowCount(), 3);
        EXPECT_EQ(popup->levelLabel(1)->getString(), c.level);
        EXPECT_EQ(popup->statLabel(1)->getString(), c.value);
        EXPECT_EQ(popup->donationLabel(1)->getString(), c.donation);
        drop(panel);
    }
}

TEST_F(GuildBufPopupTest, TheLevelLineReadsTheProgressBetweenTwoMarks) {
    struct Case {
        const char* what;
        Json::Value marks;
        int level;
        const char* total;
        const char* line;
    };
    // The second number of a pair is the accumulated donation that ends a level. At level 1 with
    // 2000 donated, the line gives (2000 - 1000) / (3000 - 1000) = 50%. Level 0 has no earlier
    // mark and counts from 0, so 250 of 1000 is 25%. At level 3 and above there is no next mark,
    // and two equal marks leave a span of 0; both read 0.00%.
    const Json::Value usual = levels({{20, 1000}, {25, 3000}, {32, 6000}});
    const Case cases[] = {
        {"inside the table", usual, 1, "2000", "Guild: 1(EXP 50.00%)"},
        {"level 0 starts at 0", usual, 0, "250", "Guild: 0(EXP 25.00%)"},
        {"at the next mark", usual, 2, "6000", "Guild: 2(EXP 100.00%)"},
        {"at the last entry", usual, 3, "9000", "Guild: 3(EXP 0.00%)"},
        {"beyond the table", usual, 7, "9000", "Guild: 7(EXP 0.00%)"},
        {"two equal marks", levels({{20, 1000}, {25, 1000}, {32, 6000}}), 1, "1000", "Guild: 1(EXP 0.00%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value root = table();
        root["guildData"]["guildLevelData"] = c.marks;
        writeTable(root);
        // Level and total are set before open(), because the test reads the line as the opening
        // screen wrote it.
        gm()->guildLevel = c.level;
        save.setGuildAccumulatedDonationValue(c.total);
        GuildBufPopup* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->guildLvLabelNode()->getString(), c.line);
        drop(panel);
    }
}

TEST_F(GuildBufPopupTest, AMissingOrBrokenTableGivesNoRowsAndAnEmptyBar) {
    // The second text is JSON cut off in the middle. The screen must still open, and with no marks
    // to measure between, the level line falls back to 0.00%.
    for (const char* text : {"", "{ \"guildData\": [ broken"}) {
        SCOPED_TRACE(text);
        writeText(text);
        gm()->guildLevel = 1;
        GuildBufPopup* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->rowCount(), 0);
        EXPECT_EQ(popup->guildLvLabelNode()->getString(), "Guild: 1(EXP 0.00%)");
        drop(panel);
    }
}

TEST_F(GuildBufPopupTest, DonatingAsksTheServerTimeAndNeedsADayInTheGuild) {
    struct Case {
        int sinceJoining;
        bool opens;
    };
    // A day is 86400 seconds, and the boundary itself counts as enough. One second less leaves the
    // donation popup closed and shows a wait of 01s.
    for (const Case c : {Case{86399, false}, Case{86400, true}}) {
        SCOPED_TRACE(c.sinceJoining);
        http->clearRequests();
        save.setGuildJoinTimeValue(1000000);
        // Queues a single reply whose time is the join time plus the case's offset, so the
        // difference the screen works out is exactly sinceJoining.
        answer("current_servertime",
               "[{\"current_servertime\":" + std::to_string(1000000 + c.sinceJoining) +
                   ",\"remain_inittime04\":0,\"remain_inittime12\":3600}]",
               1);
        GuildBufPopup* popup = open();
        // Opening the screen writes this marker, which tells its own server-time answer from one
        // the hub asked for.
        EXPECT_EQ(gm()->guildTargetUser, GuildBufPopup::kTimeMarker);
        tap(donateButton(popup, 2));
        // The chosen row is kept counting from one: row index 2 leaves 3.
        EXPECT_EQ(gm()->guildSecondArg, 3);
        EXPECT_TRUE(finishWaits());
        EXPECT_EQ(sent("current_servertime"), 1u);
        EXPECT_EQ(h().find<GuildDonationPopup>(popup) != nullptr, c.opens);
        EXPECT_EQ(showsBanner("Wait : 01s"), !c.opens);
        drop(panel);
    }
}

TEST_F(GuildBufPopupTest, AServerTimeAnswerTheHubAwaitsIsLeftToTheHub) {
    GuildBufPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    // The hub's shop asks the time for itself: it writes 0 into the marker first.
    gm()->guildTargetUser = 0;
    // Imitates a server-time answer that has fully arrived, one loaded out of one, while the
    // marker no longer belongs to the popup.
    save.setwhatserverloading(1002);
    save.setfullloadingcnt(1);
    save.setnowloadingcnt(1);
    gm()->currentServerTime = 500000;
    // Five steps give the popup ample chance to take the answer. If it reset these counters or
    // acted on the time, the hub's shop would lose the reply it waits for.
    h().step(5);
    EXPECT_EQ(save.getwhatserverloading(), 1002);
    EXPECT_EQ(save.getnowloadingcnt(), 1);
    EXPECT_EQ(save.getfullloadingcnt(), 1);
    EXPECT_EQ(h().find<GuildDonationPopup>(), nullptr);
    EXPECT_TRUE(bannerTexts().empty());
}

TEST_F(GuildBufPopupTest, ClosingClearsItsServerTimeMarker) {
    GuildBufPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(gm()->guildTargetUser, GuildBufPopup::kTimeMarker);
    // A guard count above zero holds the back key off. The first press comes too early and changes
    // nothing; the steps after it let the guard run out.
    save.setbackbuttoncnt(2);
    h().backKey();
    h().step();
    EXPECT_NE(h().find<GuildBufPopup>(), nullptr) << "the back key waits for its guard";
    h().step(3);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<GuildBufPopup>(), nullptr);
    // A marker left behind would make a later answer look like it belonged to a screen that is
    // gone.
    EXPECT_EQ(gm()->guildTargetUser, 0);
    EXPECT_EQ(save.getalarmcnt(), 9999);
}

TEST_F(GuildBufPopupTest, TheIconOpensItsBuffsProgress) {
    GuildBufPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    // Icon tags start at 101, so row index 2 carries 103. The tap passes that tag on in
    // guildReplyValue, and the progress popup turns it back into index 2.
    auto* icon = dynamic_cast<engine::ui::Button*>(h().findByTag(103, popup->row(2)));
    ASSERT_NE(icon, nullptr);
    tap(icon);
    h().step();
    EXPECT_EQ(gm()->guildReplyValue, 103);
    GuildBufProgressPopup* progress = h().find<GuildBufProgressPopup>(popup);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->shownBuff(), 2);
}

// ---- the world-guild town: the guardian doll

class GuildDollRowsTest : public GuildBufPopupTest {
protected:
    // The three stats get different figures, so a row that read another stat's field would show up
    // as a wrong label.
    void SetUp() override {
        GuildBufPopupTest::SetUp();
        GameManager* m = gm();
        m->lobbyMode = 3;
        save.setserverGuildIndex(12);
        // Code 1 gets the upgrade buttons; the test that sets 2 finds none.
        save.setserverGuildCode(1);
        m->dollAttackLevel = 4;
        m->dollAttackIncrement = 1500;
        m->dollAttackUpgradeCost = 20000;
        m->dollDefenceLevel = 2;
        m->dollDefenceIncrement = 800;
        m->dollDefenceUpgradeCost = 15000;
        m->dollHpLevel = 7;
        m->dollHpIncrement = 12000;
        m->dollHpUpgradeCost = 30000;
        // Equal to the attack upgrade's cost, the smallest pool that still pays for it.
        m->dollDonationPool = 20000;
    }
};

TEST_F(GuildDollRowsTest, RowsShowTheDollsStatsAndThePool) {
    GuildBufPopup* popup = open();
    ASSERT_EQ(popup->rowCount(), 3);
    // Rows run attack, defence, HP. The label that shows donations for a buff shows the upgrade's
    // cost here.
    const char* levels[] = {"LV : 4", "LV : 2", "LV : 7"};
    const char* stats[] = {"+1,500 a level", "+800 a level", "+12,000 a level"};
    const char* costs[] = {"20,000", "15,000", "30,000"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->levelLabel(i)->getString(), levels[i]);
        EXPECT_EQ(popup->statLabel(i)->getString(), stats[i]);
        EXPECT_EQ(popup->donationLabel(i)->getString(), costs[i]);
        EXPECT_NE(donateButton(popup, i), nullptr);
    }
    EXPECT_EQ(popup->guildLvLabelNode()->getString(), "Doll pool : 20,000");
}

TEST_F(GuildDollRowsTest, ANegativePoolShowsNothingLeft) {
    // An overdrawn pool is shown as 0, not with a minus sign.
    gm()->dollDonationPool = -5000;
    EXPECT_EQ(open()->guildLvLabelNode()->getString(), "Doll pool : 0");
}

TEST_F(GuildDollRowsTest, AMemberSeesNoUpgradeButtons) {
    save.setserverGuildCode(2);
    GuildBufPopup* popup = open();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(donateButton(popup, i), nullptr);
}

TEST_F(GuildDollRowsTest, TheUpgradeNeedsAPoolThatCoversItsCost) {
    struct Case {
        int64_t pool;
        bool sends;
    };
    // The attack upgrade costs 20000: a pool of exactly that sends the request, and one less is
    // turned down on the client with a banner and no request.
    for (const Case c : {Case{20000, true}, Case{19999, false}}) {
        SCOPED_TRACE(c.pool);
        http->clearRequests();
        gm()->dollDonationPool = c.pool;
        GuildBufPopup* popup = open();
        tap(donateButton(popup, 0));
        finishWaits();
        EXPECT_EQ(sent("worldguilddollupgrade"), c.sends ? 1u : 0u);
        if (c.sends) {
            // The first row goes out as type 1, with the guild index given in SetUp.
            EXPECT_EQ(lastBody("worldguilddollupgrade", "type"), "type=1&guild_index=12");
        }
        EXPECT_EQ(showsBanner(message(208)), !c.sends);
        drop(panel);
    }
}

TEST_F(GuildDollRowsTest, TheUpgradesAnswerShowsItsMessage) {
    struct Case {
        int verdict;
        int kind;
        const char* attackLevel;
    };
    // Only verdict 1 takes over the levels in the reply. The other replies carry attlv 5 as well,
    // yet the row must stay at 4.
    const Case cases[] = {{1, 209, "LV : 5"}, {10000, 191, "LV : 4"}, {11000, 193, "LV : 4"}, {3, 70, "LV : 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        // Put back on each pass, because the accepted upgrade of the first case raises the level
        // to 5.
        gm()->dollAttackLevel = 4;
        gm()->dollDonationPool = 50000;
        answer("worldguilddollupgrade",
               "[{\"return\":" + std::to_string(c.verdict) +
                   ",\"donation\":30000,\"hplv\":7,\"attlv\":5,\"deflv\":2}]",
               1);
        GuildBufPopup* popup = open();
        tap(donateButton(popup, 0));
        EXPECT_TRUE(finishWaits());
        EXPECT_TRUE(showsBanner(message(c.kind)));
        EXPECT_EQ(popup->levelLabel(0)->getString(), c.attackLevel);
        drop(panel);
    }
}

TEST_F(GuildDollRowsTest, AShortTableRewritesOnlyTheRowsItBuilt) {
    // The table decides how many rows exist, even though the doll has three stats.
    std::vector<Buff> one = {threeBuffs()[0]};
    writeTable(table(one));
    GuildBufPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rowCount(), 1);
    EXPECT_EQ(popup->levelLabel(0)->getString(), "LV : 4");
    EXPECT_EQ(popup->levelLabel(1), nullptr);
    // A second refresh must skip the stats that have no row, whose labels are null, and still
    // write the pool line.
    popup->popupInfoUpdate();
    EXPECT_EQ(popup->guildLvLabelNode()->getString(), "Doll pool : 20,000");
}

}  // namespace
}  // namespace guild_test
