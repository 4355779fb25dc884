// The guild rankings: reply order or rank order, the reset before each fill, and at most 50 rows.
#include "GuildReplyCase.h"

namespace {

// A versus (or world) ranking of `rows` rows ranked rows, rows - 1, ... 1 in reply order; the world
// form gives row k the server k + 1.
std::string reverseRanked(int rows, bool world) {
    // Puts the best guild last, so a parser that keeps the reply order fails. With 60 rows, row 0
    // gets rank 60 and row 59 gets rank 1.
    std::string ranks = "{";
    std::string servers = "{";
    for (int k = 0; k < rows; ++k) {
        const std::string n = std::to_string(k);
        // The conditional puts a comma before each entry but the first, which keeps the object
        // valid JSON.
        ranks += (k ? ",\"guildrank" : "\"guildrank") + n + "\":" + std::to_string(rows - k);
        servers += (k ? ",\"guildsever" : "\"guildsever") + n + "\":" + std::to_string(k + 1);
    }
    // Joins two arrays into one: substr(1) drops the opening bracket of the numbered reply, so its
    // columns follow the five empty elements. The index column becomes element 5 and the name
    // column element 6.
    std::string body = std::string("[{},{},{},{},{},") + numberedReply({"index", "$guildid"}, rows).substr(1);
    body.pop_back();                                 // the closing "]"
    body += ",{},{},{},{},{},{},{}," + ranks + "}";  // elements 7 to 13 empty, ranks in 14
    // The servers form element 15, right after the ranks, and exist only in the world form.
    if (world) body += "," + servers + "}";
    return body + "]";
}

// Fills the table with values no reply here delivers, so anything left over from an earlier
// ranking shows up as 9, 5 or "stale". The row count of 50 is also larger than the fixtures' two
// or three rows.
void staleVersusRanking() {
    auto& ranking = gm().guildRanking;
    ranking.myVsPoint = 5;
    for (auto& row : ranking.rows) {
        row.vsPoint = 9;
        row.rank = 9;
        row.server = 9;
        row.worldVsPoint = 9;
        row.guildName = "stale";
    }
    ranking.rowCount = 50;
}

// The point and tower rankings keep the order of the reply, while the versus and world rankings
// are sorted by the rank they carry. Each table holds at most 50 rows, and where rows are sorted
// this happens before the cut.
INSTANTIATE_TEST_SUITE_P(
    Rankings, GuildReplies,
    ::testing::Values(
        GuildReplyCase{"PointsInReplyOrderAfterAReset", staleVersusRanking,
                       [](ReturnpostApi& api) { api.guildAllRankingRequest(1550); }, "guildallrank",
                       guildFixture("guildallrank.json"), 1,
                       [] {
                           const auto& r = gm().guildRanking;
                           EXPECT_EQ(r.myRank, 11);
                           EXPECT_EQ(r.myGuildName, "Thorn Wardens");
                           EXPECT_EQ(r.myGuildMaster, "Moonblade");
                           EXPECT_EQ(r.myGuildMark, 14);
                           EXPECT_EQ(r.myGuildAllPoint, 88120);
                           EXPECT_EQ(r.myGuildLevel, 5);
                           // The new count must replace the stale 50, or the old rows behind the
                           // third would still be counted.
                           EXPECT_EQ(r.rowCount, 3);
                           EXPECT_EQ(r.rows[0].guildName, "Tidecallers");
                           EXPECT_EQ(r.rows[2].guildIndex, 1199);
                           EXPECT_EQ(r.rows[2].masterName, "Mabel");
                           EXPECT_EQ(r.rows[2].allPoint, 350000);
                           EXPECT_EQ(r.rows[2].level, 7);
                           EXPECT_EQ(r.myVsPoint, 0);
                           // Runs over the whole table, the three new rows included. The point
                           // ranking delivers no rank, versus points or server, so the 9s must
                           // have been cleared by the reset and not merely overwritten.
                           for (const auto& row : r.rows) {
                               EXPECT_EQ(row.rank, 0);
                               EXPECT_EQ(row.vsPoint, 0);
                               EXPECT_EQ(row.server, 0);
                               EXPECT_EQ(row.worldVsPoint, 0);
                           }
                           // The first row behind the reply's three; its old name must be gone
                           // too.
                           EXPECT_EQ(r.rows[3].guildName, "");
                       }},
        GuildReplyCase{
            "PointsBeyondFiftyRowsKeepFifty", nothing, [](ReturnpostApi& api) { api.guildAllRankingRequest(1550); },
            "guildallrank",
            std::string(R"([{},{},{},{},{},)") +
                numberedReply({"index", "$guildid", "guildmark", "$guildmaster", "guildallpoint", "guildlevel"}, 80)
                    .substr(1),
            1,
            [] {
                EXPECT_EQ(gm().guildRanking.rowCount, 50);
                // Without ranks the first 50 of the 80 rows are kept. Row 49 has index 50 and the
                // name "row49", as numberedReply() counts indices from 1 and names from 0.
                EXPECT_EQ(gm().guildRanking.rows[49].guildIndex, 50);
                EXPECT_EQ(gm().guildRanking.rows[49].guildName, "row49");
                EXPECT_TRUE(GuildReplies::logged("guild ranking: 80 rows in the reply, 50 kept"));
            }},
        GuildReplyCase{"VersusSortedByRank", nothing, [](ReturnpostApi& api) { api.guildVsPointRankingRequest(1550); },
                       "guilvspointlrank", guildFixture("guilvspointlrank.json"), 1,
                       [] {
                           const auto& r = gm().guildRanking;
                           EXPECT_EQ(r.rowCount, 3);
                           EXPECT_EQ(r.rows[0].rank, 1);
                           EXPECT_EQ(r.rows[0].guildName, "Tidecallers");
                           EXPECT_EQ(r.rows[0].vsPoint, 22050);
                           EXPECT_EQ(r.rows[0].allPoint, 402100);
                           EXPECT_EQ(r.rows[1].guildIndex, 1550);
                           EXPECT_EQ(r.rows[2].masterName, "Cinder");
                           EXPECT_EQ(r.myVsPoint, 15210);
                           EXPECT_EQ(r.myGuildLevel, 5);
                           // The plain versus reply has no servers, so this field stays at 0; only
                           // the world ranking fills it.
                           EXPECT_EQ(r.rows[0].server, 0);
                       }},
        GuildReplyCase{"WeeklyVersusReadsAlike", nothing,
                       [](ReturnpostApi& api) { api.guildWeekVsPointRankingRequest(1550); }, "guildweekvspointrank",
                       guildFixture("guilvspointlrank.json"), 1, [] { EXPECT_EQ(gm().guildRanking.rows[2].rank, 3); }},
        // Sixty rows ranked 60 down to 1: the fifty best are kept, in rank order.
        GuildReplyCase{"VersusBeyondFiftyKeepsTheBestFifty", nothing,
                       [](ReturnpostApi& api) { api.guildVsPointRankingRequest(1550); }, "guilvspointlrank",
                       reverseRanked(60, false), 1,
                       [] {
                           const auto& r = gm().guildRanking;
                           EXPECT_EQ(r.rowCount, 50);
                           // Sorting has to come before the cut. Keeping the first 50 rows of the
                           // reply and sorting those would leave ranks 11 to 60, with 11 on top,
                           // and would lose row 59, the best one.
                           EXPECT_EQ(r.rows[0].rank, 1);
                           EXPECT_EQ(r.rows[0].guildName, "row59");
                           EXPECT_EQ(r.rows[49].rank, 50);
                           EXPECT_TRUE(GuildReplies::logged("guild ranking: 60 rows in the reply, 50 kept"));
                       }},
        GuildReplyCase{"WorldRankingKeepsBigPointsAndServers", staleVersusRanking,
                       [](ReturnpostApi& api) { api.guildWorldRankingRequest(); }, "worldguildrank",
                       guildFixture("worldguildrank.json"), 1,
                       [] {
                           const auto& r = gm().guildRanking;
                           EXPECT_EQ(r.rowCount, 2);
                           EXPECT_EQ(r.rows[0].guildName, "Far Shore");
                           // Beyond the range of a 32-bit integer, so world points need the 64-bit
                           // field. They go to worldVsPoint, and vsPoint is left at 0 by the
                           // reset.
                           EXPECT_EQ(r.rows[0].worldVsPoint, 5000000000LL);
                           EXPECT_EQ(r.rows[0].server, 7);
                           EXPECT_EQ(r.rows[0].vsPoint, 0);
                           EXPECT_EQ(r.rows[1].worldVsPoint, 12345);
                           // The rank is stored as the server gives it. It is not the position in
                           // the table: the second row is ranked 40.
                           EXPECT_EQ(r.rows[1].rank, 40);
                           EXPECT_EQ(r.myVsPoint, 0);
                           // The player's own world total is kept outside the table. The table's
                           // myVsPoint just falls from the stale 5 to 0.
                           EXPECT_EQ(gm().worldGuildVsPoint, 7300000000LL);
                           EXPECT_EQ(r.rows[2].server, 0);
                       }},
        GuildReplyCase{"WorldRankingBeyondFiftyKeepsTheBestFifty", nothing,
                       [](ReturnpostApi& api) { api.guildWorldRankingRequest(); }, "worldguildrank",
                       reverseRanked(75, true), 1,
                       [] {
                           EXPECT_EQ(gm().guildRanking.rowCount, 50);
                           // Row 74 has rank 75 - 74 = 1 and server 74 + 1 = 75, so seeing 75 on
                           // top shows that the server moved along with its row in the sort.
                           EXPECT_EQ(gm().guildRanking.rows[0].server, 75);
                           EXPECT_EQ(gm().guildRanking.rows[49].rank, 50);
                       }},
        GuildReplyCase{"TowerRankingAfterAReset", [] { gm().guildDefendRanking.rows[5].guildId = "stale"; },
                       [](ReturnpostApi& api) { api.guildAllDefendTopRankingRequest(1550); }, "guildtowerranking",
                       guildFixture("guildtowerranking.json"), 1,
                       [] {
                           // The tower ranking has a table of its own, with two damage numbers for
                           // each guild, and needs its own reset.
                           const auto& r = gm().guildDefendRanking;
                           EXPECT_EQ(r.myRank, 6);
                           EXPECT_EQ(r.myDamage1, 23456789);
                           EXPECT_EQ(r.myDamage2, 1);
                           EXPECT_EQ(r.myGuildName, "Thorn Wardens");
                           EXPECT_EQ(r.myGuildMark, 14);
                           EXPECT_EQ(r.myGuildLevel, 5);
                           EXPECT_EQ(r.rowCount, 2);
                           EXPECT_EQ(r.rows[1].guildId, "Ashen Vow");
                           EXPECT_EQ(r.rows[1].damage1, 99999999);
                           EXPECT_EQ(r.rows[1].damage2, 2);
                           EXPECT_EQ(r.rows[1].master, "Cinder");
                           EXPECT_EQ(r.rows[1].level, 6);
                           // Set to "stale" beforehand and behind the two rows of the reply, so
                           // only a reset of the table can empty it.
                           EXPECT_EQ(r.rows[5].guildId, "");
                       }},
        GuildReplyCase{"TowerRankingBeyondFiftyKeepsFifty", nothing,
                       [](ReturnpostApi& api) { api.guildAllDefendTopRankingRequest(1550); }, "guildtowerranking",
                       std::string(R"([{},{},{},{},{},)") + numberedReply({"index", "$guildid"}, 51).substr(1), 1,
                       [] {
                           // 51 rows is the smallest reply that exceeds the limit: "row49" is the
                           // last one kept and "row50" is dropped.
                           EXPECT_EQ(gm().guildDefendRanking.rowCount, 50);
                           EXPECT_EQ(gm().guildDefendRanking.rows[49].guildId, "row49");
                       }},
        GuildReplyCase{"TopGuildNameAndMark", nothing, [](ReturnpostApi& api) { api.guildFirstClassRankInfoRequest(); },
                       "guildtoprankvalue", R"([{"myguildid":"Tidecallers"},{"myguildmark":3}])", 1,
                       [] {
                           // The name and the mark come from separate elements of the reply. The
                           // trailing 2 goes with the membership re-read that follows, as in the
                           // TopGuildThenMembership flow.
                           EXPECT_EQ(gm().topGuildId, "Tidecallers");
                           EXPECT_EQ(gm().topGuildMark, 3);
                       },
                       2}),
    caseName);

}  // namespace
