// The server's tutorial ends with the device's, on each road by which a device leaves it: the
// reward claimed, a device that lost its store rejoining an account whose nickname was made
// before (the boot then takes the tutorial for done), and another device loading the account by
// its linked identity. Past it, a rune costs its gold, a stage no longer tops up the tutorial
// rune's material, and the reward is paid once at most.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameClient.h"
#include "GameRules.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::GameRules;
using gameserver::Player;

namespace {

constexpr const char* kDevice = "device-tutorial";

struct Road {
    const char* name;
    // Leaves the tutorial for the account of `me` (booted, user index 1) as its device does.
    std::function<void(GameServer&, GameClient& me)> leave;
    long long rewardAfter;  // the reward's answer after the road: 1 still claimable, 0 taken
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

// Skill 1's first rune at grade 1, tier 1: one of material 1 and, past the tutorial, 1,000 gold.
GameClient::Reply firstRune(GameClient& client) {
    GameClient::Params params = {{"code", "1"}, {"luncode", "1"}, {"whatitem1", "1"}, {"whatitemvalue1", "1"}};
    for (int i = 2; i <= 6; ++i) {
        params.emplace_back("whatitem" + std::to_string(i), "0");
        params.emplace_back("whatitemvalue" + std::to_string(i), "0");
    }
    return client.post("skilllunupgrade", params);
}

void makeTheNickname(GameServer& server) {
    server.editPlayer(1, [](Player& p) {
        p.nickname = "Ranger";
        p.nicknameMade = true;
    });
}

const Road kRoads[] = {
    {"the reward claimed", [](GameServer&, GameClient& me) { me.post("tutorialbosang"); }, 0},
    // The boot of a device without its store: the account is found by the device id, and the
    // default nickname's answer says the account made its own before.
    {"the store lost and the account rejoined",
     [](GameServer& server, GameClient& me) {
         makeTheNickname(server);
         GameClient again(server.port());
         again.distribution("/dist/version.php");
         EXPECT_EQ(again.post("user5", {{"phone_key", kDevice}}).lastInteger("return"), 2);
         again.openSession(kDevice);
         EXPECT_EQ(again.post("uservalue", {{"code", "11"}, {"changeid", "Wanderer"}}).lastInteger("return"), 100);
         me.openSession(kDevice);
         me.titleRanking();
     },
     1},
    {"the account loaded on another device",
     [](GameServer& server, GameClient& me) {
         makeTheNickname(server);
         EXPECT_EQ(me.post("googleloginserver", {{"googleloginuid", "g-uid-7"}, {"code", "1"}}).integer(0, "uservalue0"), 1);
         GameClient other(server.port());
         other.bootNewDevice("device-other", "Wanderer");
         EXPECT_EQ(other.post("googleloginserver", {{"googleloginuid", "g-uid-7"}, {"code", "2"}}).integer(0, "uservalue0"), 3);
         me.openSession(kDevice);
         me.titleRanking();
     },
     1},
};

class TutorialOver : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        me.bootNewDevice(kDevice, "Wanderer");
        ASSERT_EQ(me.userIndex, 1);
        server.editPlayer(1, [](Player& p) { p.bag1[0] = 1; });
    }

    Player player() const { return *server.player(1); }

    GameServer server{gameserver_test::seeded(3)};
    bool started = server.start();
    GameClient me{server.port()};
};

TEST_P(TutorialOver, ARoadOutOfTheTutorialEndsItOnTheServer) {
    ASSERT_EQ(GameRules::tutorialRuneShortfall(player(), 0), 0) << "the new player holds the rune's material";
    server.editPlayer(1, [](Player& p) { p.bag1[0] = 0; });
    ASSERT_EQ(GameRules::tutorialRuneShortfall(player(), 0), 1) << "a stage tops up what the tutorial's rune lacks";
    server.editPlayer(1, [](Player& p) { p.bag1[0] = 1; });

    GetParam().leave(server, me);
    ASSERT_FALSE(HasFailure());
    server.editPlayer(1, [](Player& p) { p.bag1[0] = 0; });
    EXPECT_EQ(GameRules::tutorialRuneShortfall(player(), 0), 0) << "no stage pays the rune's material any more";
    server.editPlayer(1, [](Player& p) { p.bag1[0] = 1; });
    const double gold = player().gold;
    EXPECT_EQ(firstRune(me).integer(0, "return"), 1);
    EXPECT_DOUBLE_EQ(player().gold, gold - 1000) << "the rune costs its gold";

    EXPECT_EQ(me.post("tutorialbosang").lastInteger("return"), GetParam().rewardAfter);
    EXPECT_EQ(me.post("tutorialbosang").lastInteger("return"), 0) << "the reward once at most";
    EXPECT_TRUE(player().tutorialRewardTaken);
}

INSTANTIATE_TEST_SUITE_P(Roads, TutorialOver, ::testing::ValuesIn(kRoads), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
});

TEST(TutorialOverNot, ADeviceThatLostItsStoreBeforeTheNicknameStaysInTheTutorial) {
    GameServer server(gameserver_test::seeded(3));
    ASSERT_TRUE(server.start());
    GameClient me(server.port());
    me.bootNewDevice(kDevice, "Wanderer");
    // The same device again without its store, before its nickname was made: the boot's default
    // name is taken as before and the tutorial starts over, on both sides.
    GameClient again(server.port());
    again.bootNewDevice(kDevice, "Wanderer");
    ASSERT_EQ(again.userIndex, 1);
    server.editPlayer(1, [](Player& p) { p.bag1[0] = 1; });
    const double gold = server.player(1)->gold;
    EXPECT_EQ(firstRune(again).integer(0, "return"), 1);
    EXPECT_DOUBLE_EQ(server.player(1)->gold, gold) << "the tutorial's rune is free";
}

}  // namespace
