// Hell training, the dragon raid and the gold mine on the loopback server: the day's entries
// granted and spent by the battle's ticket use, the buys within the VIP level's limit, the
// battles' end reports, the cross-server raid's tickets, and the mine's cycle against the server
// clock; a spending request sent again is answered as the first and applied once.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::Player;

namespace {

constexpr std::int64_t kNow = gameserver_test::kSeededNow;
std::atomic<std::int64_t> clockNow{kNow};

gameserver::GameServerOptions movingClock() {
    gameserver::GameServerOptions options = gameserver_test::seeded(44);
    options.clock = [] { return clockNow.load(); };
    return options;
}

class DungeonPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-dungeon");
        client.fullLoad();
        // Level 10 with 500 diamonds and 17,000 VIP points (VIP 4: two raid buys, two hell buys).
        edit([](Player& p) {
            p.level = 10;
            p.diamonds = 500;
            p.vipPoints = 17000;
            p.gold = 1000;
        });
    }
    void TearDown() override {
        server.stop();
        clockNow = kNow;
    }

    Player me() const { return *server.player(client.userIndex); }
    void edit(const std::function<void(Player&)>& change) { server.editPlayer(client.userIndex, change); }
    GameClient::Reply enter(int code) {
        return client.post("contentsuse7", {{"code", std::to_string(code)}, {"startrank", "0"}, {"sangde_index", "0"}});
    }
    GameClient::Reply post(const std::string& page, const GameClient::Params& params) { return client.post(page, params); }

    GameServer server{(clockNow = kNow, movingClock())};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(DungeonPages, AnEntryIsGrantedOnceUntilItsBattleSpendsIt) {
    for (const auto& [entry, ticket, content] : {std::tuple{5, 6, 1}, std::tuple{3, 5, 0}}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(enter(entry).integer(0, "return"), 1);
        EXPECT_EQ(client.resend().integer(0, "return"), 1) << "sent again before its battle: the same entry";
        EXPECT_EQ(me().dungeon.entries[static_cast<size_t>(content)], 1);
        EXPECT_EQ(post("ticketuse3", {{"code", std::to_string(ticket)}}).integer(0, "return"), 1);
        EXPECT_EQ(client.resend().integer(0, "return"), 1) << "a re-send of the use answered as the first";
        EXPECT_TRUE(me().dungeon.battleOpen[static_cast<size_t>(content)]);
        EXPECT_EQ(enter(entry).integer(0, "return"), 1);
        EXPECT_EQ(me().dungeon.entries[static_cast<size_t>(content)], 0) << "the second of the day";
    }
    // None left: refused until bought.
    EXPECT_EQ(post("ticketuse3", {{"code", "6"}}).integer(0, "return"), 1);
    EXPECT_EQ(enter(5).integer(0, "return"), 10000);
}

TEST_F(DungeonPages, BuysNeedNoEntryLeftAndFollowTheVipLimitAndPrice) {
    EXPECT_EQ(post("diause", {{"code", "8"}}).integer(0, "return"), 0) << "entries are left";
    edit([](Player& p) { p.dungeon.entries = {1, 0}; });
    const auto first = post("diause", {{"code", "8"}});
    EXPECT_EQ(first.integer(0, "return"), 1);
    EXPECT_EQ(first.integer(0, "result_goods"), 1);
    EXPECT_EQ(first.integer(0, "result_buycount"), 1);
    EXPECT_EQ(first.integer(0, "current_dia"), 470);
    EXPECT_EQ(client.resend().integer(0, "current_dia"), 470) << "a re-send is the first buy";
    EXPECT_EQ(me().vipPoints, 17030);
    // A raid battle between, the bought entry used: the second buy costs 50, a third is past
    // VIP 4's two.
    enter(3);
    post("ticketuse3", {{"code", "5"}});
    edit([](Player& p) { p.dungeon.entries = {1, 0}; });
    EXPECT_EQ(post("diause", {{"code", "8"}}).integer(0, "current_dia"), 420);
    enter(3);
    post("ticketuse3", {{"code", "5"}});
    edit([](Player& p) { p.dungeon.entries[1] = 0; });
    EXPECT_EQ(post("diause", {{"code", "8"}}).integer(0, "return"), 0);
    EXPECT_EQ(me().diamonds, 420);
    EXPECT_EQ(me().dungeon.buys[1], 2);
}

TEST_F(DungeonPages, TheEndsRaiseTheRecordsAndTheRaidsGrade) {
    enter(5);
    post("ticketuse3", {{"code", "6"}});
    const auto hell = post("drahellvspureend3", {{"code", "2"}, {"record", "4321"}});
    EXPECT_EQ(hell.integer(0, "return"), 1);
    EXPECT_EQ(hell.integer(2, "realrank"), 1);
    EXPECT_EQ(me().dungeon.hellBest, 4321);
    EXPECT_EQ(client.resend().integer(0, "return"), 1) << "a re-send answered as the first";
    enter(3);
    post("ticketuse3", {{"code", "5"}});
    // Grade 1's dragon has 80,000,000 HP: this damage kills it.
    const auto raid = post("dragonraidend3", {{"grade", "1"}, {"record", "80000000"}, {"sucess", "1"}});
    EXPECT_EQ(raid.integer(3, "raidstage"), 2);
    EXPECT_EQ(raid.integer(3, "gold"), 1000);
    EXPECT_EQ(me().gold, 2000.0);
    EXPECT_EQ(me().dungeon.raidBest, 80000000.0);
    EXPECT_EQ(post("drahellmyrank", {{"code", "1"}}).integer(0, "myrank"), 1);
    EXPECT_EQ(post("dragonraidend3", {{"grade", "2"}, {"record", "1"}, {"sucess", "0"}}).integer(0, "return"), 10000)
        << "no raid battle open";
}

// An end the page cannot read is refused whole: the battle stays open for the end the device
// sends next, with the record it can read.
TEST_F(DungeonPages, AHellEndThatCannotBeReadLeavesTheBattleOpen) {
    enter(5);
    post("ticketuse3", {{"code", "6"}});
    for (const char* record : {"-1", "2147483648", "many"}) {
        EXPECT_EQ(post("drahellvspureend3", {{"code", "2"}, {"record", record}}).status, 400) << record;
        EXPECT_TRUE(me().dungeon.battleOpen[1]) << record;
    }
    EXPECT_EQ(post("drahellvspureend3", {{"code", "2"}, {"record", "99"}}).integer(0, "return"), 1);
    EXPECT_EQ(me().dungeon.hellBest, 99);
    EXPECT_FALSE(me().dungeon.battleOpen[1]);
}

TEST_F(DungeonPages, TheCrossServerRaidSpendsItsTicketsAndBuysTwoADay) {
    // A hell battle between two starts: another spending, so the second start is no re-send.
    auto hellBattle = [this] {
        enter(5);
        post("ticketuse3", {{"code", "6"}});
    };
    EXPECT_EQ(post("wolrdraidstart", {}).integer(0, "raid_tiket"), 1);
    hellBattle();
    EXPECT_EQ(post("wolrdraidstart", {}).integer(0, "raid_tiket"), 0);
    hellBattle();
    EXPECT_EQ(post("wolrdraidstart", {}).integer(0, "return"), 10000);
    const auto buy = post("worldbuytiket2", {{"code", "4"}});
    EXPECT_EQ(buy.integer(0, "return"), 1);
    EXPECT_EQ(buy.integer(0, "dia"), 400);
    EXPECT_EQ(buy.integer(0, "raid_tiket"), 1);
    EXPECT_EQ(buy.integer(0, "raid_tiketbuy"), 1);
    EXPECT_EQ(buy.integer(0, "vs_tiket"), 5) << "the arenas' tickets ride along";
    EXPECT_EQ(client.resend().integer(0, "dia"), 400) << "a re-send is the first buy";
    EXPECT_EQ(me().diamonds, 400);
}

// The World raid's end ("worldvsend2" code 4, its damage as the record) closes the battle its
// ticket opened: the best damage kept and ranked among the accounts, the run and the best in the
// reply the result scene reads, and nothing without an open battle.
TEST_F(DungeonPages, TheWorldRaidsEndKeepsTheBestDamageAndRanksIt) {
    // The end as the battle's HUD sends it, with the damage dealt.
    const auto end = [](const char* record) {
        return GameClient::Params{{"code", "4"},      {"sangde_server", "0"}, {"win", "0"}, {"revengeid", "0"},
                                  {"sangde_index", "0"}, {"win", "0"},         {"revengeid", "0"}, {"record", record}};
    };
    // A raid started (a ticket spent) and its end reported.
    const auto run = [&](const char* record) {
        EXPECT_EQ(post("wolrdraidstart", {}).integer(0, "return"), 1);
        return post("worldvsend2", end(record));
    };
    EXPECT_EQ(post("worldvsend2", end("123456")).integer(0, "return"), 10000) << "no World raid battle open";
    EXPECT_EQ(post("wolrdraidenter", {}).integer(0, "rank"), 0) << "no run yet";
    // A rival of this server with a better run.
    server.makePlayer("device-rival", [](Player& p) { p.dungeon.worldRaidDamage = 500000; });
    const GameClient::Reply first = run("123456");
    EXPECT_EQ(first.integer(0, "return"), 1) << first.body;
    EXPECT_EQ(first.integer(0, "realbox"), 0);
    EXPECT_EQ(first.integer(1, "realcode0"), 0);
    EXPECT_EQ(first.integer(2, "realrank"), 2);
    EXPECT_EQ(first.real(2, "prerank"), 123456.0);
    EXPECT_EQ(first.real(3, "score"), 123456.0);
    EXPECT_EQ(first.real(3, "total"), 123456.0);
    EXPECT_EQ(client.resend().body, first.body) << "a re-send is answered as the first";
    EXPECT_EQ(me().dungeon.worldRaidDamage, 123456.0);
    EXPECT_EQ(post("worldvsend2", end("123456")).integer(0, "return"), 10000) << "the battle is closed";
    // A weaker second run keeps the best; a run past the World dragon's 8,000,000,000 HP is
    // taken as its HP.
    const GameClient::Reply second = run("1000");
    EXPECT_EQ(second.real(3, "score"), 1000.0);
    EXPECT_EQ(second.real(3, "total"), 123456.0);
    edit([](Player& p) { p.dungeon.worldRaidTickets = 1; });
    const GameClient::Reply third = run("9000000000");
    EXPECT_EQ(third.real(3, "score"), 8000000000.0);
    EXPECT_EQ(third.integer(2, "realrank"), 1);
    EXPECT_EQ(post("wolrdraidenter", {}).integer(0, "rank"), 1);
    EXPECT_EQ(post("wolrdraidenter", {}).real(0, "damage"), 8000000000.0);
}

TEST_F(DungeonPages, TheMineStartsCollectsFromTwoHoursAndNeverPaysTwice) {
    EXPECT_EQ(post("goldmake_enter", {}).integer(0, "level"), 1);
    EXPECT_EQ(post("goldmake3", {{"client_gold", "100"}}).integer(0, "return"), 0) << "no cycle to collect";
    EXPECT_EQ(post("goldmake3", {{"client_gold", "0"}}).integer(0, "return"), 1);
    EXPECT_EQ(me().dungeon.mineEnd, kNow + 43200);
    clockNow = kNow + 7199;
    EXPECT_EQ(post("goldmake3", {{"client_gold", "3000"}}).integer(0, "return"), 0) << "not two hours along";
    clockNow = kNow + 7200;
    // (10 x 1 + 2000) x level 10 = 20,100 a cycle: more than twice that is refused.
    EXPECT_EQ(post("goldmake3", {{"client_gold", "40201"}}).integer(0, "return"), 0);
    const auto collect = post("goldmake3", {{"client_gold", "3350"}});
    EXPECT_EQ(collect.integer(0, "return"), 1);
    EXPECT_EQ(collect.real(0, "result_gold"), 4350.0);
    EXPECT_EQ(client.resend().real(0, "result_gold"), 4350.0) << "a re-send pays once";
    EXPECT_EQ(me().gold, 4350.0);
    EXPECT_EQ(me().dungeon.mineEnd, 0);
    EXPECT_EQ(post("goldmake3", {{"client_gold", "0"}}).integer(0, "return"), 1) << "the next cycle";
    EXPECT_EQ(me().dungeon.mineEnd, kNow + 7200 + 43200);
    const auto load = client.fullLoad();
    EXPECT_EQ(load[4].integer(0, "uservalue34"), 1);
    EXPECT_EQ(load[4].integer(0, "uservalue35"), kNow + 7200 + 43200);
}

}  // namespace
