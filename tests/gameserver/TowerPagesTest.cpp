// The infinite tower's pages of the loopback server: the battle's and the sweep's reports with
// the rewards booked, a re-send answered as its first sending, their refusals, the floors in the
// full load and the tower's two rankings.
#include <gtest/gtest.h>

#include <string>

#include "GameClient.h"
#include "GameRules.h"
#include "GameServer.h"
#include "RewardTableFolder.h"
#include "SeededServer.h"

using gameserver::GameRules;
using gameserver::GameServer;
using gameserver::Player;

namespace {

constexpr std::int64_t kNow = gameserver_test::kSeededNow;
// What floor 3 draws in the test's reward table: 150 gold, two of material 4, a sweep ticket, the
// gear 12 of kind 9 and 20 diamonds. Floors 4 to 6 draw 100 gold each; floors 8 and 9 every other
// kind the table can give; floor 7 and those above 9 have no row.
constexpr const char* kFloor3 = "2_0_150,1_4_2,7_0_1,9_12_1,3_0_20";
constexpr const char* kFloorOfGold = "2_0_100";
constexpr const char* kFloor8 = "5_3_2,4_0_30,6_0_2,8_7_1,10_8_1,11_9_1,12_10_1,13_2_1,14_3_1";
constexpr const char* kFloor9 = "15_1_1,16_4_2,17_5_1";

// The server's reward table, of the test's own, in a folder made before the server reads it.
struct TowerTable : RewardTableFolder {
    TowerTable() : RewardTableFolder(R"(
            {"nDungeonKind": 1, "nStage": 3, "nItem": 2, "nItemIndex": 0, "nMin": 150, "nMax": 150},
            {"nDungeonKind": 1, "nStage": 3, "nItem": 1, "nItemIndex": 4, "nMin": 2, "nMax": 2},
            {"nDungeonKind": 1, "nStage": 3, "nItem": 7, "nItemIndex": 0, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 1, "nStage": 3, "nItem": 9, "nItemIndex": 12, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 1, "nStage": 3, "nItem": 3, "nItemIndex": 0, "nMin": 20, "nMax": 20},
            {"nDungeonKind": 1, "nStage": 4, "nItem": 2, "nItemIndex": 0, "nMin": 100, "nMax": 100},
            {"nDungeonKind": 1, "nStage": 5, "nItem": 2, "nItemIndex": 0, "nMin": 100, "nMax": 100},
            {"nDungeonKind": 1, "nStage": 6, "nItem": 2, "nItemIndex": 0, "nMin": 100, "nMax": 100},
            {"nDungeonKind": 1, "nStage": 8, "nItem": 5, "nItemIndex": 3, "nMin": 2, "nMax": 2},
            {"nDungeonKind": 1, "nStage": 8, "nItem": 4, "nItemIndex": 0, "nMin": 30, "nMax": 30},
            {"nDungeonKind": 1, "nStage": 8, "nItem": 6, "nItemIndex": 0, "nMin": 2, "nMax": 2},
            {"nDungeonKind": 1, "nStage": 8, "nItem": 8, "nItemIndex": 7, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 1, "nStage": 8, "nItem": 10, "nItemIndex": 8, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 1, "nStage": 8, "nItem": 11, "nItemIndex": 9, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 1, "nStage": 8, "nItem": 12, "nItemIndex": 10, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 1, "nStage": 8, "nItem": 13, "nItemIndex": 2, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 1, "nStage": 8, "nItem": 14, "nItemIndex": 3, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 1, "nStage": 9, "nItem": 15, "nItemIndex": 1, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 1, "nStage": 9, "nItem": 16, "nItemIndex": 4, "nMin": 2, "nMax": 2},
            {"nDungeonKind": 1, "nStage": 9, "nItem": 17, "nItemIndex": 5, "nMin": 1, "nMax": 1})") {}
};

gameserver::GameServerOptions withTable(const TowerTable& table) {
    gameserver::GameServerOptions options = gameserver_test::seeded(7);
    options.tableFolders = {table.folder.path()};
    return options;
}

class TowerPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started) << server.tableFault();
        client.bootNewDevice("device-tower");
        client.fullLoad();
        // Level 10 (a cap of 14), full tickets, two sweep tickets, on floor 3 of best 5.
        server.editPlayer(client.userIndex, [](Player& p) {
            p.level = 10;
            p.tickets = 14;
            p.ticketFullAt = kNow;
            p.sweepTickets = 2;
            p.gold = 1000;
            p.tower.floor = 3;
            p.tower.best = 5;
        });
    }

    Player player() const { return *server.player(client.userIndex); }
    int held() const { return GameRules::ticketsNow(player(), kNow); }
    // The floor's battle as the device plays it: the ticket check that opens it, then its report.
    GameClient::Reply battle(int floor, int outcome, const std::string& rewards) {
        EXPECT_EQ(client.post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
        return report(floor, outcome, rewards);
    }
    GameClient::Reply report(int floor, int outcome, const std::string& rewards) {
        return client.post("dungeonend5", {{"stage", std::to_string(floor)}, {"success", std::to_string(outcome)}, {"reward", rewards}});
    }
    GameClient::Reply sweep(int floor, const std::string& rewards) {
        return client.post("dungeonsotangend3", {{"stage", std::to_string(floor)}, {"reward", rewards}});
    }

    TowerTable table;
    GameServer server{withTable(table)};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(TowerPages, AWonFloorBooksItsRewardsOnceAndMovesUp) {
    const GameClient::Reply first = battle(3, 1, kFloor3);
    EXPECT_EQ(first.integer(0, "return"), 1);
    EXPECT_EQ(first.integer(0, "now_stage"), 4);
    EXPECT_EQ(first.integer(0, "best_stage"), 5);
    EXPECT_EQ(first.integer(0, "result_ticket"), 13);
    // Its answer lost, the same report again: the same answer, nothing booked twice.
    EXPECT_EQ(client.resend().body, first.body);
    const Player p = player();
    EXPECT_EQ(p.tower.floor, 4);
    EXPECT_EQ(held(), 13);
    EXPECT_DOUBLE_EQ(p.gold, 1150.0);
    EXPECT_EQ(p.bag1[3], 2);
    EXPECT_EQ(p.sweepTickets, 3);
    EXPECT_EQ(p.diamonds, 120);
    EXPECT_EQ(p.book[2][11], 1) << "gear kind 9 is category 3";
    ASSERT_FALSE(p.gear[2].empty());
    EXPECT_EQ(p.gear[2].back().code, 12) << "and joins its gear list";
}

// Every kind the reward table gives is paid: the second bag, experience, tickets, gear of each
// kind into its list and the book, and crystals of each kind into theirs (the step as the code).
TEST_F(TowerPages, EveryRowTheTableGivesIsPaid) {
    server.editPlayer(client.userIndex, [](Player& p) { p.tower.floor = 8; });
    const Player before = player();
    ASSERT_EQ(battle(8, 1, kFloor8).integer(0, "return"), 1);
    ASSERT_EQ(battle(9, 1, kFloor9).integer(0, "return"), 1);
    const Player p = player();
    EXPECT_EQ(p.bag2[2], before.bag2[2] + 2);
    EXPECT_EQ(p.xp, before.xp + 30);
    EXPECT_EQ(held(), 14 - 2 + 2);
    // Gear kinds 8, 10, 11, 12 are categories 1, 2, 4, 5; crystal kinds 13 to 17 categories 6 to 10.
    const struct {
        int category, code;
        std::size_t copies;
    } items[] = {{1, 7, 1}, {2, 8, 1}, {4, 9, 1}, {5, 10, 1}, {6, 2, 1}, {7, 3, 1}, {8, 1, 1}, {9, 4, 2}, {10, 5, 1}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.category);
        const auto& list = p.gear[static_cast<std::size_t>(item.category - 1)];
        ASSERT_EQ(list.size(), before.gear[static_cast<std::size_t>(item.category - 1)].size() + item.copies);
        EXPECT_EQ(list.back().code, item.code);
        EXPECT_EQ(list.back().plus, 0);
        if (item.category <= 5) {
            EXPECT_EQ(p.book[static_cast<std::size_t>(item.category - 1)][static_cast<std::size_t>(item.code - 1)], 1);
        }
    }
    EXPECT_EQ(p.tower.floor, 10);
}

// A floor the table gives no row for is the table's gap: its report is refused without blaming
// the device (no "mismatch: "), changes nothing, and the log line says why.
TEST_F(TowerPages, AFloorWithoutARowIsATableGapAndRefused) {
    for (const int floor : {7, 10, 11}) {
        SCOPED_TRACE(floor);
        server.editPlayer(client.userIndex, [floor](Player& p) {
            p.tower.floor = floor;
            p.tower.best = floor;
        });
        EXPECT_EQ(battle(floor, 1, "").integer(0, "return"), 0);
        const std::string why = server.requests().back().refusal;
        EXPECT_EQ(why, "the reward table gives no row of tower floor " + std::to_string(floor));
        EXPECT_EQ(held(), 14) << "no ticket spent";
        EXPECT_EQ(player().tower.floor, floor);
        EXPECT_EQ(sweep(floor, "").integer(0, "return"), 0) << "nor swept";
        EXPECT_EQ(player().sweepTickets, 2);
    }
}

TEST_F(TowerPages, ALostFloorSpendsItsTicketOnly) {
    const GameClient::Reply lost = battle(3, 2, kFloor3);
    EXPECT_EQ(lost.integer(0, "return"), 1);
    EXPECT_EQ(lost.integer(0, "now_stage"), 3);
    EXPECT_EQ(held(), 13);
    EXPECT_DOUBLE_EQ(player().gold, 1000.0);
}

// Leaving the battle from its pause sends the tower's ticket use (kind 11): the ticket goes as
// for a lost floor, and the device's counts come back in the answer.
TEST_F(TowerPages, ARunLeftFromThePauseSpendsItsTicketOnly) {
    ASSERT_EQ(client.post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
    const GameClient::Reply left = client.post("ticketuse3", {{"code", "11"}});
    EXPECT_EQ(left.integer(0, "return"), 1) << left.body;
    EXPECT_EQ(left.integer(0, "code"), 11);
    EXPECT_EQ(left.integer(0, "result_ticket"), 13);
    EXPECT_EQ(left.integer(0, "result_sotang"), 2);
    EXPECT_EQ(held(), 13);
    EXPECT_EQ(player().tower.floor, 3);
    EXPECT_EQ(client.resend().body, left.body) << "a re-send is answered as the first";
    EXPECT_EQ(held(), 13);
    // The device loads the account after the leave; the next battle's leave is a new one.
    client.post("userallvalue9", {{"timezone", "UTC"}});
    EXPECT_EQ(client.post("ticketuse3", {{"code", "11"}}).integer(0, "return"), 10000) << "no battle open";
    EXPECT_EQ(held(), 13);
    ASSERT_EQ(client.post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
    server.editPlayer(client.userIndex, [](Player& p) {
        p.tickets = 0;
        p.ticketFullAt = kNow + 14 * GameRules::kTicketSeconds;
    });
    EXPECT_EQ(client.post("ticketuse3", {{"code", "11"}}).integer(0, "return"), 10000) << "no ticket left";
}

TEST_F(TowerPages, ClimbingPastTheBestFloorRaisesIt) {
    for (int floor = 3; floor <= 6; ++floor) {
        ASSERT_EQ(battle(floor, 1, floor == 3 ? kFloor3 : kFloorOfGold).integer(0, "return"), 1) << floor;
    }
    EXPECT_EQ(player().tower.floor, 7);
    EXPECT_EQ(player().tower.best, 7);
}

TEST_F(TowerPages, ASweepTakesATicketOfEachKind) {
    const GameClient::Reply swept = sweep(3, kFloor3);
    EXPECT_EQ(swept.integer(0, "return"), 1);
    EXPECT_EQ(swept.integer(0, "now_stage"), 4);
    EXPECT_EQ(swept.integer(0, "result_ticket"), 13);
    EXPECT_EQ(swept.integer(0, "result_sotang"), 2) << "one spent, the floor's one booked";
    EXPECT_EQ(client.resend().body, swept.body) << "a re-send";
    EXPECT_EQ(player().sweepTickets, 2);
    EXPECT_EQ(player().diamonds, 120) << "100 to start with, 20 booked once";
}

struct Refusal {
    const char* name;
    int floor, best, floorStood, sweeps, tickets;
};

class TowerSweepRefusals : public TowerPages, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TowerSweepRefusals, AnswerZeroAndChangeNothing) {
    const Refusal& c = GetParam();
    server.editPlayer(client.userIndex, [&c](Player& p) {
        p.tower.floor = c.floorStood;
        p.tower.best = c.best;
        p.sweepTickets = c.sweeps;
        p.tickets = c.tickets;
        p.ticketFullAt = c.tickets >= 14 ? kNow : kNow + 600 * (14 - c.tickets);
    });
    EXPECT_EQ(sweep(c.floor, c.floor == 3 ? kFloor3 : "").integer(0, "return"), 0);
    EXPECT_EQ(player().tower.floor, c.floorStood);
    EXPECT_EQ(player().sweepTickets, c.sweeps);
    EXPECT_DOUBLE_EQ(player().gold, 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TowerSweepRefusals,
                         ::testing::Values(Refusal{"AnotherFloor", 4, 5, 3, 2, 14}, Refusal{"AboveTheBest", 6, 5, 6, 2, 14},
                                           Refusal{"BestOfOne", 1, 1, 1, 2, 14}, Refusal{"NoSweepTicket", 3, 5, 3, 0, 14},
                                           Refusal{"NoTicket", 3, 5, 3, 2, 0}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(TowerPages, MalformedRewardListsAreBadRequests) {
    for (const char* rewards : {"2_0", "2_0_5_1", "x_0_5", "2_0_-5", "99_0_1", "2_0_1,", "1_1_1,1_1_1,1_1_1,1_1_1,1_1_1,1_1_1,1_1_1,1_1_1,1_1_1,1_1_1,1_1_1"}) {
        EXPECT_EQ(battle(3, 1, rewards).status, 400) << rewards;
    }
    EXPECT_EQ(player().tower.floor, 3);
    EXPECT_EQ(held(), 14);
}

TEST_F(TowerPages, FullLoadAndRankingsTellTheFloors) {
    client.bootNewDevice("device-tower-second");
    const int second = client.userIndex;
    server.editPlayer(second, [](Player& p) {
        p.tower.best = 9;
        p.level = 1;
    });
    const GameClient::Reply load = client.post("userallvalue9", {{"timezone", "UTC"}});
    EXPECT_EQ(load.integer(0, "dungeronstage"), 1);
    EXPECT_EQ(load.integer(0, "dungeronbeststage"), 9);
    for (const char* code : {"8", "9"}) {
        const GameClient::Reply list = client.post("rank", {{"code", code}});
        EXPECT_EQ(list.integer(0, "return"), 1);
        EXPECT_EQ(list.integer(1, "index0"), second) << "best floor 9 first, whatever the level";
        EXPECT_EQ(list.integer(4, "record0"), 9);
        EXPECT_EQ(list.integer(4, "record1"), 5);
        EXPECT_EQ(list.integer(6, "myrecord"), 9);
    }
    // The other lists still rank level and stage.
    EXPECT_NE(client.post("rank", {{"code", "1"}}).integer(1, "index0"), second);
}

}  // namespace
