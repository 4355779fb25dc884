// The illusion trial's pages of the loopback server: the entry within the VIP level's daily
// entries and the diamonds it costs, the six slots of offers drawn for the run, the reward table
// of each difficulty, and the end that pays the rows of the step reached; a re-sent entry or end
// answered as the first and applied once.
#include <gtest/gtest.h>

#include <string>

#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::Player;

namespace {

// Every test gets a server and a player of its own, so entries, diamonds and the best step never
// carry over from one test to the next.
class IllusionPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-illusion");
        client.fullLoad();
        // VIP 4 (17,000 points): two entries a day; 300 diamonds.
        server.editPlayer(client.userIndex, [](Player& p) {
            p.vipPoints = 17000;
            p.diamonds = 300;
            p.level = 5;
            p.xp = 0;
            p.gold = 1000;
        });
    }
    // A copy of the record as it stands at the call, so each expectation has to call it anew after
    // a request. It reads the server directly and sends nothing, which leaves the client's last
    // sending in place for resend().
    Player player() const { return *server.player(client.userIndex); }
    // Each call is a new sending with a fresh idempotency key, so two calls are two entries; only
    // resend() repeats the key of the one before.
    GameClient::Reply enter() { return client.post("illusion_enter4"); }
    GameClient::Reply end(int step) { return client.post("illusion_end2", {{"step", std::to_string(step)}}); }

    GameServer server{gameserver_test::seeded(11)};
    // Members are initialised in the order they are declared: the server must be started here
    // before the client below reads its port. SetUp can then only check the outcome.
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(IllusionPages, AnEntryCostsItsPriceOnceAndOpensARunOfSixDrawnSlots) {
    const GameClient::Reply first = enter();
    EXPECT_EQ(first.integer(0, "return"), 0);
    EXPECT_EQ(first.integer(0, "result_illusionbuy"), 1);
    EXPECT_EQ(first.integer(0, "result_dia"), 200);
    for (int k = 1; k <= 6; ++k) {
        const std::string offers = first.text(0, "item_id_in_category" + std::to_string(k));
        ASSERT_EQ(offers.size(), 9u) << offers;
        for (int g = 0; g < 3; ++g) {
            // Nine characters hold three offers of three characters each, and the first two of
            // each are the code: the groups start at 0, 3 and 6.
            const int code = std::stoi(offers.substr(static_cast<std::size_t>(3 * g), 2));
            EXPECT_GE(code, 21);
            EXPECT_LE(code, 35);
        }
    }
    EXPECT_EQ(client.resend().body, first.body) << "a re-send is answered as the first";
    EXPECT_EQ(player().diamonds, 200);
    // The 100 diamonds spent count as VIP points too: 17,000 becomes 17,100.
    EXPECT_EQ(player().vipPoints, 17100);
    EXPECT_EQ(player().illusion.entriesUsed, 1);
}

TEST_F(IllusionPages, EntriesEndWithTheDayOrTheDiamonds) {
    server.editPlayer(client.userIndex, [](Player& p) { p.vipPoints = 5000; });  // VIP 2: one a day
    ASSERT_EQ(enter().integer(0, "return"), 0);
    // The run is closed first, so the refusal that follows comes from the day's entries and not
    // from a run still open.
    ASSERT_EQ(end(1).integer(0, "return"), 0);
    EXPECT_EQ(enter().integer(0, "return"), 100) << "no entry left today";
    server.editPlayer(client.userIndex, [](Player& p) {
        // More VIP points lift the daily limit, so the entry gets as far as its price: 149 is one
        // diamond short of 150, and nothing is taken.
        p.vipPoints = 200000;
        p.diamonds = 149;
    });
    EXPECT_EQ(enter().integer(0, "return"), 101) << "the second entry costs 150";
    EXPECT_EQ(player().diamonds, 149);
    server.editPlayer(client.userIndex, [](Player& p) { p.vipPoints = 0; });
    // The diamonds are still one short of the second entry's price, yet the answer is 100 and not
    // 101: the entries are judged before the diamonds.
    EXPECT_EQ(enter().integer(0, "return"), 100) << "VIP 0 has no entry";
}

TEST_F(IllusionPages, EachDifficultyHasItsTable) {
    for (int step = 1; step <= 3; ++step) {
        // Here "step" is the difficulty, 1 to 3, while illusion_end2 takes the stage reached under
        // the same name.
        const GameClient::Reply table = client.post("illusion_reward_info", {{"step", std::to_string(step)}});
        EXPECT_EQ(table.integer(0, "return"), 0);
        EXPECT_EQ(table.integer(1, "type1"), 2);
        EXPECT_EQ(table.integer(1, "value1"), 5 * step) << "material 5, 10, 15";
        EXPECT_EQ(table.integer(1, "type4"), 3);
        EXPECT_EQ(table.integer(1, "value4"), 3 + step);
        EXPECT_EQ(table.integer(1, "4gear4"), step == 3 ? 1 : 0);
    }
    EXPECT_EQ(client.post("illusion_reward_info", {{"step", "4"}}).status, 400);
}

TEST_F(IllusionPages, TheEndPaysTheRowsOfTheLastGroupOfFiveOnce) {
    ASSERT_EQ(enter().integer(0, "return"), 0);
    // Step 8: the normal table's first three stages: experience 40, material 10 twice, 2,000 gold.
    const GameClient::Reply first = end(8);
    EXPECT_EQ(first.integer(0, "return"), 0);
    EXPECT_EQ(first.integer(1, "reward_type0"), 1);
    EXPECT_EQ(first.integer(1, "reward_value0"), 40);
    EXPECT_EQ(first.integer(1, "reward_type1"), 2);
    EXPECT_EQ(first.integer(1, "reward_value1"), 10);
    EXPECT_EQ(first.integer(1, "reward_count1"), 2);
    EXPECT_EQ(first.integer(1, "reward_type2"), 5);
    EXPECT_EQ(first.integer(1, "reward_count2"), 2000);
    // Stages 6 to 10 belong to the normal table, so step 8 is its third stage and pays rows 0 to
    // 2; a fourth row must be absent, not zero.
    EXPECT_FALSE(first.root[1].isMember("reward_type3"));
    EXPECT_EQ(client.resend().body, first.body) << "a re-send is answered as the first";
    EXPECT_EQ(player().xp, 40);
    // Material 10 lies at index 9, as the bag counts from zero.
    EXPECT_EQ(player().bag1[9], 2);
    EXPECT_DOUBLE_EQ(player().gold, 3000.0);
    EXPECT_EQ(player().illusion.best, 8);
    EXPECT_EQ(player().questValue[24], 1) << "the illusion quest";
    // A new key makes this a new request, so it is judged against the closed run instead of being
    // answered from the kept reply.
    EXPECT_EQ(end(9).integer(0, "return"), 10000) << "the run has ended";

    // A multiple of five pays all five rows, the gear among them into its list.
    ASSERT_EQ(enter().integer(0, "return"), 0);
    // The second entry fits both limits: VIP 4 allows two a day, and the 200 diamonds left cover
    // its 150.
    const GameClient::Reply hard = end(15);
    EXPECT_EQ(hard.integer(1, "reward_type4"), 3);
    EXPECT_EQ(hard.integer(1, "gear_code4"), 31);
    const int category = static_cast<int>(hard.integer(1, "gear_category4"));
    ASSERT_GE(category, 1);
    ASSERT_LE(category, 3);
    // The category counts from one and the gear lists from zero; the new item is expected at the
    // end of its list.
    EXPECT_EQ(player().gear[static_cast<std::size_t>(category - 1)].back().code, 31);
}

TEST_F(IllusionPages, TheFullLoadReportsTheDaysEntriesAndTheBest) {
    ASSERT_EQ(enter().integer(0, "return"), 0);
    ASSERT_EQ(end(3).integer(0, "return"), 0);
    const auto load = client.fullLoad();
    ASSERT_FALSE(load.empty());
    // Without this flag the test would pass even if no reply of the load carried the illusion
    // keys.
    bool found = false;
    for (const auto& reply : load) {
        if (reply.size() == 0 || !reply.root[0].isMember("illusionbuy")) continue;
        found = true;
        EXPECT_EQ(reply.integer(0, "illusionbuy"), 1);
        EXPECT_EQ(reply.integer(0, "illusionbest"), 3);
    }
    EXPECT_TRUE(found);
}

}  // namespace
