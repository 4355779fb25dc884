// Guild rankings: guild points, guild tower damage, the top guild, all-time and weekly guild
// versus points and the world guild ranking. Each table keeps at most 50 rows.
#include <algorithm>
#include <vector>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

using RankInfo = GameManager::sGuildRankInfo;
using RankRow = GameManager::sGuildRankRow;

GameManager* manager() { return GameManager::getInstance(); }

// The tables come by column: one reply element holds one field for all rows, under keys made of
// the prefix and the row number. Row 2 is thus gathered from several elements with the same k.
int intAt(const ServerReply& reply, int element, const char* prefix, int k) {
    return ServerReply::intOf(reply.objectAt(element), GuildReply::rowKey(prefix, k));
}

std::string textAt(const ServerReply& reply, int element, const char* prefix, int k) {
    return ServerReply::textOf(reply.objectAt(element), GuildReply::rowKey(prefix, k), "");
}

// Elements 0 to 4: my guild's place in the ranking.
void readMyGuild(const ServerReply& reply, RankInfo& ranking) {
    // These five positions are the same in the all-time, weekly, world and guild point rankings.
    // The tower ranking orders its head differently and reads it by itself.
    ranking.myRank = ServerReply::intOf(reply.objectAt(0), "myrank");
    ranking.myGuildName = ServerReply::textOf(reply.objectAt(1), "myguildid", "");
    ranking.myGuildMaster = ServerReply::textOf(reply.objectAt(2), "myguildmaster", "");
    ranking.myGuildMark = ServerReply::intOf(reply.objectAt(3), "myguildmark");
    ranking.myGuildAllPoint = ServerReply::intOf(reply.objectAt(4), "myguildallpoint");
}

// Rows 5 to 10 that every guild ranking shares.
RankRow readRow(const ServerReply& reply, int k) {
    // Fills the shared columns alone. The rank, the versus points and the server keep the defaults
    // of RankRow unless the caller sets them.
    RankRow row;
    row.guildIndex = intAt(reply, 5, "index", k);
    row.guildName = textAt(reply, 6, "guildid", k);
    row.mark = intAt(reply, 7, "guildmark", k);
    row.masterName = textAt(reply, 8, "guildmaster", k);
    row.allPoint = intAt(reply, 9, "guildallpoint", k);
    row.level = intAt(reply, 10, "guildlevel", k);
    return row;
}

// The comparison must stay strict: with <= two equal ranks would each come before the other, which
// std::stable_sort does not allow.
bool byRankAscending(const RankRow& a, const RankRow& b) { return a.rank < b.rank; }

// The versus and world rankings: every announced row is read, sorted by rank, and the first 50
// are kept.
void readRankedRows(const ServerReply& reply, bool world, RankInfo& ranking) {
    // The row count is taken from the index column, element 5, and the other columns are then read
    // with the same k.
    const int announced = GuildReply::rowCount(reply.objectAt(5));
    std::vector<RankRow> rows;
    rows.reserve(static_cast<std::size_t>(announced));
    for (int k = 0; k < announced; ++k) {
        RankRow row = readRow(reply, k);
        if (world) {
            // World points are read as 64 bits into a field of their own, so a world row has its
            // points in worldVsPoint and leaves vsPoint at its default. Element 15, the row's
            // server, is read for the world ranking alone.
            row.worldVsPoint = ServerReply::int64Of(reply.objectAt(13), GuildReply::rowKey("guildvspoint", k));
            row.server = intAt(reply, 15, "guildsever", k);
        } else {
            row.vsPoint = intAt(reply, 13, "guildvspoint", k);
        }
        row.rank = intAt(reply, 14, "guildrank", k);
        rows.push_back(std::move(row));
    }
    // Sorting has to come before the cut. With 60 announced rows and rank 1 in the last of them,
    // cutting first would lose the leader. Rows with equal ranks keep the order of the reply.
    std::stable_sort(rows.begin(), rows.end(), byRankAscending);
    ranking.rowCount = GuildReply::within(announced, RankInfo::kRows, "guild ranking");
    // The rows are moved, which leaves the local vector with emptied strings; it is dropped right
    // after.
    for (int i = 0; i < ranking.rowCount; ++i) ranking.rows[i] = std::move(rows[static_cast<std::size_t>(i)]);
}

// Serves both the all-time and the weekly ranking, whose replies have the same layout.
bool readVersusRanking(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    RankInfo& ranking = manager()->guildRanking;
    // The guild point, versus and world rankings share this one table. Without the reset, rows and
    // fields of the ranking shown before would remain wherever this reply writes nothing. It
    // follows the validity check, so an invalid reply leaves the old table whole.
    ranking = RankInfo{};
    readMyGuild(reply, ranking);
    readRankedRows(reply, false, ranking);
    // My guild's level and points lie between the shared row columns (5 to 10) and the versus
    // columns (13 and 14), which is why they are read apart from readMyGuild.
    ranking.myGuildLevel = ServerReply::intOf(reply.objectAt(11), "guildlevel");
    ranking.myVsPoint = ServerReply::intOf(reply.objectAt(12), "vspoint");
    return true;
}

}  // namespace

// ----- guildallrank (68) ------------------------------------------------------------------------

void ReturnpostApi::guildAllRankingRequest(int guildIndex) {
    // A refused index ends the call before anything is sent, so the completion handler does not
    // run for it.
    if (GuildReply::refusesGuildIndex(guildIndex)) return;
    newRequestData("guildallrank", FormParams().add("myguild_index", guildIndex).text(),
                   &ReturnpostApi::guildAllRankingRequestCompleted);
}

bool ReturnpostApi::guildAllRankingParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    RankInfo& ranking = manager()->guildRanking;
    ranking = RankInfo{};
    readMyGuild(reply, ranking);
    // The rows are cut to the table's size before they are read, unlike the versus rankings,
    // because nothing is sorted here: the reply's order is the table's order, and a row's rank
    // field stays at its default.
    ranking.rowCount = GuildReply::within(GuildReply::rowCount(reply.objectAt(5)), RankInfo::kRows, "guild ranking");
    for (int k = 0; k < ranking.rowCount; ++k) ranking.rows[k] = readRow(reply, k);
    ranking.myGuildLevel = ServerReply::intOf(reply.objectAt(11), "guildlevel");
    return true;
}

void ReturnpostApi::guildAllRankingRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildAllRankingParseJson);
}

// ----- guildtowerranking (69) -------------------------------------------------------------------

void ReturnpostApi::guildAllDefendTopRankingRequest(int guildIndex) {
    if (GuildReply::refusesGuildIndex(guildIndex)) return;
    newRequestData("guildtowerranking", FormParams().add("myguild_index", guildIndex).text(),
                   &ReturnpostApi::guildAllDefendTopRankingRequestCompleted);
}

// Fills guildDefendRanking, a table separate from guildRanking, so the tower ranking and the last
// point ranking can be held side by side.
bool ReturnpostApi::guildAllDefendTopRankingParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager::sGuildTowerRankInfo& ranking = manager()->guildDefendRanking;
    ranking = GameManager::sGuildTowerRankInfo{};
    ranking.myRank = ServerReply::intOf(reply.objectAt(0), "myrank");
    // Positions 1 and 2 hold the two damage values here, so the name moves to 3. readMyGuild would
    // look for the name and the master in the wrong elements.
    ranking.myDamage1 = ServerReply::intOf(reply.objectAt(1), "myguilddamage1");
    ranking.myDamage2 = ServerReply::intOf(reply.objectAt(2), "myguilddamage2");
    ranking.myGuildName = ServerReply::textOf(reply.objectAt(3), "myguildname", "");
    ranking.myGuildMark = ServerReply::intOf(reply.objectAt(4), "myguildmark");
    ranking.rowCount = GuildReply::within(GuildReply::rowCount(reply.objectAt(5)),
                                          GameManager::sGuildTowerRankInfo::kRows, "guild tower ranking");
    for (int k = 0; k < ranking.rowCount; ++k) {
        // A reference into the table, so the fields are written in place; the loop must stay
        // within rowCount, which was limited to kRows above.
        GameManager::sGuildTowerRankRow& row = ranking.rows[k];
        row.index = intAt(reply, 5, "index", k);
        row.guildId = textAt(reply, 6, "guildid", k);
        row.mark = intAt(reply, 7, "guildmark", k);
        row.damage1 = intAt(reply, 8, "guilddamagelist1-", k);
        row.damage2 = intAt(reply, 9, "guilddamagelist2-", k);
        row.master = textAt(reply, 10, "guildmaster", k);
        row.level = intAt(reply, 11, "guildlevel", k);
    }
    // The additional damage column moves the rows' level to element 11 and my guild's own to 12,
    // under "myguildlevel" instead of "guildlevel".
    ranking.myGuildLevel = ServerReply::intOf(reply.objectAt(12), "myguildlevel");
    return true;
}

void ReturnpostApi::guildAllDefendTopRankingRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildAllDefendTopRankingParseJson);
}

// ----- guildtoprankvalue (75) -------------------------------------------------------------------

void ReturnpostApi::guildFirstClassRankInfoRequest() {
    newRequestData("guildtoprankvalue", "", &ReturnpostApi::guildFirstClassRankInfoRequestCompleted);
}

// The keys are the ones the rankings use for my own guild, but here their values go to the top
// guild's fields. guildRanking is not touched.
bool ReturnpostApi::guildFirstClassRankInfoParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    manager()->topGuildId = ServerReply::textOf(reply.objectAt(0), "myguildid", "");
    manager()->topGuildMark = ServerReply::intOf(reply.objectAt(1), "myguildmark");
    return true;
}

void ReturnpostApi::guildFirstClassRankInfoRequestCompleted(engine::HttpResponse* response) {
    // A reply that could not be read ends here: it is not counted, and the membership request
    // below is not sent.
    if (!readReply(response, &ReturnpostApi::guildFirstClassRankInfoParseJson)) return;
    ServerWait::countReply();
    // The lobby then needs the membership as well: the second reply of the wait.
    guildCodeUpdateRequest();
}

// ----- guilvspointlrank (125), guildweekvspointrank (126) ---------------------------------------

void ReturnpostApi::guildVsPointRankingRequest(int guildIndex) {
    if (GuildReply::refusesGuildIndex(guildIndex)) return;
    newRequestData("guilvspointlrank", FormParams().add("myguild_index", guildIndex).text(),
                   &ReturnpostApi::guildVsPointRankingRequestCompleted);
}

// The all-time and weekly replies overwrite the same guildRanking, so it holds whichever was
// parsed last, and nothing in the table tells which one that is.
bool ReturnpostApi::guildVsPointRankingParseJson(const std::string& body) { return readVersusRanking(body); }

void ReturnpostApi::guildVsPointRankingRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildVsPointRankingParseJson);
}

void ReturnpostApi::guildWeekVsPointRankingRequest(int guildIndex) {
    if (GuildReply::refusesGuildIndex(guildIndex)) return;
    newRequestData("guildweekvspointrank", FormParams().add("myguild_index", guildIndex).text(),
                   &ReturnpostApi::guildWeekVsPointRankingRequestCompleted);
}

bool ReturnpostApi::guildWeekVsPointRankingParseJson(const std::string& body) { return readVersusRanking(body); }

void ReturnpostApi::guildWeekVsPointRankingRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWeekVsPointRankingParseJson);
}

// ----- worldguildrank (165) ---------------------------------------------------------------------

void ReturnpostApi::guildWorldRankingRequest() {
    // The guild index comes from the saved data instead of a parameter, and its key is
    // "guild_index", not the "myguild_index" of the other rankings.
    newRequestData("worldguildrank",
                   GuildReply::logged(FormParams().add("guild_index", data.getserverGuildIndex()).text()),
                   &ReturnpostApi::guildWorldRankingRequestCompleted);
}

bool ReturnpostApi::guildWorldRankingParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    RankInfo& ranking = manager()->guildRanking;
    // The reset also puts myVsPoint back to its default, and this parser does not fill it.
    ranking = RankInfo{};
    readMyGuild(reply, ranking);
    readRankedRows(reply, true, ranking);
    ranking.myGuildLevel = ServerReply::intOf(reply.objectAt(11), "guildlevel");
    // My guild's world points are 64 bits wide and are kept on the game manager, outside the
    // table. A world ranking screen has to take them from worldGuildVsPoint, not from
    // guildRanking.myVsPoint.
    manager()->worldGuildVsPoint = ServerReply::int64Of(reply.objectAt(12), "vspoint");
    return true;
}

void ReturnpostApi::guildWorldRankingRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldRankingParseJson);
}
