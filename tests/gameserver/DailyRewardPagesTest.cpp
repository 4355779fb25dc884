// The daily reward's season on the loopback server, from a reward table of the test's own: the
// season has as many days as the table gives its two lines, and a step's claim grants every kind
// its rows give, or is refused whole.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "GameClient.h"
#include "GameServer.h"
#include "RewardTableFolder.h"

using gameserver::Player;

namespace {

constexpr std::int64_t kStart = 1700000000;
constexpr std::int64_t kDay = 86400;

// The normal line's days 1 to 5 and day 6 of the special line: a material of each bag, gear, a
// crystal, and on day 5 a reward of a kind no page books (the tower's event goods).
struct SeasonTable : RewardTableFolder {
    SeasonTable() : RewardTableFolder(R"(
            {"nDungeonKind": 2, "nStage": 1, "nItem": 1, "nItemIndex": 3, "nMin": 2, "nMax": 2},
            {"nDungeonKind": 2, "nStage": 2, "nItem": 8, "nItemIndex": 4, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 2, "nStage": 3, "nItem": 13, "nItemIndex": 2, "nMin": 1, "nMax": 1},
            {"nDungeonKind": 2, "nStage": 4, "nItem": 5, "nItemIndex": 5, "nMin": 3, "nMax": 3},
            {"nDungeonKind": 2, "nStage": 5, "nItem": 1000, "nItemIndex": 0, "nMin": 5, "nMax": 5},
            {"nDungeonKind": 3, "nStage": 6, "nItem": 3, "nItemIndex": 0, "nMin": 50, "nMax": 50})") {}
};

class DailyRewardPages : public ::testing::Test {
protected:
    static gameserver::GameServerOptions options(const SeasonTable& table, std::shared_ptr<std::atomic<std::int64_t>> now) {
        gameserver::GameServerOptions o;
        o.clock = [now] { return now->load(); };
        o.logSink = [](const std::string&) {};
        o.tableFolders = {table.folder.path()};
        return o;
    }
    void SetUp() override {
        ASSERT_TRUE(started) << server.tableFault();
        client.bootNewDevice("device-season");
        ASSERT_EQ(client.post("dailyrewardget").integer(0, "return"), 1) << "the season starts at its first read";
    }

    // Both lines with the normal line's step `day` written `code` (the steps before it taken).
    GameClient::Params claim(int day, int code, const std::string& reward) {
        std::string normal;
        std::string special;
        for (int n = 1; n <= 6; ++n) {
            normal += (n > 1 ? "_" : "") + std::to_string(n < day ? taken[n - 1] : n == day ? code : 0);
            special += n > 1 ? "_0" : "0";
        }
        return {{"normal", normal}, {"special", special}, {"reward", reward}};
    }
    Player me() const { return *server.player(client.userIndex); }

    SeasonTable table;
    std::shared_ptr<std::atomic<std::int64_t>> now = std::make_shared<std::atomic<std::int64_t>>(kStart);
    gameserver::GameServer server{options(table, now)};
    bool started = server.start();
    GameClient client{server.port()};
    int taken[6] = {};
};

TEST_F(DailyRewardPages, TheSeasonHasTheDaysTheTableGives) {
    const GameClient::Reply read = client.post("dailyrewardget");
    EXPECT_EQ(read.integer(0, "endday"), 6) << "the special line's sixth day is the last";
    EXPECT_EQ(read.text(0, "normal"), "0_0_0_0_0_0");
    EXPECT_EQ(read.text(0, "special"), "0_0_0_0_0_0");
    EXPECT_EQ(client.post("userallvalue9", {{"timezone", "UTC"}}).text(0, "normal"), "0_0_0_0_0_0");
    *now += 30 * kDay;
    EXPECT_EQ(client.post("dailyrewardget").integer(0, "today"), 6) << "past its end the season stays on its last day";
}

// Each step grants what its row gives: the first bag's material, gear into its list and the
// book, a crystal into its list (its step as the code), the second bag's material.
TEST_F(DailyRewardPages, EachStepGrantsEveryKindItsRowsGive) {
    struct Step {
        const char* reward;
        int code;  // the step as the device writes it once taken
        std::function<void(const Player& before, const Player& after)> granted;
    };
    const Step steps[] = {
        {"1_3_2", 1, [](const Player& b, const Player& a) { EXPECT_EQ(a.bag1[2], b.bag1[2] + 2); }},
        {"8_4_1", 104,
         [](const Player& b, const Player& a) {
             ASSERT_EQ(a.gear[0].size(), b.gear[0].size() + 1);
             EXPECT_EQ(a.gear[0].back().code, 4);
             EXPECT_EQ(a.book[0][3], 1);
         }},
        {"13_2_1", 1,
         [](const Player& b, const Player& a) {
             ASSERT_EQ(a.gear[5].size(), b.gear[5].size() + 1);
             EXPECT_EQ(a.gear[5].back().code, 2);
         }},
        {"5_5_3", 5, [](const Player& b, const Player& a) { EXPECT_EQ(a.bag2[4], b.bag2[4] + 3); }},
    };
    for (int day = 1; day <= 4; ++day) {
        SCOPED_TRACE(day);
        const Step& step = steps[day - 1];
        // Day d's points complete the steps before it: the step of day d is claimed the day after.
        *now = kStart + day * kDay;
        const Player before = me();
        const GameClient::Reply reply = client.post("dailyrewardset", claim(day, step.code, step.reward));
        ASSERT_EQ(reply.integer(0, "return"), 1) << server.requests().back().refusal;
        step.granted(before, me());
        taken[day - 1] = step.code;
    }
}

// A step whose row gives a kind the server cannot book is refused whole and stays open.
TEST_F(DailyRewardPages, AStepOfAKindNoPageBooksIsRefused) {
    for (int day = 1; day <= 4; ++day) taken[day - 1] = 1;
    server.editPlayer(client.userIndex, [](Player& p) { p.rewards.normalSteps = {1, 1, 1, 1, 0, 0}; });
    *now = kStart + 5 * kDay;
    const Player before = me();
    EXPECT_EQ(client.post("dailyrewardset", claim(5, 8, "1000_0_5")).integer(0, "return"), 0);
    EXPECT_EQ(server.requests().back().refusal, "daily reward step 5: no reward of kind 1000 is booked, 1000_0_5");
    EXPECT_EQ(me().rewards.normalSteps[4], 0) << "the step stays open";
    EXPECT_EQ(me().eventGoods, before.eventGoods);
}

}  // namespace
