/*
 * Runs the gear pages of a loopback server: equipping, grading a relic up, and refining or
 * separating crystals. SetUp writes one known player into the server, each test posts forms as the
 * game client would, and the outcome is checked twice, in the reply and in the stored player.
 * Refusals are checked as closely as successes, since a refused request has to leave gear, gold
 * and diamonds as they were. The pages that spend or pay are also sent a second time, to show that
 * a repeat brings back the first reply without a second charge or payment.
 */
#include <gtest/gtest.h>

#include <string>

#include "BootedPlayer.h"

using gameserver::GearEntry;
using gameserver::Player;

namespace {

// A player with gear of categories 1, 4 and 5 and crystals of kinds 1 and 2: helmets 101 (code 1,
// worn) and 102 (code 7 +2); auxiliary gear 201 and 202 (both code 12 +1) and 203 (code 3);
// relics 301 (code 27 +6) and 302 (code 28 +4); crystals 601 (step 24 +5), 602 (step 4 +0,
// worn in slot 7), 701 (step 7 +0, in preset 2). 5000 gold and 150,000 diamonds.
class GearInfoPages : public BootedPlayer {
protected:
    void SetUp() override {
        BootedPlayer::SetUp();
        server.editPlayer(1, [](Player& p) {
            p.gear[0] = {GearEntry{101, 1, 0, 0}, GearEntry{102, 7, 2, 0}};
            p.gear[3] = {GearEntry{201, 12, 1, 0}, GearEntry{202, 12, 1, 0}, GearEntry{203, 3, 0, 0}};
            p.gear[4] = {GearEntry{301, 27, 6, 0}, GearEntry{302, 28, 4, 0}};
            p.gear[5] = {GearEntry{601, 24, 5, 0}, GearEntry{602, 4, 0, 0}};
            p.gear[6] = {GearEntry{701, 7, 0, 0}};
            // Entries hold codes, not uids, and 0 is an empty slot. Categories 1 to 4 start at
            // index category - 1, but auxiliary gear takes both 3 and 4, so later categories sit
            // at their own number: a relic at index 5, a crystal of kind 1 (kept in gear[5]) at
            // index 6. The 4 here is thus crystal 602.
            p.equipped = {1, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0};
            p.equippedPlus = {};
            // Presets hold uids, unlike the worn slots, so this ties up the one crystal 701 and
            // not every crystal of its step.
            p.presets[1] = {0, 0, 0, 0, 0, 701};
            p.gold = 5000;
            p.diamonds = 150000;
        });
    }
    // Reads one number from the reply's first object. The pages don't share one key: gear_upgrade2
    // answers under "returnvalue", so its tests pass that name.
    long long verdict(const std::string& page, const GameClient::Params& params, const char* key = "return") {
        return client.post(page, params).integer(0, key);
    }
    // Returns a copy, so call it again after each request; a kept Player doesn't follow the
    // server.
    Player player() { return *server.player(1); }
};

TEST_F(GearInfoPages, AnEquipPutsAnOwnedItemOnInItsSlot) {
    // The form names gear by code and level rather than by uid; the server has to find an owned
    // item that matches both, here uid 102.
    EXPECT_EQ(verdict("ganghwagearing2", {{"weaponcode", "7"}, {"category", "1"}, {"ganghwacnt", "2"}}), 1);
    EXPECT_EQ(player().equipped[0], 7);
    EXPECT_EQ(player().equippedPlus[0], 2);
    EXPECT_EQ(client.post("gear2", {{"category", "1"}}).integer(0, "gearindex0"), 102) << "the list leads with it";
    // A crystal goes into its kind's slot.
    EXPECT_EQ(verdict("ganghwagearing2", {{"weaponcode", "24"}, {"category", "6"}, {"ganghwacnt", "5"}}), 1);
    EXPECT_EQ(player().equipped[6], 24);
    EXPECT_EQ(player().equippedPlus[6], 5);
    // Nothing owned of that code and level: refused, nothing changes.
    EXPECT_EQ(verdict("ganghwagearing2", {{"weaponcode", "7"}, {"category", "1"}, {"ganghwacnt", "3"}}), 0);
    // Code 12 +1 is owned twice, yet this page refuses category 4: it has no field to say which of
    // the two auxiliary slots is meant. The page in the next test has one.
    EXPECT_EQ(verdict("ganghwagearing2", {{"weaponcode", "12"}, {"category", "4"}, {"ganghwacnt", "1"}}), 0);
    EXPECT_EQ(player().equipped[0], 7);
    EXPECT_EQ(player().equipped[3], 0);
}

TEST_F(GearInfoPages, AnAuxiliaryEquipFillsEitherSlotWithACopyOfItsOwn) {
    // Slots 1 and 2 land in equipped[3] and equipped[4]. Uids 201 and 202 share code and level, so
    // the second request passes because a second copy exists, not because the first may be worn
    // twice.
    EXPECT_EQ(verdict("ganghwagearingbojo2", {{"weaponcode", "12"}, {"bojocode", "1"}, {"ganghwacnt", "1"}}), 1);
    EXPECT_EQ(verdict("ganghwagearingbojo2", {{"weaponcode", "12"}, {"bojocode", "2"}, {"ganghwacnt", "1"}}), 1)
        << "the second copy";
    EXPECT_EQ(player().equipped[3], 12);
    EXPECT_EQ(player().equipped[4], 12);
    EXPECT_EQ(player().equippedPlus[4], 1);
    const GameClient::Reply list = client.post("gear2", {{"category", "4"}});
    EXPECT_EQ(list.integer(0, "gearindex0"), 201);
    EXPECT_EQ(list.integer(0, "gearindex1"), 202);
    // One copy of code 3 cannot fill both slots.
    EXPECT_EQ(verdict("ganghwagearingbojo2", {{"weaponcode", "3"}, {"bojocode", "1"}, {"ganghwacnt", "0"}}), 1);
    EXPECT_EQ(verdict("ganghwagearingbojo2", {{"weaponcode", "3"}, {"bojocode", "2"}, {"ganghwacnt", "0"}}), 0);
    EXPECT_EQ(player().equipped[4], 12);
    // A slot number outside the pair is a malformed form and gets status 400, whereas a missing
    // copy gets a normal reply with verdict 0.
    EXPECT_EQ(client.post("ganghwagearingbojo2", {{"weaponcode", "3"}, {"bojocode", "7"}, {"ganghwacnt", "0"}}).status,
              400);
}

TEST_F(GearInfoPages, AGradeUpMakesTheSevenStarItemAndPaysItsLevelBack) {
    const GameClient::Reply done = client.post("gear_upgrade2", {{"weaponindex", "301"}});
    EXPECT_EQ(done.integer(0, "returnvalue"), 0);
    EXPECT_EQ(done.integer(0, "new_gear_code"), 32);
    EXPECT_EQ(done.integer(0, "new_gear_category"), 5);
    EXPECT_EQ(done.integer(0, "use_dia"), 100000);
    // 150,000 - 100,000 + 10,000 for +6.
    EXPECT_EQ(done.integer(0, "result_dia"), 60000);
    const Player p = player();
    EXPECT_EQ(p.diamonds, 60000);
    // Still two relics: 301 is used up, 302 moves to the front and the new item is appended, which
    // is why it is read at index 1.
    ASSERT_EQ(p.gear[4].size(), 2u);
    EXPECT_EQ(p.gear[4][1].code, 32);
    EXPECT_EQ(p.gear[4][1].plus, 0);
    EXPECT_EQ(p.gear[4][1].uid, done.integer(0, "new_gear_index"));
    // The book counts from zero in both places: category 5 is row 4, and code 32 is entry 31.
    EXPECT_EQ(p.book[4][31], 1) << "found for the book";
    // A re-send of the same body is answered as the first and not applied again.
    const GameClient::Reply again = client.resend();
    EXPECT_EQ(again.body, done.body);
    EXPECT_EQ(player().diamonds, 60000);
    EXPECT_EQ(player().gear[4].size(), 2u);
}

TEST_F(GearInfoPages, AGradeUpIsRefusedBelowPlusFiveInUseOrWithoutTheDiamonds) {
    EXPECT_EQ(verdict("gear_upgrade2", {{"weaponindex", "302"}}, "returnvalue"), 1) << "+4";
    EXPECT_EQ(verdict("gear_upgrade2", {{"weaponindex", "102"}}, "returnvalue"), 1) << "two stars";
    EXPECT_EQ(verdict("gear_upgrade2", {{"weaponindex", "999"}}, "returnvalue"), 1) << "no such gear";
    // Wearing is recorded as code and level, so code 27 with +6 in the relic slot marks uid 301 as
    // in use.
    server.editPlayer(1, [](Player& p) {
        p.equipped[5] = 27;
        p.equippedPlus[5] = 6;
    });
    EXPECT_EQ(verdict("gear_upgrade2", {{"weaponindex", "301"}}, "returnvalue"), 1) << "worn";
    // The relic is taken off again and the diamonds are one short of the 100,000 price, so the
    // lack of diamonds is the single reason left for a refusal; it has its own verdict, 10000.
    server.editPlayer(1, [](Player& p) {
        p.equipped[5] = 0;
        p.diamonds = 99999;
    });
    EXPECT_EQ(verdict("gear_upgrade2", {{"weaponindex", "301"}}, "returnvalue"), 10000);
    EXPECT_EQ(player().gear[4][0].code, 27);
    EXPECT_EQ(player().diamonds, 99999);
}

TEST_F(GearInfoPages, ARefineTurnsACristalIntoItsNextStepForItsGold) {
    // The game's crystal table: a refine of step 24 costs 5,000, of step 7 2,000.
    GameClient::Reply done = client.post("cristalsegong2", {{"segong", "601_5000"}});
    EXPECT_EQ(done.integer(0, "return"), 1);
    EXPECT_DOUBLE_EQ(done.real(0, "returngold"), 0.0);
    // The step rises from 24 to 25 and the old +5 is lost: a refined crystal starts again at +0.
    EXPECT_EQ(player().gear[5][0].code, 25);
    EXPECT_EQ(player().gear[5][0].plus, 0);
    EXPECT_EQ(client.resend().body, done.body) << "a re-send";
    EXPECT_DOUBLE_EQ(player().gold, 0.0);

    EXPECT_EQ(verdict("cristalsegong2", {{"segong", "701_2000"}}), 10000) << "no gold left";
    // The gold is 0 by now, yet a worn and an unknown crystal still get verdicts of their own, so
    // those are told apart from a lack of gold.
    EXPECT_EQ(verdict("cristalsegong2", {{"segong", "602_10"}}), 2) << "worn";
    EXPECT_EQ(verdict("cristalsegong2", {{"segong", "1_10"}}), 100) << "no such crystal";
    EXPECT_EQ(client.post("cristalsegong2", {{"segong", "601-10"}}).status, 400);
    EXPECT_DOUBLE_EQ(player().gold, 0.0);
}

TEST_F(GearInfoPages, ASeparationTakesOutACristalThatIsFreeAndPaysForIt) {
    EXPECT_EQ(verdict("cristalseperate2", {{"selid", "601"}, {"price", "10"}}), 0) << "+5";
    EXPECT_EQ(verdict("cristalseperate2", {{"selid", "602"}, {"price", "10"}}), 0) << "worn";
    EXPECT_EQ(verdict("cristalseperate2", {{"selid", "701"}, {"price", "10"}}), 0) << "in a preset";
    // Emptying preset 2 removes the last thing that held 701: it is at +0 and not worn, so the
    // same crystal can now be separated.
    server.editPlayer(1, [](Player& p) { p.presets[1] = {}; });
    // Step 7 of kind 2 separates for 100 in the game's crystal table.
    GameClient::Reply done = client.post("cristalseperate2", {{"selid", "701"}, {"price", "100"}});
    EXPECT_EQ(done.integer(0, "return"), 1);
    EXPECT_DOUBLE_EQ(done.real(0, "returngold"), 5100.0);
    EXPECT_TRUE(player().gear[6].empty());
    // Crystal 701 no longer exists, so an equal body and unchanged gold show that the first reply
    // was repeated and nothing was paid again.
    EXPECT_EQ(client.resend().body, done.body);
    EXPECT_DOUBLE_EQ(player().gold, 5100.0);
}

}  // namespace
