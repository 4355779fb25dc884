// The explorer's controls of a running server, on a port of their own: the server's clock moved
// on (never back), and its replies spoiled after it applied them, a chosen number of times.
#include <httplib.h>
#include <json/json.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "GameClient.h"
#include "GameRules.h"
#include "GameServer.h"
#include "HostileMode.h"
#include "ServerControls.h"

namespace {

// 2023-11-14 22:13:20 UTC: five hours and 47 minutes before the server's day turns at 04:00.
constexpr std::int64_t kStart = 1700000000;

class ServerControlsTest : public ::testing::Test {
protected:
    gameserver::GameServerOptions options() {
        gameserver::GameServerOptions o;
        o.clock = controls.clock();
        o.hostile = hostile;
        o.logSink = [](const std::string&) {};
        return o;
    }
    httplib::Result control(const std::string& path, const std::string& form) {
        httplib::Client http("127.0.0.1", controls.port());
        return http.Post(path, form, "application/x-www-form-urlencoded");
    }
    Json::Value record() {
        httplib::Client http("127.0.0.1", server.port());
        Json::Value root;
        const httplib::Result reply = http.Get("/explore/record.php?user_index=1");
        if (reply) Json::Reader().parse(reply->body, root);
        return root;
    }
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-1");
    }

    std::atomic<std::int64_t> now{kStart};
    std::shared_ptr<gameserver::HostileMode> hostile = std::make_shared<gameserver::HostileMode>();
    gameserver::ServerControls controls{[this] { return now.load(); }, hostile};
    gameserver::GameServer server{options()};
    bool started = controls.start(0) && server.start();
    GameClient client{server.port()};
};

TEST_F(ServerControlsTest, MoveTheServersClockOnAndNeverBack) {
    EXPECT_EQ(client.post("current_servertime").integer(0, "current_servertime"), kStart);
    // A new account's daily counts stand on the server's day until it turns.
    EXPECT_EQ(record()["days"]["quests"].asInt(), 1);
    const httplib::Result moved = control("/clock", "advance=21600");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->status, 200);
    EXPECT_EQ(moved->body, std::to_string(kStart + 21600) + "\n");
    EXPECT_EQ(client.post("current_servertime").integer(0, "current_servertime"), kStart + 21600);
    EXPECT_EQ(record()["days"]["quests"].asInt(), 0) << "the server's day turned at its reset hour, 04:00";
    // The base clock still runs beneath.
    now = kStart + 10;
    EXPECT_EQ(client.post("current_servertime").integer(0, "current_servertime"), kStart + 21610);
    for (const char* form : {"advance=-5", "advance=x", "", "advance=40000000"}) {
        SCOPED_TRACE(form);
        const httplib::Result refused = control("/clock", form);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400);
    }
    EXPECT_EQ(client.post("current_servertime").integer(0, "current_servertime"), kStart + 21610);
}

TEST_F(ServerControlsTest, SpoilTheNextRepliesOfAPageAfterTheServerAppliedThem) {
    const httplib::Result spoiled = control("/spoil", "path=/current_servertime.php&how=emptyArray&times=1");
    ASSERT_TRUE(spoiled);
    EXPECT_EQ(spoiled->status, 200);
    EXPECT_EQ(client.post("current_servertime").body, "[]");
    EXPECT_EQ(client.post("current_servertime").integer(0, "current_servertime"), kStart) << "once only";
    // Numbers replaced where the verdict stands apart, for every reply until cleared.
    ASSERT_EQ(control("/spoil", "path=/current_servertime.php&how=numbers&times=-1&number=5")->status, 200);
    EXPECT_EQ(client.post("current_servertime").integer(0, "remain_inittime04"), 5);
    EXPECT_EQ(client.post("current_servertime").integer(0, "remain_inittime12"), 5);
    ASSERT_EQ(control("/clear", "")->status, 200);
    EXPECT_EQ(client.post("current_servertime").integer(0, "remain_inittime04"), 20800) << "22:13:20 to 04:00";
    for (const char* form : {"path=/x.php&how=bogus", "how=reset", "path=&how=reset", "path=/x.php&how=reset&times=x"}) {
        SCOPED_TRACE(form);
        const httplib::Result refused = control("/spoil", form);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400);
    }
}

// A device whose reply was spoiled cannot tell whether the server granted or refused it; the
// explorer asks, so as to judge what the device shows after its re-send.
TEST_F(ServerControlsTest, TellWhetherThePagesLastSpoiledReplyHadBeenApplied) {
    const auto told = [this] {
        const httplib::Result reply = control("/spoiled", "path=/adsgift.php");
        return reply ? reply->body : std::string("no reply");
    };
    EXPECT_EQ(told(), "none\n");
    ASSERT_EQ(control("/spoil", "path=/adsgift.php&how=emptyArray&times=1")->status, 200);
    EXPECT_EQ(client.post("adsgift", {{"code", "1"}}).body, "[]");
    EXPECT_EQ(server.player(1)->diamonds, 104) << "the first video pays its row";
    EXPECT_EQ(told(), "applied\n");
    // The next video comes before the server's wait is over: refused with a 200 and its verdict.
    ASSERT_EQ(control("/spoil", "path=/adsgift.php&how=emptyArray&times=1")->status, 200);
    EXPECT_EQ(client.post("adsgift", {{"code", "1"}}).body, "[]");
    EXPECT_EQ(server.player(1)->diamonds, 104);
    EXPECT_EQ(told(), "refused\n");
    // A reply not spoiled leaves what was told of the last spoiled one.
    EXPECT_EQ(client.post("adsgift", {{"code", "1"}}).integer(0, "return"), 1000);
    EXPECT_EQ(told(), "refused\n");
    EXPECT_EQ(control("/spoiled", "")->status, 400);
}

// A count of the day used up is refused until the server's day turns; the record lists each such
// refusal, so that one met after the resets the server told can be told.
TEST_F(ServerControlsTest, TheRecordListsTheRefusalsOfADaysCountUsedUp) {
    EXPECT_EQ(client.postPlain("chulsuc").integer(0, "return"), 1);
    EXPECT_EQ(client.postPlain("chulsuc").integer(0, "return"), 0);
    Json::Value root = record();
    ASSERT_EQ(root["dayRefusals"].size(), 1u);
    EXPECT_EQ(root["dayRefusals"][0].asString(), "/chulsuc.php: attendance already taken today");
    ASSERT_EQ(control("/clock", "advance=86400")->status, 200);
    EXPECT_EQ(client.postPlain("chulsuc").integer(0, "return"), 1);
    EXPECT_EQ(record()["dayRefusals"].size(), 1u);
}

TEST_F(ServerControlsTest, TheRecordTellsTheStagesAndEachDailyCountsDay) {
    ASSERT_TRUE(server.editPlayer(1, [this](gameserver::Player& p) {
        p.progress = {12, 3, 1};
        p.arena.day = gameserver::GameRules::dayOf(now.load());
        p.mirror.day = gameserver::GameRules::dayOf(now.load()) - 1;
    }));
    const Json::Value root = record();
    ASSERT_EQ(root["stages"].size(), 3u);
    EXPECT_EQ(root["stages"][0].asInt(), 12);
    EXPECT_EQ(root["stages"][1].asInt(), 3);
    EXPECT_EQ(root["stages"][2].asInt(), 1);
    EXPECT_EQ(root["days"]["arena"].asInt(), 1);
    EXPECT_EQ(root["days"]["mirror"].asInt(), 0);
    for (const char* day : {"quests", "attendance", "arena", "dungeon", "mirror", "illusion"}) {
        EXPECT_TRUE(root["days"][day].isInt()) << day;
    }
}

}  // namespace
