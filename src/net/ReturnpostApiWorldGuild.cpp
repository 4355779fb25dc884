// The world guild war: the recommended world guilds, the result check, the pairing, matching,
// the start and end of a doll battle, and the world guild shop.
#include "core/GameManager.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"

namespace {

constexpr int kWarDone = 1;
constexpr int kListDone = 0;
// Refresh codes of the lobby: 1 redraws its values, 4 the currencies as well.
constexpr int kRedrawValues = 1;
constexpr int kRedrawCurrencies = 4;

GameManager* manager() { return GameManager::getInstance(); }

}  // namespace

// ----- worldguildvsrecommend (150) --------------------------------------------------------------

void ReturnpostApi::guildVsWorldRecommendListRequest() {
    newRequestData("worldguildvsrecommend", FormParams().add("myguild_index", data.getserverGuildIndex()).text(),
                   &ReturnpostApi::guildVsWorldRecommendListRequestCompleted);
}

bool ReturnpostApi::guildVsWorldRecommendListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    if (GuildReply::copyVerdict(reply, kListDone)) GuildReply::readGuildList(reply, true);
    return true;
}

void ReturnpostApi::guildVsWorldRecommendListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildVsWorldRecommendListParseJson);
}

// ----- wroldguildstatecheck (159) ---------------------------------------------------------------

void ReturnpostApi::guildWorldStateCheckListRequest() {
    newRequestData("wroldguildstatecheck",
                   GuildReply::logged(FormParams().add("guild_index", data.getserverGuildIndex()).text()),
                   &ReturnpostApi::guildWorldStateCheckListRequestCompleted);
}

bool ReturnpostApi::guildWorldStateCheckListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    if (!GuildReply::copyVerdict(reply, kWarDone)) return true;
    const Json::Value& head = reply.objectAt(0);
    GameManager* gm = manager();
    gm->worldGuildState = ServerReply::intOf(head, "win");
    gm->worldGuildResultPoint = ServerReply::intOf(head, "point");
    gm->worldGuildPoint = ServerReply::intOf(head, "nowpoint");
    data.setmainvaluenew(kRedrawValues);
    return true;
}

void ReturnpostApi::guildWorldStateCheckListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldStateCheckListParseJson);
}

// ----- wroldguildvs (160) -----------------------------------------------------------------------

void ReturnpostApi::guildWorldGuildVsListRequest() {
    newRequestData("wroldguildvs",
                   GuildReply::logged(FormParams().add("guild_index", data.getserverGuildIndex()).text()),
                   &ReturnpostApi::guildWorldGuildVsListRequestCompleted);
}

bool ReturnpostApi::guildWorldGuildVsListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    if (!GuildReply::copyVerdict(reply, kWarDone)) return true;
    const Json::Value& head = reply.objectAt(0);
    GameManager* gm = manager();
    gm->worldGuildState = ServerReply::intOf(head, "state");
    gm->worldGuildRank = ServerReply::intOf(head, "rank");
    gm->worldGuildScore = ServerReply::int64Of(head, "score");
    gm->selectedName = ServerReply::textOf(head, "name", "");
    gm->worldGuildOpponentServer = ServerReply::intOf(head, "sdserver");
    gm->worldGuildOpponentRank = ServerReply::intOf(head, "sdrank");
    gm->worldGuildOpponentName = ServerReply::textOf(head, "sdname", "");
    gm->worldGuildOpponentDollName = ServerReply::textOf(head, "sddollname", "");
    gm->worldGuildOpponentScore = ServerReply::int64Of(head, "sdscore");
    gm->worldGuildOpponentDollHp = ServerReply::int64Of(head, "sddollhp");
    gm->worldGuildOpponentAttack = ServerReply::intOf(head, "sdatt");
    gm->worldGuildOpponentDefence = ServerReply::intOf(head, "sddef");
    gm->worldGuildTickets = ServerReply::intOf(head, "tiket");
    gm->worldGuildMark = ServerReply::intOf(head, "mark");
    gm->worldGuildOpponentMark = ServerReply::intOf(head, "sdmark");
    gm->worldGuildOpponentDoll = ServerReply::intOf(head, "sddoll");
    return true;
}

void ReturnpostApi::guildWorldGuildVsListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldGuildVsListParseJson);
}

// ----- wroldguildmatching (161) -----------------------------------------------------------------

void ReturnpostApi::guildWorldGuildMatchingListRequest() {
    newRequestData("wroldguildmatching",
                   GuildReply::logged(FormParams().add("guild_index", data.getserverGuildIndex()).text()),
                   &ReturnpostApi::guildWorldGuildMatchingListRequestCompleted);
}

bool ReturnpostApi::guildWorldGuildMatchingListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GuildReply::copyVerdict(reply, kWarDone);
    return true;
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
    GuildReply::copyVerdict(reply, kWarDone);
    return true;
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
                   &ReturnpostApi::guildWorldGuildEndListRequestCompleted);
}

bool ReturnpostApi::guildWorldGuildEndListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    if (!GuildReply::copyVerdict(reply, kWarDone)) return true;
    const Json::Value& head = reply.objectAt(0);
    GameManager* gm = manager();
    gm->worldGuildPoint = ServerReply::intOf(head, "mypoint");
    gm->worldGuildState = ServerReply::intOf(head, "vstime");
    gm->worldGuildTotal = ServerReply::int64Of(head, "total");
    gm->worldGuildMyDamage = ServerReply::int64Of(head, "mydamage");
    gm->worldGuildGuildDamage = ServerReply::int64Of(head, "guilddamage");
    gm->worldGuildResultPoint = ServerReply::intOf(head, "point");
    data.setmainvaluenew(kRedrawValues);
    return true;
}

void ReturnpostApi::guildWorldGuildEndListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldGuildEndListParseJson);
}

// ----- wroldguildshop (164) ---------------------------------------------------------------------

void ReturnpostApi::guildWorldGuildShopListRequest() {
    newRequestData("wroldguildshop",
                   GuildReply::logged(FormParams()
                                          .add("item_id", manager()->guildSelectIndex)
                                          .add("guild_index", data.getserverGuildIndex())
                                          .text()),
                   &ReturnpostApi::guildWorldGuildShopListRequestCompleted);
}

bool ReturnpostApi::guildWorldGuildShopListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    if (!GuildReply::copyVerdict(reply, kWarDone)) return true;
    const Json::Value& head = reply.objectAt(0);
    GameManager* gm = manager();
    gm->worldGuildPoint = ServerReply::intOf(head, "mypoint");
    const int tickets = ServerReply::intOf(head, "ticket");
    const int ticketTime = ServerReply::intOf(head, "tickettime");
    const int sweepTickets = ServerReply::intOf(head, "sotang");
    gm->worldTowerTickets = ServerReply::intOf(head, "top_tiket");
    gm->worldRaidTicket = ServerReply::intOf(head, "raid_tiket");
    data.setticketstarttime(ticketTime);
    data.setmygoldvalue(ServerReply::realOf(head, "gold"));
    data.setmyticketvalue(tickets, true);
    data.setmysotangvalue(sweepTickets);
    data.setmainvaluenew(kRedrawCurrencies);
    return true;
}

void ReturnpostApi::guildWorldGuildShopListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildWorldGuildShopListParseJson);
}
