// The equipment video's reward page: one gear into the gear list and the book, the day's waits
// between videos, and a new day.
#include <gtest/gtest.h>

#include <atomic>

#include "GameClient.h"
#include "GameServer.h"

using gameserver::GameServer;
using gameserver::GameServerOptions;

namespace {

constexpr std::int64_t kMidnight = 1700006400;  // a server day's start (a multiple of 86400)

class EquipVideo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-1", "Wanderer");
    }
    static GameServerOptions options(std::atomic<std::int64_t>& now) {
        GameServerOptions o;
        o.clock = [&now] { return now.load(); };
        o.logSink = [](const std::string&) {};
        return o;
    }

    std::atomic<std::int64_t> now{kMidnight + 3600};
    GameServer server{options(now)};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(EquipVideo, GrantsOneGearThenWaitsAsTheDayGoesOn) {
    // Seconds after the grant before the next, and what a video inside the wait gets.
    struct Step {
        std::int64_t after;  // seconds after the step before
        int verdict;
    };
    const Step steps[] = {{0, 0}, {29, 1000}, {1, 0}, {59, 1000}, {1, 0}, {60, 0}, {0, 0}, {0, 0}};
    // player() answers a copy: it is kept in a local before its lists are read.
    const auto before = server.player(1);
    ASSERT_TRUE(before.has_value());
    std::size_t listed = 0;
    for (const auto& list : before->gear) listed += list.size();
    int granted = 0;
    for (const Step& s : steps) {
        now += s.after;
        GameClient::Reply reply = client.post("equip_ad2", {});
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.integer(1, "returnvalue"), s.verdict) << "at +" << s.after;
        if (s.verdict != 0) continue;
        ++granted;
        const int category = reply.integer(0, "category");
        const int code = reply.integer(0, "realcode0");
        ASSERT_GE(category, 1);
        ASSERT_LE(category, 5);
        ASSERT_GE(code, 1);
        ASSERT_LE(code, 15) << "stars 1 to 3";
        const auto player = server.player(1);
        EXPECT_GE(player->book[static_cast<std::size_t>(category - 1)][static_cast<std::size_t>(code - 1)], 1);
        EXPECT_EQ(player->gear[static_cast<std::size_t>(category - 1)].back().code, code);
    }
    const auto last = server.player(1);
    ASSERT_TRUE(last.has_value());
    std::size_t after = 0;
    for (const auto& list : last->gear) after += list.size();
    EXPECT_EQ(after, listed + static_cast<std::size_t>(granted));
    EXPECT_EQ(last->questValue[20], 8) << "the watch-videos quest counts each video, as the device does";
    // A new day starts with the short wait again.
    now = kMidnight + 86400 + 10;
    EXPECT_EQ(client.post("equip_ad2", {}).integer(1, "returnvalue"), 0);
    now += 29;
    EXPECT_EQ(client.post("equip_ad2", {}).integer(1, "returnvalue"), 1000);
}

}  // namespace
