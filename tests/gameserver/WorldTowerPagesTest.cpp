// The World top tower's pages of the loopback server: the standing and the day's entries, a run's
// reported damage spending an entry and keeping the best, the entries bought at rising prices once
// none is left, and the ranking by best damage.
#include <gtest/gtest.h>

#include <string>

#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::Player;

namespace {

// Two accounts, Iris and Oak, play against one seeded server on its own port, so a ranking can
// hold more than one row. Both start alike, which leaves the order to the damage the tests report.
class WorldTowerPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        for (auto [client, device, name] : {std::tuple{&iris, "device-iris", "Iris"}, std::tuple{&oak, "device-oak", "Oak"}}) {
            client->bootNewDevice(device, name);
            client->fullLoad();
            // The lambda takes its own string copy of the name, so the edit doesn't lean on the
            // loop's binding. The 400 diamonds are the starting sum the buying test counts down
            // from.
            server.editPlayer(client->userIndex, [name = std::string(name)](Player& p) {
                p.nickname = name;
                p.level = 85;
                p.diamonds = 400;
            });
        }
    }
    void TearDown() override { server.stop(); }

    // Code 3 stands for the tower on this page, as on the buy and ranking pages, where code 1 is
    // the arena. The record is passed as text so a test can send a negative number or one too
    // large for 32 bits.
    static GameClient::Reply end(GameClient& client, const std::string& record) {
        // The tower's end carries the fixed pieces of an opponent twice, as the client writes it.
        return client.post("worldvsend2", {{"code", "3"}, {"sangde_server", "0"}, {"win", "0"}, {"revengeid", "0"},
                                           {"sangde_index", "0"}, {"win", "0"}, {"revengeid", "0"}, {"record", record}});
    }
    static GameClient::Reply buy(GameClient& client) { return client.post("worldbuytiket2", {{"code", "3"}}); }

    // Members are built in the order declared: the server first, then its start, then the clients
    // that ask it for its port. Moving a client above `started` would read the port before the
    // server runs.
    GameServer server{gameserver_test::seeded(7)};
    bool started = server.start();
    GameClient iris{server.port()};
    GameClient oak{server.port()};
};

// Iris spends both of her entries and is refused a third run, then Oak overtakes her. The steps
// build on each other: the ranking at the end reads the records left by the runs above it.
TEST_F(WorldTowerPagesTest, ARunSpendsAnEntryAndKeepsTheBestDamage) {
    GameClient::Reply standing = iris.post("wolrdtopenter");
    EXPECT_EQ(standing.integer(0, "return"), 1);
    EXPECT_EQ(standing.integer(0, "rank"), 0);
    EXPECT_EQ(standing.real(0, "damage"), 0.0);
    EXPECT_EQ(standing.integer(0, "toptiket"), 2);
    EXPECT_EQ(standing.integer(0, "toptiketbuy"), 5);

    GameClient::Reply first = end(iris, "5000");
    EXPECT_EQ(first.integer(0, "return"), 1);
    // The reply is an array whose pieces carry different fields: the best record and the rank sit
    // in piece 2, the score and the total in piece 3.
    EXPECT_EQ(first.integer(2, "prerank"), 5000) << "the best record";
    EXPECT_EQ(first.integer(2, "realrank"), 1);
    EXPECT_EQ(first.integer(3, "score"), 5000);
    EXPECT_EQ(iris.resend().integer(3, "total"), 5000) << "a re-send is answered as the first";
    // Two entries less one run leave 1. Had the re-send counted as a run, this would read 0.
    EXPECT_EQ(iris.post("wolrdtopenter").integer(0, "toptiket"), 1);
    // A new run of the same damage counts again.
    EXPECT_EQ(end(iris, "5000").integer(3, "total"), 5000);
    // The body equals the first run's, yet it was posted anew and not re-sent, so it spends the
    // second entry. The total stays 5000, as the best is kept and runs are not added up.
    EXPECT_EQ(iris.post("wolrdtopenter").integer(0, "toptiket"), 0);
    EXPECT_EQ(end(iris, "9000").integer(0, "return"), 0) << "no entry left";
    GameClient::Reply town = iris.post("worldenter3");
    EXPECT_EQ(town.integer(0, "top_tiket"), 0) << "the World town's entry tells the same";
    EXPECT_EQ(town.integer(0, "top_tiketbuy"), 5);

    // Oak's runs: negative damage counts as none, more than 4,294,967,295 as that much.
    struct Case {
        const char* record;
        double best;
        long long rank;
    };
    // Oak's two cases use up his two entries. The first leaves his damage at 0 and his rank at 0,
    // the rank Iris had before her first run; the second is cut to 4294967295, which a double
    // holds exactly, so comparing for equality works.
    for (const Case& c : {Case{"-40", 0.0, 0}, Case{"5000000000", 4294967295.0, 1}}) {
        oak.post("wolrdtopenter");
        ASSERT_EQ(end(oak, c.record).integer(0, "return"), 1) << c.record;
        const GameClient::Reply s = oak.post("wolrdtopenter");
        EXPECT_EQ(s.real(0, "damage"), c.best) << c.record;
        EXPECT_EQ(s.integer(0, "rank"), c.rank) << c.record;
    }
    GameClient::Reply ranking = iris.post("worldrank", {{"code", "3"}});
    EXPECT_EQ(ranking.text(0, "id0"), "Oak");
    EXPECT_EQ(ranking.text(0, "id1"), "Iris");
    // The number in a field's name is the row from zero: `record1` in piece 4 belongs to `id1` in
    // piece 0, here Iris.
    EXPECT_EQ(ranking.real(4, "record1"), 5000.0);
    EXPECT_EQ(ranking.integer(5, "myrank"), 2);
    // Still 5000: the refused run of 9000 left no record.
    EXPECT_EQ(ranking.real(6, "myrecord"), 5000.0);
    EXPECT_EQ(ranking.integer(7, "count"), 2);
    EXPECT_EQ(iris.post("worldrank", {{"code", "1"}}).integer(0, "return"), 1) << "the arena's ranking stays the arena's";
}

TEST_F(WorldTowerPagesTest, EntriesAreBoughtOnlyWhenNoneIsLeftAtRisingPrices) {
    EXPECT_EQ(buy(iris).integer(0, "return"), 0) << "two entries are left";
    int diamonds = 400;
    int buysLeft = 5;
    // Each price is 20 above the one before, one for each of the day's five buys. The first four
    // cost 30 + 50 + 70 + 90 = 240, so 160 of the 400 diamonds remain before the last.
    for (int price : {30, 50, 70, 90, 110}) {
        // The entry was used: the popup's look comes first.
        server.editPlayer(iris.userIndex, [](Player& p) { p.worldTower.entries = 0; });
        iris.post("wolrdtopenter");
        // The 160 left would pay for the last entry, so the purse is set one diamond short to
        // reach the refusal. The refused buy must take neither diamonds nor one of the day's buys,
        // as the count below still falls from 1 to 0.
        if (price == 110) {
            server.editPlayer(iris.userIndex, [](Player& p) { p.diamonds = 109; });
            EXPECT_EQ(buy(iris).integer(0, "return"), 0) << "109 diamonds for 110";
            EXPECT_EQ(server.player(iris.userIndex)->diamonds, 109);
            server.editPlayer(iris.userIndex, [](Player& p) { p.diamonds = 400; });
            diamonds = 400;
        }
        const GameClient::Reply bought = buy(iris);
        diamonds -= price;
        buysLeft -= 1;
        EXPECT_EQ(bought.integer(0, "return"), 1) << price;
        EXPECT_EQ(bought.integer(0, "dia"), diamonds) << price;
        EXPECT_EQ(bought.integer(0, "top_tiket"), 1) << price;
        EXPECT_EQ(bought.integer(0, "top_tiketbuy"), buysLeft) << price;
        EXPECT_TRUE(bought.root[0].isMember("vs_tiket") && bought.root[0].isMember("raid_tiketbuy"))
            << "the other World entries come along";
        // `resend` repeats the client's latest request, so no other post by Iris may come between
        // the buy and this line.
        EXPECT_EQ(iris.resend().integer(0, "dia"), diamonds) << "a re-send is answered as the first";
    }
    // The purse was refilled to 400 before the last buy: 400 - 110 = 290.
    EXPECT_EQ(server.player(iris.userIndex)->diamonds, 290);
    // With no entry left and 290 diamonds in hand, the spent buys are what remains to refuse this
    // one.
    server.editPlayer(iris.userIndex, [](Player& p) { p.worldTower.entries = 0; });
    iris.post("wolrdtopenter");
    EXPECT_EQ(buy(iris).integer(0, "return"), 0) << "no buy left today";
    EXPECT_EQ(iris.post("worldbuytiket2", {{"code", "1"}}).status, 200) << "the arena's buys stay the arena's";
}

}  // namespace
