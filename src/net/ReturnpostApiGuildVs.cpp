// Guild versus: the end of a duel, the guilds to challenge, and one guild's versus card.
#include "core/GameManager.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GuildCardMembers.h"
#include "net/GuildListRows.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

// The one verdict that books a duel. With it the parse stores the five figures and clears the
// duel's state; any other number is still an accepted reply, but it stores nothing.
constexpr int kDuelRecorded = 1;

}  // namespace

// ----- guildvsend5 (120) ------------------------------------------------------------------------

void ReturnpostApi::SetGuildVsListRequest() {
    GameManager* manager = GameManager::getInstance();
    // Zeroed before the request goes out, because the parse writes these five only for a recorded
    // duel: after any other verdict the result reads 0 instead of the previous duel's figures.
    manager->guildVsPoint = 0;
    manager->guildVsReward = 0;
    manager->guildVsWinBonus = 0;
    manager->guildVsLevelBonus = 0;
    manager->guildVsGuildBonus = 0;
    // The outcome as the battle ended on this device: the server takes the client's word. The
    // server reads the text with its closing "&".
    const std::string parameters = FormParams()
                                       .add("success", data.getgameovercnt())
                                       .add("sandae", data.getTempVsSangdae())
                                       .add("revengeid", data.getLoseRecodeIndex())
                                       .text() +
                                   "&";
    newRequestData("guildvsend5", parameters, &ReturnpostApi::SetGuildVsRequestCompleted);
}

bool ReturnpostApi::SetGuildVsParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    // The duel is booked on the verdict: a reply without one is refused and sent again.
    int verdict = 0;
    if (!GuildReply::copyVerdict(reply, verdict)) return false;
    // True, not false: false would refuse the reply, while a verdict such as 0 is a full answer.
    // The completion then carries on, with TempVsSangdae and lobbyMode left as they were.
    if (verdict != kDuelRecorded) return true;
    GameManager* manager = GameManager::getInstance();
    manager->guildVsPoint = ServerReply::intOf(head, "vs_point");
    manager->guildVsReward = ServerReply::intOf(head, "reward");
    manager->guildVsWinBonus = ServerReply::intOf(head, "winbonus");
    manager->guildVsLevelBonus = ServerReply::intOf(head, "levelbonus");
    manager->guildVsGuildBonus = ServerReply::intOf(head, "guildbonus");
    // Cleared only once the duel is recorded, since the request reads this value for "sandae":
    // after another verdict, a new request still sends the same one.
    data.setTempVsSangdae(0);
    manager->lobbyMode = 0;
    return true;
}

void ReturnpostApi::SetGuildVsRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::SetGuildVsParseJson)) return;
    // Unlike TempVsSangdae, this is cleared on every accepted reply, whatever its verdict, so the
    // next request sends revengeid 0 unless it is set again. A refused reply returns above and
    // keeps it.
    data.setLoseRecodeIndex(0);
    ServerWait::countReply();
}

// ----- guildvsrecommend4 (121) ------------------------------------------------------------------

void ReturnpostApi::guildVsRecommendListRequest() {
    // The reader, the parse and the completion all pass the same true to GuildListRows; change it
    // in one and the same reply would be read under different settings.
    newRequestData("guildvsrecommend4", FormParams().add("myguild_index", data.getserverGuildIndex()).text(),
                   &ReturnpostApi::guildVsRecommendListRequestCompleted, GuildListRows::reader(true));
}

bool ReturnpostApi::guildVsRecommendListParseJson(const std::string& body) {
    return GuildListRows::parse(body, true);
}

void ReturnpostApi::guildVsRecommendListRequestCompleted(engine::HttpResponse* response) {
    GuildListRows::complete(*this, response, true);
}

// ----- guildallvsrankdetail2 (122) --------------------------------------------------------------

void ReturnpostApi::guildSelectGuildVsInfoRequest(int guildIndex) {
    // A refused index ends the call before anything is sent, so no completion follows: a caller
    // must not count on a reply.
    if (GuildReply::refusesGuildIndex(guildIndex)) return;
    newRequestData("guildallvsrankdetail2", FormParams().add("guild_index", guildIndex).text(),
                   &ReturnpostApi::guildSelectGuildVsInfoRequestCompleted, GuildCardMembers::reader());
}

void ReturnpostApi::guildSelectGuildVsInfoRequestCompleted(engine::HttpResponse* response) {
    GuildCardMembers::complete(*this, response);
}
