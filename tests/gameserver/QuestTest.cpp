/*
 * Plays the quest claims, the progress report, the daily reset and the tutorial reward through a
 * device client against a running server. A test first puts the account in a known state, by
 * editing the stored player or by sending requests, then compares the reply with what the server
 * stored. Fresh requests and re-sends are kept apart throughout, because a re-send must repeat the
 * first answer without paying again. A new account holds 100 diamonds and 5 tickets at level 1,
 * and the expected totals build on that.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "GameClient.h"
#include "BootedPlayer.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::Player;

namespace {


class Quests : public BootedPlayer {
protected:

    // The code is one above the quest's index, so claim(8) settles questValue[7]. The tests read 1
    // as granted and 0 as refused.
    long long claim(int code) { return client.post("quest3", {{"code", std::to_string(code)}}).lastInteger("return"); }

};

struct ClaimCase {
    const char* name;
    int code;         // quest + 1, as the quest list sends it
    int progress;     // the quest's counter before the claim
    long long result;
    // The only difference in the row: level, experience and tickets are the totals after the
    // claim. A refused row therefore still expects level 1 and 5 tickets.
    int diamonds;     // gained
    int levelAfter;
    int xpAfter;
    int ticketsAfter;
};

void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }

class QuestClaims : public Quests, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(QuestClaims, GrantWhatTheQuestListGrants) {
    const ClaimCase& c = GetParam();
    // Codes 0 and 26 have no counter: they would index -1, which wraps to a huge size_t, and 25,
    // one past the last quest. They go to the claim without an edit.
    if (c.code >= 1 && c.code <= 25) {
        server.editPlayer(1, [&c](Player& p) { p.questValue[static_cast<size_t>(c.code - 1)] = c.progress; });
    }
    // A copy taken after the edit, so that the difference below holds the claim's gain alone.
    Player before = *server.player(1);
    EXPECT_EQ(claim(c.code), c.result);
    // Kept before the ticket sync goes out, since a plain resend() afterwards would repeat the
    // sync instead of the claim.
    const GameClient::Sent claimed = client.lastSent();
    Player after = *server.player(1);
    EXPECT_EQ(after.diamonds - before.diamonds, c.diamonds);
    EXPECT_EQ(after.level, c.levelAfter);
    EXPECT_EQ(after.xp, c.xpAfter);
    GameClient::Reply sync = client.post("ticketallvalue", {{"user_index", "1"}});
    EXPECT_EQ(sync.integer(0, "uservalue0"), c.ticketsAfter);
    if (c.result == 1) {
        // Its re-send after a lost reply is answered as the first and paid once; a new claim is
        // refused: once a day.
        EXPECT_EQ(client.resend(claimed).lastInteger("return"), 1);
        // Compared with the balance after the first claim: LinkDone stands at 600 and must not
        // reach 1100.
        EXPECT_EQ(server.player(1)->diamonds, after.diamonds);
        EXPECT_EQ(server.requests().back().repeat, true);
        // After this load the same code goes out as a fresh request, so it gets 0 where the
        // re-send got 1.
        client.post("userallvalue9", {{"timezone", "UTC"}});
        EXPECT_EQ(claim(c.code), 0);
        GameClient::Reply marks = client.get("quest2");
        char key[16];
        // Two digits, zero padded: code 1 reads suryung01 and code 19 reads suryung19.
        std::snprintf(key, sizeof key, "suryung%02d", c.code);
        EXPECT_EQ(marks.integer(0, key), 1);
    }
}

// The wins rows sit on both sides of the target, 10 granted and 9 refused. SweepsDone earns 50
// experience, half of what level 1 needs, so the level stays.
INSTANTIATE_TEST_SUITE_P(Claim, QuestClaims, ::testing::Values(
    // 100 experience completes level 1: the level-up grants 20 diamonds and 5 tickets on the
    // 5 held, above level 2's cap of 6.
    ClaimCase{"WinsDone", 1, 10, 1, 20, 2, 0, 10},
    ClaimCase{"WinsNotDone", 1, 9, 0, 0, 1, 0, 5},
    ClaimCase{"SweepsDone", 8, 5, 1, 0, 1, 50, 5},
    ClaimCase{"DrawDone", 4, 1, 1, 100, 1, 0, 5},
    ClaimCase{"LinkDone", 19, 1, 1, 500, 1, 0, 5},
    ClaimCase{"MonthlyTicketDone", 20, 1, 1, 0, 1, 0, 35},
    ClaimCase{"VideosNotDone", 21, 9, 0, 0, 1, 0, 5},
    ClaimCase{"NoQuestZero", 0, 0, 0, 0, 1, 0, 5},
    ClaimCase{"NoQuest26", 26, 0, 0, 0, 1, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Quests, ProgressRequestCountsTheQuestOfItsCode) {
    // Five reports just reach this quest's target, which lets the claim below succeed without any
    // edit of the player.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(client.post("questvalue", {{"code", "8"}}).status, 200);
    EXPECT_EQ(server.player(1)->questValue[7], 5);
    EXPECT_EQ(client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, "questvalue8"), 5);
    EXPECT_EQ(claim(8), 1);
    // A code beyond the 25 quests is a malformed request and gets 400, unlike a real quest that
    // may not be reported, which gets 200 with return 0.
    EXPECT_EQ(client.post("questvalue", {{"code", "26"}}).status, 400);
}

// Only the stage sweep's cave fight is reported on its own (code 8); a report of any other
// quest is refused as a mismatch and counts nothing, so its claim stays not done.
TEST_F(Quests, AProgressReportOfAnyOtherQuestIsRefusedAndCountsNothing) {
    for (int code = 1; code <= 25; ++code) {
        if (code == 8) continue;
        SCOPED_TRACE(code);
        // Forty reports exceed the targets of five and ten used above, so a counter that did move
        // would show up in the claim too.
        for (int sent = 0; sent < 40; ++sent) {
            const GameClient::Reply reply = client.post("questvalue", {{"code", std::to_string(code)}});
            ASSERT_EQ(reply.status, 200);
            EXPECT_EQ(reply.integer(0, "return"), 0);
        }
        // rfind from position 0 matches only at the start, so the refusal must begin with this
        // prefix.
        EXPECT_EQ(server.requests().back().refusal.rfind("mismatch: ", 0), 0u) << server.requests().back().refusal;
        EXPECT_EQ(server.player(1)->questValue[static_cast<std::size_t>(code - 1)], 0);
        EXPECT_EQ(claim(code), 0) << "claimed on reports alone";
    }
    EXPECT_EQ(server.player(1)->diamonds, 100);
}

TEST_F(Quests, DailyResetClearsTheDayButNotTheLinkQuest) {
    // Every counter and mark is set to a nonzero value, so whatever reads 0 after the reset was
    // cleared by it.
    server.editPlayer(1, [](Player& p) {
        p.questValue.fill(4);
        p.questTaken.fill(1);
    });
    EXPECT_EQ(client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, "uservalue56"), 1);
    // The day's turn alone drops uservalue56 to 0. It returns to 1 only once dayquestinit has been
    // sent.
    now += 86400;
    EXPECT_EQ(client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, "uservalue56"), 0);
    EXPECT_EQ(client.post("dayquestinit").status, 200);
    GameClient::Reply values = client.post("userallvalue9", {{"timezone", "UTC"}});
    EXPECT_EQ(values.integer(0, "uservalue56"), 1);
    EXPECT_EQ(values.integer(0, "questvalue1"), 0);
    // Code 19 is the link quest: its counter and its taken mark both outlast the reset, so it does
    // not open again each day.
    EXPECT_EQ(values.integer(0, "questvalue19"), 4);
    EXPECT_EQ(values.integer(0, "uservalue66"), 0);
    GameClient::Reply marks = client.get("quest2");
    EXPECT_EQ(marks.integer(0, "suryung01"), 0);
    EXPECT_EQ(marks.integer(0, "suryung19"), 1);
}

TEST_F(Quests, TutorialRewardIsPaidOnce) {
    EXPECT_EQ(client.post("tutorialbosang").lastInteger("return"), 1);
    EXPECT_EQ(client.resend().lastInteger("return"), 1) << "a re-send is answered as the first";
    client.post("userallvalue9", {{"timezone", "UTC"}});
    EXPECT_EQ(client.post("tutorialbosang").lastInteger("return"), 0);
    auto p = server.player(1);
    // 50 diamonds on the 100 held; the tickets below go from 5 to 20. Either sum would be higher
    // had the re-send or the second request paid.
    EXPECT_EQ(p->diamonds, 150);
    EXPECT_EQ(client.post("ticketallvalue", {{"user_index", "1"}}).integer(0, "uservalue0"), 20);
    EXPECT_TRUE(p->tutorialRewardTaken);
}

TEST_F(Quests, TutorialRewardPaysOnlyWhereTheDeviceDoes) {
    // Past the third stage the device grants nothing on the reward's reply; neither does the server.
    server.editPlayer(1, [](Player& p) { p.progress[0] = 4; });
    // The answer is still 1 and the reward is still marked taken; only the payment is left out.
    EXPECT_EQ(client.post("tutorialbosang").lastInteger("return"), 1);
    EXPECT_EQ(server.player(1)->diamonds, 100);
    EXPECT_TRUE(server.player(1)->tutorialRewardTaken);
}

}  // namespace
