// What the membership replies store: create, join, leave, approve or refuse, pass the master role,
// expel, cancel, mark change, re-read and close, with their refusals.
#include "GuildReplyCase.h"
#include "RunnerTestScreen.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

namespace {

// The answer to an accepted creation, read by position: the new guild's index, then the return
// code, then the times. The join date lies one second before the server time, so the checks can
// tell which field went where.
const char* const kCreated =
    R"([{"guildindex":1550},{"return":55},{"current_servertime":1766830000,"guild_join_date":1766829999}])";

// Starts the player outside any guild but with a level of 3 and a join time of 1700000000. A
// refusal must leave both as they are, while an accepted creation replaces them with 1 and
// 1766829999.
void noGuild() {
    save().setserverGuildIndex(0);
    save().setserverGuildCode(0);
    save().setGuildJoinTimeValue(1700000000);
    gm().guildLevel = 3;
}

// Gives a non-zero or non-empty value to everything a leave is checked to clear, so an empty field
// afterwards can only come from the handling of the reply. stillMember() repeats these literals;
// change the two together.
void memberOfMyGuild() {
    save().setserverGuildIndex(1550);
    save().setserverGuildCode(2);
    save().setserverTowerDamage(1234.0);
    save().setTempVsSangdae(9017);
    gm().guildTowerDamageDate = "2025-12-20 21:14:03";
    gm().guildRewardDate = "2025-12-26 12:00:00";
    for (int kind = 0; kind < 3; ++kind) save().setMyGuildDonationValue(kind, 5000.0);
}

// The counterpart of memberOfMyGuild() for a leave that was refused: the values set there must
// still be found. The tower damage goes in as 1234.0 and is compared as the whole number 1234.
void stillMember() {
    EXPECT_EQ(save().getserverGuildIndex(), 1550);
    EXPECT_EQ(save().getserverGuildCode(), 2);
    EXPECT_EQ(save().getserverTowerDamage(), 1234u);
    EXPECT_EQ(save().getTempVsSangdae(), 9017);
    EXPECT_EQ(gm().guildTowerDamageDate, "2025-12-20 21:14:03");
    EXPECT_EQ(save().getMyGuildDonationValue(1), 5000.0);
}

// Assigns a fresh card first, so no mark, count or member of an earlier state survives. The
// members get the user indices 7000 to 7003, which keeps them apart from the applicant 8120 of the
// admission cases.
void cardOfFour() {
    gm().guildCard = GameManager::sGuildSelectInfo{};
    gm().guildCard.mark = 14;
    // The count is a field of its own and does not follow the vector, so it has to agree with the
    // four members pushed below. The admission cases check both: 5 and 5 after an approval, 4 and
    // 4 otherwise.
    gm().guildCard.memberCount = 4;
    for (int i = 0; i < 4; ++i) gm().guildCard.members.push_back({7000 + i, 10, 1, "m", 5, 1});
}

// A master (guild code 1) who owns 1000 diamonds and whose card shows mark 14. An accepted change
// to mark 22 must end at 700 diamonds and mark 22; a refused or failed one must end at 1000 and
// 14.
void masterWithDiamonds() {
    save().setserverGuildCode(1);
    save().setmydiavalue(1000);
    // The same mark the cases pass to guildMarkChangeRequest(). The replies carry no mark, so the
    // 22 expected on the card has to come from the client's own state.
    gm().guildPendingAction = 22;
    cardOfFour();
}

// The return code alone decides what a creation stores: 55 takes the index, level and join date,
// while other codes leave just the return value. The number after the reply body is 1 for a
// refusal too, since the server did answer; it is 0 for the body that is no array.
INSTANTIATE_TEST_SUITE_P(
    Create, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"CreatedStoresTheNewGuild", noGuild, [](ReturnpostApi& api) { api.guildCreateRequest("Thorn"); },
                       "guildmake", kCreated, 1,
                       [] {
                           EXPECT_EQ(save().getserverreturnvalue(), 55);
                           EXPECT_EQ(save().getserverGuildIndex(), 1550);
                           // The index is held in two places, the save data and the game manager,
                           // and both must take the new guild.
                           EXPECT_EQ(gm().myGuildIndex, 1550);
                           // The reply names no level: a new guild starts at 1, and this replaces
                           // the 3 left by noGuild().
                           EXPECT_EQ(gm().guildLevel, 1);
                           EXPECT_EQ(save().getGuildJoinTimeValue(), 1766829999);
                           EXPECT_EQ(gm().currentServerTime, 1766830000);
                           // The confirmation makes the player master once it has read 55.
                           EXPECT_EQ(save().getserverGuildCode(), 0);
                       }},
        GuildReplyCase{
            "NameTakenLeavesThePlayerWithoutGuild", noGuild,
            [](ReturnpostApi& api) { api.guildCreateRequest("Thorn"); }, "guildmake",
            R"([{"guildindex":1550},{"return":2},{"current_servertime":1766830000,"guild_join_date":1766829999}])", 1,
            [] {
                // This reply has the same index and dates as kCreated and differs only in its
                // return code, 2 instead of 55. The index it carries must therefore be ignored,
                // and level and join time keep their values from noGuild().
                EXPECT_EQ(save().getserverreturnvalue(), 2);
                EXPECT_EQ(save().getserverGuildIndex(), 0);
                EXPECT_EQ(gm().guildLevel, 3);
                EXPECT_EQ(save().getGuildJoinTimeValue(), 1700000000);
            }},
        GuildReplyCase{"RefusalWithoutIndexKeepsThePlayersGuild",
                       [] {
                           noGuild();
                           // Overrides the 0 that noGuild() has just set. With 0 in place, a
                           // missing index wrongly stored as 0 could not be told from an index
                           // left alone; with 42 it can.
                           save().setserverGuildIndex(42);
                       },
                       [](ReturnpostApi& api) { api.guildCreateRequest("Thorn"); }, "guildmake",
                       R"([{},{"return":100},{}])", 1,
                       [] {
                           // The return code is found in element 1 although the elements around it
                           // are empty objects.
                           EXPECT_EQ(save().getserverreturnvalue(), 100);
                           EXPECT_EQ(save().getserverGuildIndex(), 42);
                       }},
        GuildReplyCase{"BodyThatIsNoArrayIsAFailure", noGuild, [](ReturnpostApi& api) { api.guildCreateRequest("T"); },
                       "guildmake", R"({"return":55})", 0, [] { EXPECT_EQ(save().getserverGuildIndex(), 0); }}),
    caseName);

// guildTargetUser decides what the join reply means: 1 is an application that still waits for
// approval, 0 is immediate membership. The first two cases send the same request and get the same
// fixture, so their different results come from that field alone.
INSTANTIATE_TEST_SUITE_P(Join, GuildReplies,
                         ::testing::Values(GuildReplyCase{"ApplicationStoresNothingAndLoadsNothing",
                                                          [] {
                                                              noGuild();
                                                              // Marks the guild as one that takes applications, so
                                                              // the level and dates in the reply must not be
                                                              // stored and no account load follows.
                                                              gm().guildTargetUser = 1;
                                                              // Must still be 500 after an application; the next
                                                              // case starts from the same value and expects 0.
                                                              save().setserverTowerDamage(500.0);
                                                          },
                                                          [](ReturnpostApi& api) { api.guildJoinRequest(1187); },
                                                          "guildapply3", guildFixture("guildapply3.json"), 1,
                                                          [] {
                                                              EXPECT_EQ(gm().guildLevel, 3);
                                                              EXPECT_EQ(save().getserverTowerDamage(), 500u);
                                                              EXPECT_EQ(save().getGuildJoinTimeValue(), 1700000000);
                                                          }},
                                           GuildReplyCase{"ImmediateMembershipStoresTheGuildAndReloadsTheAccount",
                                                          [] {
                                                              noGuild();
                                                              gm().guildTargetUser = 0;
                                                              save().setserverTowerDamage(500.0);
                                                              // A leftover of 9.0 in each of the three kinds makes
                                                              // the zeros checked below meaningful: they show that
                                                              // old donations are cleared on joining.
                                                              for (int kind = 0; kind < 3; ++kind)
                                                                  save().setMyGuildDonationValue(kind, 9.0);
                                                          },
                                                          [](ReturnpostApi& api) { api.guildJoinRequest(1187); },
                                                          "guildapply3", guildFixture("guildapply3.json"), 1,
                                                          [] {
                                                              // These values come from the fixture and replace the
                                                              // level 3 and the join time of noGuild(). The
                                                              // trailing 2 of this case goes with the account load
                                                              // that follows the join, as the
                                                              // ImmediateJoinThenAccountLoad flow shows with its
                                                              // two requests.
                                                              EXPECT_EQ(gm().guildLevel, 6);
                                                              EXPECT_EQ(save().getGuildAccumulatedDonationValue(),
                                                                        51000000);
                                                              EXPECT_EQ(gm().currentServerTime, 1766830000);
                                                              EXPECT_EQ(save().getGuildJoinTimeValue(), 1766829990);
                                                              // Tower damage belongs to the former membership, so
                                                              // the 500 set above has to be gone.
                                                              EXPECT_EQ(save().getserverTowerDamage(), 0u);
                                                              for (int kind = 0; kind < 3; ++kind)
                                                                  EXPECT_EQ(save().getMyGuildDonationValue(kind), 0.0);
                                                          },
                                                          2},
                                           GuildReplyCase{
                                               "DonationPairOfAnUnknownBuffIsSkipped",
                                               [] {
                                                   noGuild();
                                                   gm().guildTargetUser = 0;
                                               },
                                               [](ReturnpostApi& api) { api.guildJoinRequest(1187); }, "guildapply3",
                                               R"([{"guild_level":2},[[2,700],[7,9999],[0,1],"odd",[3]]])", 1,
                                               [] {
                                                   // Buff numbers in the reply count from 1, kinds in
                                                   // the save data from 0: [2,700] lands in kind 1.
                                                   // Buffs 7 and 0 match no kind, "odd" is no pair and
                                                   // [3] has no amount, so kinds 0 and 2 stay at 0. One
                                                   // bad entry must not stop the rest from being read.
                                                   EXPECT_EQ(save().getMyGuildDonationValue(0), 0.0);
                                                   EXPECT_EQ(save().getMyGuildDonationValue(1), 700.0);
                                                   EXPECT_EQ(save().getMyGuildDonationValue(2), 0.0);
                                               },
                                               2}),
                         caseName);

// For these replies a return of 1 means done, and any other code shown here is a refusal that is
// stored as the return value. A leave differs in two ways: an empty body counts as done, and its
// cases carry the trailing 2 even when refused, because the account is loaded afterwards either
// way.
INSTANTIATE_TEST_SUITE_P(
    LeavePassMark, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"LeaveClearsTheMembershipAndReloads", memberOfMyGuild,
                       [](ReturnpostApi& api) { api.guildDropRequest(); }, "guildexit4", R"([{"return":1}])", 1,
                       [] {
                           // Everything memberOfMyGuild() filled must be back to zero or empty,
                           // the two dates included. Dates that stayed behind would carry over
                           // into the next guild.
                           EXPECT_EQ(save().getserverGuildIndex(), 0);
                           EXPECT_EQ(save().getserverGuildCode(), 0);
                           EXPECT_EQ(save().getserverTowerDamage(), 0u);
                           EXPECT_EQ(save().getTempVsSangdae(), 0);
                           EXPECT_TRUE(gm().guildTowerDamageDate.empty());
                           EXPECT_TRUE(gm().guildRewardDate.empty());
                           for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(save().getMyGuildDonationValue(kind), 0.0);
                       },
                       2},
        GuildReplyCase{"LeaveWithoutVerdictIsTakenAsDone", memberOfMyGuild,
                       [](ReturnpostApi& api) { api.guildDropRequest(); }, "guildexit4", "", 1,
                       [] { EXPECT_EQ(save().getserverGuildIndex(), 0); }, 2},
        GuildReplyCase{"RefusedLeaveKeepsTheMembership", memberOfMyGuild,
                       [](ReturnpostApi& api) { api.guildDropRequest(); }, "guildexit4", R"([{"return":10000}])", 1,
                       [] {
                           // The refusal clears nothing; only the return value changes. This looks
                           // at the leave reply by itself, while RefusedLeaveStillCompletes below
                           // also shows what the account load then stores.
                           stillMember();
                           EXPECT_EQ(save().getserverreturnvalue(), 10000);
                       },
                       2},
        GuildReplyCase{"PassMakesTheMasterAMember", [] { save().setserverGuildCode(1); },
                       [](ReturnpostApi& api) { api.guildSuccessionRequest(5120); }, "guildmastergive",
                       R"([{"return":1}])", 1, [] { EXPECT_EQ(save().getserverGuildCode(), 2); }},
        GuildReplyCase{"RefusedPassKeepsTheMaster", [] { save().setserverGuildCode(1); },
                       [](ReturnpostApi& api) { api.guildSuccessionRequest(5120); }, "guildmastergive",
                       R"([{"return":3}])", 1,
                       [] {
                           // Code 1 is the master and 2 an ordinary member. The role may change
                           // only on a return of 1; here the 3 is kept as the return value and the
                           // role stays.
                           EXPECT_EQ(save().getserverGuildCode(), 1);
                           EXPECT_EQ(save().getserverreturnvalue(), 3);
                       }},
        GuildReplyCase{"MarkChangeCostsThreeHundredDiamonds", masterWithDiamonds,
                       [](ReturnpostApi& api) { api.guildMarkChangeRequest(22); }, "guildmarkchange",
                       R"([{"return":1,"dia":5}])", 1,
                       [] {
                           // The client takes the price itself: 1000 - 300 = 700. The "dia":5 in
                           // the reply is neither stored as the balance, which would give 5, nor
                           // used as the price, which would give 995.
                           EXPECT_EQ(save().getmydiavalue(), 700);
                           EXPECT_EQ(gm().guildCard.mark, 22);
                           // The log line is compared as text, so its wording, with the two
                           // exclamation marks and the spaces around the colon, is part of what
                           // this case holds fixed.
                           EXPECT_TRUE(GuildReplies::logged("guildMarkChangeParseJson Start!!  markIndex : 22"));
                       }},
        GuildReplyCase{"RefusedMarkChangeCostsNothing", masterWithDiamonds,
                       [](ReturnpostApi& api) { api.guildMarkChangeRequest(22); }, "guildmarkchange",
                       R"([{"return":11000}])", 1,
                       [] {
                           // Diamonds and mark move together or not at all: the refusal leaves
                           // both and keeps 11000 as the return value.
                           EXPECT_EQ(save().getmydiavalue(), 1000);
                           EXPECT_EQ(gm().guildCard.mark, 14);
                           EXPECT_EQ(save().getserverreturnvalue(), 11000);
                       }},
        GuildReplyCase{"FailedMarkChangeIsNotApplied", masterWithDiamonds,
                       [](ReturnpostApi& api) { api.guildMarkChangeRequest(22); }, "guildmarkchange", "<500>", 0,
                       [] {
                           // Since the balance is still 1000 after a failure, the price must be
                           // taken when an accepted reply arrives and not when the request is
                           // sent.
                           EXPECT_EQ(save().getmydiavalue(), 1000);
                           EXPECT_EQ(gm().guildCard.mark, 14);
                       }}),
    caseName);

// The admission reply is read by position, with the return code in element 5, and there 0 means
// done, unlike the 1 of leave, pass and mark. The code ends up in guildContext. guildSelectIndex
// tells an approval (2) from a refusal (1), as the reply itself does not say which was asked.
INSTANTIATE_TEST_SUITE_P(
    Admissions, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"ApprovalAppendsTheMember",
                       [] {
                           cardOfFour();
                           // Has to agree with the first argument of the request below; both say 2
                           // for an approval.
                           gm().guildSelectIndex = 2;
                           // Starts at 1 so that the 0 expected afterwards shows the return code
                           // being written over it.
                           gm().guildContext = 1;
                       },
                       [](ReturnpostApi& api) { api.guildJoinAndRejectionRequest(2, 8120); }, "guildapproverefuse3",
                       R"([{"index":8120},{"lv":22},{"faceindex":6},{"nickname":"Fennel"},{"count":5},{"return":0}])",
                       1,
                       [] {
                           // ASSERT rather than EXPECT, because it leaves the check at once when
                           // the size is wrong. The lines below would otherwise describe an old
                           // member, or call back() on an empty vector.
                           ASSERT_EQ(gm().guildCard.members.size(), 5u);
                           const auto& added = gm().guildCard.members.back();
                           EXPECT_EQ(added.userIndex, 8120);
                           EXPECT_EQ(added.level, 22);
                           EXPECT_EQ(added.face, 6);
                           EXPECT_EQ(added.userName, "Fennel");
                           // The reply has no points for the newcomer, so both point fields must
                           // start at 0.
                           EXPECT_EQ(added.vsPoint, 0);
                           EXPECT_EQ(added.weekVsPoint, 0);
                           EXPECT_EQ(gm().guildCard.memberCount, 5);
                           EXPECT_EQ(gm().guildContext, 0);
                       }},
        GuildReplyCase{"ApprovalOfAFullGuildReportsItsReturn",
                       [] {
                           cardOfFour();
                           gm().guildSelectIndex = 2;
                       },
                       [](ReturnpostApi& api) { api.guildJoinAndRejectionRequest(2, 8120); }, "guildapproverefuse3",
                       R"([{"index":8120},{"lv":22},{"faceindex":6},{"nickname":"Fennel"},{"count":5},{"return":1}])",
                       1,
                       [] {
                           // The return of 1 appears here although the preparation did not set it.
                           // The reply still describes the applicant and a count of 5, yet neither
                           // may reach the card.
                           EXPECT_EQ(gm().guildContext, 1);
                           EXPECT_EQ(gm().guildCard.members.size(), 4u) << "nobody added";
                           EXPECT_EQ(gm().guildCard.memberCount, 4);
                       }},
        GuildReplyCase{"RefusalLeavesTheMembers",
                       [] {
                           cardOfFour();
                           gm().guildSelectIndex = 1;
                           gm().guildContext = 1;  // the automatic-admission flag of the list
                       },
                       [](ReturnpostApi& api) { api.guildJoinAndRejectionRequest(1, 8120); }, "guildapproverefuse3",
                       R"([{"index":8120},{"lv":22},{"faceindex":6},{"nickname":"Fennel"},{"count":5},{"return":0}])",
                       1,
                       [] {
                           // The body is the same as for the approval, complete with member data
                           // and a count of 5. With guildSelectIndex at 1 it must leave the card
                           // at four members, and only the return code is taken over.
                           EXPECT_EQ(gm().guildCard.members.size(), 4u);
                           EXPECT_EQ(gm().guildCard.memberCount, 4);
                           EXPECT_EQ(gm().guildContext, 0);
                       }},
        GuildReplyCase{"ARefusalTheServerTurnsDownReportsItsReturn",
                       [] {
                           cardOfFour();
                           gm().guildSelectIndex = 1;
                       },
                       [](ReturnpostApi& api) { api.guildJoinAndRejectionRequest(1, 8120); }, "guildapproverefuse3",
                       R"([{},{},{},{},{},{"return":1}])", 1,
                       [] {
                           // The first five elements are empty objects, so the return code has to
                           // be found by its position and the missing member data must do no harm.
                           EXPECT_EQ(gm().guildCard.members.size(), 4u);
                           EXPECT_EQ(gm().guildContext, 1);
                       }},
        GuildReplyCase{"ApprovalBeyondTwentyMembersIsNotAdded",
                       [] {
                           gm().guildCard = GameManager::sGuildSelectInfo{};
                           // Fills the card to its limit of 20, with user indices 7000 to 7019.
                           for (int i = 0; i < 20; ++i) gm().guildCard.members.push_back({7000 + i, 1, 1, "m", 0, 0});
                           gm().guildSelectIndex = 2;
                       },
                       [](ReturnpostApi& api) { api.guildJoinAndRejectionRequest(2, 8120); }, "guildapproverefuse3",
                       R"([{"index":8120},{"lv":22},{"faceindex":6},{"nickname":"Fennel"},{"count":21},{"return":0}])",
                       1,
                       [] {
                           // The server accepted (return 0, count 21), but the card holds no more
                           // than 20 members. The last one must still be 7019, so the newcomer
                           // neither extends the list nor replaces an entry, and the log names the
                           // member left out.
                           EXPECT_EQ(gm().guildCard.members.size(), 20u);
                           EXPECT_EQ(gm().guildCard.members.back().userIndex, 7019);
                           EXPECT_TRUE(GuildReplies::logged("the admitted member 8120 is not added"));
                       }},
        GuildReplyCase{"AutomaticAdmissionStoresNothing", [] { gm().guildContext = 1; },
                       [](ReturnpostApi& api) { api.guildAdmissionAutoRequest(); }, "guildautojoinonoff", R"([{"return":1}])", 1,
                       [] { EXPECT_EQ(gm().guildContext, 1); }},
        GuildReplyCase{"ExpelStoresNothing", cardOfFour, [](ReturnpostApi& api) { api.guildBanRequest(7001); },
                       "guildforceexit3", R"([{"return":1}])", 1, [] { EXPECT_EQ(gm().guildCard.members.size(), 4u); }},
        GuildReplyCase{"NoticeAcknowledgedStoresNothing", [] { save().setserverGuildCode(5); },
                       [](ReturnpostApi& api) { api.guildPopupOkRequest(); }, "guildalarm", "[]", 1,
                       [] { EXPECT_EQ(save().getserverGuildCode(), 5); }},
        GuildReplyCase{"CancelledApplicationLeavesNoGuild",
                       [] {
                           // An index together with code 0 is the state of an open application: a
                           // guild is chosen, but the player is not a member of it yet.
                           save().setserverGuildIndex(1187);
                           save().setserverGuildCode(0);
                       },
                       [](ReturnpostApi& api) { api.guildAdmissionCancelRequest(); }, "guildapplycancle", "[]", 1,
                       [] {
                           // The reply is an empty array without a return code. That is enough to
                           // count as answered, and the index is cleared on it.
                           EXPECT_EQ(save().getserverGuildIndex(), 0);
                           EXPECT_EQ(save().getserverGuildCode(), 0);
                       }},
        GuildReplyCase{"ClosedGuildLeavesNoGuild",
                       [] {
                           save().setserverGuildIndex(1550);
                           save().setserverGuildCode(1);
                       },
                       [](ReturnpostApi& api) { api.guildMasterDropRequest(); }, "guildmasterexit3", "[]", 1,
                       [] {
                           // As with the cancelled application, an empty array is taken as done.
                           // Here the code must drop as well, from master (1) to none (0).
                           EXPECT_EQ(save().getserverGuildIndex(), 0);
                           EXPECT_EQ(save().getserverGuildCode(), 0);
                       }}),
    caseName);

// The re-read reply is positional too: index, code, a further element, level, then the donation
// pairs. It may end early, as the last case shows, and the code decides whether the donations are
// stored.
INSTANTIATE_TEST_SUITE_P(
    Reread, GuildReplies,
    ::testing::Values(GuildReplyCase{"MemberGetsIndexCodeLevelAndDonations",
                                     [] {
                                         // Old amounts that the re-read must replace. None of the
                                         // three kinds may still hold 9.0 afterwards.
                                         for (int kind = 0; kind < 3; ++kind) save().setMyGuildDonationValue(kind, 9.0);
                                     },
                                     [](ReturnpostApi& api) { api.guildCodeUpdateRequest(); }, "guilduserindexcode",
                                     guildFixture("guilduserindexcode.json"), 1,
                                     [] {
                                         EXPECT_EQ(save().getserverGuildIndex(), 1550);
                                         EXPECT_EQ(save().getserverGuildCode(), 2);
                                         EXPECT_EQ(gm().guildLevel, 5);
                                         // Larger than a 32-bit integer can hold (2147483647 at
                                         // most), so the total needs a 64-bit type from the
                                         // parsing to the getter.
                                         EXPECT_EQ(save().getGuildAccumulatedDonationValue(), 98120000000LL);
                                         EXPECT_EQ(save().getMyGuildDonationValue(0), 150000.0);
                                         EXPECT_EQ(save().getMyGuildDonationValue(1), 0.0);
                                         EXPECT_EQ(save().getMyGuildDonationValue(2), 42000.0);
                                     }},
                      GuildReplyCase{"EndedMembershipStoresNoDonations", nothing,
                                     [](ReturnpostApi& api) { api.guildCodeUpdateRequest(); }, "guilduserindexcode",
                                     R"([{"guildindex":1550},{"guildcode":4},{},{"guild_level":5},[[1,150000]]])", 1,
                                     [] {
                                         // Index and code are stored as they come even though code
                                         // 4 means the membership has ended. The pair [1,150000]
                                         // would put 150000 into kind 0 for a member; here kind 0
                                         // must stay at 0.
                                         EXPECT_EQ(save().getserverGuildIndex(), 1550);
                                         EXPECT_EQ(save().getserverGuildCode(), 4);
                                         EXPECT_EQ(save().getMyGuildDonationValue(0), 0.0);
                                     }},
                      GuildReplyCase{"MissingGuildTotalKeepsTheStoredOne",
                                     [] { save().setGuildAccumulatedDonationValue("777"); },
                                     [](ReturnpostApi& api) { api.guildCodeUpdateRequest(); }, "guilduserindexcode",
                                     R"([{"guildindex":0},{"guildcode":0}])", 1,
                                     [] {
                                         // The reply stops after two elements. A missing total
                                         // keeps the stored 777, whereas a missing level is stored
                                         // as 0, so the two gaps are treated differently. The
                                         // setter takes the total as text and the getter returns
                                         // it as a number.
                                         EXPECT_EQ(save().getGuildAccumulatedDonationValue(), 777);
                                         EXPECT_EQ(gm().guildLevel, 0);
                                     }}),
    caseName);

// The answers the wait counts twice (the guild reply, then the account load it sends), and the
// one it counts once, run as a screen runs them.
struct TwoReplyCase {
    const char* name;
    // Handed to the screen's start() and selects the request that is sent: 80 in the leave cases,
    // 79 in the join cases and 75 for the top guild.
    int code;
    // How many replies the screen is told to wait for. It has to match what the request really
    // causes, or the wait would end too early or not at all.
    int replies;
    void (*prepare)();
    const char* path;
    std::string reply;
    bool leaveAccount;  // the account load answers as an account without guild
    // Compared with the screen's count and also with the number of requests sent, so a follow-up
    // request that is missing or one too many fails the case.
    int countAtCompletion;
    void (*check)();
};

// Adds GetParam() to the ordinary network fixture, so each TwoReplyCase runs with the same canned
// answers and state helpers as other network tests.
class GuildWaits : public NetTestFixture, public ::testing::WithParamInterface<TwoReplyCase> {};

// Builds the account answer from one fixture by editing its text. With withoutGuild set, the guild
// index 5012 and the code 2 both become 0; otherwise the text is returned as it is.
std::string accountLoad(bool withoutGuild) {
    std::string body = fixtureText("replies/userallvalue9.json");
    if (withoutGuild) {
        // The first pair spells out its type because the element type of the braced list is
        // deduced from it; the second is then converted to the same type.
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"\"guild_index\": 5012", "\"guild_index\": 0"},
              {"\"guild_code\": 2", "\"guild_code\": 0"}}) {
            // The search is for the exact text, the space after the colon included. Reformatting
            // the fixture or changing its guild index makes this fail and print the text that was
            // not found.
            const auto at = body.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            // replace() throws std::out_of_range when given npos. With this guard the failed
            // expectation above is reported and the test goes on.
            if (at != std::string::npos) body.replace(at, from.size(), to);
        }
    }
    return body;
}

// Unlike the cases above, no request is called directly: the running screen sends it and counts
// the replies. The state is reset first, then prepared, and the answers are registered before
// start(), so they are in place for the first request.
TEST_P(GuildWaits, CompleteAfterAllTheirReplies) {
    const TwoReplyCase& c = GetParam();
    resetGuildState();
    engine::testkit::Harness h;
    engine::Scene* scene = engine::Scene::create();
    RunnerTestScreen* screen = RunnerTestScreen::create();
    scene->addChild(screen);
    h.run(scene);
    data.setrecaccessindex(4321);
    c.prepare();
    answer(c.path, Reply::ok(c.reply));
    // The two follow-up answers are registered for every case, whether it needs them or not. Which
    // ones are really fetched shows in the request count and in the values checked at the end.
    answer("userallvalue9", Reply::ok(accountLoad(c.leaveAccount)));
    answer("guilduserindexcode", Reply::ok(guildFixture("guilduserindexcode.json")));
    screen->start(c.code, c.replies);
    h.step(10);
    // Exactly one completion: the wait must neither stay open after its last reply nor finish
    // again on a later one.
    EXPECT_EQ(screen->completions, 1);
    EXPECT_EQ(screen->countAtCompletion, c.countAtCompletion);
    // A refusal by the server, such as the 10000 of the leave, is still an answer and must not
    // bring up the reload popup.
    EXPECT_EQ(screen->reloadPopups, 0);
    // The application case expects 1 here, which shows that no account load was sent for it. The
    // cast avoids comparing a signed with an unsigned number.
    EXPECT_EQ(http->requests().size(), static_cast<std::size_t>(c.countAtCompletion));
    c.check();
}

INSTANTIATE_TEST_SUITE_P(
    Flows, GuildWaits,
    ::testing::Values(TwoReplyCase{"LeaveThenAccountLoad", 80, 2, memberOfMyGuild, "guildexit4", R"([{"return":1}])",
                                   true, 2,
                                   [] {
                                       // The account load answers without a guild, so it agrees
                                       // with what the leave has cleared. With the unedited
                                       // fixture, 5012 would come back here.
                                       EXPECT_EQ(save().getserverGuildIndex(), 0);
                                       EXPECT_EQ(save().getserverGuildCode(), 0);
                                   }},
                      // The refused leave still waits for its two replies; the load brings the server's state.
                      TwoReplyCase{"RefusedLeaveStillCompletes", 80, 2, memberOfMyGuild, "guildexit4",
                                   R"([{"return":10000}])", false, 2,
                                   [] {
                                       // memberOfMyGuild() set 1550, so 5012 can only come from
                                       // the account load that follows the refusal. The 10000 of
                                       // the first reply must outlast that load.
                                       EXPECT_EQ(save().getserverGuildIndex(), 5012);
                                       EXPECT_EQ(save().getserverGuildCode(), 2);
                                       EXPECT_EQ(save().getserverreturnvalue(), 10000);
                                   }},
                      TwoReplyCase{"ImmediateJoinThenAccountLoad", 79, 2,
                                   [] {
                                       noGuild();
                                       // The guild to join. It is set here because the screen, not
                                       // the case, makes the request, and it equals the index in
                                       // the account fixture.
                                       gm().guildContext = 5012;
                                       gm().guildTargetUser = 0;
                                   },
                                   "guildapply3", guildFixture("guildapply3.json"), false, 2,
                                   [] {
                                       EXPECT_EQ(save().getserverGuildIndex(), 5012);
                                       EXPECT_EQ(save().getserverGuildCode(), 2);
                                   }},
                      TwoReplyCase{"ApplicationOneReply", 79, 1,
                                   [] {
                                       noGuild();
                                       gm().guildContext = 5012;
                                       // The one difference in preparation from the case before.
                                       // It turns the join into an application, so there is one
                                       // reply instead of two and the guild index stays 0.
                                       gm().guildTargetUser = 1;
                                   },
                                   "guildapply3", guildFixture("guildapply3.json"), false, 1,
                                   [] { EXPECT_EQ(save().getserverGuildIndex(), 0); }},
                      TwoReplyCase{"TopGuildThenMembership", 75, 2, noGuild, "guildtoprankvalue",
                                   R"([{"myguildid":"Tidecallers"},{"myguildmark":3}])", false, 2,
                                   [] {
                                       EXPECT_EQ(gm().topGuildId, "Tidecallers");
                                       EXPECT_EQ(gm().topGuildMark, 3);
                                       // The follow-up here is the membership re-read and not the
                                       // account load: 1550 comes from its fixture, whereas the
                                       // account load would have given 5012.
                                       EXPECT_EQ(save().getserverGuildIndex(), 1550);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
