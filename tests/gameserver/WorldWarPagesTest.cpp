// The world guild war's pages of the loopback server: a guild's road from not matched through
// the matching, the doll battles that bring the opponent's doll down and the result shown once;
// the tickets and points each battle spends and earns; a re-sent start or end answered as the
// first; the guild's doll read, changed, renamed, upgraded from its pool and donated to.
#include <gtest/gtest.h>

#include <string>

#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::Player;
using gameserver::WorldWarState;

namespace {

// The guild named in each request made through `post`, and the key its record is found under in
// the war's state.
constexpr int kGuild = 1550;

// One client acts for one guild on a seeded server. The opponent comes from the server's matching,
// so a test needs no second client.
class WorldWarPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        client.bootNewDevice("device-war");
        client.fullLoad();
    }

    // The parameters come by value, so the guild can be added at the end without touching the
    // caller's list. It becomes part of the body that `client.resend()` repeats.
    GameClient::Reply post(const std::string& page, GameClient::Params params = {}) {
        params.emplace_back("guild_index", std::to_string(kGuild));
        return client.post(page, params);
    }
    // Damage is text because one test reports 90,000,000,000, more than an int holds. In these
    // tests an end with win 1 earns 30 points and one with win 2 earns 10.
    GameClient::Reply end(const std::string& damage, int win, int seconds) {
        return post("wroldguildend", {{"damage", damage}, {"win", std::to_string(win)}, {"vstime", std::to_string(seconds)}});
    }
    // Returns a copy, so a test must call it again after a battle to see the change.
    WorldWarState war() const { return server.worldWar(); }

    GameServer server{gameserver_test::seeded(7)};
    bool started = server.start();
    GameClient client{server.port()};
};

// Follows the pairing's state through a whole war: 2 before the matching, 0 while the battles run,
// 1 once the doll is down, and 2 again after the result has been read.
TEST_F(WorldWarPages, AGuildIsMatchedFightsDownTheOpposingDollAndSeesTheResultOnce) {
    EXPECT_EQ(post("wroldguildstatecheck").integer(0, "win"), 0);
    GameClient::Reply pairing = post("wroldguildvs");
    EXPECT_EQ(pairing.integer(0, "return"), 1);
    EXPECT_EQ(pairing.integer(0, "state"), 2);
    EXPECT_EQ(post("wroldguildmatching").integer(0, "return"), 1);
    pairing = post("wroldguildvs");
    ASSERT_EQ(pairing.integer(0, "state"), 0);
    // The rival of another server with its doll 5 at level 1: 100,000 + 5 x 20,000 HP.
    EXPECT_EQ(pairing.integer(0, "sddoll"), 5);
    EXPECT_EQ(pairing.integer(0, "sddollhp"), 200000);
    EXPECT_EQ(pairing.integer(0, "sdatt"), 750);
    EXPECT_EQ(pairing.integer(0, "sddef"), 450);
    EXPECT_EQ(pairing.integer(0, "sdserver"), 2);
    EXPECT_EQ(pairing.integer(0, "tiket"), 3);
    EXPECT_EQ(pairing.integer(0, "rank"), 9999999);

    EXPECT_EQ(post("wroldguildstart").integer(0, "return"), 1);
    GameClient::Reply first = end("150000", 2, 0);
    EXPECT_EQ(first.integer(0, "return"), 1);
    EXPECT_EQ(first.integer(0, "point"), 10);
    // `total` is what the opposing doll has left, not the damage dealt: 200,000 - 150,000 =
    // 50,000. The next pairing read tells the same.
    EXPECT_EQ(first.integer(0, "total"), 50000);
    EXPECT_EQ(first.integer(0, "mydamage"), 150000);
    EXPECT_EQ(post("wroldguildvs").integer(0, "sddollhp"), 50000);

    // More damage than the doll has left counts as what it had.
    EXPECT_EQ(post("wroldguildstart").integer(0, "return"), 1);
    GameClient::Reply last = end("90000000000", 1, 31);
    EXPECT_EQ(last.integer(0, "point"), 30);
    EXPECT_EQ(last.integer(0, "mypoint"), 40);
    // The doll had 50,000 left, so the guild's sum is 150,000 + 50,000 = 200,000. The player's
    // points are 10 + 30 = 40.
    EXPECT_EQ(last.integer(0, "guilddamage"), 200000);
    EXPECT_EQ(last.integer(0, "vstime"), 31);
    EXPECT_EQ(post("wroldguildvs").integer(0, "state"), 1);

    // Reading the result also uses it up, so the reply is kept and its fields checked from the
    // copy. A second post answers win 0 and the guild is unmatched again.
    GameClient::Reply result = post("wroldguildstatecheck");
    EXPECT_EQ(result.integer(0, "win"), 1);
    EXPECT_EQ(result.integer(0, "point"), 100);
    EXPECT_EQ(result.integer(0, "tiket"), 1);
    // The 40 points from the two battles and the 100 of the result.
    EXPECT_EQ(result.integer(0, "nowpoint"), 140);
    EXPECT_EQ(post("wroldguildstatecheck").integer(0, "win"), 0);
    EXPECT_EQ(post("wroldguildvs").integer(0, "state"), 2);
}

TEST_F(WorldWarPages, StartsNeedAMatchAndATicketAndAReSentStartOrEndAppliesOnce) {
    // Both pages answer 11000 as long as the guild has no opponent, so these two calls must stay
    // above the matching.
    EXPECT_EQ(post("wroldguildstart").integer(0, "return"), 11000);
    EXPECT_EQ(end("10", 1, 5).integer(0, "return"), 11000);
    post("wroldguildmatching");
    // Each round sends its start and its end twice. Points go 30, then 60; a re-send that counted
    // would push them higher.
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(post("wroldguildstart").integer(0, "return"), 1);
        EXPECT_EQ(client.resend().integer(0, "return"), 1) << "a re-send";
        EXPECT_EQ(end("1000", 1, 5).integer(0, "mypoint"), 30 * (n + 1));
        EXPECT_EQ(client.resend().integer(0, "mypoint"), 30 * (n + 1)) << "a re-send";
    }
    // Three tickets less two starts leave 1, so the re-sent starts spent nothing.
    EXPECT_EQ(war().members.at(client.userIndex).tickets, 1);
    EXPECT_EQ(post("wroldguildstart").integer(0, "return"), 1);
    end("1000", 2, 5);
    // The doll has lost just 3,000 of its HP and the match still runs, so the refusal is about the
    // tickets and not 11000.
    EXPECT_EQ(post("wroldguildstart").integer(0, "return"), 2) << "no ticket left";
    // The guild's score adds up damage, not points: three battles of 1,000 each, with the re-sent
    // ends left out.
    EXPECT_EQ(war().guilds.at(kGuild).score, 3000);
}

TEST_F(WorldWarPages, TheDollIsReadChangedRenamedUpgradedAndDonatedTo) {
    GameClient::Reply doll = post("worldguilddollenter");
    EXPECT_EQ(doll.integer(0, "doll_index"), 1);
    // The own doll follows the same rule as the opponent's: 100,000 + 1 x 20,000 here, and 100,000
    // + 9 x 20,000 = 280,000 after the change to doll 9.
    EXPECT_EQ(doll.integer(0, "hp"), 120000);
    EXPECT_EQ(doll.integer(0, "flag"), 0);
    EXPECT_EQ(post("worldguilddollchange", {{"sel", "9"}}).integer(0, "return"), 1);
    EXPECT_EQ(post("worldguilddollchange", {{"sel", "15"}}).status, 400);
    // Read after the rejected 15 too, so this also shows that the bad choice left doll 9 in place.
    doll = post("worldguilddollenter");
    EXPECT_EQ(doll.integer(0, "doll_index"), 9);
    EXPECT_EQ(doll.integer(0, "hp"), 280000);

    GameClient::Reply renamed = post("worldguilddollname", {{"changeid", "Night Owl"}});
    EXPECT_EQ(renamed.integer(0, "return"), 1);
    EXPECT_EQ(renamed.integer(0, "dia"), 100) << "the first name is free";
    // An empty name is refused without a charge: the next rename still finds the 100 diamonds it
    // costs and leaves 0.
    EXPECT_EQ(post("worldguilddollname", {{"changeid", ""}}).integer(0, "return"), 4);
    EXPECT_EQ(post("worldguilddollname", {{"changeid", "Owl"}}).integer(0, "dia"), 0);
    EXPECT_EQ(post("worldguilddollenter").text(0, "name"), "Owl");

    EXPECT_EQ(post("worldguilddollupgrade", {{"type", "1"}}).integer(0, "return"), 2) << "an empty pool";
    server.editPlayer(client.userIndex, [](Player& p) { p.gold = 50000; });
    GameClient::Reply donated = post("worldguilddolldonation", {{"donation", "30000"}});
    EXPECT_EQ(donated.integer(0, "donation"), 30000);
    EXPECT_EQ(donated.real(0, "gold"), 20000.0);
    // The player has 20,000 gold left, too little for this. The pool stays at 30,000, as the
    // upgrade below shows: 30,000 - 10,000 x 1 = 20,000.
    EXPECT_EQ(post("worldguilddolldonation", {{"donation", "30001"}}).integer(0, "return"), 2);
    GameClient::Reply upgraded = post("worldguilddollupgrade", {{"type", "1"}});
    EXPECT_EQ(upgraded.integer(0, "attlv"), 2) << "type 1 is the attack";
    EXPECT_EQ(upgraded.integer(0, "hplv"), 1);
    EXPECT_EQ(upgraded.integer(0, "donation"), 20000);
    // The same sending again is a second upgrade, for 10,000 x the level it starts from.
    upgraded = post("worldguilddollupgrade", {{"type", "1"}});
    // From level 2 the price is 10,000 x 2, which takes exactly the 20,000 left in the pool.
    EXPECT_EQ(upgraded.integer(0, "attlv"), 3);
    EXPECT_EQ(upgraded.integer(0, "donation"), 0);
}

}  // namespace
