// The member sheet: the member's build into the fetched-build values, the sheet's own values,
// and the player's own donation total left alone.
#include "GuildReplyCase.h"

namespace {

// The player's 777000 differs from the member's 3250000 in the fixture, so a reply stored in the
// wrong place shows at once. Zeroing memberDonationTotal proves that its later value came from the
// reply.
void playerHasOwnTotal() {
    save().setMyAccumulatedDonationValue(777000.0);
    gm().memberDonationTotal = 0;
}

// Leaves the sheet of another member behind. The numbers and texts are compared literally in the
// cases below, which decide whether a short, empty or unreadable reply may replace them.
void previousSheet() {
    playerHasOwnTotal();
    gm().playerTowerDamage = 11.0;
    gm().selectedTexts[0] = "old tower date";
    gm().selectedTexts[1] = "old login";
    gm().memberWeekVsPoint = 3;
    gm().memberDonation = 4;
    // Separates a missing buff list from an empty one. Without the list the 77 stays, while the
    // empty list in EmptyBuffListRecomputesFromZeros turns it into 0.
    gm().shownGuildBuff[2] = 77;
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"WholeSheet", playerHasOwnTotal,
                       [](ReturnpostApi& api) { api.guildSelectUserInfoRequest(6033); }, "guildrankinformation5",
                       guildFixture("guildrankinformation5.json"), 1,
                       [] {
                           EXPECT_EQ(save().getrecskill(0), 5);
                           EXPECT_EQ(save().getrecskill(4), 2);
                           // The rune number in the reply's keys starts at 1 and the getter's
                           // index at 0, so index 3 here belongs to "lun2-4". The skill number
                           // starts at 0 in both.
                           EXPECT_EQ(save().getrecsangdelun(2, 3), 1);
                           EXPECT_EQ(save().getrecsangdelun(2, 4), 0);
                           // The sixth rune of the fifth skill is "lun4-6".
                           EXPECT_EQ(save().getrecsangdelun(4, 5), 1);
                           EXPECT_EQ(save().getserversangdeskillupcnt(2), 3);
                           EXPECT_EQ(save().getrecsangdegear(0), 31);
                           EXPECT_EQ(save().getrecsangdegear(10), 7);
                           EXPECT_EQ(save().getserversangdeganghwa(2), 9);
                           EXPECT_EQ(save().getserversangdeganghwa(10), 3);
                           EXPECT_EQ(gm().playerTowerDamage, 18273645.0);
                           EXPECT_EQ(gm().selectedTexts[0], "2025-12-20 21:14:03");
                           EXPECT_EQ(gm().selectedTexts[1], "2025-12-27 08:02:51");
                           EXPECT_EQ(gm().memberWeekVsPoint, 640);
                           EXPECT_EQ(gm().memberScore, 2210);
                           EXPECT_EQ(gm().guildSecondArg, 9);
                           EXPECT_EQ(gm().memberDonation, 1234);
                           // Three billion is above 2147483647, the largest signed 32-bit value,
                           // so this total needs a 64-bit type all the way from parsing to the
                           // field.
                           EXPECT_EQ(gm().memberDamage, 3000000000LL);
                           EXPECT_EQ(gm().memberDonationTotal, 3250000);
                           // The player's own total is not the member's.
                           EXPECT_EQ(save().getMyAccumulatedDonationValue(), 777000.0);
                           // Buffs from [[1,200000],[2,5000],[3,0]]: the first buff lands in slot 2.
                           EXPECT_EQ(gm().shownGuildBuff[2], 12);
                           // The slots run in reverse: buff 1 goes to slot 2, buff 2 to slot 1 and
                           // buff 3 to slot 0. What is stored is derived from the points, so 5000
                           // becomes 2 and 200000 becomes 12.
                           EXPECT_EQ(gm().shownGuildBuff[1], 2);
                           EXPECT_EQ(gm().shownGuildBuff[0], 0);
                           EXPECT_EQ(gm().guildTargetUser, 6033);
                       }},
        GuildReplyCase{"NinePositionsLeaveTheRestAsThePreviousSheet", previousSheet,
                       [](ReturnpostApi& api) { api.guildSelectUserInfoRequest(6033); }, "guildrankinformation5",
                       R"([{"skill0":9},{},{},{},{},{},{"sangdegear0":2},{"sangdeganghwa0":1},{"sangdeskilllv0":4}])",
                       1,
                       [] {
                           EXPECT_EQ(save().getrecskill(0), 9);
                           // Elements are found by position, and the five empty objects keep the
                           // gear at position 6. Removing one would shift everything after it.
                           EXPECT_EQ(save().getrecsangdegear(0), 2);
                           EXPECT_EQ(save().getserversangdeskillupcnt(0), 4);
                           // The reply ends after nine elements, so the values that belong to
                           // later positions are not reset and still show the previous sheet.
                           EXPECT_EQ(gm().playerTowerDamage, 11.0);
                           EXPECT_EQ(gm().selectedTexts[0], "old tower date");
                           EXPECT_EQ(gm().selectedTexts[1], "old login");
                           EXPECT_EQ(gm().memberWeekVsPoint, 3);
                           EXPECT_EQ(gm().memberDonation, 4);
                           EXPECT_EQ(gm().shownGuildBuff[2], 77);
                       }},
        GuildReplyCase{"EmptyBuffListRecomputesFromZeros", previousSheet,
                       [](ReturnpostApi& api) { api.guildSelectUserInfoRequest(6033); }, "guildrankinformation5",
                       R"([{},{},{},{},{},{},{},{},{},{},{},{},{},{},[]])", 1,
                       [] { EXPECT_EQ(gm().shownGuildBuff[2], 0); }},
        GuildReplyCase{"OneBuffPairAndAnUnknownBuff", previousSheet,
                       [](ReturnpostApi& api) { api.guildSelectUserInfoRequest(6033); }, "guildrankinformation5",
                       R"([{},{},{},{},{},{},{},{},{},{},{},{},{},{},[[2,5000],[9,1000000],[1]]])", 1,
                       [] {
                           // Buff 1 comes only as [1], without points, so its slot drops from 77
                           // to 0. The unknown buff 9 changes none of the three slots, and the
                           // valid pair [2,5000] still gives 2 in slot 1.
                           EXPECT_EQ(gm().shownGuildBuff[2], 0);
                           EXPECT_EQ(gm().shownGuildBuff[1], 2);
                           EXPECT_EQ(gm().shownGuildBuff[0], 0);
                       }},
        GuildReplyCase{"NotJsonChangesNothing", previousSheet,
                       [](ReturnpostApi& api) { api.guildSelectUserInfoRequest(6033); }, "guildrankinformation5",
                       "<html>busy</html>", 0,
                       [] {
                           EXPECT_EQ(gm().memberDonation, 4);
                           // The target user comes from the request's argument, not from the
                           // reply, so it is already 6033 although the body could not be parsed
                           // and the donation beside it is still the old one.
                           EXPECT_EQ(gm().guildTargetUser, 6033);
                       }}),
    caseName);

}  // namespace
