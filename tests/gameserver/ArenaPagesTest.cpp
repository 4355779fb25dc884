// The two arenas on the loopback server: opponents drawn from the other accounts, a fight from
// its fetch to its end report, the bought entries within the VIP level's limit, the cross-server
// tickets and the open cross-server fight; a spending or reporting request sent again is
// answered as the first time and applied once.
#include <gtest/gtest.h>

#include <set>

#include "DistributionPages.h"
#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::Player;

namespace {


// Three rivals with known builds and one booted player share a server. Since the rivals are made
// first, rival i holds rank i + 1 and the player starts at rank 4, which the rank checks in the
// tests rely on.
class ArenaPages : public ::testing::Test {
protected:
    void SetUp() override {
        // The server was started in a member initialiser, where no assertion can stop the test, so
        // the outcome is kept and checked here before anything is sent.
        ASSERT_TRUE(started);
        // Three accounts made before the player's: they hold the first three places.
        const char* names[3] = {"Alder", "Briar", "Cobalt"};
        for (int i = 0; i < 3; ++i) {
            rivals[i] = server.makePlayer("rival-" + std::to_string(i), [&](Player& p) {
                p.nickname = names[i];
                p.level = 31 + i;
                // Slots count up from 6, 11 and 16 for the three rivals, so Cobalt's slot 1 is 6 +
                // 10 + 1 = 17. Slots 0 and 8, which the list test compares, differ between all
                // three, so a build given to the wrong name is noticed.
                for (int s = 0; s < 9; ++s) p.equipped[static_cast<size_t>(s)] = 6 + 5 * i + s;
                p.equippedPlus[0] = i + 1;
                p.skills[0].level = 3;
                p.skills[0].runes[2] = 4;
            });
        }
        client.bootNewDevice("device-arena");
        client.fullLoad();
    }
    void TearDown() override { server.stop(); }

    // Returns a copy taken at the moment of the call, so each check after a request has to call it
    // again. The account must exist, as the optional is dereferenced unchecked.
    Player me() const { return *server.player(client.userIndex); }
    Player rival(int i) const { return *server.player(rivals[i]); }
    GameClient::Reply post(const std::string& page, const GameClient::Params& params) {
        return client.post(page, params);
    }
    // Changes the stored player directly, without a request, to set up a state that would take
    // many pages to reach.
    void edit(const std::function<void(Player&)>& change) { server.editPlayer(client.userIndex, change); }

    GameServer server{gameserver_test::seeded(41)};
    // The order of these members matters: started runs start() on the server above it, and only
    // then does client ask for the port.
    bool started = server.start();
    GameClient client{server.port()};
    int rivals[3] = {};
};

TEST_F(ArenaPages, ARefreshDrawsTheOtherAccountsBuildsAndTheLoadReportsTheArena) {
    const auto list = post("vspurerefresh2", {{"user_index", std::to_string(client.userIndex)}, {"code", "1"}});
    ASSERT_EQ(list.status, 200);
    // Names, levels and ranks take elements 0 to 2, one gear element per opponent 3 to 5, the
    // player's ranks 6 and 7, one enhancement element per opponent 8 to 10, and the indexes 11.
    ASSERT_EQ(list.size(), 12u);
    std::set<std::string> names;
    for (unsigned i = 0; i < 3; ++i) {
        const std::string name = list.text(0, "sangdeid" + std::to_string(i));
        names.insert(name);
        const int rank = static_cast<int>(list.integer(2, "sangderank" + std::to_string(i)));
        EXPECT_EQ(rank, static_cast<int>(i) + 1) << "listed best first";
        // The rivals were made in rank order, so the rank in the list leads back to the account:
        // rank 3 is rivals[2], Cobalt.
        const Player r = rival(rank - 1);
        EXPECT_EQ(name, r.nickname);
        EXPECT_EQ(list.integer(1, "sangdelv" + std::to_string(i)), r.level);
        EXPECT_EQ(list.integer(3 + i, "sangdegear0"), r.equipped[0]);
        EXPECT_EQ(list.integer(3 + i, "sangdegear8"), r.equipped[8]);
        EXPECT_EQ(list.integer(8 + i, "sangdeganghwa0"), r.equippedPlus[0]);
        EXPECT_EQ(list.text(11, "sangdeindex" + std::to_string(i)), std::to_string(r.userIndex));
    }
    // Being a set of three names, this also shows that no opponent was drawn twice.
    EXPECT_EQ(names, (std::set<std::string>{"Alder", "Briar", "Cobalt"}));
    EXPECT_EQ(list.integer(6, "myrank"), 4);
    EXPECT_EQ(list.integer(7, "bestrank"), 4);

    const auto load = client.fullLoad();
    // The replies stand in the order fullLoad sends its pages, so this position changes if a page
    // is added before it.
    const GameClient::Reply& values = load[4];  // userallvalue9
    EXPECT_EQ(values.integer(0, "uservalue49"), 4) << "the arena rank";
    // Only the first arena was refreshed, with code 1; a place in the second is given by a refresh
    // with code 2.
    EXPECT_EQ(values.integer(0, "uservalue51"), 0) << "no place in the pure arena yet";
    EXPECT_EQ(values.integer(0, "uservalue22"), 5) << "the day's entries";
    EXPECT_EQ(values.integer(0, "uservalue23"), 5);
    EXPECT_EQ(values.integer(0, "vsdaytoprank"), 4);

    EXPECT_EQ(post("vspurerefresh2", {{"user_index", std::to_string(client.userIndex)}, {"code", "9"}}).status, 403)
        << "the list carries no verdict";
}

// Follows one fight in its required order: the refresh gives a place, contentsuse7 opens the fight
// and returns the opponent's build, ticketuse3 spends the entry and drahellvspureend3 reports the
// end.
TEST_F(ArenaPages, AFightSpendsOneEntryAndItsWinTakesTheBetterRank) {
    post("vspurerefresh2", {{"user_index", std::to_string(client.userIndex)}, {"code", "1"}});
    const std::string cobalt = std::to_string(rivals[2]);
    const auto build = post("contentsuse7", {{"code", "1"}, {"startrank", "3"}, {"sangde_index", cobalt}});
    EXPECT_EQ(build.integer(0, "return"), 1);
    // Cobalt is rival 2, which gives level 31 + 2 = 33, gear 17 in slot 1 and enhancement 3. The
    // page counts runes from 1, so lun0-3 is runes[2].
    EXPECT_EQ(build.integer(0, "lv"), 33);
    EXPECT_EQ(build.integer(1, "skill0"), 3);
    EXPECT_EQ(build.integer(2, "lun0-3"), 4);
    EXPECT_EQ(build.integer(7, "sangdegear1"), 17);
    EXPECT_EQ(build.integer(8, "sangdeganghwa0"), 3);

    // The second sending is a new request, not a resend, and must still answer 4: the open fight
    // has already paid its entry, so 5 goes down once.
    for (int sending = 0; sending < 2; ++sending) {
        const auto use = post("ticketuse3", {{"code", "8"}});
        EXPECT_EQ(use.integer(0, "return"), 1);
        EXPECT_EQ(use.integer(0, "result_ticket"), 4) << "spent once, sending " << sending;
    }
    EXPECT_EQ(me().arena.entries[0], 4);

    const auto end = post("drahellvspureend3", {{"code", "3"}, {"record", "0"}});
    EXPECT_EQ(end.integer(0, "return"), 1);
    // Winner and loser trade places: the player goes from 4 to 3 and Cobalt from 3 to 4.
    EXPECT_EQ(end.integer(2, "realrank"), 3);
    EXPECT_EQ(client.resend().body, end.body) << "the report again";
    EXPECT_EQ(me().arena.rank[0], 3);
    EXPECT_EQ(me().arena.best[0], 3);
    const Player defender = rival(2);
    EXPECT_EQ(defender.arena.rank[0], 4);
    // The fight is recorded with the defender, as an attack by the player that was won, and is
    // flagged as new until read.
    ASSERT_EQ(defender.arena.records[0].size(), 1u);
    EXPECT_EQ(defender.arena.records[0].front().attackerWon, 1);
    EXPECT_EQ(defender.arena.records[0].front().attackerIndex, client.userIndex);
    EXPECT_EQ(defender.arena.newRecord[0], 1);

    // No fight open: neither a ticket use nor a report of an arena kind goes through.
    EXPECT_EQ(post("ticketuse3", {{"code", "9"}}).integer(0, "return"), 10000);
    EXPECT_EQ(post("drahellvspureend3", {{"code", "4"}, {"record", "0"}}).integer(0, "return"), 10000);
    EXPECT_EQ(post("contentsuse7", {{"code", "1"}, {"startrank", "4"}, {"sangde_index", std::to_string(client.userIndex)}})
                  .integer(0, "return"),
              10000)
        << "no fight against oneself";
    // Code 6 answers a build without asking for a rank or starting a fight, so it works where the
    // arena codes are refused.
    EXPECT_EQ(post("contentsuse7", {{"code", "6"}, {"startrank", "0"}, {"sangde_index", cobalt}}).integer(0, "lv"), 33)
        << "a sheet of anyone";
}

TEST_F(ArenaPages, BoughtEntriesFollowTheVipLevelAndAPurchaseSentAgainIsPaidOnce) {
    // With no entries left to begin with, the result_goods of 1 below is the bought entry alone.
    edit([](Player& p) { p.arena.entries[1] = 0; });
    EXPECT_EQ(post("diause", {{"code", "5"}}).integer(0, "return"), 0) << "VIP level 0 buys nothing";
    // These points put the player at VIP level 2, which allows two buys.
    edit([](Player& p) { p.vipPoints = 5000; });
    const auto first = post("diause", {{"code", "5"}});
    EXPECT_EQ(first.integer(0, "return"), 1);
    EXPECT_EQ(first.integer(0, "result_goods"), 1);
    EXPECT_EQ(first.integer(0, "result_buycount"), 1);
    // The first buy costs 30 of the 100 diamonds, and the 30 spent are added to the VIP points:
    // 5000 becomes 5030.
    EXPECT_EQ(first.integer(0, "current_dia"), 70);
    EXPECT_EQ(client.resend().body, first.body) << "the same purchase again";
    // The resend got the stored answer and nothing was charged again; a second charge would have
    // left less than 70.
    EXPECT_EQ(me().diamonds, 70);
    EXPECT_EQ(me().vipPoints, 5030);

    // The bought entry fought, the second buy costs 35; level 2 allows no third.
    post("contentsuse7", {{"code", "2"}, {"startrank", "1"}, {"sangde_index", std::to_string(rivals[0])}});
    post("ticketuse3", {{"code", "9"}});
    const auto second = post("diause", {{"code", "5"}});
    EXPECT_EQ(second.integer(0, "result_buycount"), 2);
    // 70 less the second price of 35.
    EXPECT_EQ(second.integer(0, "current_dia"), 35);
    // The report closes the first fight, so the next fetch opens a new one and its ticket use
    // spends the second bought entry.
    post("drahellvspureend3", {{"code", "6"}, {"record", "0"}});
    post("contentsuse7", {{"code", "2"}, {"startrank", "1"}, {"sangde_index", std::to_string(rivals[0])}});
    post("ticketuse3", {{"code", "9"}});
    // The third buy is refused with entries used up and diamonds still in hand, and the balance
    // stays at 35.
    EXPECT_EQ(post("diause", {{"code", "5"}}).integer(0, "return"), 0);
    EXPECT_EQ(me().diamonds, 35);
    EXPECT_EQ(post("diause", {{"code", "6"}}).integer(0, "return"), 0) << "other diamond uses are not modelled";
}

TEST_F(ArenaPages, ACrossServerFightStaysOpenUntilItsEndAndIsTakenUpWithoutANewTicket) {
    const std::string briar = std::to_string(rivals[1]);
    const auto none = post("wolrdbattlecheck", {{"code", "2"}});
    EXPECT_EQ(none.integer(0, "return"), 1);
    // A sangde_index of 0 means that no cross-server fight is open.
    EXPECT_EQ(none.integer(0, "sangde_index"), 0);
    const auto list = post("worldvspurerefresh", {{"user_index", std::to_string(client.userIndex)}, {"code", "2"}});
    EXPECT_EQ(list.integer(0, "return"), 1);
    EXPECT_EQ(list.integer(12, "sangdeserver0"), 1);
    EXPECT_EQ(list.integer(14, "pure_tiket"), 5);

    // Code 102 with revs 0 opens a new fight in the second arena and takes one ticket, 5 to 4. The
    // resumption further down sends code 2 with revs 1 and takes none.
    const auto fight = post("worldcontentuse", {{"code", "102"}, {"sangde_server", "1"}, {"sangde_index", briar}, {"revs", "0"}});
    EXPECT_EQ(fight.integer(0, "return"), 1);
    EXPECT_EQ(fight.integer(10, "pure_tiket"), 4);
    const auto open = post("wolrdbattlecheck", {{"code", "2"}});
    EXPECT_EQ(open.integer(0, "sangde_server"), 1);
    EXPECT_EQ(open.integer(0, "sangde_index"), rivals[1]);
    const auto resumed = post("worldcontentuse", {{"code", "2"}, {"sangde_server", "1"}, {"sangde_index", briar}, {"revs", "1"}});
    EXPECT_EQ(resumed.integer(0, "return"), 1);
    EXPECT_EQ(resumed.integer(10, "pure_tiket"), 4) << "no second ticket";
    // Briar's fight is the open one, so naming Alder with revs 1 does not match it and is refused
    // instead of starting another.
    EXPECT_EQ(post("worldcontentuse", {{"code", "2"}, {"sangde_server", "1"}, {"sangde_index", std::to_string(rivals[0])},
                                       {"revs", "1"}})
                  .integer(0, "return"),
              10000)
        << "only the open fight is taken up";

    const GameClient::Params report = {{"code", "2"}, {"sangde_server", "1"}, {"sangde_index", briar}, {"win", "1"},
                                       {"revengeid", "0"}};
    const auto end = post("worldvsend2", report);
    EXPECT_EQ(end.integer(0, "return"), 1);
    // A win takes the loser's place outright: the player goes from 4 to 2, not up by one.
    EXPECT_EQ(end.integer(2, "realrank"), 2) << "Briar's place";
    EXPECT_EQ(client.resend().body, end.body);
    // The end report cleared the open fight, so there is nothing left to take up.
    EXPECT_EQ(post("wolrdbattlecheck", {{"code", "2"}}).integer(0, "sangde_index"), 0);

    // Tickets are emptied first so that the count of 1 afterwards comes from the purchase; it
    // costs 30 of the 100 diamonds, and the resend does not charge again.
    edit([](Player& p) { p.arena.worldTickets[1] = 0; });
    const auto bought = post("worldbuytiket2", {{"code", "2"}});
    EXPECT_EQ(bought.integer(0, "return"), 1);
    EXPECT_EQ(bought.integer(0, "dia"), 70);
    EXPECT_EQ(bought.integer(0, "pure_tiket"), 1);
    EXPECT_EQ(bought.integer(0, "pure_tiketbuy"), 4);
    EXPECT_EQ(client.resend().body, bought.body);
    EXPECT_EQ(me().diamonds, 70);
}

TEST_F(ArenaPages, RankingsListTheLadderAndRecordsTheAttacksOnThePlayer) {
    // The refresh gives the player a place in the second arena; without it there would be no
    // fourth row and no rank 4 to find.
    post("vspurerefresh2", {{"user_index", std::to_string(client.userIndex)}, {"code", "2"}});
    const auto ranks = post("rank", {{"code", "5"}});
    EXPECT_EQ(ranks.integer(0, "return"), 1);
    EXPECT_EQ(ranks.text(0, "id0"), "Alder");
    EXPECT_EQ(ranks.text(0, "id2"), "Cobalt");
    // Rows count from 0, so row 3 is the fourth place, the player's own.
    EXPECT_EQ(ranks.integer(1, "index3"), client.userIndex);
    EXPECT_EQ(ranks.integer(5, "myrank"), 4);
    EXPECT_EQ(ranks.integer(7, "count"), 4);
    EXPECT_EQ(post("rank", {{"code", "10"}}).integer(0, "return"), 10000) << "no such ranking";

    const auto empty = post("loserecordtouch2", {{"vspure", "2"}});
    EXPECT_EQ(empty.status, 200);
    // Rows without a record are sent with the name unknown, not left out.
    EXPECT_EQ(empty.text(0, "id0"), "unknown");
    edit([](Player& p) {
        // The record is filled by position, so the order of its fields matters here. In the
        // cross-server row the seventh value, 10, comes back as sangdae0 and the eighth, 1, as
        // sangdaeserver0.
        p.arena.records[1].push_front(gameserver::ArenaRecord{"Briar", 1, 32, 2, 11, 1, 9, 0});
        p.arena.worldRecords[1].push_front(gameserver::ArenaRecord{"Cobalt", 1, 33, 3, 16, 1, 10, 1});
        p.arena.newRecord[1] = 1;
    });
    const auto records = post("loserecordtouch2", {{"vspure", "2"}});
    EXPECT_EQ(records.text(0, "id0"), "Briar");
    EXPECT_EQ(records.integer(1, "whatlose0"), 1);
    // The reply still says new while the stored flag is already 0, so the page answers with the
    // flag as it was before clearing it.
    EXPECT_EQ(records.integer(5, "newonoff0"), 1);
    EXPECT_EQ(me().arena.newRecord[1], 0) << "read, nothing is new";
    // The cross-server record is a list of its own, with the attacker's server.
    const auto world = post("worldloserecord", {{"vspure", "2"}});
    EXPECT_EQ(world.text(0, "id0"), "Cobalt");
    // The second row is empty although a local record exists too: the two lists are not merged.
    EXPECT_EQ(world.text(0, "id1"), "unknown");
    EXPECT_EQ(world.integer(6, "sangdae0"), 10);
    EXPECT_EQ(world.integer(9, "sangdaeserver0"), 1);
}

// The road's seeded player on a server that is slot 13 of its list: the World record's rows name
// servers the list offers, and a revenge on a row reaches the fight and its result, which the
// attacker's own World record then lists.
TEST(ArenaWorldRecord, TheSeededRowsNameListedServersAndARevengeIsFoughtToItsEnd) {
    gameserver::GameServerOptions options = gameserver_test::seeded(43);
    options.serverNumber = 13;
    // Thirteen slots of which only the last is non-zero, so slot 13 is the single server on offer.
    options.serverCodes.assign(13, 0);
    options.serverCodes.back() = 1;
    options.roadPlayerDevice = "road-device";
    GameServer server(options);
    ASSERT_TRUE(server.start());
    GameClient client(server.port());
    client.serverNumber = 13;
    // The server makes the player for this device itself, from roadPlayerDevice, so the client
    // boots as a known device and creates no account.
    client.bootKnownDevice("road-device");
    client.fullLoad();
    ASSERT_NE(client.userIndex, 0);

    const GameClient::Reply list = client.distribution(gameserver::DistributionPages::kServerListPath);
    std::set<long long> offered;
    // Slots are numbered from 1, and a slot whose value is 0 is not on offer.
    for (int slot = 1; slot <= 30; ++slot) {
        if (list.integer(0, "server" + std::to_string(slot)) != 0) offered.insert(slot);
    }
    ASSERT_EQ(offered, (std::set<long long>{13}));

    for (const char* arena : {"1", "2"}) {
        const GameClient::Reply record = client.post("worldloserecord", {{"vspure", arena}});
        ASSERT_EQ(record.status, 200);
        // Goes on as long as the reply has another id, so rows beyond the stored records are
        // checked for a listed server as well.
        for (unsigned n = 0; record.root[0].isMember("id" + std::to_string(n)); ++n) {
            const std::string row = std::to_string(n);
            EXPECT_EQ(offered.count(record.integer(9, "sangdaeserver" + row)), 1u)
                << "arena " << arena << " row " << row << " names server " << record.integer(9, "sangdaeserver" + row);
        }
    }
    // Read once above: the Vs arena's row is Cobalt's, no longer new.
    const auto me = server.player(client.userIndex);
    // Stops the test before the optional and the front of its lists are read.
    ASSERT_TRUE(me);
    ASSERT_EQ(me->arena.worldRecords[0].size(), 1u);
    const gameserver::ArenaRecord row = me->arena.worldRecords[0].front();
    EXPECT_EQ(row.attacker, "Cobalt");
    EXPECT_EQ(row.attackerServer, 13);
    EXPECT_EQ(me->arena.records[0].front().attacker, "Briar") << "the local record is its own";

    const std::string serverOf = std::to_string(row.attackerServer);
    const std::string indexOf = std::to_string(row.attackerIndex);
    // Code 101 opens the fight in the first arena, as 102 does in the second. Opponent and server
    // are taken from the record row, just as a revenge on that row would send them.
    const GameClient::Reply fight = client.post(
        "worldcontentuse", {{"code", "101"}, {"sangde_server", serverOf}, {"sangde_index", indexOf}, {"revs", "0"}});
    EXPECT_EQ(fight.integer(0, "return"), 1);
    EXPECT_EQ(fight.integer(0, "lv"), 5) << "Cobalt's build";
    // The report names the arena without the hundred, code 1, and repeats the server and index the
    // fight was opened with.
    const GameClient::Reply end = client.post("worldvsend2", {{"code", "1"}, {"sangde_server", serverOf},
                                                              {"sangde_index", indexOf}, {"win", "1"}, {"revengeid", "0"}});
    EXPECT_EQ(end.integer(0, "return"), 1);
    const auto cobalt = server.player(row.attackerIndex);
    ASSERT_TRUE(cobalt);
    ASSERT_EQ(cobalt->arena.worldRecords[0].size(), 1u);
    // The roles are now reversed: the player is the attacker in Cobalt's record, listed under
    // server 13.
    EXPECT_EQ(cobalt->arena.worldRecords[0].front().attackerIndex, client.userIndex);
    EXPECT_EQ(cobalt->arena.worldRecords[0].front().attackerServer, 13);
    EXPECT_TRUE(cobalt->arena.records[0].empty()) << "a fight across servers stays off the local record";
}

}  // namespace
