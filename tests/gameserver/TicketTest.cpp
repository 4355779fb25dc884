/*
 * Checks the ticket clock, the experience rules and the ticket pages that rest on them. The first
 * tests call GameRules directly on a hand-made Player and pass the time in, so no server is
 * needed. The page tests post to a running server, move its clock through now, and read the count
 * back with a sync. Below the cap the held count is not stored but worked out from ticketFullAt,
 * the time the tickets will be full, at 600 s a ticket. At or above the cap the stored count
 * holds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>

#include "GameClient.h"
#include "GameRules.h"
#include "BootedPlayer.h"
#include "GameServer.h"

using gameserver::GameRules;
using gameserver::GameServer;
using gameserver::GameServerOptions;
using gameserver::Player;

namespace {

// Times are given as offsets from this fixed moment, so results do not depend on the real clock.
constexpr std::int64_t kStart = 1700000000;

// remaining is the number of seconds until the tickets are full. Zero or less means that the time
// has come or passed.
Player playerWith(int level, int tickets, std::int64_t remaining) {
    Player p;
    p.level = level;
    p.tickets = tickets;
    p.ticketFullAt = kStart + remaining;
    return p;
}

TEST(TicketClock, HeldTicketsFollowTheClockBelowTheCap) {
    struct Case {
        int level;
        int stored;
        std::int64_t remaining;
        int held;
    };
    // The cap is level + 4, at most 99. Below it, held is the cap less remaining / 600 rounded up,
    // and never under 0. At level 1, 600 s leave one ticket missing, so 4 are held, and 601 s
    // leave two missing, so 3. A stored count under the cap is ignored: stored 0 with the time 50
    // s past gives 5.
    for (const Case& c : {Case{1, 5, 0, 5}, Case{1, 0, -50, 5}, Case{1, 3, 1, 4}, Case{1, 3, 600, 4},
             Case{1, 3, 601, 3}, Case{1, 0, 3000, 0}, Case{1, 0, 3600, 0}, Case{1, 12, 1200, 12},
             Case{10, 0, 1200, 12}, Case{96, 0, 0, 99}}) {
        EXPECT_EQ(GameRules::ticketsNow(playerWith(c.level, c.stored, c.remaining), kStart), c.held)
            << "level " << c.level << " stored " << c.stored << " remaining " << c.remaining;
    }
}

TEST(TicketClock, SpendingMovesTheClockAsTheStageScreensDo) {
    struct Case {
        const char* name;
        int stored;
        std::int64_t remaining;
        bool spent;
        int heldAfter;
        std::int64_t remainingAfter;
    };
    // Below the cap a spent ticket adds 600 s: 1200 s to go means 3 held, and 1800 s means 2. From
    // exactly the cap the old time is dropped, so 900 s left over becomes 600 and not 1500. With
    // none held, the player stays unchanged.
    for (const Case& c : {Case{"at the cap the clock starts now", 5, 0, true, 4, 600},
             Case{"below the cap it runs on", 0, 1200, true, 2, 1800},
             Case{"above the cap it stays", 8, -40, true, 7, -40},
             Case{"from just the cap above it", 5, 900, true, 4, 600},
             Case{"none held", 0, 3000, false, 0, 3000}}) {
        Player p = playerWith(1, c.stored, c.remaining);
        EXPECT_EQ(GameRules::spendTicket(p, kStart), c.spent) << c.name;
        EXPECT_EQ(GameRules::ticketsNow(p, kStart), c.heldAfter) << c.name;
        EXPECT_EQ(p.ticketFullAt - kStart, c.remainingAfter) << c.name;
    }
}

TEST(TicketClock, AddedTicketsTakeTheirTimeOffTheClock) {
    Player p = playerWith(1, 0, 1200);
    GameRules::addTickets(p, 1, kStart);
    // With 1200 s to go 3 are held. One more makes 4 by moving the full time 600 s nearer.
    EXPECT_EQ(GameRules::ticketsNow(p, kStart), 4);
    EXPECT_EQ(p.ticketFullAt - kStart, 600);
    GameRules::addTickets(p, 15, kStart);
    // 4 + 15 passes the cap of 5, and the surplus is kept.
    EXPECT_EQ(GameRules::ticketsNow(p, kStart), 19);
}

TEST(Experience, OneAwardRaisesAtMostOneLevel) {
    struct Case {
        int level;
        int xp;
        int award;
        int levelAfter;
        int xpAfter;
    };
    // Experience beyond the level's need carries over: level 1 needs 100, so an award of 250
    // leaves 150 at level 2. Reaching the need exactly is enough, as 95 + 5 shows.
    for (const Case& c : {Case{1, 95, 4, 1, 99}, Case{1, 95, 5, 2, 0}, Case{1, 0, 250, 2, 150},
             Case{25, 0, 600, 26, 0}, Case{26, 0, 629, 26, 629}, Case{50, 1349, 1, 51, 0}}) {
        Player p;
        p.level = c.level;
        p.xp = c.xp;
        GameRules::addXp(p, c.award, kStart);
        EXPECT_EQ(p.level, c.levelAfter) << c.level << "+" << c.award;
        EXPECT_EQ(p.xp, c.xpAfter) << c.level << "+" << c.award;
    }
}

TEST(Experience, EachLevelUpGrantsWhatThePopupGrants) {
    struct Case {
        const char* name;
        int level;
        int stored;
        std::int64_t remaining;
        int diamonds;
        int award;
        int levelAfter;
        int xpAfter;
        int diamondsAfter;
        double goldAfter;
        int heldAfter;
    };
    constexpr int kMost = std::numeric_limits<int>::max();
    // Tickets: 5 on the count held under the old cap; below the new cap the clock, 3000 s
    // nearer, counts up to the grown cap.
    for (const Case& c : {Case{"no level, no grant", 1, 5, 0, 7, 94, 1, 94, 7, 500.5, 5},
             Case{"at the cap", 1, 5, 0, 7, 100, 2, 0, 27, 3500.5, 10},
             Case{"above the cap", 1, 8, -40, 7, 250, 2, 150, 27, 3500.5, 13},
             Case{"below the cap, landing above the grown one", 1, 3, 1200, 7, 100, 2, 0, 27, 3500.5, 8},
             Case{"below the cap, staying below the grown one", 20, 0, 5950, 7, 450, 21, 0, 27, 3500.5, 20},
             Case{"the cap stops growing at 99", 95, 99, 0, 7, 2700, 96, 0, 27, 3500.5, 104},
             Case{"diamonds stop at the most an int holds", 1, 5, 0, kMost - 5, 100, 2, 0, kMost, 3500.5, 10}}) {
        Player p = playerWith(c.level, c.stored, c.remaining);
        // The half shows that the grant keeps fractions of gold. 500.5 and 3500.5 are exact in a
        // double, so plain equality works.
        p.gold = 500.5;
        p.diamonds = c.diamonds;
        GameRules::addXp(p, c.award, kStart);
        EXPECT_EQ(p.level, c.levelAfter) << c.name;
        EXPECT_EQ(p.xp, c.xpAfter) << c.name;
        EXPECT_EQ(p.diamonds, c.diamondsAfter) << c.name;
        EXPECT_EQ(p.gold, c.goldAfter) << c.name;
        EXPECT_EQ(GameRules::ticketsNow(p, kStart), c.heldAfter) << c.name;
    }
}

TEST(Experience, TheClockRunsOnAfterALevelUpBelowTheCap) {
    // Level 20 holds 14 of 24 with 5950 s to go; at level 21 (cap 25) 20 are held with 2950 s
    // to go, and the part-grown ticket still lands 550 s on.
    Player p = playerWith(20, 0, 5950);
    GameRules::addXp(p, 450, kStart);
    EXPECT_EQ(p.ticketFullAt - kStart, 2950);
    // After 549 s, 2401 s remain, which rounds up to five missing tickets. One second later
    // exactly 2400 s remain, and four are missing.
    EXPECT_EQ(GameRules::ticketsNow(p, kStart + 549), 20);
    EXPECT_EQ(GameRules::ticketsNow(p, kStart + 550), 21);
    EXPECT_EQ(GameRules::ticketsNow(p, kStart + 2950), 25);
}

class TicketPages : public BootedPlayer {
protected:

    // Asks the server for the count, so it includes what the clock has given back since the last
    // spend.
    long long heldBySync() { return client.post("ticketallvalue", {{"user_index", "1"}}).integer(0, "uservalue0"); }

};

TEST_F(TicketPages, TicketUseSpendsAndTheClockGivesBack) {
    EXPECT_EQ(client.post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
    EXPECT_EQ(heldBySync(), 5);  // a check spends nothing
    GameClient::Reply use = client.post("ticketuse3", {{"code", "1"}});
    EXPECT_EQ(use.integer(0, "return"), 1);
    EXPECT_EQ(use.integer(0, "code"), 1);
    EXPECT_EQ(use.integer(0, "result_ticket"), 4);
    // A stage battle takes an ordinary ticket only, and the three sweep tickets stay.
    EXPECT_EQ(use.integer(0, "result_sotang"), 3);
    EXPECT_EQ(use.integer(0, "take_event_goods"), 0);

    GameClient::Reply sync = client.post("ticketallvalue", {{"user_index", "1"}});
    EXPECT_EQ(sync.integer(0, "uservalue0"), 4);
    // The sync sends the time the tickets will be full and then the server's present time.
    EXPECT_EQ(sync.integer(0, "uservalue1"), kStart + 600);
    EXPECT_EQ(sync.integer(0, "uservalue2"), kStart);
    // One second short of 600 the spent ticket is still missing. The next second brings it back.
    now += 599;
    EXPECT_EQ(heldBySync(), 4);
    now += 1;
    EXPECT_EQ(heldBySync(), 5);
}

TEST_F(TicketPages, NoTicketNoStart) {
    // Five battles, each left again (the client reloads the player when it leaves one).
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(client.post("ticketuse3", {{"code", "1"}}).integer(0, "return"), 1);
        client.post("userallvalue9", {{"timezone", "UTC"}});
    }
    EXPECT_EQ(client.post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 0);
    GameClient::Reply refused = client.post("ticketuse3", {{"code", "1"}});
    // A refused use answers 10000 and leaves out the counts, while a refused check answers 0.
    EXPECT_EQ(refused.integer(0, "return"), 10000);
    EXPECT_FALSE(refused.root[0].isMember("result_ticket"));
    EXPECT_EQ(heldBySync(), 0);
    // Five spends from the cap of 5 put the full time 5 * 600 = 3000 s ahead. The refused sixth
    // adds nothing.
    EXPECT_EQ(client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, "uservalue4"), kStart + 3000);
}

TEST_F(TicketPages, SweepNeedsBothKindsOfTicket) {
    // A granted sweep check answers 20, not the 1 of a stage check. The use then takes one ticket
    // of each kind.
    EXPECT_EQ(client.post("ticketcheck3", {{"code", "3"}}).integer(0, "return"), 20);
    GameClient::Reply use = client.post("ticketuse3", {{"code", "3"}});
    EXPECT_EQ(use.integer(0, "code"), 3);
    EXPECT_EQ(use.integer(0, "result_ticket"), 4);
    EXPECT_EQ(use.integer(0, "result_sotang"), 2);
    // Four ordinary tickets are left, so the missing sweep ticket alone causes the refusals, and
    // neither refusal costs an ordinary one.
    server.editPlayer(1, [](Player& p) { p.sweepTickets = 0; });
    EXPECT_EQ(client.post("ticketcheck3", {{"code", "3"}}).integer(0, "return"), 0);
    EXPECT_EQ(client.post("ticketuse3", {{"code", "3"}}).integer(0, "return"), 10000);
    EXPECT_EQ(heldBySync(), 4);
}

// The stages', the cave's and the arenas' kinds are modelled (the cave's in CavePagesTest; kinds 8
// and 9 are the arenas', which need an open fight; kind 4 is the mirror battle's, in
// MirrorPagesTest; 7 and 11, the guild tower and the infinite tower left from the pause, in
// GuildWarPagesTest and TowerPagesTest). No content sends the kinds below.
TEST_F(TicketPages, KindsOutsideTheStagesTheCaveAndTheArenasAreRefused) {
    for (const char* kind : {"0", "12", "-1"}) {
        EXPECT_EQ(client.post("ticketuse3", {{"code", kind}}).integer(0, "return"), 10000) << kind;
        // 10000 is also the answer when no ticket is held, so the logged refusal text is what
        // tells the two apart.
        EXPECT_NE(server.requests().back().refusal.find("not modelled"), std::string::npos);
    }
    EXPECT_EQ(client.post("ticketcheck3", {{"code", "4"}}).integer(0, "return"), 0);
    EXPECT_EQ(heldBySync(), 5);
}

}  // namespace
