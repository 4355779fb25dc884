#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedPlayer.h"

using gameserver::GearEntry;
using gameserver::Player;

namespace {

// Crystals of kind 1 (category 6): 601..604 at step 2 +0, 605 at the last step 25, 606 at step 5
// +0 worn in slot 7, 607 at step 2 +5 (the top of every step in the game's crystal table); 10,000
// gold. The table's prices of kind 1: steps 1 to 5 a +level 100 from +0 (200 from +1), a refine
// 1,000; step 25 a refine 5,000.
class CrystalBatchPages : public BootedPlayer {
protected:
    void SetUp() override {
        BootedPlayer::SetUp();
        server.editPlayer(1, [](Player& p) {
            p.gear[5] = {GearEntry{601, 2, 0, 0}, GearEntry{602, 2, 0, 0}, GearEntry{603, 2, 0, 0},
                         GearEntry{604, 2, 0, 0}, GearEntry{605, 25, 0, 0}, GearEntry{606, 5, 0, 0},
                         GearEntry{607, 2, 5, 0}};
            p.equipped[6] = 5;
            p.equippedPlus[6] = 0;
            p.gold = 10000;
        });
    }
    Player player() { return *server.player(1); }
    // Each crystal as "uid:code+level", in list order.
    std::vector<std::string> cristals() {
        const Player p = player();  // a copy: the list must outlive the loop
        std::vector<std::string> out;
        for (const GearEntry& e : p.gear[5]) {
            out.push_back(std::to_string(e.uid) + ":" + std::to_string(e.code) + "+" + std::to_string(e.plus));
        }
        return out;
    }
    const std::vector<std::string> untouched = {"601:2+0", "602:2+0", "603:2+0", "604:2+0",
                                                "605:25+0", "606:5+0", "607:2+5"};
};

TEST_F(CrystalBatchPages, ABatchStepRaisesEachCrystalWithItsMaterialForTheOnePrice) {
    const GameClient::Params batch = {{"ganwha", "601_602"}, {"geruy", "603_604"}, {"price", "200"}};
    const GameClient::Reply done = client.post("cristalallgangwha", batch);
    EXPECT_EQ(done.integer(0, "return"), 1) << done.body;
    EXPECT_DOUBLE_EQ(done.real(0, "returngold"), 9800.0);
    EXPECT_EQ(cristals(), (std::vector<std::string>{"601:2+1", "602:2+1", "605:25+0", "606:5+0", "607:2+5"}));
    // The client's re-send of the same body is answered as the first and changes nothing more.
    EXPECT_EQ(client.resend().body, done.body);
    EXPECT_DOUBLE_EQ(player().gold, 9800.0);
}

TEST_F(CrystalBatchPages, ABatchStepThatFailsAnywhereChangesNothing) {
    struct Case {
        const char* ganwha;
        const char* geruy;
        const char* price;
        long long verdict;
    };
    for (const Case& c : {Case{"601_602", "603", "200", 100},        // a crystal without its material
                          Case{"", "", "0", 100},                     // nothing named
                          Case{"601_602", "603_603", "200", 100},     // the second material is spent by the first
                          Case{"601_607", "603_604", "200", 2},       // the second crystal is at its step's top
                          Case{"601_999", "603_604", "0", 100},       // no such crystal
                          Case{"601_602", "603_606", "200", 100},     // the material is worn
                          Case{"601_602", "603_604", "10001", 100}}) {  // another total than the table's
        const GameClient::Reply refused =
            client.post("cristalallgangwha", {{"ganwha", c.ganwha}, {"geruy", c.geruy}, {"price", c.price}});
        EXPECT_EQ(refused.integer(0, "return"), c.verdict) << c.ganwha << " / " << c.geruy;
        EXPECT_DOUBLE_EQ(refused.real(0, "returngold"), 10000.0) << c.ganwha;
        EXPECT_EQ(cristals(), untouched) << c.ganwha << " / " << c.geruy;
    }
    EXPECT_DOUBLE_EQ(player().gold, 10000.0);
    // Gold short of the table's total.
    server.editPlayer(1, [](Player& p) { p.gold = 150; });
    const GameClient::Reply poor =
        client.post("cristalallgangwha", {{"ganwha", "601_602"}, {"geruy", "603_604"}, {"price", "200"}});
    EXPECT_EQ(poor.integer(0, "return"), 10000);
    EXPECT_EQ(cristals(), untouched);
    EXPECT_DOUBLE_EQ(player().gold, 150.0);
    EXPECT_EQ(client.post("cristalallgangwha", {{"ganwha", "601_x"}, {"geruy", "603"}, {"price", "0"}}).status, 400);
    EXPECT_EQ(client.post("cristalallgangwha", {{"ganwha", "601"}, {"geruy", "603"}, {"price", "-1"}}).status, 400);
}

TEST_F(CrystalBatchPages, ABatchRefineTakesEachCrystalToItsNextStepOrNone) {
    struct Case {
        const char* segong;
        const char* price;
        long long verdict;
    };
    for (const Case& c : {Case{"601_605", "6000", 2},    // the last step cannot be refined
                          Case{"601_606", "2000", 2},    // a worn crystal
                          Case{"998", "0", 100},         // no such crystal
                          Case{"", "500", 100},          // nothing named (the single price is sent)
                          Case{"601_602", "10001", 100}}) {  // another total than the table's
        const GameClient::Reply refused = client.post("cristalallsegong", {{"segong", c.segong}, {"price", c.price}});
        EXPECT_EQ(refused.integer(0, "return"), c.verdict) << c.segong;
        EXPECT_EQ(cristals(), untouched) << c.segong;
    }
    server.editPlayer(1, [](Player& p) { p.gold = 1999; });
    EXPECT_EQ(client.post("cristalallsegong", {{"segong", "601_602"}, {"price", "2000"}}).integer(0, "return"), 10000)
        << "gold short of the table's total";
    EXPECT_EQ(cristals(), untouched);
    server.editPlayer(1, [](Player& p) { p.gold = 10000; });
    // Named twice, a crystal is refined twice, step by step: each priced as it stands, 1,000.
    const GameClient::Reply done = client.post("cristalallsegong", {{"segong", "601_602_601"}, {"price", "3000"}});
    EXPECT_EQ(done.integer(0, "return"), 1) << done.body;
    EXPECT_DOUBLE_EQ(done.real(0, "returngold"), 7000.0);
    EXPECT_EQ(cristals(), (std::vector<std::string>{"601:4+0", "602:3+0", "603:2+0", "604:2+0", "605:25+0", "606:5+0",
                                                    "607:2+5"}));
}

}  // namespace
