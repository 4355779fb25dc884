// The cave's pages of the loopback server: the entry check, the ticket uses of a fought run and
// of a sweep, and the run's result booked as the cave's material; a request sent again before
// the next step of its run answered as the first and applied once; the stage's codes left to
// the stage's pages.
#include <gtest/gtest.h>

#include <string>

#include "GameClient.h"
#include "GameRules.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameRules;
using gameserver::GameServer;
using gameserver::Player;

namespace {

constexpr std::int64_t kNow = gameserver_test::kSeededNow;

class CavePages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-cave");
        client.fullLoad();
        // Level 10 (a cap of 14), full tickets, six sweep tickets, caves 1 and 2 open.
        server.editPlayer(client.userIndex, [](Player& p) {
            p.level = 10;
            p.tickets = 14;
            p.ticketFullAt = kNow;
            p.sweepTickets = 6;
            p.progress[0] = 25;
        });
    }

    Player player() const { return *server.player(client.userIndex); }
    int held() const { return GameRules::ticketsNow(player(), kNow); }

    GameClient::Reply check() { return client.post("ticketcheck3", {{"code", "2"}}); }
    GameClient::Reply use(int code) { return client.post("ticketuse3", {{"code", std::to_string(code)}}); }
    // The result report as the client writes it: the server number and the user index only.
    GameClient::Reply report(int boxes, int cave) {
        return client.raw("POST", "/caveend.php",
                          "server_dist=1&user_index=" + std::to_string(client.userIndex) + "&boxvalue=" +
                              std::to_string(boxes) + "&whatcave=" + std::to_string(cave));
    }

    GameServer server{gameserver_test::seeded(7)};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(CavePages, AFoughtRunIsCheckedThenSpendsThreeTicketsOnceAndBooksItsBoxes) {
    EXPECT_EQ(check().integer(0, "return"), 1);
    EXPECT_EQ(held(), 14) << "the check spends nothing";
    const GameClient::Reply first = use(2);
    EXPECT_EQ(first.integer(0, "return"), 1);
    EXPECT_EQ(first.integer(0, "code"), 2);
    EXPECT_EQ(first.integer(0, "result_ticket"), 11);
    EXPECT_EQ(first.integer(0, "result_sotang"), 6);
    // Its answer lost, the same use again: the same answer, nothing spent twice.
    const GameClient::Reply again = client.resend();
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(held(), 11);
    EXPECT_EQ(player().questValue[10], 1) << "the result scene's count";

    EXPECT_EQ(report(3, 2).integer(0, "return"), 1);
    EXPECT_EQ(player().bag1[9], 3);
    EXPECT_EQ(client.resend().integer(0, "return"), 1) << "the same report again is answered as the first";
    EXPECT_EQ(player().bag1[9], 3);
    EXPECT_EQ(report(2, 2).integer(0, "return"), 0) << "another report of the booked run";
    EXPECT_EQ(player().bag1[9], 3);
}

TEST_F(CavePages, ALostRunSpendsItsTicketsAndTheNextEntryIsANewRun) {
    ASSERT_EQ(check().integer(0, "return"), 1);
    ASSERT_EQ(use(2).integer(0, "result_ticket"), 11);
    // No report after a lost battle; the next entry is checked and spends again.
    ASSERT_EQ(check().integer(0, "return"), 1);
    EXPECT_EQ(use(2).integer(0, "result_ticket"), 8);
    EXPECT_EQ(held(), 8);
}

TEST_F(CavePages, AnEntryNeedsThreeTickets) {
    server.editPlayer(client.userIndex, [](Player& p) {
        p.tickets = 2;
        p.ticketFullAt = kNow + 12 * 600;
    });
    EXPECT_EQ(check().integer(0, "return"), 0);
    EXPECT_EQ(use(2).integer(0, "return"), 10000) << "no checked entry";
    EXPECT_EQ(held(), 2);
}

TEST_F(CavePages, ASweepSpendsThreeOfEachOnceUntilItsReportIsBooked) {
    const GameClient::Reply first = use(10);
    EXPECT_EQ(first.integer(0, "code"), 10);
    EXPECT_EQ(first.integer(0, "result_ticket"), 11);
    EXPECT_EQ(first.integer(0, "result_sotang"), 3);
    EXPECT_EQ(client.resend().body, first.body) << "sent again before its report";
    EXPECT_EQ(player().sweepTickets, 3);
    EXPECT_EQ(player().questValue[7], 3);
    EXPECT_EQ(player().questValue[10], 1);
    EXPECT_EQ(report(1, 1).integer(0, "return"), 1);
    EXPECT_EQ(player().bag1[4], 1);
    // The next sweep is a new one.
    const GameClient::Reply second = use(10);
    EXPECT_EQ(second.integer(0, "result_ticket"), 8);
    EXPECT_EQ(second.integer(0, "result_sotang"), 0);
    EXPECT_EQ(report(2, 1).integer(0, "return"), 1);
    EXPECT_EQ(player().bag1[4], 3);
    // Short of sweep tickets now.
    EXPECT_EQ(use(10).integer(0, "return"), 10000);
    EXPECT_EQ(held(), 8);
}

TEST_F(CavePages, AReportNeedsAnOpenRunAnOpenCaveAndItsRange) {
    EXPECT_EQ(report(2, 1).integer(0, "return"), 0) << "no run";
    ASSERT_EQ(use(10).integer(0, "code"), 10);
    EXPECT_EQ(report(2, 3).integer(0, "return"), 0) << "cave 3 opens at progress 31";
    EXPECT_EQ(report(4, 1).status, 400) << "one to three boxes";
    EXPECT_EQ(report(2, 8).status, 400);
    EXPECT_EQ(report(2, 1).integer(0, "return"), 1);
    EXPECT_EQ(player().bag1[4], 2);
    const GameClient::Reply stranger = client.raw("POST", "/caveend.php", "server_dist=1&user_index=999&boxvalue=1&whatcave=1");
    EXPECT_EQ(stranger.integer(0, "return"), 10000);
}

TEST_F(CavePages, TheStagesCodesStayTheStages) {
    EXPECT_EQ(client.post("ticketcheck3", {{"code", "1"}}).integer(0, "return"), 1);
    const GameClient::Reply stage = use(1);
    EXPECT_EQ(stage.integer(0, "code"), 1);
    EXPECT_EQ(stage.integer(0, "result_ticket"), 13);
    EXPECT_TRUE(player().battleGrant);
    EXPECT_EQ(use(7).integer(0, "return"), 10000);
}

}  // namespace
