// The guild's economy on the loopback server: a member's donations to the buffs (the day in the
// guild, the gold, the day's allowance, whole thousands), what a donation raises (the buff's and
// the guild's totals, the guild level by the table's marks, the guild's and the member's points)
// and how the full load and the membership read report it, and the guild shop's purchases.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::Guild;
using gameserver::GuildState;
using gameserver::Player;

namespace {

constexpr int kGuild = 1200;
constexpr std::int64_t kDay = 86400;
// 1700000000 is 22:13:20 UTC: the donation day turns at the next 12:00, 49,600 s later.
constexpr std::int64_t kStart = gameserver_test::kSeededNow;
// From 22:13:20 it is 1 h 46 min 40 s to midnight (6,400 s) and 12 hours more to noon (43,200 s),
// 49,600 s together.
constexpr std::int64_t kNextNoon = kStart + 49600;

// One donor in a guild led by another player, under a clock the tests can move. Donations and
// purchases go through the pages, while memberships, levels and points are written straight into
// the guild state, so that a case can start exactly on a limit.
class GuildBuffPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-donor");
        client.fullLoad();
        server.editPlayer(client.userIndex, [](Player& p) { p.gold = 500000; });
        const int master = server.makePlayer("device-master", [](Player& p) { p.nickname = "Maple"; });
        // Two days of membership put the donor well past the one-day wait, so tests that don't
        // deal with the wait can donate at once.
        joinGuild(master, kStart - 2 * kDay);
    }
    void TearDown() override { server.stop(); }

    static gameserver::GameServerOptions options(std::shared_ptr<std::atomic<std::int64_t>> now) {
        gameserver::GameServerOptions o = gameserver_test::seeded(3);
        // The lambda holds its own share of the clock, so a store in a test moves the server's
        // time. It is atomic because the server may read it on another thread during that store.
        o.clock = [now] { return now->load(); };
        return o;
    }
    // The client a member of the guild since `joinedAt`, under a master of its own.
    void joinGuild(int master, std::int64_t joinedAt) {
        // Creates the guild on the first call. A later call replaces the member list, and with it
        // the join time, but keeps the totals, level and points gathered so far.
        server.editGuilds([&](GuildState& state) {
            Guild& g = state.guilds[kGuild];
            g.index = kGuild;
            g.name = "Tide";
            g.masterIndex = master;
            g.members = {{master, kStart - 10 * kDay, 0, 0}, {client.userIndex, joinedAt, 0, 0}};
        });
    }
    // The default buff 2 is buffTotals[1]: ids count from one, the array from zero.
    GameClient::Reply donate(int gold, int buff = 2) {
        return client.post("guild_donationgold", {{"donation_gold", std::to_string(gold)}, {"buff_id", std::to_string(buff)}});
    }
    GameClient::Reply buy(int item) { return client.post("guild_usershop2", {{"item_id", std::to_string(item)}}); }
    // Copies the guild out of the state. The guild has to exist, so don't call this once a test
    // has erased it.
    Guild guild() const { return *server.guilds().find(kGuild); }
    double gold() const { return server.player(client.userIndex)->gold; }
    void setPoints(int points) {
        server.editGuilds([&](GuildState& state) { state.donors[client.userIndex].points = points; });
    }

    // The clock must be declared before the server, whose options already use it, and the server
    // must be started before the client takes its port.
    std::shared_ptr<std::atomic<std::int64_t>> clock = std::make_shared<std::atomic<std::int64_t>>(kStart);
    GameServer server{options(clock)};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(GuildBuffPages, ARefusedDonationNamesItsReasonAndChangesNothing) {
    struct Case {
        const char* what;
        std::int64_t joinedAgo;
        double gold;
        int amount;
        int verdict;
    };
    // Each row breaks a single condition and stands at or near its limit. A membership of 86,399 s
    // is refused with 1004, while the other rows are exactly 86,400 s old and get past the wait.
    // The last row has plenty of gold, so its 101,000 fails on the allowance of 100,000 alone.
    const Case cases[] = {
        {"a member of one second less than a day", kDay - 1, 500000, 1000, 1004},
        {"below a thousand", kDay, 500000, 999, 4},
        {"not whole thousands", kDay, 500000, 1500, 4},
        {"more than the gold", kDay, 999, 1000, 2},
        {"past the day's allowance", kDay, 500000, 101000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        joinGuild(guild().masterIndex, kStart - c.joinedAgo);
        server.editPlayer(client.userIndex, [&](Player& p) { p.gold = c.gold; });
        const GameClient::Reply reply = donate(c.amount);
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.integer(0, "returnvalue"), c.verdict);
        EXPECT_EQ(gold(), c.gold);
        // The zeros hold for every row because no earlier row changed anything either; a donation
        // let through by mistake would show here and in the rows after it.
        EXPECT_EQ(guild().donationTotal, 0);
        EXPECT_EQ(guild().buffTotals[1], 0);
        EXPECT_EQ(guild().level, 1);
    }
    // The join wait tells the client the two times its banner counts from.
    joinGuild(guild().masterIndex, kStart - kDay + 400);
    // Joined 86,000 s ago, so 400 s of the wait are left. The reply gives the server's time and
    // the join time, not the remainder.
    const GameClient::Reply wait = donate(1000);
    EXPECT_EQ(wait.integer(0, "current_servertime"), kStart);
    EXPECT_EQ(wait.integer(0, "guild_join_date"), kStart - kDay + 400);

    server.editGuilds([&](GuildState& state) { state.guilds.erase(kGuild); });
    EXPECT_EQ(donate(1000).integer(0, "returnvalue"), 1) << "in no guild";
    // The guild is already gone, yet buff 4 gets status 400 and not verdict 1: a form out of range
    // is turned down before the membership counts.
    EXPECT_EQ(donate(1000, 4).status, 400) << "buff ids are 1 to 3";
}

TEST_F(GuildBuffPages, ADonationRaisesTheTotalsTheLevelAndThePointsAndTheReadsReportThem) {
    const GameClient::Reply first = donate(1000);
    ASSERT_EQ(first.integer(0, "returnvalue"), 0);
    EXPECT_EQ(first.integer(0, "guild_level"), 2) << "1,000 gold reach the second mark";
    EXPECT_EQ(first.real(0, "user_total_gold"), 499000.0);
    EXPECT_EQ(first.integer(0, "user_donation_gold_day"), 1000);
    EXPECT_EQ(first.integer(0, "user_donation_gold_total"), 1000);
    // One point for each 100 gold: 1,000 gold give 10. The guild gains at the same rate, as its
    // 1,000 points for 100,000 gold show below.
    EXPECT_EQ(first.integer(0, "user_donation_point"), 10);
    EXPECT_EQ(first.integer(0, "buff_id"), 2);
    EXPECT_EQ(first.real(0, "buff_donation_gold"), 1000.0);
    // The guild's total is sent as text, unlike the numbers around it, so it is read and compared
    // as a string.
    EXPECT_EQ(first.text(0, "guild_donation_gold_total"), "1000");

    // The same body again is a second donation, not a re-send.
    EXPECT_EQ(donate(1000).real(0, "buff_donation_gold"), 2000.0);
    // 97,000 more to buff 3: 99,000 in all, short of the third mark at 100,000 by a thousand.
    EXPECT_EQ(donate(97000, 3).integer(0, "guild_level"), 2);
    // 1,000 + 1,000 + 97,000 + 1,000 make 100,000: this one donation reaches the third mark, uses
    // up the day's allowance and leaves 400,000 of the 500,000 gold. The mark counts the sum over
    // all buffs, not a single buff's total.
    const GameClient::Reply third = donate(1000, 1);
    EXPECT_EQ(third.integer(0, "guild_level"), 3);
    EXPECT_EQ(third.integer(0, "user_donation_gold_day"), 100000);
    EXPECT_EQ(guild().buffTotals[0], 1000);
    EXPECT_EQ(guild().buffTotals[1], 2000);
    EXPECT_EQ(guild().buffTotals[2], 97000);
    EXPECT_EQ(guild().points, 1000);
    EXPECT_EQ(gold(), 400000.0);

    const GameClient::Reply load = client.post("userallvalue9", {{"timezone", "UTC"}});
    EXPECT_EQ(load.integer(0, "uservalue71"), 100000);
    EXPECT_EQ(load.integer(0, "uservalue72"), 100000);
    EXPECT_EQ(load.integer(0, "uservalue73"), 1000);
    EXPECT_EQ(load.integer(0, "guild_level"), 3);
    // The buffs come as a nested array without names: the pair at index 2 is buff 3, and its
    // second value is the total. The membership read has the same pairs, but under its fifth
    // element.
    EXPECT_EQ(load.root[1][2][1].asInt64(), 97000) << "buff 3's pair: " << load.body;
    const GameClient::Reply membership = client.post("guilduserindexcode");
    EXPECT_EQ(membership.root[4][1][1].asInt64(), 2000) << "buff 2's pair: " << membership.body;

    // The day's allowance is spent until the day turns at 12:00; then today's donation restarts.
    EXPECT_EQ(donate(1000).integer(0, "returnvalue"), 3);
    // One second before noon the old day still holds; at noon exactly the new one has begun.
    clock->store(kNextNoon - 1);
    EXPECT_EQ(donate(1000).integer(0, "returnvalue"), 3);
    clock->store(kNextNoon);
    EXPECT_EQ(donate(1000).integer(0, "user_donation_gold_day"), 1000);
    // The day's count began again at 1,000, but this value goes on over the days: 100,000 + 1,000.
    EXPECT_EQ(client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, "uservalue72"), 101000);
}

TEST_F(GuildBuffPages, TheShopSellsForDonationPointsFromTheItemsGuildLevel) {
    struct Case {
        const char* what;
        int guildLevel;
        int points;
        int item;
        int verdict;
        int pointsAfter;
    };
    // Item 3 costs 10 points and sells at guild level 1; item 4 costs 20 and needs level 2. Ten
    // points buy item 3 and leave 0, nine get verdict 7. Too low a level is 6 and an unknown item
    // 5, and a refusal leaves the points alone.
    const Case cases[] = {
        {"points equal to the price", 1, 10, 3, 0, 0},
        {"one point short", 1, 9, 3, 7, 9},
        {"the guild below the item's level", 1, 50, 4, 6, 50},
        {"at the item's level", 2, 50, 4, 0, 30},
        {"no such item", 5, 50, 21, 5, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and points are written anew for each row, so the rows don't depend on what was
        // bought before.
        server.editGuilds([&](GuildState& state) { state.guilds[kGuild].level = c.guildLevel; });
        setPoints(c.points);
        const GameClient::Reply reply = buy(c.item);
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.integer(0, "returnvalue"), c.verdict);
        EXPECT_EQ(server.guilds().donors.at(client.userIndex).points, c.pointsAfter);
        if (c.verdict == 0) {
            EXPECT_EQ(reply.integer(0, "donation_point"), c.pointsAfter);
        }
    }
}

TEST_F(GuildBuffPages, EachPurchaseGivesItsItemAndTheReplyCountsTheTotal) {
    // Level 3 is enough for all three items bought here, and the 100 points set below cover their
    // prices, so no purchase is refused for either reason.
    server.editGuilds([&](GuildState& state) { state.guilds[kGuild].level = 3; });
    server.editPlayer(client.userIndex, [](Player& p) { p.sweepTickets = 3; });
    setPoints(100);
    // The starting count is read from the account load, so the check holds for whatever a new
    // player owns: item 3 adds five to it.
    const int ticketsBefore = static_cast<int>(client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, "uservalue3"));
    const GameClient::Reply tickets = buy(3);
    EXPECT_EQ(tickets.integer(0, "item_id"), 3);
    EXPECT_EQ(tickets.integer(0, "item_count"), ticketsBefore + 5);
    // Two purchases alike in a row are two.
    EXPECT_EQ(buy(4).integer(0, "item_count"), 6);
    EXPECT_EQ(buy(4).integer(0, "item_count"), 9);
    EXPECT_EQ(server.player(client.userIndex)->sweepTickets, 9);
    const GameClient::Reply entry = buy(5);
    // The entry goes to arena.entries[0], which rises from five to six, and the reply gives -1 in
    // place of a count.
    EXPECT_EQ(entry.integer(0, "item_count"), -1) << "an entry beyond the day's five";
    EXPECT_EQ(server.player(client.userIndex)->arena.entries[0], 6);
    // The prices add up to 80, which leaves 20 points.
    EXPECT_EQ(entry.integer(0, "donation_point"), 100 - 10 - 20 - 20 - 30);

    server.editGuilds([&](GuildState& state) { state.guilds.erase(kGuild); });
    EXPECT_EQ(buy(3).integer(0, "returnvalue"), 1) << "in no guild";
}

}  // namespace
