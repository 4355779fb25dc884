// The guild tower record and end report, the notice board, donations, the guild shop and the
// guild user info.
#include "GuildReplyCase.h"

namespace {

// Sets one quest's counter and its done-today flag, and clears red-dot flag 3. A test that later
// reads 1 from that flag then knows the reply's handling raised it.
void questsAt(int quest, int value, int doneToday) {
    save().setquestvalue(quest, value);
    save().setquesttodayonoff(quest, doneToday);
    save().setnewredonoff(3, 0);
}

// A case lists its name, the setup, the request, the endpoint, the reply body, an expected number
// and the checks. The number is 1 where the reply is read and acted on, also when its verdict
// refuses, and 0 where the reply counts as a failure, such as "<500>" or an end report that is too
// short.
INSTANTIATE_TEST_SUITE_P(
    Tower, GuildReplies,
    ::testing::Values(GuildReplyCase{"RecordForTheTowerPopup", nothing,
                                     [](ReturnpostApi& api) { api.guildDefendTopInfoRequest(); }, "guildmytowerrecord",
                                     guildFixture("guildmytowerrecord.json"), 1,
                                     [] {
                                         // The expected numbers differ from one another here, so a
                                         // value stored in the wrong field fails its check.
                                         EXPECT_EQ(gm().guildSelectIndex, 6);
                                         EXPECT_EQ(gm().guildSecondArg, 23456789);
                                         EXPECT_EQ(gm().guildTowerDamageHigh, 1);
                                         // 4200000000 is above 2147483647, the top of a signed
                                         // 32-bit integer, so this also fails if the damage passes
                                         // through an int on its way.
                                         EXPECT_EQ(gm().playerTowerDamage, 4200000000.0);
                                         EXPECT_EQ(save().getserverTowerEnterCount(), 2);
                                         EXPECT_EQ(save().getGuildJoinTimeValue(), 1766500000);
                                         EXPECT_EQ(gm().currentServerTime, 1766830000);
                                         EXPECT_EQ(save().getserverreturnvalue(), 0);
                                     }},
                      GuildReplyCase{"EndReportCardsRankAndQuest",
                                     [] {
                                         // Quest 22 starts at 0 and not yet done today, so an
                                         // accepted report must bring it to 1 and light flag 3.
                                         questsAt(22, 0, 0);
                                         // The five cards start at 99, a value the checks don't
                                         // expect. Card 4 must end at 0, which proves that a zero
                                         // is written over the old card and not skipped.
                                         for (int i = 0; i < 5; ++i) save().setbobcard(i, 99);
                                     },
                                     [](ReturnpostApi& api) { api.guildDefendTopMissionCompleteRequest(3000000000LL); },
                                     "guildtowerend2", guildFixture("guildtowerend2.json"), 1,
                                     [] {
                                         EXPECT_EQ(save().getdrahellboxcnt(), 3);
                                         EXPECT_EQ(save().getdrahellrank(), 5);
                                         EXPECT_EQ(save().getbobcard(0), 12);
                                         EXPECT_EQ(save().getbobcard(2), 30);
                                         EXPECT_EQ(save().getbobcard(4), 0);
                                         // The low and high parts of the damage go to two separate
                                         // fields. With 67890123 and 2 a swap of the parts can't
                                         // pass.
                                         EXPECT_EQ(gm().guildDamageLow, 67890123);
                                         EXPECT_EQ(gm().guildDamageHigh, 2);
                                         EXPECT_EQ(save().getserverTowerEnterCount(), 1);
                                         // One accepted report raises the quest by one, from the
                                         // seeded 0 to 1.
                                         EXPECT_EQ(save().getquestvalue(22), 1);
                                         EXPECT_EQ(save().getnewredonoff(3), 1);
                                     }},
                      // A report without the guild's rank and damage, or empty, shows nothing the
                      // result scene could show: refused as a failed request, nothing stored.
                      GuildReplyCase{"EndReportOfTwoElementsIsRefused",
                                     [] {
                                         // The quest starts at 4 and done today, so neither a
                                         // raise nor a reset could go unseen after the refusal.
                                         questsAt(22, 4, 1);
                                         save().setdrahellrank(8);
                                         // The seeded 3 differs from the realbox of 1 in the first
                                         // element. Storing elements while reading them, before
                                         // the length of the report is known to be enough, would
                                         // lose the 3.
                                         save().setdrahellboxcnt(3);
                                     },
                                     [](ReturnpostApi& api) { api.guildDefendTopMissionCompleteRequest(10); },
                                     "guildtowerend2", R"([{"realbox":1},{"realcode0":7}])", 0,
                                     [] {
                                         EXPECT_EQ(save().getdrahellboxcnt(), 3);
                                         EXPECT_EQ(save().getdrahellrank(), 8);
                                         EXPECT_EQ(save().getquestvalue(22), 4);
                                         // Both refused reports, the one of two elements and the
                                         // empty one, must leave 999 here. It is the visible mark
                                         // of the refusal, next to the values that stay as they
                                         // were.
                                         EXPECT_EQ(save().getreloadonoff(), 999);
                                     }},
                      GuildReplyCase{"EmptyEndReportIsRefused", [] { questsAt(22, 0, 0); },
                                     [](ReturnpostApi& api) { api.guildDefendTopMissionCompleteRequest(0); },
                                     "guildtowerend2", "[]", 0, [] {
                                         // An empty array is valid JSON but no report, so the
                                         // quest must not count it as a finished tower run.
                                         EXPECT_EQ(save().getquestvalue(22), 0);
                                         EXPECT_EQ(save().getreloadonoff(), 999);
                                     }},
                      GuildReplyCase{"FailedEndReportStoresNothing", [] { questsAt(22, 0, 0); },
                                     [](ReturnpostApi& api) { api.guildDefendTopMissionCompleteRequest(0); },
                                     "guildtowerend2", "<500>", 0, [] { EXPECT_EQ(save().getquestvalue(22), 0); }}),
    caseName);

// Reading the list replaces the stored notices, while write, modify and delete are judged by
// guildReplyValue. The last element's verdict counts: 0 followed by 3 gives 3. A modify reply of
// [] counts as done, so the seeded 5 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Notices, GuildReplies,
    ::testing::Values(GuildReplyCase{"ListInReplyOrder",
                                     [] {
                                         // The old row shows that a new list replaces the stored
                                         // one. If the reply were appended, the size below would
                                         // be 4 and not 3.
                                         gm().guildNotices.push_back({1, "stale", "", "", ""});
                                     },
                                     [](ReturnpostApi& api) { api.guildNoticeListRequest(1550); }, "guild_getnotice",
                                     guildFixture("guild_getnotice.json"), 1,
                                     [] {
                                         const auto& notices = gm().guildNotices;
                                         // An assertion that ends the checks at once, because
                                         // reading notices[0] to notices[2] from a shorter vector
                                         // would be undefined behaviour.
                                         ASSERT_EQ(notices.size(), 3u);
                                         // The indexes 4, 9, 7 are neither rising nor falling, so
                                         // sorting the list in either direction would fail here.
                                         EXPECT_EQ(notices[0].noticeIndex, 4);
                                         EXPECT_EQ(notices[1].noticeIndex, 9);
                                         EXPECT_EQ(notices[2].noticeIndex, 7);
                                         // The ampersand must come through as a plain character,
                                         // neither escaped nor cut off.
                                         EXPECT_EQ(notices[0].body, "Everyone in at 21:00 & bring potions.");
                                         // A title outside ASCII is compared byte for byte, so a
                                         // change of encoding on the way in would fail.
                                         EXPECT_EQ(notices[1].title, "새 규칙");
                                         // An empty title is allowed. The row stays in the list
                                         // with its other fields filled.
                                         EXPECT_EQ(notices[2].title, "");
                                         EXPECT_EQ(notices[2].creatorName, "Ivy Leaf");
                                         EXPECT_EQ(notices[2].createDate, "2025-12-24 18:30:00");
                                     }},
                      GuildReplyCase{"EmptyListEmpties",
                                     [] {
                                         // For this request an empty array is a real answer, that
                                         // there are no notices, and so it removes the old row.
                                         // The donation and shop requests further down treat the
                                         // same body as a failure.
                                         gm().guildNotices.push_back({1, "stale", "", "", ""});
                                     },
                                     [](ReturnpostApi& api) { api.guildNoticeListRequest(1550); }, "guild_getnotice",
                                     "[]", 1, [] { EXPECT_TRUE(gm().guildNotices.empty()); }},
                      GuildReplyCase{"WriteVerdictIsTheLastElements", [] { gm().guildReplyValue = 5; },
                                     [](ReturnpostApi& api) { api.guildNoticeWriteRequest(1550, "t", "b"); },
                                     "guild_addnotice", R"([{"returnvalue":0},{"returnvalue":3}])", 1,
                                     [] { EXPECT_EQ(gm().guildReplyValue, 3); }},
                      GuildReplyCase{"ModifyWithoutElementsIsDone", [] { gm().guildReplyValue = 5; },
                                     [](ReturnpostApi& api) { api.guildNoticeModifyRequest(1550, 9, "t", "b"); },
                                     "guild_modifynotice", "[]", 1, [] { EXPECT_EQ(gm().guildReplyValue, 0); }},
                      GuildReplyCase{"RefusedDeleteKeepsTheList",
                                     [] {
                                         // The stored row has index 7, the very one the request
                                         // asks to delete. It would be gone if the row were
                                         // removed before the verdict is known.
                                         gm().guildNotices.push_back({7, "keep", "", "", ""});
                                     },
                                     [](ReturnpostApi& api) { api.guildNoticeDeleteRequest(1550, 7); },
                                     "guild_delnotice", R"([{"returnvalue":1}])", 1,
                                     [] {
                                         // A refusal is still a reply that was read: the case
                                         // expects 1 as its number, and the verdict tells the
                                         // caller that nothing was deleted.
                                         EXPECT_EQ(gm().guildReplyValue, 1);
                                         EXPECT_EQ(gm().guildNotices.size(), 1u);
                                     }}),
    caseName);

// Puts the player and guild at known balances before a donation, so that the tests can tell a
// value taken from the reply from one left alone.
void donorAtLevel4() {
    gm().guildLevel = 4;
    // 7 is neither of the results the tests expect, 1 after a level gain and 0 without one, so
    // both show that the field was written.
    gm().guildContext = 7;
    save().setmygoldvalue(50000000.0);
    save().setMyAccumulatedDonationValue(3250000.0);
    // The guild total is set as text but read back as a number. 98000000000 doesn't fit in 32
    // bits, so the conversion has to be a 64-bit one.
    save().setGuildAccumulatedDonationValue("98000000000");
    // The three buff slots start equal, which makes it plain which slot a donation changed.
    for (int kind = 0; kind < 3; ++kind) save().setMyGuildDonationValue(kind, 1000.0);
}

INSTANTIATE_TEST_SUITE_P(
    Shop, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"DonationRaisesTheLevelAndTheBalances", donorAtLevel4,
                       [](ReturnpostApi& api) { api.guildDonationRequest(200000, 2); }, "guild_donationgold",
                       guildFixture("guild_donationgold.json"), 1,
                       [] {
                           EXPECT_EQ(gm().guildReplyValue, 0);
                           EXPECT_EQ(gm().guildLevel, 5);
                           // The level in the reply is compared with the stored one before it is
                           // replaced: 4 to 5 gives 1 here, and 4 to 4 gives 0 in the next case.
                           // Storing the level first would lose the difference.
                           EXPECT_EQ(gm().guildContext, 1);
                           // The balance is the server's figure and no local subtraction, since
                           // 50000000 less the donated 200000 would be 49800000.
                           EXPECT_EQ(save().getmygoldvalue(), 48213907.0);
                           EXPECT_EQ(save().getMyDayDonationValue(), 200000);
                           EXPECT_EQ(save().getMyAccumulatedDonationValue(), 3450000.0);
                           EXPECT_EQ(save().getMyDonationPointValue(), 3120);
                           EXPECT_EQ(save().getMyGuildDonationValue(0), 1000.0);
                           // The request names buff 2 and slot 1 changes, as slots count from 0.
                           // The amount replaces the old one; adding 200000 to the seeded 1000
                           // would give 201000.
                           EXPECT_EQ(save().getMyGuildDonationValue(1), 1205000.0);
                           EXPECT_EQ(save().getGuildAccumulatedDonationValue(), 98120000000LL);
                       }},
        GuildReplyCase{"DonationAtTheSameLevelRaisesNothing", donorAtLevel4,
                       [](ReturnpostApi& api) { api.guildDonationRequest(1, 0); }, "guild_donationgold",
                       R"([{"returnvalue":0,"guild_level":4,"user_total_gold":7,"user_donation_gold_day":1,)"
                       R"("user_donation_gold_total":1,"user_donation_point":0,"buff_id":0,"buff_donation_gold":5}])", 1,
                       [] {
                           EXPECT_EQ(gm().guildLevel, 4);
                           EXPECT_EQ(gm().guildContext, 0);
                           // A buff_id of 0 belongs to no slot, so the 5 sent with it is dropped.
                           // Taking one from the id without a check would give slot -1.
                           for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(save().getMyGuildDonationValue(kind), 1000.0);
                           // The reply has no guild total, and a missing total must keep the
                           // stored one and not turn it into 0.
                           EXPECT_EQ(save().getGuildAccumulatedDonationValue(), 98000000000LL);
                       }},
        GuildReplyCase{
            "DonationInTheJoinWait", donorAtLevel4, [](ReturnpostApi& api) { api.guildDonationRequest(1000, 1); },
            "guild_donationgold",
            R"([{"returnvalue":1004,"current_servertime":1766830000,"guild_join_date":1766800000,"user_total_gold":1}])",
            1,
            [] {
                // Verdict 1004 stores the two times the reply carries, the server's and the
                // joining time, here 30000 apart.
                EXPECT_EQ(gm().guildReplyValue, 1004);
                EXPECT_EQ(gm().currentServerTime, 1766830000);
                EXPECT_EQ(save().getGuildJoinTimeValue(), 1766800000);
                // The reply also holds a user_total_gold of 1, which must be ignored because the
                // donation wasn't made.
                EXPECT_EQ(save().getmygoldvalue(), 50000000.0);
            }},
        GuildReplyCase{
            "DonationDoneThenRefusedKeepsTheFirstBalances", donorAtLevel4,
            [](ReturnpostApi& api) { api.guildDonationRequest(1000, 1); }, "guild_donationgold",
            R"([{"returnvalue":0,"guild_level":4,"user_total_gold":49000000,"user_donation_gold_day":1000,)"
            R"("user_donation_gold_total":1000,"user_donation_point":10},{"returnvalue":9,"user_total_gold":1}])",
            1,
            [] {
                // Elements are handled in order, each by its own verdict. The final verdict is 9,
                // from the second element.
                EXPECT_EQ(gm().guildReplyValue, 9);
                // The first element's 49000000 stays. The second was refused, so its 1 must not
                // overwrite it.
                EXPECT_EQ(save().getmygoldvalue(), 49000000.0);
            }},
        // A reply with no verdict at all is not taken for a donation made, nor for one refused:
        // the server may have taken the gold, so it is sent again.
        GuildReplyCase{"DonationReplyWithoutElementsIsSentAgain", donorAtLevel4,
                       [](ReturnpostApi& api) { api.guildDonationRequest(1000, 1); }, "guild_donationgold", "[]", 0,
                       [] { EXPECT_EQ(save().getmygoldvalue(), 50000000.0); }},
        GuildReplyCase{"ShopReplyWithoutElementsIsSentAgain", [] { questsAt(23, 0, 0); },
                       [](ReturnpostApi& api) { api.guildShopBuyRequest(3); }, "guild_usershop2", "[]", 0,
                       [] { EXPECT_EQ(save().getquestvalue(23), 0); }},
        GuildReplyCase{"ShopIllusionEntriesAndPoints", [] { questsAt(23, 0, 0); },
                       [](ReturnpostApi& api) { api.guildShopBuyRequest(15); }, "guild_usershop2",
                       R"([{"returnvalue":0,"item_id":15,"item_count":2,"donation_point":880}])", 1,
                       [] {
                           // Item 15 puts its item_count into slot 9 of the daily counters; the
                           // slot is not the item's number.
                           EXPECT_EQ(save().gettodaycontentsuse(9), 2);
                           EXPECT_EQ(save().getMyDonationPointValue(), 880);
                           EXPECT_EQ(save().getquestvalue(23), 1);
                           EXPECT_EQ(save().getnewredonoff(3), 1);
                       }},
        GuildReplyCase{"ShopSweepTickets", nothing, [](ReturnpostApi& api) { api.guildShopBuyRequest(4); },
                       "guild_usershop2", R"([{"returnvalue":0,"item_id":4,"item_count":17,"donation_point":10}])", 1,
                       [] { EXPECT_EQ(save().getmysotangvalue(), 17); }},
        GuildReplyCase{"ShopOtherItemChangesOnlyThePoints",
                       [] {
                           save().setmysotangvalue(3);
                           // Slot 2 has the same number as the item bought, so using the item id
                           // directly as a slot would turn this 1 into 99.
                           save().settodaycontentsuse(2, 1);
                       },
                       [](ReturnpostApi& api) { api.guildShopBuyRequest(2); }, "guild_usershop2",
                       R"([{"returnvalue":0,"item_id":2,"item_count":99,"donation_point":10}])", 1,
                       [] {
                           EXPECT_EQ(save().getmysotangvalue(), 3);
                           EXPECT_EQ(save().gettodaycontentsuse(2), 1);
                           // The points are stored for whatever item was bought, even when its
                           // count has no place to go.
                           EXPECT_EQ(save().getMyDonationPointValue(), 10);
                       }},
        GuildReplyCase{"RefusedPurchaseStillRaisesTheQuest",
                       [] {
                           // The quest starts at 2, so the raise after a refused purchase shows as
                           // 3.
                           questsAt(23, 2, 0);
                           save().setMyDonationPointValue(500);
                       },
                       [](ReturnpostApi& api) { api.guildShopBuyRequest(5); }, "guild_usershop2",
                       R"([{"returnvalue":7,"item_id":5,"item_count":1,"donation_point":0}])", 1,
                       [] {
                           EXPECT_EQ(gm().guildReplyValue, 7);
                           // The refused reply carries 0 points, and storing that would wipe out
                           // the player's 500.
                           EXPECT_EQ(save().getMyDonationPointValue(), 500);
                           EXPECT_EQ(save().getquestvalue(23), 3);
                       }},
        GuildReplyCase{"UserInfoSetsTheBuffDonations",
                       [] {
                           // The request goes out only with a guild index other than 0, so the
                           // case needs one. 1550 is also the guild_index in the reply.
                           save().setserverGuildIndex(1550);
                           for (int kind = 0; kind < 3; ++kind) save().setMyGuildDonationValue(kind, 1.0);
                       },
                       [](ReturnpostApi& api) { api.guildBufUpdateRequest(); }, "guild_userinfo",
                       R"([{"guild_index":1550,"guild_donation_gold_total":"98120000000"},[[3,4500]]])", 1,
                       [] {
                           // The pair [3,4500] means buff 3 with 4500 and lands in slot 2.
                           EXPECT_EQ(save().getMyGuildDonationValue(2), 4500.0);
                           // A slot that the list doesn't name keeps its value.
                           EXPECT_EQ(save().getMyGuildDonationValue(0), 1.0);
                       }},
        GuildReplyCase{"UserInfoEmptyListClears",
                       [] {
                           save().setserverGuildIndex(1550);
                           for (int kind = 0; kind < 3; ++kind) save().setMyGuildDonationValue(kind, 1.0);
                       },
                       [](ReturnpostApi& api) { api.guildBufUpdateRequest(); }, "guild_userinfo", R"([{},[]])", 1,
                       [] {
                           // An empty list sets the three slots to 0, while a list with entries
                           // changes just the slots it names. The two must not be handled alike.
                           for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(save().getMyGuildDonationValue(kind), 0.0);
                       }}),
    caseName);

// There is no reply to play back here, so the test stands outside the table and looks at the
// recorded requests itself.
TEST_F(NetTestFixture, GuildUserInfoIsNotSentWithoutAGuild) {
    SaveData().setserverGuildIndex(0);
    auto api = ReturnpostApi::create();
    api->guildBufUpdateRequest();
    EXPECT_TRUE(http->requests().empty());
}

}  // namespace
