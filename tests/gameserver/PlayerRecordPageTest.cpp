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
    EXPECT_EQ(root["gear"].asInt(), startingGear + 2);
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
