// The world guild war: the recommended world guilds, the result check, the pairing, matching,
// the start and end of a doll battle, and the world guild shop.
#include <cstdint>
#include <limits>
#include <string>

#include "core/GameManager.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GuildListRows.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

constexpr int kWarDone = 1;
// Refresh codes of the lobby: 1 redraws its values, 4 the currencies as well.
constexpr int kRedrawValues = 1;
constexpr int kRedrawCurrencies = 4;

GameManager* manager() { return GameManager::getInstance(); }

// The verdict of a war reply, read off the frame: element 0's "return", which the reply must
// name as a number (a flag or a word is no verdict, and refuses the reply).
bool verdictOf(const ServerReply& reply, int& verdict) {
    return ServerReply::requireVerdict(reply.objectAt(0), "return", verdict);
}

// The pairing of this round as "wroldguildvs" gives it: read when the verdict is done.
struct WarPairing {
    int verdict = 0;
    int state = 0;
    int rank = 0;
    int64_t score = 0;
    std::string name;
    int opponentServer = 0;
    int opponentRank = 0;
    std::string opponentName;
    std::string opponentDollName;
    int64_t opponentScore = 0;
    int64_t opponentDollHp = 0;
    int opponentAttack = 0;
    int opponentDefence = 0;
    int tickets = 0;
    int mark = 0;
    int opponentMark = 0;
    int opponentDoll = 0;
};

bool readWarPairing(const ServerReply& reply, WarPairing& v) {
    if (!reply.valid() || !verdictOf(reply, v.verdict)) return false;
    if (v.verdict != kWarDone) return true;
    const Json::Value& head = reply.objectAt(0);
    v.state = ServerReply::intOf(head, "state");
    v.rank = ServerReply::intOf(head, "rank");
    v.score = ServerReply::int64Of(head, "score");
    v.name = ServerReply::textOf(head, "name", "");
    v.opponentServer = ServerReply::intOf(head, "sdserver");
    v.opponentRank = ServerReply::intOf(head, "sdrank");
    v.opponentName = ServerReply::textOf(head, "sdname", "");
    v.opponentDollName = ServerReply::textOf(head, "sddollname", "");
    v.opponentScore = ServerReply::int64Of(head, "sdscore");
    v.opponentDollHp = ServerReply::int64Of(head, "sddollhp");
    v.opponentAttack = ServerReply::intOf(head, "sdatt");
    v.opponentDefence = ServerReply::intOf(head, "sddef");
    v.tickets = ServerReply::intOf(head, "tiket");
    v.mark = ServerReply::intOf(head, "mark");
    v.opponentMark = ServerReply::intOf(head, "sdmark");
    v.opponentDoll = ServerReply::intOf(head, "sddoll");
    return true;
}

using WarPairingReading = ValueReading<WarPairing, &readWarPairing>;

void store(SaveData& data, const WarPairing& v) {
    data.setserverreturnvalue(v.verdict);
    if (v.verdict != kWarDone) return;
    GameManager* gm = manager();
    gm->worldGuildState = v.state;
    gm->worldGuildRank = v.rank;
    gm->worldGuildScore = v.score;
    gm->selectedName = v.name;
    gm->worldGuildOpponentServer = v.opponentServer;
    gm->worldGuildOpponentRank = v.opponentRank;
    gm->worldGuildOpponentName = v.opponentName;
    gm->worldGuildOpponentDollName = v.opponentDollName;
    gm->worldGuildOpponentScore = v.opponentScore;
    gm->worldGuildOpponentDollHp = v.opponentDollHp;
    gm->worldGuildOpponentAttack = v.opponentAttack;
    gm->worldGuildOpponentDefence = v.opponentDefence;
    gm->worldGuildTickets = v.tickets;
    gm->worldGuildMark = v.mark;
    gm->worldGuildOpponentMark = v.opponentMark;
    gm->worldGuildOpponentDoll = v.opponentDoll;
}

// The balance after a buy in the world guild shop ("wroldguildshop"): read when the verdict is done.
struct WarShopBalance {
    int verdict = 0;
    int point = 0;
    int tickets = 0;
    int ticketTime = 0;
    int sweepTickets = 0;
    int towerTickets = 0;
    int raidTicket = 0;
    double gold = 0.0;
};

bool readWarShopBalance(const ServerReply& reply, WarShopBalance& v) {
    if (!reply.valid()) return false;
    // A flag read as 1 would write balances that never were: the verdict is a number.
    if (!ServerReply::requireVerdict(reply.objectAt(0), "return", v.verdict)) return false;
    if (v.verdict != kWarDone) return true;
    // A bought item's reply carries every balance: one missing, mistyped or negative would be
    // written over what the player holds, so the reply is refused instead.
    const Json::Value& head = reply.objectAt(0);
    constexpr int kMost = std::numeric_limits<int>::max();
    return ServerReply::requireInt(head, "mypoint", 0, kMost, v.point) &&
           ServerReply::requireInt(head, "ticket", 0, kMost, v.tickets) &&
           ServerReply::requireInt(head, "tickettime", 0, kMost, v.ticketTime) &&
           ServerReply::requireInt(head, "sotang", 0, kMost, v.sweepTickets) &&
           ServerReply::requireInt(head, "top_tiket", 0, kMost, v.towerTickets) &&
           ServerReply::requireInt(head, "raid_tiket", 0, kMost, v.raidTicket) &&
           ServerReply::requireReal(head, "gold", 0.0, ServerReply::kMostGold, v.gold);
}

using WarShopBalanceReading = ValueReading<WarShopBalance, &readWarShopBalance>;

void store(SaveData& data, const WarShopBalance& v) {
    data.setserverreturnvalue(v.verdict);
    if (v.verdict != kWarDone) return;
    GameManager* gm = manager();
    gm->worldGuildPoint = v.point;
    gm->worldTowerTickets = v.towerTickets;
    gm->worldRaidTicket = v.raidTicket;
    data.setticketstarttime(v.ticketTime);
    data.setmygoldvalue(v.gold);
    data.setmyticketvalue(v.tickets, true);
    data.setmysotangvalue(v.sweepTickets);
    data.setmainvaluenew(kRedrawCurrencies);
}

// The war's state check ("wroldguildstatecheck"): the last war's outcome, read when the verdict is done.
struct WarState {
    int verdict = 0;
    int win = 0;
    int resultPoint = 0;
    int point = 0;
};

// The verdict and the outcome decide what the town opens: a flag read as 1 would open a result
// that never was, a missing outcome nothing at all, so either refuses the reply (it is sent
// again). The points may be left out (they read 0) but not mistyped.
bool readWarState(const ServerReply& reply, WarState& v) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr int kMost = std::numeric_limits<int>::max();
    if (!ServerReply::optionalInt(head, "return", kLeast, kMost, v.verdict)) return false;
    if (v.verdict != kWarDone) return true;
    return ServerReply::requireInt(head, "win", kLeast, kMost, v.win) &&
           ServerReply::optionalInt(head, "point", kLeast, kMost, v.resultPoint) &&
           ServerReply::optionalInt(head, "nowpoint", kLeast, kMost, v.point);
}

using WarStateReading = ValueReading<WarState, &readWarState>;

void store(SaveData& data, const WarState& v) {
    data.setserverreturnvalue(v.verdict);
    if (v.verdict != kWarDone) return;
    GameManager* gm = manager();
    gm->worldGuildState = v.win;
    gm->worldGuildResultPoint = v.resultPoint;
    gm->worldGuildPoint = v.point;
    data.setmainvaluenew(kRedrawValues);
}

// A doll battle's end ("wroldguildend"): the points and damages, read when the verdict is done.
struct WarEnd {
    int verdict = 0;
    int point = 0;
    int state = 0;
    int64_t total = 0;
    int64_t myDamage = 0;
    int64_t guildDamage = 0;
    int resultPoint = 0;
};

bool readWarEnd(const ServerReply& reply, WarEnd& v) {
    if (!reply.valid() || !verdictOf(reply, v.verdict)) return false;
    if (v.verdict != kWarDone) return true;
    const Json::Value& head = reply.objectAt(0);
    v.point = ServerReply::intOf(head, "mypoint");
    v.state = ServerReply::intOf(head, "vstime");
    v.total = ServerReply::int64Of(head, "total");
    v.myDamage = ServerReply::int64Of(head, "mydamage");
    v.guildDamage = ServerReply::int64Of(head, "guilddamage");
    v.resultPoint = ServerReply::intOf(head, "point");
    return true;
}

using WarEndReading = ValueReading<WarEnd, &readWarEnd>;

void store(SaveData& data, const WarEnd& v) {
    data.setserverreturnvalue(v.verdict);
    if (v.verdict != kWarDone) return;
    GameManager* gm = manager();
    gm->worldGuildPoint = v.point;
    gm->worldGuildState = v.state;
    gm->worldGuildTotal = v.total;
    gm->worldGuildMyDamage = v.myDamage;
    gm->worldGuildGuildDamage = v.guildDamage;
    gm->worldGuildResultPoint = v.resultPoint;
    data.setmainvaluenew(kRedrawValues);
}

}  // namespace

// ----- worldguildvsrecommend (150) --------------------------------------------------------------

void ReturnpostApi::guildVsWorldRecommendListRequest() {
    newRequestData("worldguildvsrecommend", FormParams().add("myguild_index", data.getserverGuildIndex()).text(),
                   &ReturnpostApi::guildVsWorldRecommendListRequestCompleted, GuildListRows::reader(true));
}

bool ReturnpostApi::guildVsWorldRecommendListParseJson(const std::string& body) {
    return GuildListRows::parse(body, true);
}

void ReturnpostApi::guildVsWorldRecommendListRequestCompleted(engine::HttpResponse* response) {
    GuildListRows::complete(*this, response, true);
}

// ----- wroldguildstatecheck (159) ---------------------------------------------------------------

void ReturnpostApi::guildWorldStateCheckListRequest() {
    newRequestData("wroldguildstatecheck",
                   GuildReply::logged(FormParams().add("guild_index", data.getserverGuildIndex()).text()),
                   &ReturnpostApi::guildWorldStateCheckListRequestCompleted, &WarStateReading::reader);
}

bool ReturnpostApi::guildWorldStateCheckListParseJson(const std::string& body) {
    WarState values;
    if (!readWarState(ServerReply::parse(body), values)) return false;
    store(data, values);
    return true;
}

void ReturnpostApi::guildWorldStateCheckListRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    WarState values;
    if (!WarStateReading::readReply(*this, response, values)) return;
    store(data, values);
    ServerWait::countReply();
}

// ----- wroldguildvs (160) -----------------------------------------------------------------------

void ReturnpostApi::guildWorldGuildVsListRequest() {
    newRequestData("wroldguildvs",
                   GuildReply::logged(FormParams().add("guild_index", data.getserverGuildIndex()).text()),
                   &ReturnpostApi::guildWorldGuildVsListRequestCompleted, &WarPairingReading::reader);
}

bool ReturnpostApi::guildWorldGuildVsListParseJson(const std::string& body) {
    WarPairing values;
    if (!readWarPairing(ServerReply::parse(body), values)) return false;
    store(data, values);
    return true;
}

void ReturnpostApi::guildWorldGuildVsListRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    WarPairing values;
    if (!WarPairingReading::readReply(*this, response, values)) return;
    store(data, values);
    ServerWait::countReply();
}

// ----- wroldguildmatching (161) -----------------------------------------------------------------

void ReturnpostApi::guildWorldGuildMatchingListRequest() {
    newRequestData("wroldguildmatching",
                   GuildReply::logged(FormParams().add("guild_index", data.getserverGuildIndex()).text()),
                   &ReturnpostApi::guildWorldGuildMatchingListRequestCompleted);
}

bool ReturnpostApi::guildWorldGuildMatchingListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    // The guilds are matched on the verdict: a reply without one is refused and sent again.
    int verdict = 0;
    return reply.valid() && GuildReply::copyVerdict(reply, verdict);
}

void ReturnpostApi::guildWorldGuildMatchingListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldGuildMatchingListParseJson);
}

// ----- wroldguildstart (162) --------------------------------------------------------------------

void ReturnpostApi::guildWorldGuildStartListRequest() {
    newRequestData("wroldguildstart",
                   GuildReply::logged(FormParams().add("guild_index", data.getserverGuildIndex()).text()),
                   &ReturnpostApi::guildWorldGuildStartListRequestCompleted);
}

bool ReturnpostApi::guildWorldGuildStartListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // A war ticket is spent on the verdict: one that is no number (or none) refuses the reply.
    int verdict = 0;
    return GuildReply::copyVerdict(reply, verdict);
}

void ReturnpostApi::guildWorldGuildStartListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldGuildStartListParseJson);
}

// ----- wroldguildend (163) ----------------------------------------------------------------------

void ReturnpostApi::guildWorldGuildEndListRequest() {
    // Damage, outcome and time as the doll battle ended on this device: the server takes them.
    const GameManager* gm = manager();
    newRequestData("wroldguildend",
                   GuildReply::logged(FormParams()
                                          .add("damage", gm->worldGuildOpponentDollHp)
                                          .add("win", data.getgameovercnt())
                                          .add("vstime", gm->worldGuildState)
                                          .add("guild_index", data.getserverGuildIndex())
                                          .text()),
                   &ReturnpostApi::guildWorldGuildEndListRequestCompleted, &WarEndReading::reader);
}

bool ReturnpostApi::guildWorldGuildEndListParseJson(const std::string& body) {
    WarEnd values;
    if (!readWarEnd(ServerReply::parse(body), values)) return false;
    store(data, values);
    return true;
}

void ReturnpostApi::guildWorldGuildEndListRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    WarEnd values;
    if (!WarEndReading::readReply(*this, response, values)) return;
    store(data, values);
    ServerWait::countReply();
}

// ----- wroldguildshop (164) ---------------------------------------------------------------------

void ReturnpostApi::guildWorldGuildShopListRequest() {
    newRequestData("wroldguildshop",
                   GuildReply::logged(FormParams()
                                          .add("item_id", manager()->guildSelectIndex)
                                          .add("guild_index", data.getserverGuildIndex())
                                          .text()),
                   &ReturnpostApi::guildWorldGuildShopListRequestCompleted, &WarShopBalanceReading::reader);
}

bool ReturnpostApi::guildWorldGuildShopListParseJson(const std::string& body) {
    WarShopBalance values;
    if (!readWarShopBalance(ServerReply::parse(body), values)) return false;
    store(data, values);
    return true;
}

void ReturnpostApi::guildWorldGuildShopListRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    WarShopBalance values;
    if (!WarShopBalanceReading::readReply(*this, response, values)) return;
    store(data, values);
    ServerWait::countReply();
}
