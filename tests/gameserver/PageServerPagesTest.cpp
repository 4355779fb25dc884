/*
 * Posts plain forms to the server's PHP-style pages and checks their JSON answers: user records,
 * name checks, opponents, guild friends and race wars. The fixture adds two accounts to the one
 * BootedPlayer supplies, and the tests address them by index in editPlayer and as a1, a2 and a3 in
 * forms. Many steps build on state left by earlier ones, so the order of the posts within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "BootedPlayer.h"
#include "PageServerPages.h"

namespace {

// Three accounts: "Wanderer" (a1, level 1), "Rover" (a2, level 30), "Cobalt" (a3, level 60,
// its name not yet confirmed).
class PageServerPages : public BootedPlayer {
protected:
    void SetUp() override {
        BootedPlayer::SetUp();
        // The order of these names decides the indices: Rover becomes 2 and Cobalt 3, which the
        // edits below rely on.
        for (const char* name : {"Rover", "Cobalt"}) {
            GameClient other(server.port());
            other.bootNewDevice(std::string("device-") + name, name);
        }
        server.editPlayer(1, [](gameserver::Player& p) { p.nicknameMade = true; });
        server.editPlayer(2, [](gameserver::Player& p) {
            p.level = 30;
            p.nicknameMade = true;
        });
        server.editPlayer(3, [](gameserver::Player& p) { p.level = 60; });
    }
    // The page layer posts plain forms, as the publisher's older pages take them.
    GameClient::Reply page(const std::string& name, const std::string& form) {
        return client.raw("POST", std::string(gameserver::PageServerPages::kPrefix) + name, form);
    }
    // A missing "result" reads as -1, which no case expects, so it fails the comparison. The
    // status is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    long long result(const std::string& name, const std::string& form) {
        const GameClient::Reply reply = page(name, form);
        EXPECT_EQ(reply.status, 200) << name << " " << form << ": " << reply.body;
        return reply.root.get("result", -1).asInt64();
    }
};

TEST_F(PageServerPages, TheUserRecordAndTheNameCheck) {
    struct Case {
        const char* page;
        const char* form;
        long long result;
    };
    // The rows run in order against one server, so a repeated InsertData or DeleteTempData meets
    // what the row before it left. In a form a plus stands for a space, so "Wander+er" asks for
    // "Wander er", which is free.
    for (const Case& c : {Case{"InsertData.php", "gameid=a1&g_date=1700000000", 1},
                          Case{"InsertData.php", "gameid=a1&g_date=1700000001", 2},  // on record already
                          Case{"DeleteTempData.php", "tempid=a1&temp=1700000002", 1},
                          Case{"DeleteTempData.php", "tempid=a1&temp=1700000003", 0},
                          Case{"NameChk.php", "name=Wanderer&temp=1700000000", 0},  // taken
                          Case{"NameChk.php", "name=Wander+er&temp=1700000000", 1},
                          Case{"NameChk.php", "name=Cobalt&temp=1700000000", 1},  // not yet confirmed
                          Case{"NameChk.php", "name=Nobody&support_name=Rover&temp=1700000000", 1}}) {
        EXPECT_EQ(result(c.page, c.form), c.result) << c.page << " " << c.form;
    }
    EXPECT_EQ(page("NameChk.php", "name=Nobody&support_name=Rover&temp=1").root["support"], 1);
    EXPECT_EQ(page("NameChk.php", "name=Nobody&support_name=Nemo&temp=1").root["support"], 0);
    // Without g_date the page answers 400, hence page() here and not result(), which expects 200.
    EXPECT_EQ(page("InsertData.php", "gameid=a1").status, 400);
}

TEST_F(PageServerPages, AnOpponentIsTheAccountNearestTheLevelAndAFriendAGuildMate) {
    // The level in the form counts, not the asker's own: from 50, a3 is 10 away and a2 is 20.
    // Measured from a1's level 1, a2 would be nearer.
    const GameClient::Reply enemy = page("GetEnemy.php", "race=1&level=50&gameid=a1&temp=1700000000");
    EXPECT_EQ(enemy.root["result"], 1);
    EXPECT_EQ(enemy.root["gameid"], "a3");
    EXPECT_EQ(enemy.root["name"], "Cobalt");
    EXPECT_EQ(enemy.root["level"], 60);
    EXPECT_EQ(page("GetEnemy.php", "race=1&level=60&gameid=a3&temp=1").root["gameid"], "a2") << "never the asking user";
    EXPECT_EQ(result("GetEnemyFriend.php", "race=1&level=50&gameid=a1&temp=1"), 0) << "no guild, no friends";
    server.editGuilds([](gameserver::GuildState& state) {
        gameserver::Guild guild;
        guild.index = 1001;
        guild.masterIndex = 1;
        // Only a1 and a2 join, so the friend is a2 although a3 is closer to level 50.
        guild.members = {gameserver::GuildMember{1, 0, 0, 0}, gameserver::GuildMember{2, 0, 0, 0}};
        state.guilds[1001] = guild;
    });
    EXPECT_EQ(page("GetEnemyFriend.php", "race=1&level=50&gameid=a1&temp=1").root["gameid"], "a2");
}

TEST_F(PageServerPages, ARaceWarPaysItsWinningRaceOnceItIsOver) {
    // A war is numbered by its day since the epoch; a time of 1700000000, for instance, gives
    // 19675.
    const long long war = kBootTime / 86400;
    const std::string warId = "&warid=" + std::to_string(war) + "&temp=1";
    EXPECT_EQ(result("InsertWarResult.php", "userid=a1&race=1&destroy=5&temp=1"), 1);
    EXPECT_EQ(result("InsertWarResult.php", "userid=a2&race=2&destroy=4&temp=1"), 1);
    EXPECT_EQ(result("InsertWarResult.php", "userid=a3&race=2&destroy=3&temp=1"), 1);
    EXPECT_EQ(result("InsertWarResult.php", "userid=b1&race=1&destroy=100&temp=1"), 0) << "another server's user";
    const GameClient::Reply time = page("GetTime.php", "temp=1");
    EXPECT_EQ(time.root["warid"].asInt64(), war);
    // 5 + 4 + 3; the 100 refused for b1 is not counted.
    EXPECT_EQ(time.root["destroy"], 12);
    const GameClient::Reply outcome = page("GetResult.php", "userid=a1" + warId);
    // Race 2 wins by its sum, 4 + 3 = 7 against 5, though the largest single result belongs to
    // race 1.
    EXPECT_EQ(outcome.root["winner"], 2);
    Json::Value races;
    Json::Reader().parse(R"([{"destroy":5,"race":1},{"destroy":7,"race":2}])", races);
    EXPECT_EQ(outcome.root["races"], races);
    EXPECT_EQ(result("GetResult.php", "userid=a1&warid=12&temp=1"), 0);

    EXPECT_EQ(result("GetReward.php", "userid=a2" + warId), 0) << "the war is not over";
    // One day on, the day number has passed the war's, so rewards can be claimed.
    now += 86400;
    struct Case {
        const char* user;
        long long result;
    };
    // The first claim of a winner answers 1 and a repeat 2. a3 can still claim after a2, and a1 of
    // the losing race gets 0.
    for (const Case& c : {Case{"a2", 1}, Case{"a2", 2}, Case{"a3", 1}, Case{"a1", 0}}) {
        EXPECT_EQ(result("GetReward.php", std::string("userid=") + c.user + warId), c.result) << c.user;
    }
}

}  // namespace
