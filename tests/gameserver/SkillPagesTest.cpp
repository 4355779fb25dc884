// The skill pages of the loopback server: a rune filled from the first bag and the gold by the
// game's tables, a grade step and a tier step, each refused when a rule is not met, and each
// sent again after a lost answer answered as the first and applied once.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "GameClient.h"
#include "GameServer.h"
#include "SeededServer.h"

using gameserver::GameServer;
using gameserver::Player;

namespace {

// gtest builds a new fixture for each test, so every test gets its own server, device and player,
// and no gold or rune carries over.
class SkillPages : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so nothing is posted to
        // a server that did not start.
        ASSERT_TRUE(started);
        client.bootNewDevice("device-skill");
        client.fullLoad();
        server.editPlayer(client.userIndex, [](Player& p) {
            p.level = 10;
            p.gold = 10000;
            p.tutorialOver = true;
            // Material n lies in bag1[n - 1]. This stock covers rune 6 for materials 3 and 4 but
            // holds only 3 of the 5 it needs of material 1.
            p.bag1[0] = 3;
            p.bag1[2] = 5;
            p.bag1[3] = 2;
        });
    }

    // Returns a copy, so a snapshot taken before a later post or edit keeps its old values. Call
    // it again to see the new state.
    Player player() const { return *server.player(client.userIndex); }

    // Skill 1 rune 6 at grade 1 and tier 1: 2 of material 4, 5 of 3, 5 of 1.
    GameClient::Reply rune(int slot, std::array<int, 6> items, std::array<int, 6> counts) {
        // The page counts skills, runes and item fields from 1, while the arrays here count from
        // 0. Unused item places are sent as 0 with count 0.
        std::vector<std::pair<std::string, std::string>> params = {{"code", "1"}, {"luncode", std::to_string(slot)}};
        for (int i = 0; i < 6; ++i) params.emplace_back("whatitem" + std::to_string(i + 1), std::to_string(items[i]));
        for (int i = 0; i < 6; ++i) params.emplace_back("whatitemvalue" + std::to_string(i + 1), std::to_string(counts[i]));
        return client.post("skilllunupgrade", params);
    }
    GameClient::Reply rune6() { return rune(6, {4, 3, 1, 0, 0, 0}, {2, 5, 5, 0, 0, 0}); }

    // Members are initialised in the order they are declared: the server must exist and be started
    // before the client asks for its port.
    GameServer server{gameserver_test::seeded(11)};
    bool started = server.start();
    GameClient client{server.port()};
};

TEST_F(SkillPages, ARuneTakesItsMaterialsAndGoldOnce) {
    EXPECT_EQ(rune6().integer(0, "return"), 0) << "two of material 1 short";
    // A refused fill takes nothing, not even the materials that were there in full.
    EXPECT_EQ(player().bag1[2], 5);
    server.editPlayer(client.userIndex, [](Player& p) { p.bag1[0] = 5; });
    // The bag now covers the whole rune, so only the count sent for material 4, 1 instead of 2,
    // can cause this refusal.
    EXPECT_EQ(rune(6, {4, 3, 1, 0, 0, 0}, {1, 5, 5, 0, 0, 0}).integer(0, "return"), 0) << "not what the rune needs";
    const GameClient::Reply first = rune6();
    EXPECT_EQ(first.integer(0, "return"), 1);
    EXPECT_EQ(client.resend().body, first.body) << "sent again, answered as the first";
    const Player p = player();
    // Slot 6 is the last element. The empty bag and the gold, 10000 less 1000, show that the
    // resend took nothing more.
    EXPECT_EQ(p.skills[0].runes, (std::array<int, 6>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(p.bag1[0], 0);
    EXPECT_EQ(p.bag1[2], 0);
    EXPECT_EQ(p.bag1[3], 0);
    EXPECT_DOUBLE_EQ(p.gold, 9000.0);
    // After another rune (1: one of material 1), a fill of the set rune 6 is refused.
    server.editPlayer(client.userIndex, [](Player& q) { q.bag1 = {5, 0, 5, 2}; });
    EXPECT_EQ(rune(1, {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}).integer(0, "return"), 1);
    EXPECT_EQ(rune6().integer(0, "return"), 0);
    EXPECT_EQ(player().bag1[2], 5);
    EXPECT_DOUBLE_EQ(player().gold, 8000.0);
}

TEST_F(SkillPages, AGradeStepNeedsSixRunesTheLevelAndTheGold) {
    EXPECT_EQ(client.post("skillupgrade", {{"code", "1"}}).integer(0, "return"), 0) << "no runes";
    server.editPlayer(client.userIndex, [](Player& p) {
        // Everything but the player level is in place, so raising it from 13 to 14 is the one
        // change between the refusal and the success.
        p.skills[0].level = 3;
        p.skills[0].runes.fill(1);
        p.level = 13;
        p.gold = 30000;
    });
    EXPECT_EQ(client.post("skillupgrade", {{"code", "1"}}).integer(0, "return"), 0) << "grade 3 needs level 14";
    server.editPlayer(client.userIndex, [](Player& p) { p.level = 14; });
    EXPECT_EQ(client.post("skillupgrade", {{"code", "1"}}).integer(0, "return"), 1);
    // The step has emptied the runes and the gold, so handling the request afresh would be refused
    // with 0. A 1 means the first answer was given again.
    EXPECT_EQ(client.resend().integer(0, "return"), 1) << "the repeat";
    const Player p = player();
    EXPECT_EQ(p.skills[0].level, 4);
    EXPECT_EQ(p.skills[0].runes, (std::array<int, 6>{}));
    // The step costs exactly the 30000 held, so a price equal to the gold is accepted.
    EXPECT_DOUBLE_EQ(p.gold, 0.0);
}

TEST_F(SkillPages, ATierStepAnswersTheNewTier) {
    EXPECT_EQ(client.post("skillup", {{"code", "2"}}).integer(0, "return"), 0) << "grade 1";
    server.editPlayer(client.userIndex, [](Player& p) {
        // Code 2 is skills[1]. At grade 6 the step succeeds, puts the grade back to 1 and takes
        // 500000 of the 600000 gold.
        p.skills[1].level = 6;
        p.gold = 600000;
    });
    // Success answers the tier reached, here 2, and not a plain 1 as the grade step does.
    EXPECT_EQ(client.post("skillup", {{"code", "2"}}).integer(0, "return"), 2);
    EXPECT_EQ(client.resend().integer(0, "return"), 2) << "the repeat";
    Player p = player();
    EXPECT_EQ(p.skills[1].level, 1);
    EXPECT_EQ(p.skills[1].tier, 2);
    EXPECT_DOUBLE_EQ(p.gold, 100000.0);
    server.editPlayer(client.userIndex, [](Player& q) {
        // Grade 6, tier 3, no runes. With the grade reached and gold in plenty, the tier alone is
        // left to refuse the step.
        q.skills[2] = {6, 3, {}};
        q.gold = 1e9;
    });
    EXPECT_EQ(client.post("skillup", {{"code", "3"}}).integer(0, "return"), 0) << "tier 3 is the last";
}

}  // namespace
