// Guild lists and cards: the recommended guilds, my guild's card, another guild's card, the guild
// I applied to, the search and the applicants to my guild.
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"

namespace {

GameManager* manager() { return GameManager::getInstance(); }

// The member rows of a card that the element announces, up to the twenty a card holds.
int memberRowsOf(const ServerReply& reply, int element) {
    return GuildReply::within(GuildReply::rowCount(reply.objectAt(element)), GuildReply::kMemberRows, "guild members");
}

}  // namespace

// ----- guildrecommend (72) ----------------------------------------------------------------------

void ReturnpostApi::guildRecommendListRequest() {
    newRequestData("guildrecommend", "", &ReturnpostApi::guildRecommendListRequestCompleted);
}

bool ReturnpostApi::guildRecommendListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GuildReply::readGuildList(reply, false);
    return true;
}

void ReturnpostApi::guildRecommendListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildRecommendListParseJson);
}

// ----- guildmyguildvalue2 (73, 158) -------------------------------------------------------------

void ReturnpostApi::guildMyGuildInfoRequest() {
    newRequestData("guildmyguildvalue2", "", &ReturnpostApi::guildMyGuildInfoRequestCompleted);
}

bool ReturnpostApi::guildMyGuildInfoParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager::sGuildSelectInfo& card = manager()->guildCard;
    card = GameManager::sGuildSelectInfo{};
    card.guildIndex = data.getserverGuildIndex();
    card.mark = ServerReply::intOf(reply.objectAt(0), "guildmark");
    card.guildName = ServerReply::textOf(reply.objectAt(1), "guildname", "");
    card.memberCount = ServerReply::intOf(reply.objectAt(2), "guildcount");
    card.ranking = ServerReply::intOf(reply.objectAt(3), "guildranking");
    card.masterName = ServerReply::textOf(reply.objectAt(4), "guildmastername", "");
    const int rows = memberRowsOf(reply, 5);
    card.members.reserve(static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        GameManager::sGuildUserInfo member;
        member.userIndex = ServerReply::intOf(reply.objectAt(5), GuildReply::rowKey("index", k));
        member.face = ServerReply::intOf(reply.objectAt(6), GuildReply::rowKey("userface", k));
        member.level = ServerReply::intOf(reply.objectAt(7), GuildReply::rowKey("lv", k));
        member.userName = ServerReply::textOf(reply.objectAt(8), GuildReply::rowKey("username", k), "");
        card.members.push_back(member);
    }
    return true;
}

void ReturnpostApi::guildMyGuildInfoRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildMyGuildInfoParseJson);
}

// ----- guildallrankdetail3 (74) -----------------------------------------------------------------

void ReturnpostApi::guildSelectGuildInfoRequest(int guildIndex) {
    if (GuildReply::refusesGuildIndex(guildIndex)) return;
    newRequestData("guildallrankdetail3",
                   FormParams().add("guild_index", guildIndex).add("serverindex", manager()->guildSelectServer).text(),
                   &ReturnpostApi::guildSelectGuildInfoRequestCompleted);
}

bool ReturnpostApi::guildSelectGuildInfoParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // The opener put the guild's name, mark and ranking on the card from its own row.
    GameManager::sGuildSelectInfo& card = manager()->guildCard;
    card.members.clear();
    card.memberCount = GuildReply::rowCount(reply.objectAt(0));
    const int rows = memberRowsOf(reply, 1);
    card.members.reserve(static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        GameManager::sGuildUserInfo member;
        member.userIndex = ServerReply::intOf(reply.objectAt(0), GuildReply::rowKey("index", k));
        member.userName = ServerReply::textOf(reply.objectAt(1), GuildReply::rowKey("guildid", k), "");
        member.face = ServerReply::intOf(reply.objectAt(2), GuildReply::rowKey("guildface", k));
        member.level = ServerReply::intOf(reply.objectAt(3), GuildReply::rowKey("guildlv", k));
        member.vsPoint = ServerReply::intOf(reply.objectAt(6), GuildReply::rowKey("vspoint", k));
        member.weekVsPoint = ServerReply::intOf(reply.objectAt(7), GuildReply::rowKey("week_vs_point", k));
        card.members.push_back(member);
    }
    card.masterName = ServerReply::textOf(reply.objectAt(4), "guildmastername", "");
    card.level = ServerReply::intOf(reply.objectAt(5), "guildlevel");
    return true;
}

void ReturnpostApi::guildSelectGuildInfoRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildSelectGuildInfoParseJson);
}

// ----- guildmyapplyguild (76) -------------------------------------------------------------------

void ReturnpostApi::guildAdmissionStanByRequest() {
    newRequestData("guildmyapplyguild", "", &ReturnpostApi::guildAdmissionStanByRequestCompleted);
}

bool ReturnpostApi::guildAdmissionStanByParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager::sGuildListRow& row = manager()->guildSearchResults[0];
    row = GameManager::sGuildListRow{};
    manager()->guildSelectIndex = 1;
    row.rank = ServerReply::intOf(reply.objectAt(0), "rank");
    row.memberCount = ServerReply::intOf(reply.objectAt(1), "guildcount");
    row.mark = ServerReply::intOf(reply.objectAt(2), "guildmark");
    row.name = ServerReply::textOf(reply.objectAt(3), "guildname", "");
    row.guildIndex = ServerReply::intOf(reply.objectAt(4), "guildindex");
    row.level = ServerReply::intOf(reply.objectAt(5), "guildlevel");
    return true;
}

void ReturnpostApi::guildAdmissionStanByRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildAdmissionStanByParseJson);
}

// ----- guildsearch3 / guildvssearch (78) --------------------------------------------------------

void ReturnpostApi::guildSearchRequest(const std::string& name) {
    engine::log("!!!!!  guildSearchRequest  guildname : =%s ", name.c_str());
    newRequestData(manager()->guildVsMode ? "guildvssearch" : "guildsearch3",
                   FormParams().add("guildname", name).text(), &ReturnpostApi::guildSearchRequestCompleted);
}

bool ReturnpostApi::guildSearchParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager* gm = manager();
    gm->guildSelectIndex = 1;
    gm->guildSecondArg = ServerReply::intOf(reply.objectAt(0), "find");
    GameManager::sGuildListRow& row = gm->guildSearchResults[0];
    row = GameManager::sGuildListRow{};
    row.rank = ServerReply::intOf(reply.objectAt(4), gm->guildVsMode ? "guildranksave" : "guildrank");
    row.memberCount = ServerReply::intOf(reply.objectAt(3), "guildcount");
    row.mark = ServerReply::intOf(reply.objectAt(2), "guildmark");
    row.name = gm->selectedName;  // the reply carries no name
    row.guildIndex = ServerReply::intOf(reply.objectAt(1), "index");
    row.autoJoin = ServerReply::intOf(reply.objectAt(5), "guildautojoin");
    row.level = ServerReply::intOf(reply.objectAt(6), "guildlevel");
    row.points = ServerReply::intOf(reply.objectAt(7), "guildpoint");
    return true;
}

void ReturnpostApi::guildSearchRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildSearchParseJson);
}

// ----- guildapplylist (81) ----------------------------------------------------------------------

void ReturnpostApi::guildAdmissionListRequest() {
    newRequestData("guildapplylist", "", &ReturnpostApi::guildAdmissionListRequestCompleted);
}

bool ReturnpostApi::guildAdmissionListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager* gm = manager();
    gm->guildAdmissions.clear();
    const int rows =
        GuildReply::within(GuildReply::rowCount(reply.objectAt(0)), GuildReply::kApplicantRows, "guild applicants");
    gm->guildSelectIndex = rows;
    gm->guildAdmissions.reserve(static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        GameManager::sGuildAdmissionList applicant;
        applicant.userIndex = ServerReply::intOf(reply.objectAt(0), GuildReply::rowKey("index", k));
        applicant.face = ServerReply::intOf(reply.objectAt(1), GuildReply::rowKey("userface", k));
        applicant.level = ServerReply::intOf(reply.objectAt(2), GuildReply::rowKey("lv", k));
        applicant.userName = ServerReply::textOf(reply.objectAt(3), GuildReply::rowKey("username", k), "");
        gm->guildAdmissions.push_back(applicant);
    }
    gm->guildContext = ServerReply::intOf(reply.objectAt(4), "autojoin");
    return true;
}

void ReturnpostApi::guildAdmissionListRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildAdmissionListParseJson);
}
