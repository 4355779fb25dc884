// The explorer's record page: what the server holds of a player, beside the game's own pages.
#include <httplib.h>
#include <json/json.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "BootedPlayer.h"

namespace {

class PlayerRecordPageTest : public BootedPlayer {
protected:
    httplib::Result get(const std::string& target) {
        httplib::Client http("127.0.0.1", server.port());
        return http.Get(target);
    }
};

TEST_F(PlayerRecordPageTest, AnswersThePlayersBalancesAndIsNoRequestOfTheGame) {
    // A new player holds the starting gear; two more entries are added below.
    const std::optional<gameserver::Player> fresh = server.player(1);
    ASSERT_TRUE(fresh);
    int startingGear = 0;
    for (const auto& list : fresh->gear) startingGear += static_cast<int>(list.size());
    ASSERT_TRUE(server.editPlayer(1, [](gameserver::Player& p) {
        p.gold = 12345.75;
        p.diamonds = 678;
        p.gear[0].push_back({1, 3, 0, 0});
        p.gear[4].push_back({2, 7, 2, 1});
        p.questValue[1] = 1;
        p.questValue[24] = 2;
    }));
    const std::size_t before = server.requests().size();
    const httplib::Result reply = get("/explore/record.php?user_index=1");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(reply->body, root));
    EXPECT_DOUBLE_EQ(root["gold"].asDouble(), 12345.75);
    EXPECT_EQ(root["diamonds"].asInt(), 678);
    EXPECT_EQ(root["level"].asInt(), 1);
    EXPECT_EQ(root["gear"].asInt(), startingGear + 2);
    EXPECT_EQ(root["gearList1"].asInt(), static_cast<int>(fresh->gear[0].size()) + 1);
    EXPECT_EQ(root["gearList5"].asInt(), static_cast<int>(fresh->gear[4].size()) + 1);
    EXPECT_EQ(root["gearList10"].asInt(), static_cast<int>(fresh->gear[9].size()));
    ASSERT_TRUE(root["mismatches"].isArray());
    EXPECT_EQ(root["mismatches"].size(), 0u);
    // The tickets as the clock has them now: a new player stands at the cap of level 1.
    EXPECT_EQ(root["tickets"].asInt(), 5);
    // The daily quests' progress, quest 0 first.
    ASSERT_EQ(root["quests"].size(), 25u);
    EXPECT_EQ(root["quests"][0].asInt(), 0);
    EXPECT_EQ(root["quests"][1].asInt(), 1);
    EXPECT_EQ(root["quests"][24].asInt(), 2);
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(PlayerRecordPageTest, TellsWhenTheTicketsAreFull) {
    // Level 1: a cap of 5. One ticket held by the count, full in 1,200 s: two still to come.
    ASSERT_TRUE(server.editPlayer(1, [this](gameserver::Player& p) {
        p.tickets = 1;
        p.ticketFullAt = now.load() + 1200;
    }));
    const struct {
        std::int64_t later;
        int tickets;
        int fullIn;
    } cases[] = {{0, 3, 1200}, {1, 3, 1199}, {600, 4, 600}, {1199, 4, 1}, {1200, 5, 0}, {5000, 5, 0}};
    const std::int64_t start = now.load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.later);
        now = start + c.later;
        const httplib::Result reply = get("/explore/record.php?user_index=1");
        ASSERT_TRUE(reply);
        Json::Value root;
        ASSERT_TRUE(Json::Reader().parse(reply->body, root));
        EXPECT_EQ(root["tickets"].asInt(), c.tickets);
        EXPECT_EQ(root["ticketsFullIn"].asInt(), c.fullIn);
    }
    // At or above the cap by the count, nothing is to come.
    ASSERT_TRUE(server.editPlayer(1, [](gameserver::Player& p) { p.tickets = 7; }));
    const httplib::Result reply = get("/explore/record.php?user_index=1");
    ASSERT_TRUE(reply);
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(reply->body, root));
    EXPECT_EQ(root["tickets"].asInt(), 7);
    EXPECT_EQ(root["ticketsFullIn"].asInt(), 0);
}

TEST_F(PlayerRecordPageTest, NoAccountNoRecord) {
    for (const char* target : {"/explore/record.php?user_index=99", "/explore/record.php?user_index=x",
                               "/explore/record.php"}) {
        SCOPED_TRACE(target);
        const httplib::Result reply = get(target);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 404);
    }
}

}  // namespace
