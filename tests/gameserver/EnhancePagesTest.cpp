/*
 * Drives the pages that spend gear, materials, crystals and stones, checking both the reply and
 * the player the server holds afterwards. SetUp gives the booted player a known stock, a test
 * posts its request, and player() or count() reads what is left. Copies that are worn, in a preset
 * or above +0 are not spare, which decides what a compose may take. A compose repeated unchanged
 * gets the first reply again, until a read of the gear list makes the same body a new request.
 */
#include <gtest/gtest.h>

#include <string>

#include "BootedPlayer.h"

using gameserver::GearEntry;
using gameserver::Player;

namespace {

// A player with five weapons of code 11 (uids 111..115; 111 worn at +0, 115 in preset 1), two of
// code 12 at +0 and one at +1, crystals of kind 1 at step 2 (601..603; 603 at +1) and of kind 3
// (801), 2,500 diamonds, 100 gold, and materials of both bags.
class EnhancePages : public BootedPlayer {
protected:
    void SetUp() override {
        BootedPlayer::SetUp();
        server.editPlayer(1, [](Player& p) {
            p.gear[0] = {GearEntry{111, 11, 0, 0}, GearEntry{112, 11, 0, 0}, GearEntry{113, 11, 0, 0},
                         GearEntry{114, 11, 0, 0}, GearEntry{115, 11, 0, 0}, GearEntry{116, 12, 0, 0},
                         GearEntry{117, 12, 0, 0}, GearEntry{118, 12, 1, 0}};
            p.gear[5] = {GearEntry{601, 2, 0, 0}, GearEntry{602, 2, 0, 0}, GearEntry{603, 2, 1, 0}};
            p.gear[7] = {GearEntry{801, 2, 0, 0}};
            // Worn gear is held as a code and a plus, not a uid, so this keeps one +0 copy of code
            // 11 from being spent; the preset below names uid 115 itself.
            p.equipped = {11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            p.equippedPlus = {};
            p.presets[0] = {115, 0, 0, 0, 0, 0};
            p.diamonds = 2500;
            p.gold = 100;
            // The first five materials get 2, 3, 4, 5 and 6, so the first runs out soonest and
            // limits a merge to two sets.
            for (int i = 0; i < 5; ++i) p.bag1[static_cast<size_t>(i)] = 2 + i;
            p.bag2[0] = 3;
            p.bag2[1] = 3;
        });
    }
    Player player() { return *server.player(1); }
    // Each value is the number of copies to spend of one code of the star. A star has five codes,
    // so star 3 begins at (3 - 1) x 5 + 1 = 11: first counts code 11 and second code 12. For star
    // 6, first counts code 26.
    static GameClient::Params composeOf(int first, int second, int star = 3) {
        return {{"weaponvalue1", std::to_string(first)}, {"weaponvalue2", std::to_string(second)},
                {"weaponvalue3", "0"}, {"weaponvalue4", "0"}, {"weaponvalue5", "0"}, {"category", "1"},
                {"star", std::to_string(star)}};
    }
    // The category is 1-based while the gear lists start at 0. The plus must match exactly, so
    // count(1, 12) leaves out the +1 copy 118.
    int count(int category, int code, int plus = 0) {
        const Player p = player();  // a copy: the list must outlive the loop
        int n = 0;
        for (const GearEntry& e : p.gear[static_cast<size_t>(category - 1)]) n += e.code == code && e.plus == plus;
        return n;
    }
};

TEST_F(EnhancePages, AComposeSpendsSpareCopiesAndGivesTheNextStar) {
    // Spare of code 11: 112, 113, 114 (111 is worn, 115 in a preset); of code 12: 116, 117.
    const GameClient::Reply done = client.post("enhance3", composeOf(2, 2));
    EXPECT_EQ(done.integer(2, "returnvalue"), 0);
    // Four copies make one result, so 2 + 2 gives a single piece of star 4, code 16, and the
    // second result stays 0.
    EXPECT_EQ(done.integer(0, "realcode0"), 16);
    EXPECT_EQ(done.integer(0, "realcode1"), 0);
    EXPECT_EQ(done.integer(1, "mygearing0"), 11);
    EXPECT_EQ(done.integer(2, "result_dia"), 2500);
    // Two of the five copies are spent; the worn one, the preset one and one spare remain.
    EXPECT_EQ(count(1, 11), 3);
    EXPECT_EQ(count(1, 12), 0);
    EXPECT_EQ(count(1, 12, 1), 1);
    EXPECT_EQ(count(1, 16), 1);
    // The book is indexed by code - 1, so code 16 is entry 15.
    EXPECT_EQ(player().book[0][15], 1);

    // Three spare copies cannot make four.
    const GameClient::Reply refused = client.post("enhance3", composeOf(4, 0));
    EXPECT_EQ(refused.integer(2, "returnvalue"), 10000);
    EXPECT_EQ(client.post("enhance3", composeOf(3, 0)).integer(2, "returnvalue"), 10000) << "not a multiple of four";
    EXPECT_EQ(count(1, 11), 3);
}

TEST_F(EnhancePages, SixStarResultsCostDiamonds) {
    server.editPlayer(1, [](Player& p) {
        p.gear[0].clear();
        for (int i = 0; i < 8; ++i) p.gear[0].push_back(GearEntry{900 + i, 26, 0, 0});
        // With nothing worn and no presets, all eight copies are spare and only the diamonds can
        // stop the compose.
        p.equipped = {};
        p.presets = {};
        p.diamonds = 1999;
    });
    GameClient::Params eight = composeOf(8, 0, 6);
    // Eight copies make two results, which cost 2000 diamonds together: 1999 is refused with 100,
    // and 2000 is spent down to 0.
    EXPECT_EQ(client.post("enhance3", eight).integer(2, "returnvalue"), 100);
    server.editPlayer(1, [](Player& p) { p.diamonds = 2000; });
    // The next body equals the refused one; reading the list first makes it a new compose instead
    // of a re-send.
    client.post("gear2", {{"category", "1"}});
    const GameClient::Reply done = client.post("enhance3", eight);
    EXPECT_EQ(done.integer(2, "returnvalue"), 0);
    EXPECT_EQ(done.integer(2, "result_dia"), 0);
    EXPECT_EQ(done.integer(0, "realcode0"), 31);
    EXPECT_EQ(done.integer(0, "realcode1"), 32);
}

TEST_F(EnhancePages, AReSentComposeIsAnsweredAsTheFirstAndAppliedOnce) {
    const GameClient::Reply first = client.post("enhance3", composeOf(2, 2));
    const GameClient::Reply again = client.resend();
    EXPECT_EQ(again.integer(0, "realcode0"), first.integer(0, "realcode0"));
    // One spare of code 11 and none of code 12 are left, so a second compose would be refused; a 0
    // here shows that the first reply was returned.
    EXPECT_EQ(again.integer(2, "returnvalue"), 0);
    EXPECT_EQ(count(1, 16), 1);
    // Once the list was read, the same body is a new compose (and refused: too few left).
    client.post("gear2", {{"category", "1"}});
    EXPECT_EQ(client.post("enhance3", composeOf(2, 2)).integer(2, "returnvalue"), 10000);
}

TEST_F(EnhancePages, AMergeTurnsSetsIntoOneMaterialOfTheNextStar) {
    const GameClient::Reply done = client.post("merge_stuff2", {{"item_cnt", "2"}, {"area", "1"}, {"category", "6"}});
    EXPECT_EQ(done.integer(2, "returnvalue"), 0);
    EXPECT_EQ(done.integer(0, "value06"), 2);
    // Two sets take two of each of the first five materials: the first goes from 2 to 0, the fifth
    // from 6 to 4, and the sixth gains 2.
    EXPECT_EQ(player().bag1[0], 0);
    EXPECT_EQ(player().bag1[4], 4);
    EXPECT_EQ(player().bag1[5], 2);
    EXPECT_EQ(client.post("merge_stuff2", {{"item_cnt", "1"}, {"area", "1"}, {"category", "6"}}).integer(2, "returnvalue"),
              10000)
        << "the first material is gone";
    EXPECT_EQ(client.post("merge_stuff2", {{"item_cnt", "1"}, {"area", "1"}, {"category", "7"}}).integer(2, "returnvalue"),
              10000);
}

TEST_F(EnhancePages, CrystalsOfAStepAreCountedAndSeparatedForTheTablesGold) {
    const GameClient::Reply counts = client.post("crisatalgetstep", {{"step", "2"}});
    EXPECT_EQ(counts.integer(0, "return"), 1);
    // Crystal 603 is at step 2 as well, but its +1 keeps it out of the count.
    EXPECT_EQ(counts.integer(0, "gearlist1"), 2);
    EXPECT_EQ(counts.integer(0, "gearlist3"), 1);
    EXPECT_EQ(counts.integer(0, "gearlist2"), 0);

    // Step 2 of kinds 1 and 3 separates for 50 each in the game's crystal table.
    const GameClient::Reply done =
        client.post("cristalmultiseperate2", {{"step", "2"}, {"reward", "150"}, {"seperate", "6_2,7_0,8_1,9_0,10_0"}});
    EXPECT_EQ(done.integer(0, "return"), 1);
    EXPECT_EQ(done.integer(0, "returngold"), 250);
    EXPECT_EQ(count(6, 2), 0);
    EXPECT_EQ(count(6, 2, 1), 1);
    EXPECT_EQ(count(8, 2), 0);
    client.post("crisatalgetstep", {{"step", "2"}});
    EXPECT_EQ(client.post("cristalmultiseperate2", {{"step", "2"}, {"reward", "50"}, {"seperate", "6_1,7_0,8_0,9_0,10_0"}})
                  .integer(0, "return"),
              0)
        << "no spare crystal of kind 1 is left at step 2";
    // A list without all five categories is a malformed request with status 400, not a refusal
    // with return 0.
    EXPECT_EQ(client.post("cristalmultiseperate2", {{"step", "2"}, {"reward", "1"}, {"seperate", "6_1"}}).status, 400);
}

TEST_F(EnhancePages, TheGoldMineTakesStonesOfTheSecondBag) {
    // The game's stone table: stone 1 adds 10, stone 2 40; its level table: level 2 at 100.
    const GameClient::Reply done =
        client.post("goldmake_levelup", {{"exp", "150"}, {"nextlv", "2"}, {"stons", "1_3,2_3,3_0,4_0,5_0"}});
    EXPECT_EQ(done.integer(0, "return"), 1);
    EXPECT_EQ(done.integer(0, "level"), 2);
    EXPECT_EQ(done.integer(0, "gold_exp"), 150);
    EXPECT_EQ(player().bag2[0], 0);
    EXPECT_EQ(player().bag2[1], 0);
    const GameClient::Reply again = client.resend();
    EXPECT_EQ(again.integer(0, "return"), 1) << "a re-send is answered as the first";
    // Applying the re-send too would have raised this to 300.
    EXPECT_EQ(player().goldMineExp, 150);
    EXPECT_EQ(client.post("goldmake_levelup", {{"exp", "10"}, {"nextlv", "2"}, {"stons", "1_1,2_0,3_0,4_0,5_0"}})
                  .integer(0, "return"),
              3);
}

}  // namespace
