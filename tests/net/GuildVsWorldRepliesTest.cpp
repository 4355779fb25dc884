// Guild versus, the world guild doll and the world guild war: verdicts, what each success
// stores, and what a refusal leaves alone.
#include "GuildReplyCase.h"
#include "engine/storage/SettingsStore.h"

namespace {

// Sets an opponent, a revenge record and the lobby mode, which end differently by outcome: a
// recorded duel clears all three, a refused one clears just the record, and a failed request keeps
// the record.
void duelPending() {
    save().setTempVsSangdae(9017);
    save().setLoseRecodeIndex(33);
    gm().lobbyMode = 1;
}

// Fills the four result slots with guild indexes 100 to 103 and the name "old", so that a slot
// left alone can be told from one rewritten.
void fourOldRows() {
    for (int k = 0; k < 4; ++k) gm().guildSearchResults[k] = {100 + k, 1, 1, 1, 1, 1, "old", 1};
    // guildSelectIndex serves here as the number of rows. The tests expect the new row count in it
    // after a list is accepted.
    gm().guildSelectIndex = 4;
}

// The duel and the target lists read their verdicts differently: a duel is recorded on 1 and
// refused on 0, while a target list is accepted on 0 or with no verdict key and refused on 11000.
INSTANTIATE_TEST_SUITE_P(
    Versus, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"DuelRecordedStoresPointsAndClearsTheOpponent", duelPending,
                       [](ReturnpostApi& api) { api.SetGuildVsListRequest(); }, "guildvsend5",
                       R"([{"return":1,"vs_point":15400,"reward":3,"winbonus":20,"levelbonus":5,"guildbonus":7}])", 1,
                       [] {
                           EXPECT_EQ(save().getserverreturnvalue(), 1);
                           // The points and the four numbers below all differ, so two swapped
                           // bonuses can't pass.
                           EXPECT_EQ(gm().guildVsPoint, 15400);
                           EXPECT_EQ(gm().guildVsReward, 3);
                           EXPECT_EQ(gm().guildVsWinBonus, 20);
                           EXPECT_EQ(gm().guildVsLevelBonus, 5);
                           EXPECT_EQ(gm().guildVsGuildBonus, 7);
                           // The opponent is cleared once the duel is recorded, together with the
                           // lobby mode and the revenge record.
                           EXPECT_EQ(save().getTempVsSangdae(), 0);
                           EXPECT_EQ(gm().lobbyMode, 0);
                           EXPECT_EQ(save().getLoseRecodeIndex(), 0);
                       }},
        GuildReplyCase{"DuelRefusedLeavesZerosAndTheOpponent",
                       [] {
                           duelPending();
                           // 999 could only come from an earlier duel. It must turn to 0 even
                           // though this reply is refused, so that old points aren't shown as new.
                           gm().guildVsPoint = 999;
                       },
                       [](ReturnpostApi& api) { api.SetGuildVsListRequest(); }, "guildvsend5",
                       R"([{"return":0,"vs_point":15400}])", 1,
                       [] {
                           // The 15400 in the refused reply isn't stored either; the result is 0
                           // and not the reply's number.
                           EXPECT_EQ(gm().guildVsPoint, 0);
                           EXPECT_EQ(save().getTempVsSangdae(), 9017);
                           EXPECT_EQ(gm().lobbyMode, 1);
                           // The server has answered, so the revenge record is used up, although
                           // the opponent and the lobby mode stay.
                           EXPECT_EQ(save().getLoseRecodeIndex(), 0);
                       }},
        GuildReplyCase{"DuelFailureKeepsTheRevengeForTheResend",
                       [] {
                           duelPending();
                           gm().guildVsPoint = 999;
                       },
                       [](ReturnpostApi& api) { api.SetGuildVsListRequest(); }, "guildvsend5", "<500>", 0,
                       [] {
                           // The points are cleared even when no usable reply comes, so the
                           // clearing can't depend on reading a verdict.
                           EXPECT_EQ(gm().guildVsPoint, 0);
                           // The record must outlive a failed request. Clearing it as early as the
                           // points would make the resend go out without it.
                           EXPECT_EQ(save().getLoseRecodeIndex(), 33);
                       }},
        GuildReplyCase{
            "TargetsWithPoints", fourOldRows, [](ReturnpostApi& api) { api.guildVsRecommendListRequest(); },
            "guildvsrecommend4",
            R"([{"guildindex0":1201,"guildindex1":1342},{"guildface0":7},{"guildid0":"Ashen Vow","guildid1":"Tidecallers"},
                           {},{"guildranking1":2},{},{},{"guildpoint0":9100,"guildpoint1":22050}])",
            1,
            [] {
                EXPECT_EQ(save().getserverreturnvalue(), 0);
                // The first element has guildindex0 and guildindex1, which makes two rows, and the
                // old count of 4 is replaced.
                EXPECT_EQ(gm().guildSelectIndex, 2);
                // The position of an element decides its column and the number at the end of a key
                // decides its row. The points are in the eighth element, so the empty objects
                // before it are needed as place holders.
                EXPECT_EQ(gm().guildSearchResults[1].points, 22050);
                EXPECT_EQ(gm().guildSearchResults[1].rank, 2);
                EXPECT_EQ(gm().guildSearchResults[1].name, "Tidecallers");
                // Slots past the new count aren't cleared. Code that reads the rows must stop at
                // guildSelectIndex, or it shows guilds from an earlier list.
                EXPECT_EQ(gm().guildSearchResults[2].name, "old");
            }},
        // A verdict key among the row keys is no row of its own.
        GuildReplyCase{"TargetsVerdictKeyIsNoRow", fourOldRows,
                       [](ReturnpostApi& api) { api.guildVsRecommendListRequest(); }, "guildvsrecommend4",
                       R"([{"return":0,"guildindex0":1201},{},{"guildid0":"Ashen Vow"}])", 1,
                       [] { EXPECT_EQ(gm().guildSelectIndex, 1); }},
        GuildReplyCase{"TargetsRefusedKeepTheRows", fourOldRows,
                       [](ReturnpostApi& api) { api.guildVsRecommendListRequest(); }, "guildvsrecommend4",
                       R"([{"return":11000,"guildindex0":1201}])", 1,
                       [] {
                           EXPECT_EQ(save().getserverreturnvalue(), 11000);
                           // A refusal keeps both the rows and their count, although the reply
                           // holds a guildindex0 that could have been stored.
                           EXPECT_EQ(gm().guildSelectIndex, 4);
                           EXPECT_EQ(gm().guildSearchResults[0].guildIndex, 100);
                       }},
        GuildReplyCase{"TargetsBeyondFourRowsFillTheFour", fourOldRows,
                       [](ReturnpostApi& api) { api.guildVsRecommendListRequest(); }, "guildvsrecommend4",
                       numberedReply({"guildindex", "guildface", "$guildid", "guildcount", "guildranking",
                                      "guildautoonoff", "guildlevel", "guildpoint"},
                                     12),
                       1,
                       [] {
                           // Twelve rows arrive for four slots, so the count has to be capped as
                           // well as the writing. A count of 12 would send readers past the filled
                           // slots.
                           EXPECT_EQ(gm().guildSelectIndex, 4);
                           // The last slot holds row 3 of the reply, so the first four rows are
                           // kept and the later ones dropped.
                           EXPECT_EQ(gm().guildSearchResults[3].points, 4);
                       }},
        GuildReplyCase{"VersusCardReadLikeTheGuildCard",
                       [] {
                           // 77 is a marker: reading a guild card must not touch the verdict left
                           // by another request.
                           save().setserverreturnvalue(77);
                           // The card's name is in place before the request, and the check expects
                           // it to be there still when the members have been read.
                           gm().guildCard.guildName = "Brasshand";
                       },
                       [](ReturnpostApi& api) { api.guildSelectGuildVsInfoRequest(9001); }, "guildallvsrankdetail2",
                       guildFixture("guildallrankdetail3.json"), 1,
                       [] {
                           EXPECT_EQ(gm().guildCard.guildName, "Brasshand");
                           // Ends the checks on a wrong size, since members[0] of an empty vector
                           // would be undefined behaviour.
                           ASSERT_EQ(gm().guildCard.members.size(), 4u);
                           EXPECT_EQ(gm().guildCard.members[0].vsPoint, 15400);
                           EXPECT_EQ(save().getserverreturnvalue(), 77);
                       }}),
    caseName);

// Gives the doll's fields values other than 0, so that the tests can see which are cleared, which
// replaced and which left alone.
void dollKnown() {
    GameManager& m = gm();
    m.dollDonationPool = 55;
    m.worldGuildState = 2;
    m.dollHpLevel = m.dollAttackLevel = m.dollDefenceLevel = 4;
    m.dollHp = 900;
    m.dollName = "Old";
    m.worldDollFlag = 1;
    // The pick and the upgrade cost are seeded because they must survive a refused read that
    // clears the fields above them.
    m.dollChoice = 3;
    m.dollHpUpgradeCost = 11;
}

// In this group verdict 1 is success, and 2, 10000 and 11000 are refusals. The refused read clears
// the doll, but a refused rename or donation leaves it as it was, so the clearing must not move
// into code that all of them run.
INSTANTIATE_TEST_SUITE_P(
    WorldDoll, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"DollRead", dollKnown, [](ReturnpostApi& api) { api.guildWorldDollInfoListRequest(); },
                       "worldguilddollenter", guildFixture("worldguilddollenter.json"), 1,
                       [] {
                           GameManager& m = gm();
                           EXPECT_EQ(save().getserverreturnvalue(), 1);
                           EXPECT_EQ(m.dollDonationPool, 12345678);
                           EXPECT_EQ(m.worldGuildState, 3);
                           // The three levels arrive as 3, 5 and 2 over a seeded 4 for each, so a
                           // level that was skipped or mixed up with another shows.
                           EXPECT_EQ(m.dollHpLevel, 3);
                           EXPECT_EQ(m.dollAttackLevel, 5);
                           EXPECT_EQ(m.dollDefenceLevel, 2);
                           EXPECT_EQ(m.dollName, "Bramble");
                           EXPECT_EQ(m.worldDollFlag, 1);
                           // An accepted read brings the upgrade costs too. A refused one doesn't
                           // clear them, as the next case checks with the HP cost.
                           EXPECT_EQ(m.dollDefenceUpgradeCost, 300000);
                           // The panel's HP: level-1 value + increment x (level - 1).
                           EXPECT_EQ(m.dollHp + m.dollHpIncrement * (m.dollHpLevel - 1), 1300);
                           // The attack follows the same rule as the HP: at level 5 four
                           // increments are added to the level-1 value, and at level 1 none would
                           // be.
                           EXPECT_EQ(m.dollAttack + m.dollAttackIncrement * (m.dollAttackLevel - 1), 168);
                       }},
        GuildReplyCase{"DollReadRefusedLeavesTheDollCleared", dollKnown,
                       [](ReturnpostApi& api) { api.guildWorldDollInfoListRequest(); }, "worldguilddollenter",
                       R"([{"return":10000,"hplv":9,"name":"X"}])", 1,
                       [] {
                           GameManager& m = gm();
                           EXPECT_EQ(save().getserverreturnvalue(), 10000);
                           // The seeded pool of 55 is gone although the read was refused. The
                           // panel then shows no doll in place of an outdated one.
                           EXPECT_EQ(m.dollDonationPool, 0);
                           EXPECT_EQ(m.worldGuildState, 0);
                           // The reply offers level 9, but values that come with a refusal aren't
                           // stored, so the level ends at 0.
                           EXPECT_EQ(m.dollHpLevel, 0);
                           EXPECT_EQ(m.dollHp, 0);
                           EXPECT_EQ(m.dollName, "");
                           EXPECT_EQ(m.worldDollFlag, 0);
                           // The chooser's pick and the costs are not part of the read.
                           EXPECT_EQ(m.dollChoice, 3);
                           EXPECT_EQ(m.dollHpUpgradeCost, 11);
                       }},
        GuildReplyCase{"DollChangeOnlyItsVerdict", dollKnown,
                       [](ReturnpostApi& api) { api.guildWorldDollChangeListRequest(); }, "worldguilddollchange",
                       R"([{"return":1,"doll_index":9}])", 1,
                       [] {
                           EXPECT_EQ(save().getserverreturnvalue(), 1);
                           // The change reply stores its verdict and nothing more of the doll's
                           // state; the seeded 2 stays until a new read.
                           EXPECT_EQ(gm().worldGuildState, 2);
                       }},
        GuildReplyCase{"DollRenameTakesTheTypedName",
                       [] {
                           dollKnown();
                           // The new name is taken from this setting, where the typed text is
                           // kept, because the reply holds no name. Whoever sends the request must
                           // have saved the text first.
                           engine::SettingsStore::getInstance().setString("savlastidchange", "Iron & Oak");
                       },
                       [](ReturnpostApi& api) { api.guildWorldDollNameListRequest(); }, "worldguilddollname",
                       R"([{"return":1,"flag":1,"dia":4700}])", 1,
                       [] {
                           // The stored name keeps its ampersand and spaces just as they were
                           // typed.
                           EXPECT_EQ(gm().dollName, "Iron & Oak");
                           EXPECT_EQ(gm().worldDollFlag, 1);
                           EXPECT_EQ(save().getmydiavalue(), 4700);
                           // The rename, the doll donation and the world shop each expect 4 here,
                           // and these are the replies that bring a new balance with them.
                           EXPECT_EQ(save().getmainvaluenew(), 4);
                       }},
        GuildReplyCase{"DollRenameRefusedKeepsTheName",
                       [] {
                           dollKnown();
                           save().setmydiavalue(300);
                           // A typed name is waiting in the settings, so this shows that it is
                           // taken over on verdict 1 and not on sending.
                           engine::SettingsStore::getInstance().setString("savlastidchange", "Iron");
                       },
                       [](ReturnpostApi& api) { api.guildWorldDollNameListRequest(); }, "worldguilddollname",
                       R"([{"return":2,"dia":0}])", 1,
                       [] {
                           EXPECT_EQ(save().getserverreturnvalue(), 2);
                           EXPECT_EQ(gm().dollName, "Old");
                           // The refused reply says 0, and storing it would show the player an
                           // empty balance.
                           EXPECT_EQ(save().getmydiavalue(), 300);
                       }},
        GuildReplyCase{"DollUpgradePoolAndLevels", dollKnown,
                       [](ReturnpostApi& api) { api.guildWorldDollUpgradeListRequest(); }, "worldguilddollupgrade",
                       R"([{"return":1,"donation":12345.9,"hplv":5,"attlv":4,"deflv":4}])", 1,
                       [] {
                           // The pool is a whole number and the fraction is cut off: 12345.9
                           // becomes 12345, where rounding would give 12346.
                           EXPECT_EQ(gm().dollDonationPool, 12345);
                           EXPECT_EQ(gm().dollHpLevel, 5);
                           // An upgrade moves the levels but not the stored HP, which is the
                           // level-1 value. The panel works out the rest from the level, so
                           // raising both would count the upgrade twice.
                           EXPECT_EQ(gm().dollHp, 900);
                       }},
        GuildReplyCase{"DollDonationPoolAndGold",
                       [] {
                           dollKnown();
                           save().setmygoldvalue(1000000.0);
                       },
                       [](ReturnpostApi& api) { api.guildWorldDollDonationListRequest(); }, "worldguilddolldonation",
                       R"([{"return":1,"donation":8000000000,"gold":500000.5}])", 1,
                       [] {
                           // 8000000000 doesn't fit in 32 bits, so the pool has to be read and
                           // kept as a 64-bit number.
                           EXPECT_EQ(gm().dollDonationPool, 8000000000LL);
                           // Gold keeps its fraction, unlike the pool, so the two can't share one
                           // conversion.
                           EXPECT_EQ(save().getmygoldvalue(), 500000.5);
                           EXPECT_EQ(save().getmainvaluenew(), 4);
                       }},
        GuildReplyCase{"DollDonationRefusedKeepsTheGold",
                       [] {
                           dollKnown();
                           save().setmygoldvalue(1000000.0);
                       },
                       [](ReturnpostApi& api) { api.guildWorldDollDonationListRequest(); }, "worldguilddolldonation",
                       R"([{"return":11000,"donation":1,"gold":1}])", 1,
                       [] {
                           // The 1 that the reply offers for the pool is ignored, and the seeded
                           // 55 stays.
                           EXPECT_EQ(gm().dollDonationPool, 55);
                           EXPECT_EQ(save().getmygoldvalue(), 1000000.0);
                       }}),
    caseName);

// Verdict 1 is success in this group, and a refusal stores nothing but its verdict. The world
// target list is the exception, being accepted without a verdict key. A body that is an object and
// not an array counts as a failure, even with a return of 1 inside.
INSTANTIATE_TEST_SUITE_P(
    WorldWar, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"StateCheckWon", nothing, [](ReturnpostApi& api) { api.guildWorldStateCheckListRequest(); },
                       "wroldguildstatecheck", R"([{"return":1,"win":3,"point":35,"tiket":2,"nowpoint":5120}])", 1,
                       [] {
                           // The reply's win value becomes the state.
                           EXPECT_EQ(gm().worldGuildState, 3);
                           // The points won and the points held are two numbers: point, 35, goes
                           // here, and nowpoint, 5120, goes to worldGuildPoint.
                           EXPECT_EQ(gm().worldGuildResultPoint, 35);
                           EXPECT_EQ(gm().worldGuildPoint, 5120);
                           EXPECT_EQ(save().getmainvaluenew(), 1);
                       }},
        GuildReplyCase{"StateCheckRefusedChangesNothingButTheVerdict", [] { gm().worldGuildPoint = 77; },
                       [](ReturnpostApi& api) { api.guildWorldStateCheckListRequest(); }, "wroldguildstatecheck",
                       R"([{"return":2,"win":3,"point":35,"nowpoint":5120}])", 1,
                       [] {
                           EXPECT_EQ(save().getserverreturnvalue(), 2);
                           EXPECT_EQ(gm().worldGuildPoint, 77);
                           // The refused check must leave this at 0, whereas the accepted one sets
                           // it to 1.
                           EXPECT_EQ(save().getmainvaluenew(), 0);
                       }},
        GuildReplyCase{"PairingStoresBothGuilds", nothing,
                       [](ReturnpostApi& api) { api.guildWorldGuildVsListRequest(); }, "wroldguildvs",
                       guildFixture("wroldguildvs.json"), 1,
                       [] {
                           GameManager& m = gm();
                           EXPECT_EQ(m.worldGuildState, 0);
                           // Both sides have a rank, a score and a mark. The pairs differ, such as
                           // rank 12 against 9 and mark 14 against 19, so storing one side's value
                           // for the other fails.
                           EXPECT_EQ(m.worldGuildRank, 12);
                           EXPECT_EQ(m.worldGuildScore, 1234);
                           EXPECT_EQ(m.selectedName, "Thorn Wardens");
                           EXPECT_EQ(m.worldGuildOpponentServer, 7);
                           EXPECT_EQ(m.worldGuildOpponentRank, 9);
                           EXPECT_EQ(m.worldGuildOpponentName, "Far Shore");
                           EXPECT_EQ(m.worldGuildOpponentDollName, "Gravel");
                           EXPECT_EQ(m.worldGuildOpponentScore, 99881);
                           // The opponent's doll can have more HP than a 32-bit integer holds,
                           // hence the 64-bit literal.
                           EXPECT_EQ(m.worldGuildOpponentDollHp, 5000000000LL);
                           EXPECT_EQ(m.worldGuildOpponentAttack, 840);
                           EXPECT_EQ(m.worldGuildOpponentDefence, 610);
                           EXPECT_EQ(m.worldGuildTickets, 3);
                           EXPECT_EQ(m.worldGuildMark, 14);
                           EXPECT_EQ(m.worldGuildOpponentMark, 19);
                           EXPECT_EQ(m.worldGuildOpponentDoll, 4);
                       }},
        GuildReplyCase{"PairingRefusedChangesNothingButTheVerdict", [] { gm().worldGuildOpponentName = "Kept"; },
                       [](ReturnpostApi& api) { api.guildWorldGuildVsListRequest(); }, "wroldguildvs",
                       R"([{"return":11000,"sdname":"New"}])", 1,
                       [] {
                           EXPECT_EQ(save().getserverreturnvalue(), 11000);
                           // The name from the earlier pairing stays; the refused reply's "New"
                           // must not replace it.
                           EXPECT_EQ(gm().worldGuildOpponentName, "Kept");
                       }},
        GuildReplyCase{"MatchingVerdict", nothing, [](ReturnpostApi& api) { api.guildWorldGuildMatchingListRequest(); },
                       "wroldguildmatching", R"([{"return":1}])", 1,
                       [] { EXPECT_EQ(save().getserverreturnvalue(), 1); }},
        GuildReplyCase{"StartVerdict", nothing, [](ReturnpostApi& api) { api.guildWorldGuildStartListRequest(); },
                       "wroldguildstart", R"([{"return":2}])", 1, [] { EXPECT_EQ(save().getserverreturnvalue(), 2); }},
        GuildReplyCase{"EndStoresTheBattleResult", [] { gm().worldGuildOpponentDollHp = 50000; },
                       [](ReturnpostApi& api) { api.guildWorldGuildEndListRequest(); }, "wroldguildend",
                       guildFixture("wroldguildend.json"), 1,
                       [] {
                           GameManager& m = gm();
                           EXPECT_EQ(m.worldGuildPoint, 5120);
                           // The end of a battle writes the same state field as the check and the
                           // pairing, so the latest reply decides what it holds.
                           EXPECT_EQ(m.worldGuildState, 41);
                           EXPECT_EQ(m.worldGuildTotal, 880000);
                           EXPECT_EQ(m.worldGuildMyDamage, 50000);
                           EXPECT_EQ(m.worldGuildGuildDamage, 2100000);
                           EXPECT_EQ(m.worldGuildResultPoint, 35);
                           // The damage the battle left stays for the end popup.
                           EXPECT_EQ(m.worldGuildOpponentDollHp, 50000);
                           EXPECT_EQ(save().getmainvaluenew(), 1);
                       }},
        GuildReplyCase{"EndRefusedChangesNothingButTheVerdict", [] { gm().worldGuildTotal = 9; },
                       [](ReturnpostApi& api) { api.guildWorldGuildEndListRequest(); }, "wroldguildend",
                       R"([{"return":0,"mypoint":5120,"total":880000}])", 1,
                       [] {
                           // Here 0 is a refusal, although the target lists accept it. Sharing one
                           // success test between the two would break one of them.
                           EXPECT_EQ(save().getserverreturnvalue(), 0);
                           EXPECT_EQ(gm().worldGuildTotal, 9);
                           EXPECT_EQ(save().getmainvaluenew(), 0);
                       }},
        GuildReplyCase{"ShopUpdatesEverythingAtOnce", nothing,
                       [](ReturnpostApi& api) { api.guildWorldGuildShopListRequest(); }, "wroldguildshop",
                       guildFixture("wroldguildshop.json"), 1,
                       [] {
                           // One purchase reply carries the points, the tickets, their start time,
                           // the gold and the rest, and they are stored together whichever item
                           // was bought.
                           EXPECT_EQ(gm().worldGuildPoint, 4020);
                           EXPECT_EQ(gm().worldTowerTickets, 3);
                           EXPECT_EQ(gm().worldRaidTicket, 2);
                           EXPECT_EQ(save().getticketstarttime(), 1766830500);
                           EXPECT_EQ(save().getmygoldvalue(), 51234567.0);
                           EXPECT_EQ(save().getmyticketvalue(), 14);
                           EXPECT_EQ(save().getmysotangvalue(), 9);
                           EXPECT_EQ(save().getmainvaluenew(), 4);
                       }},
        GuildReplyCase{"ShopRefusedKeepsTheBalance",
                       [] {
                           gm().worldGuildPoint = 100;
                           save().setmygoldvalue(7.0);
                       },
                       [](ReturnpostApi& api) { api.guildWorldGuildShopListRequest(); }, "wroldguildshop",
                       R"([{"return":10000,"mypoint":0,"gold":0}])", 1,
                       [] {
                           // The zeros in a refused reply are not balances, and the 100 points and
                           // the gold below must stay.
                           EXPECT_EQ(gm().worldGuildPoint, 100);
                           EXPECT_EQ(save().getmygoldvalue(), 7.0);
                       }},
        GuildReplyCase{"ShopWithoutTheGoldIsAFailure",
                       [] {
                           gm().worldGuildPoint = 100;
                           save().setmygoldvalue(999000.0);
                       },
                       [](ReturnpostApi& api) { api.guildWorldGuildShopListRequest(); }, "wroldguildshop",
                       R"([{"return":1,"mypoint":90,"ticket":3,"tickettime":0,"sotang":0,"top_tiket":0,"raid_tiket":0}])",
                       0,
                       [] {
                           // The verdict is 1 and mypoint is 90, yet the points stay at 100
                           // because the gold is missing. The reply has to be checked as a whole
                           // before its first value is stored, or a failure would leave the
                           // balances half updated.
                           EXPECT_EQ(gm().worldGuildPoint, 100);
                           EXPECT_EQ(save().getmygoldvalue(), 999000.0);
                       }},
        GuildReplyCase{"ShopWithAFlagForTicketsIsAFailure", [] { save().setmysotangvalue(4); },
                       [](ReturnpostApi& api) { api.guildWorldGuildShopListRequest(); }, "wroldguildshop",
                       R"([{"return":1,"mypoint":90,"ticket":true,"tickettime":0,"sotang":6,"top_tiket":0,"raid_tiket":0,"gold":5}])",
                       0, [] { EXPECT_EQ(save().getmysotangvalue(), 4); }},
        GuildReplyCase{"WorldRecommendOnZero", fourOldRows,
                       [](ReturnpostApi& api) { api.guildVsWorldRecommendListRequest(); }, "worldguildvsrecommend",
                       R"([{"guildindex0":301},{},{"guildid0":"Far Shore"},{},{},{},{},{"guildpoint0":7}])", 1,
                       [] {
                           // The world list uses the same four slots and the same count as the
                           // ordinary target list, so the old 4 becomes 1.
                           EXPECT_EQ(gm().guildSelectIndex, 1);
                           EXPECT_EQ(gm().guildSearchResults[0].name, "Far Shore");
                           // The points again come from the eighth element, after the empty ones
                           // that hold the places of the columns between.
                           EXPECT_EQ(gm().guildSearchResults[0].points, 7);
                       }},
        GuildReplyCase{"WorldRecommendBeyondFourFillsTheFour", fourOldRows,
                       [](ReturnpostApi& api) { api.guildVsWorldRecommendListRequest(); }, "worldguildvsrecommend",
                       numberedReply({"guildindex", "guildface", "$guildid"}, 7), 1,
                       [] {
                           EXPECT_EQ(gm().guildSelectIndex, 4);
                           // Seven rows arrive and the fourth is the last one kept. The reply has
                           // just three columns, so the elements missing at its end don't make it
                           // a failure.
                           EXPECT_EQ(gm().guildSearchResults[3].name, "row3");
                       }},
        GuildReplyCase{"WarReplyThatIsNoArrayIsAFailure", nothing,
                       [](ReturnpostApi& api) { api.guildWorldGuildVsListRequest(); }, "wroldguildvs",
                       R"({"return":1})", 0, nothing}),
    caseName);

}  // namespace
