#include <gtest/gtest.h>

#include <string>

#include "BootedPlayer.h"

using gameserver::GearEntry;
using gameserver::Player;

namespace {

// A player with helmets 101 (code 3 +0, worn), 102 (code 4 +0), 103 (code 5 +0, in preset 2) and
// 104 (code 33 +0); auxiliary gear 201 (code 33 +0) and 202 (code 26 +0); relics 501 (code 34 +9,
// worn) and 502 (code 29 +0, worn); crystals 601 (step 24 +1, worn) and 602 (step 24 +0); stones
// 1 and 2 of the second bag twice each; 1,000,000 gold and 100 diamonds.
class GanghwaPages : public BootedPlayer {
protected:
    void SetUp() override {
        BootedPlayer::SetUp();
        server.editPlayer(1, [](Player& p) {
            p.gear[0] = {GearEntry{101, 3, 0, 0}, GearEntry{102, 4, 0, 0}, GearEntry{103, 5, 0, 0},
                         GearEntry{104, 33, 0, 0}};
            p.gear[3] = {GearEntry{201, 33, 0, 0}, GearEntry{202, 26, 0, 0}};
            p.gear[4] = {GearEntry{501, 34, 9, 0}, GearEntry{502, 29, 0, 0}};
            p.gear[5] = {GearEntry{601, 24, 1, 0}, GearEntry{602, 24, 0, 0}};
            p.equipped = {3, 0, 0, 0, 0, 34, 24, 0, 0, 0, 0};
            p.equippedPlus = {0, 0, 0, 0, 0, 9, 1, 0, 0, 0, 0};
            p.presets[1] = {103, 0, 0, 0, 0, 0};
            p.bag2 = {};
            p.bag2[0] = 2;
            p.bag2[1] = 2;
            p.gold = 1000000;
            p.diamonds = 100;
        });
    }
    Player player() { return *server.player(1); }
    static GameClient::Params raise(const std::string& uid, const std::string& material, const std::string& level,
                                    const std::string& stone) {
        return {{"descindex", uid}, {"srccode", material}, {"ganghwacnt", level},
                {"whatitem1", stone}, {"whatitem2", "0"}, {"whatitem3", "0"}};
    }
    static int plusOf(const Player& p, int category, int uid) {
        for (const GearEntry& e : p.gear[static_cast<size_t>(category - 1)]) {
            if (e.uid == uid) return e.plus;
        }
        return -1;
    }
};

TEST_F(GanghwaPages, AGearStepSpendsMaterialStoneAndGoldWhateverItGives) {
    const GameClient::Reply step = client.post("ganghwaplus3", raise("101", "4", "0", "1"));
    const long long verdict = step.integer(0, "returnvalue");
    ASSERT_TRUE(verdict == 1 || verdict == 2) << step.body;
    const Player p = player();
    const int level = verdict == 1 ? 1 : 0;
    EXPECT_EQ(step.integer(0, "gear_category"), 1);
    EXPECT_EQ(step.integer(0, "gear_code"), 3);
    EXPECT_EQ(step.integer(0, "gear_ganghwa"), level);
    EXPECT_EQ(plusOf(p, 1, 101), level);
    EXPECT_EQ(p.equippedPlus[0], level) << "the worn helmet follows";
    EXPECT_EQ(plusOf(p, 1, 102), -1) << "the material is spent";
    EXPECT_EQ(p.bag2[0], 1);
    EXPECT_DOUBLE_EQ(p.gold, 990000.0);

    // The client's re-send of the same body is answered as the first and spends nothing more.
    EXPECT_EQ(client.resend().body, step.body);
    EXPECT_EQ(player().bag2[0], 1);
    EXPECT_DOUBLE_EQ(player().gold, 990000.0);
}

TEST_F(GanghwaPages, AGearStepWithoutWhatItTakesIsRefusedAndSpendsNothing) {
    const GameClient::Params refused[] = {
        raise("999", "4", "0", "1"),  // no such gear
        raise("101", "4", "2", "1"),  // not at that level
        raise("101", "5", "0", "1"),  // the only copy of 5 is in a preset
        raise("101", "9", "0", "1"),  // a material of another star
        raise("101", "3", "0", "1"),  // the gear itself is no material
        raise("101", "4", "0", "7"),  // a stone not held
        raise("501", "34", "9", "1"),  // +9 is the top
    };
    for (const GameClient::Params& params : refused) {
        EXPECT_EQ(client.post("ganghwaplus3", params).integer(0, "returnvalue"), 100) << params[1].second;
    }
    const Player p = player();
    EXPECT_EQ(p.gear[0].size(), 4u);
    EXPECT_EQ(p.bag2[0], 2);
    EXPECT_DOUBLE_EQ(p.gold, 1000000.0);
}

// A stone named in two places is spent twice, so it must be held twice: two of stone 1 pay
// for it named three times over, and nothing goes below none.
TEST_F(GanghwaPages, AStoneNamedMoreOftenThanItIsHeldIsRefused) {
    const GameClient::Params thrice = {{"descindex", "101"}, {"srccode", "4"}, {"ganghwacnt", "0"},
                                       {"whatitem1", "1"}, {"whatitem2", "1"}, {"whatitem3", "1"}};
    EXPECT_EQ(client.post("ganghwaplus3", thrice).integer(0, "returnvalue"), 100);
    EXPECT_EQ(player().bag2[0], 2);
    EXPECT_DOUBLE_EQ(player().gold, 1000000.0);
    const GameClient::Params twice = {{"descindex", "101"}, {"srccode", "4"}, {"ganghwacnt", "0"},
                                      {"whatitem1", "1"}, {"whatitem2", "0"}, {"whatitem3", "1"}};
    const long long verdict = client.post("ganghwaplus3", twice).integer(0, "returnvalue");
    EXPECT_TRUE(verdict == 1 || verdict == 2) << verdict;
    EXPECT_EQ(player().bag2[0], 0);
}

TEST_F(GanghwaPages, ACristalStepTakesASpareCopyAndTheTablesGold) {
    // Step 24 of kind 1 costs 1,000 from +1 in the game's crystal table, 1,500 from +2.
    const GameClient::Reply step = client.post("cristalgangwha2", {{"ganwha", "601_602_1000"}});
    EXPECT_EQ(step.integer(0, "return"), 1);
    EXPECT_DOUBLE_EQ(step.real(0, "returngold"), 999000.0);
    const Player p = player();
    EXPECT_EQ(plusOf(p, 6, 601), 2);
    EXPECT_EQ(p.equippedPlus[6], 2);
    EXPECT_EQ(p.gear[5].size(), 1u);
    // No copy left; a crystal as its own material; gold short; a malformed value.
    EXPECT_EQ(client.resend().integer(0, "return"), 1) << "the re-send is answered as the first";
    server.editPlayer(1, [](Player& q) { q.gear[5].push_back(GearEntry{603, 24, 0, 0}); });
    EXPECT_EQ(client.post("cristalgangwha2", {{"ganwha", "601_601_1500"}}).integer(0, "return"), 100);
    server.editPlayer(1, [](Player& q) { q.gold = 1499; });
    EXPECT_EQ(client.post("cristalgangwha2", {{"ganwha", "601_603_1500"}}).integer(0, "return"), 10000);
    EXPECT_EQ(client.post("cristalgangwha2", {{"ganwha", "601_603"}}).status, 400);
    EXPECT_EQ(plusOf(player(), 6, 601), 2);
}

TEST_F(GanghwaPages, ALoweringPaysTheLevelsBackOnce) {
    const GameClient::Params params = {{"gear_index", "501"}, {"weaponcode", "34"}, {"category", "5"},
                                       {"ganghwacnt", "9"}, {"ganghwaonoff", "1"}};
    EXPECT_EQ(client.post("ganghwaminus2", params).integer(0, "returnvalue"), 1);
    // 5,000 a level of a seven-star gear, nine levels.
    EXPECT_EQ(player().diamonds, 45100);
    EXPECT_EQ(plusOf(player(), 5, 501), 0);
    EXPECT_EQ(player().equippedPlus[5], 0);
    EXPECT_EQ(client.resend().integer(0, "returnvalue"), 1);
    EXPECT_EQ(player().diamonds, 45100) << "a re-send is not paid again";
    GameClient::Params atZero = params;
    atZero[0].second = "502";
    atZero[1].second = "29";
    atZero[3].second = "0";
    EXPECT_EQ(client.post("ganghwaminus2", atZero).integer(0, "returnvalue"), 10000);
}

TEST_F(GanghwaPages, ASplitGivesTwoGearsOfTheStarBelow) {
    const GameClient::Reply split = client.post("deenhance2", {{"weaponcode", "34"}, {"category", "5"}});
    EXPECT_EQ(split.integer(0, "return"), 10000) << "the worn relic is not free";
    server.editPlayer(1, [](Player& q) { q.gear[4].push_back(GearEntry{503, 34, 0, 0}); });
    const GameClient::Reply done = client.post("deenhance2", {{"weaponcode", "34"}, {"category", "5"}});
    ASSERT_EQ(done.integer(0, "return"), 1) << done.body;
    const Player p = player();
    for (const char* key : {"realcode0", "realcode1"}) {
        const long long code = done.integer(0, key);
        EXPECT_GE(code, 26);
        EXPECT_LE(code, 30);
        EXPECT_NE(p.book[4][static_cast<size_t>(code - 1)], 0) << "found in the book";
    }
    EXPECT_EQ(done.integer(1, "mygearing5"), 34);
    EXPECT_EQ(done.integer(1, "mygearing0"), 3);
    EXPECT_EQ(p.gear[4].size(), 4u) << "503 went, two came";
    EXPECT_EQ(plusOf(p, 5, 503), -1);

    struct Refused {
        const char* category;
        const char* code;
    };
    for (const Refused r : {Refused{"1", "33"}, Refused{"4", "33"}, Refused{"4", "28"}, Refused{"1", "4"}}) {
        EXPECT_EQ(client.post("deenhance2", {{"weaponcode", r.code}, {"category", r.category}}).integer(0, "return"),
                  10000)
            << r.category << " " << r.code;
    }
    EXPECT_EQ(player().gear[0].size(), 4u) << "helmet 104 (code 33) may not be split";
    EXPECT_EQ(client.post("deenhance2", {{"weaponcode", "26"}, {"category", "4"}}).integer(0, "return"), 1)
        << "an auxiliary six-star item 1 may";
}

}  // namespace
