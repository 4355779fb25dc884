// What the guild list and card replies leave in the finder's rows, the card and the applicants,
// and that a reply longer than a table fills only the table.
#include "GuildReplyCase.h"

namespace {

// Plants rows old0 to old3, with guild indexes 100 to 103 and 555 points each, so that a check can
// tell a value written by the reply from one that stayed. The cases compare against these names
// and the 555 directly, so a change here needs the same change in their expectations.
void fourOldRows() {
    for (int k = 0; k < 4; ++k) {
        gm().guildSearchResults[k] = {100 + k, 1, 1, 1, 1, 1, "old" + std::to_string(k), 555};
    }
    // guildSelectIndex holds the number of filled rows here, not a chosen row. Starting from 4
    // makes a reply with three rows, or with none, visible as a changed count.
    gm().guildSelectIndex = 4;
}

// Assigning an empty card first drops whatever it held, so the member pushed below is at index 0.
// The index, name, mark and ranking set here are the values that must survive the other-guild
// reply.
void openedFromARow() {
    gm().guildCard = GameManager::sGuildSelectInfo{};
    gm().guildCard.guildIndex = 9001;
    gm().guildCard.guildName = "Brasshand";
    gm().guildCard.mark = 4;
    gm().guildCard.ranking = 2;
    // Tells replacing from appending: after a good reply the list holds the reply's members only.
    // The body in TruncatedCardIsAFailure breaks off inside its second object, so it cannot be
    // parsed, and this member must still be at index 0 afterwards.
    gm().guildCard.members.push_back({1, 1, 1, "stale", 0, 0});
}

// GoogleTest evaluates the Values arguments while it registers the tests, before any SetUp runs.
// The reply bodies are therefore built early, and game state may be touched only inside the setup,
// request and check functions. The names from caseName must be unique in the suite and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"RecommendedRowsInPlace", fourOldRows,
                       [](ReturnpostApi& api) { api.guildRecommendListRequest(); }, "guildrecommend",
                       guildFixture("guildrecommend.json"), 1,
                       [] {
                           // The three reply rows overwrite rows 0 to 2 and the count drops from 4
                           // to 3. Row 3 is not cleared, so code that walks the table has to stop
                           // at guildSelectIndex and cannot look for a blank row.
                           EXPECT_EQ(gm().guildSelectIndex, 3);
                           const auto& row = gm().guildSearchResults[1];
                           EXPECT_EQ(row.guildIndex, 1187);
                           EXPECT_EQ(row.mark, 12);
                           // Multi-byte text must arrive in the row unchanged. The literal and the
                           // fixture have to stay in the same encoding for this comparison to
                           // hold.
                           EXPECT_EQ(row.name, "밤의 정원");
                           EXPECT_EQ(row.memberCount, 9);
                           EXPECT_EQ(row.rank, 17);
                           EXPECT_EQ(row.autoJoin, 1);
                           EXPECT_EQ(row.level, 3);
                           EXPECT_EQ(row.points, 555);  // this list carries no points
                           EXPECT_EQ(gm().guildSearchResults[3].name, "old3");
                       }},
        GuildReplyCase{"EmptyRecommendedListChangesNoRow", fourOldRows,
                       [](ReturnpostApi& api) { api.guildRecommendListRequest(); }, "guildrecommend", "[{}]", 1,
                       [] {
                           // An array with one empty object is a valid reply with no rows. The
                           // count goes from 4 to 0 while old0 stays in the table, so only the
                           // count says that the list is empty.
                           EXPECT_EQ(gm().guildSelectIndex, 0);
                           EXPECT_EQ(gm().guildSearchResults[0].name, "old0");
                       }},
        GuildReplyCase{"RecommendedBeyondFourRowsFillsTheFour", fourOldRows,
                       [](ReturnpostApi& api) { api.guildRecommendListRequest(); }, "guildrecommend",
                       numberedReply({"guildindex", "guildface", "$guildid", "guildcount", "guildranking",
                                      "guildautoonoff", "guildlevel"},
                                     9),
                       1,
                       [] {
                           // The count is capped together with the rows, 4 and not 9, so a loop up
                           // to guildSelectIndex stays inside the table. numberedReply counts
                           // numbers from 1 and texts from 0, which gives the fourth row index 4
                           // and the name row3; the $ before a key selects a text value.
                           EXPECT_EQ(gm().guildSelectIndex, 4);
                           EXPECT_EQ(gm().guildSearchResults[3].guildIndex, 4);
                           EXPECT_EQ(gm().guildSearchResults[3].name, "row3");
                           EXPECT_TRUE(GuildReplies::logged("guild list: 9 rows in the reply, 4 kept"));
                       }},
        GuildReplyCase{"AppliedGuildIsRowZero", fourOldRows,
                       [](ReturnpostApi& api) { api.guildAdmissionStanByRequest(); }, "guildmyapplyguild",
                       guildFixture("guildmyapplyguild.json"), 1,
                       [] {
                           // The applied guild uses the same table and count as the finder lists.
                           // A count of 1 takes old1 to old3 out of the list without having to
                           // clear them.
                           EXPECT_EQ(gm().guildSelectIndex, 1);
                           const auto& row = gm().guildSearchResults[0];
                           EXPECT_EQ(row.rank, 23);
                           EXPECT_EQ(row.memberCount, 11);
                           EXPECT_EQ(row.mark, 5);
                           EXPECT_EQ(row.name, "Lantern Keepers");
                           EXPECT_EQ(row.guildIndex, 1450);
                           EXPECT_EQ(row.level, 4);
                           EXPECT_EQ(row.autoJoin, 0);
                           // The old row had 555 points. The recommended list leaves that number
                           // alone, but this request has to end with 0.
                           EXPECT_EQ(row.points, 0);
                       }},
        GuildReplyCase{"SearchFoundRowTakesTheTypedName",
                       [] {
                           fourOldRows();
                           // The setup stores the same text that the request passes as its
                           // argument. It contains an ampersand, the character that also separates
                           // the parameters of a request body, and must still reach row 0 whole.
                           gm().selectedName = "Ivy & Oak";
                       },
                       [](ReturnpostApi& api) { api.guildSearchRequest("Ivy & Oak"); }, "guildsearch3",
                       guildFixture("guildsearch3.json"), 1,
                       [] {
                           EXPECT_EQ(gm().guildSelectIndex, 1);
                           // After a search this value is the found flag: 1 here, 0 in
                           // SearchNotFoundStillOneRow. guildSelectIndex is 1 in both cases and
                           // cannot answer whether a guild was found.
                           EXPECT_EQ(gm().guildSecondArg, 1);
                           const auto& row = gm().guildSearchResults[0];
                           EXPECT_EQ(row.name, "Ivy & Oak");
                           EXPECT_EQ(row.guildIndex, 1187);
                           EXPECT_EQ(row.rank, 17);
                           EXPECT_EQ(row.autoJoin, 1);
                           EXPECT_EQ(row.level, 3);
                           EXPECT_EQ(row.points, 48210);
                           EXPECT_TRUE(GuildReplies::logged("guildSearchRequest  guildname : =Ivy & Oak"));
                       }},
        GuildReplyCase{"SearchInVersusModeTakesTheSavedRank",
                       [] {
                           // With the mode at 1 the same call goes to guildvssearch instead of
                           // guildsearch3. The body is the fixture of the case before, yet the
                           // rank becomes 6 instead of 17, so the mode also decides which rank is
                           // stored.
                           gm().guildVsMode = 1;
                           gm().selectedName = "Lowtide";
                       },
                       [](ReturnpostApi& api) { api.guildSearchRequest("Lowtide"); }, "guildvssearch",
                       guildFixture("guildsearch3.json"), 1, [] { EXPECT_EQ(gm().guildSearchResults[0].rank, 6); }},
        GuildReplyCase{"SearchNotFoundStillOneRow",
                       [] {
                           fourOldRows();
                           gm().selectedName = "Nobody";
                       },
                       [](ReturnpostApi& api) { api.guildSearchRequest("Nobody"); }, "guildsearch3", R"([{"find":0}])",
                       1,
                       [] {
                           EXPECT_EQ(gm().guildSelectIndex, 1);
                           EXPECT_EQ(gm().guildSecondArg, 0);
                           // Row 0 is rewritten even when nothing was found: the typed name
                           // replaces old0 and the guild index goes from 100 to 0. Readers need
                           // the found flag before they treat this row as a guild.
                           EXPECT_EQ(gm().guildSearchResults[0].name, "Nobody");
                           EXPECT_EQ(gm().guildSearchResults[0].guildIndex, 0);
                       }}),
    caseName);

// Two requests fill the same guildCard by different rules. The own-guild reply sets name, mark and
// ranking, while the other-guild reply leaves them as the opener put them, so a change to code
// that both use must keep the two results apart.
INSTANTIATE_TEST_SUITE_P(
    Cards, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"MyGuildCard",
                       [] {
                           save().setserverGuildIndex(1550);
                           // Stands for a card left over from another guild. Both numbers must be
                           // 0 after the reply, which shows that they were cleared and did not
                           // merely start at zero.
                           gm().guildCard.level = 7;
                           gm().guildCard.totalPoint = 99;
                       },
                       [](ReturnpostApi& api) { api.guildMyGuildInfoRequest(); }, "guildmyguildvalue2",
                       guildFixture("guildmyguildvalue2.json"), 1,
                       [] {
                           const auto& card = gm().guildCard;
                           EXPECT_EQ(card.guildIndex, 1550);
                           EXPECT_EQ(card.mark, 14);
                           EXPECT_EQ(card.guildName, "Thorn Wardens");
                           EXPECT_EQ(card.memberCount, 5);
                           EXPECT_EQ(card.ranking, 11);
                           EXPECT_EQ(card.masterName, "Moonblade");
                           EXPECT_EQ(card.level, 0);
                           EXPECT_EQ(card.totalPoint, 0);
                           // ASSERT_EQ leaves the lambda when the size is wrong, so members[2] is
                           // never read past the end. EXPECT_EQ would carry on and read it.
                           ASSERT_EQ(card.members.size(), 5u);
                           EXPECT_EQ(card.members[2].userIndex, 6033);
                           EXPECT_EQ(card.members[2].face, 1);
                           EXPECT_EQ(card.members[2].level, 52);
                           EXPECT_EQ(card.members[2].userName, "칼바람");
                           EXPECT_EQ(card.members[2].vsPoint, 0);
                       }},
        GuildReplyCase{"MyGuildBeyondTwentyMembersKeepsTwenty", nothing,
                       [](ReturnpostApi& api) { api.guildMyGuildInfoRequest(); }, "guildmyguildvalue2",
                       std::string(R"([{"guildmark":1},{"guildname":"Big"},{"guildcount":26},{"guildranking":1},)") +
                           R"({"guildmastername":"M"},)" +
                           numberedReply({"index", "userface", "lv", "$username"}, 26).substr(1),
                       1,
                       [] {
                           // The body is joined from two pieces: the first opens the array and
                           // ends with a comma, and substr(1) removes the second opening bracket.
                           // Of the 26 members the first twenty are kept, so the last one is
                           // row19.
                           EXPECT_EQ(gm().guildCard.members.size(), 20u);
                           EXPECT_EQ(gm().guildCard.members.back().userName, "row19");
                           // This number comes from guildcount and is not capped, so it can be
                           // larger than members.size(). Loops over the members have to use the
                           // size of the list.
                           EXPECT_EQ(gm().guildCard.memberCount, 26);
                           EXPECT_TRUE(GuildReplies::logged("guild members: 26 rows in the reply, 20 kept"));
                       }},
        GuildReplyCase{"AnotherGuildKeepsWhatTheOpenerPut", openedFromARow,
                       [](ReturnpostApi& api) { api.guildSelectGuildInfoRequest(9001); }, "guildallrankdetail3",
                       guildFixture("guildallrankdetail3.json"), 1,
                       [] {
                           const auto& card = gm().guildCard;
                           EXPECT_EQ(card.guildIndex, 9001);
                           EXPECT_EQ(card.guildName, "Brasshand");
                           EXPECT_EQ(card.mark, 4);
                           EXPECT_EQ(card.ranking, 2);
                           EXPECT_EQ(card.masterName, "Brasshand");
                           EXPECT_EQ(card.level, 9);
                           EXPECT_EQ(card.memberCount, 4);
                           ASSERT_EQ(card.members.size(), 4u);
                           EXPECT_EQ(card.members[1].userIndex, 9017);
                           EXPECT_EQ(card.members[1].userName, "Lowtide");
                           EXPECT_EQ(card.members[1].face, 6);
                           EXPECT_EQ(card.members[1].level, 44);
                           EXPECT_EQ(card.members[1].vsPoint, 9820);
                           EXPECT_EQ(card.members[1].weekVsPoint, 640);
                       }},
        GuildReplyCase{"AnotherGuildCountsElementZeroKeys", openedFromARow,
                       [](ReturnpostApi& api) { api.guildSelectGuildInfoRequest(9001); }, "guildallrankdetail3",
                       R"([{"index0":1,"index1":2,"index2":3},{"guildid0":"a"}])", 1,
                       [] {
                           // The reply is laid out in columns: element 0 holds index0, index1 and
                           // index2, element 1 holds the guildid keys. memberCount is the number
                           // of keys in element 0, here 3, while the single guildid0 yields a
                           // single member.
                           EXPECT_EQ(gm().guildCard.memberCount, 3);
                           ASSERT_EQ(gm().guildCard.members.size(), 1u);
                           EXPECT_EQ(gm().guildCard.members[0].userIndex, 1);
                       }},
        GuildReplyCase{"AnotherGuildBeyondTwentyMembersKeepsTwenty", openedFromARow,
                       [](ReturnpostApi& api) { api.guildSelectGuildInfoRequest(9001); }, "guildallrankdetail3",
                       numberedReply({"index", "$guildid", "guildface", "guildlv"}, 40,
                                     R"(,{"guildmastername":"Big"},{"guildlevel":10})"),
                       1,
                       [] {
                           EXPECT_EQ(gm().guildCard.members.size(), 20u);
                           EXPECT_EQ(gm().guildCard.members.back().userIndex, 20);
                           // The master's name stands after the four columns, so cutting the rows
                           // at twenty must not end the reading of the reply.
                           EXPECT_EQ(gm().guildCard.masterName, "Big");
                       }},
        GuildReplyCase{"CardWithWrongTypesStoresDefaults", openedFromARow,
                       [](ReturnpostApi& api) { api.guildSelectGuildInfoRequest(9001); }, "guildallrankdetail3",
                       R"([{"index0":"x"},{"guildid0":[1]},7,null,{"guildmastername":{}},{"guildlevel":"12"}])", 1,
                       [] {
                           // The number 7 and the null stand where the face and level columns
                           // belong. They do not stop the row from being stored, and the unusable
                           // index and name become 0 and an empty text.
                           ASSERT_EQ(gm().guildCard.members.size(), 1u);
                           EXPECT_EQ(gm().guildCard.members[0].userIndex, 0);
                           EXPECT_EQ(gm().guildCard.members[0].userName, "");
                           EXPECT_EQ(gm().guildCard.masterName, "");
                           // A number sent as text is still converted, so "12" gives 12, whereas
                           // the index "x" above gives 0.
                           EXPECT_EQ(gm().guildCard.level, 12);
                       }},
        GuildReplyCase{"TruncatedCardIsAFailure", openedFromARow,
                       [](ReturnpostApi& api) { api.guildSelectGuildInfoRequest(9001); }, "guildallrankdetail3",
                       R"([{"index0":1},{"guildid0":"a")", 0,
                       [] { EXPECT_EQ(gm().guildCard.members[0].userName, "stale"); }}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Applicants, GuildReplies,
    ::testing::Values(GuildReplyCase{"ApplicantsAndTheAutomaticFlag",
                                     [] {
                                         gm().guildAdmissions.push_back({1, 1, 1, "stale"});
                                     },
                                     [](ReturnpostApi& api) { api.guildAdmissionListRequest(); }, "guildapplylist",
                                     guildFixture("guildapplylist.json"), 1,
                                     [] {
                                         ASSERT_EQ(gm().guildAdmissions.size(), 2u);
                                         // The applicant list stores its length in the same
                                         // guildSelectIndex that the finder uses, so loading one
                                         // screen's list overwrites the other's count.
                                         EXPECT_EQ(gm().guildSelectIndex, 2);
                                         EXPECT_EQ(gm().guildAdmissions[1].userIndex, 8433);
                                         EXPECT_EQ(gm().guildAdmissions[1].face, 2);
                                         EXPECT_EQ(gm().guildAdmissions[1].level, 35);
                                         EXPECT_EQ(gm().guildAdmissions[1].userName, "Juniper");
                                         EXPECT_EQ(gm().guildContext, 1);
                                     }},
                      GuildReplyCase{"NoApplicantsStillSetTheFlag",
                                     [] {
                                         gm().guildAdmissions.push_back({1, 1, 1, "stale"});
                                     },
                                     [](ReturnpostApi& api) { api.guildAdmissionListRequest(); }, "guildapplylist",
                                     R"([{},{},{},{},{"autojoin":1}])", 1,
                                     [] {
                                         // Unlike the finder's rows, old applicants are removed
                                         // even when the reply brings none. The four empty objects
                                         // hold the places of the columns, and the autojoin flag
                                         // in the fifth element must be read all the same.
                                         EXPECT_TRUE(gm().guildAdmissions.empty());
                                         EXPECT_EQ(gm().guildSelectIndex, 0);
                                         EXPECT_EQ(gm().guildContext, 1);
                                     }},
                      GuildReplyCase{
                          "ApplicantsBeyondThirtyKeepThirty", nothing,
                          [](ReturnpostApi& api) { api.guildAdmissionListRequest(); }, "guildapplylist",
                          numberedReply({"index", "userface", "lv", "$username"}, 45, R"(,{"autojoin":0})"), 1,
                          [] {
                              EXPECT_EQ(gm().guildAdmissions.size(), 30u);
                              // This count follows the cap, 30 and not 45, unlike the memberCount
                              // of a guild card.
                              EXPECT_EQ(gm().guildSelectIndex, 30);
                              EXPECT_EQ(gm().guildAdmissions.back().userName, "row29");
                              EXPECT_TRUE(GuildReplies::logged("guild applicants: 45 rows in the reply, 30 kept"));
                          }}),
    caseName);

}  // namespace
