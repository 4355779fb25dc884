// Guild tower defence: my guild's tower record, and the report of a finished tower battle.
#include <limits>

#include "core/GameManager.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GearResultHandoff.h"
#include "net/GuildReply.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

// The daily quest of the guild tower and the lobby menu whose red dot it lights.
constexpr int kTowerQuest = 22;
constexpr int kQuestMenu = 3;

}  // namespace

// ----- guildmytowerrecord (71) ------------------------------------------------------------------

void ReturnpostApi::guildDefendTopInfoRequest() {
    newRequestData("guildmytowerrecord", "", &ReturnpostApi::guildDefendTopInfoRequestCompleted);
}

bool ReturnpostApi::guildDefendTopInfoParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager* manager = GameManager::getInstance();
    manager->guildSelectIndex = ServerReply::intOf(reply.objectAt(0), "rank");
    manager->guildSecondArg = ServerReply::intOf(reply.objectAt(1), "guilddamage1");
    manager->guildTowerDamageHigh = ServerReply::intOf(reply.objectAt(2), "guilddamage2");
    manager->playerTowerDamage = ServerReply::realOf(reply.objectAt(3), "mydamage");
    data.setserverTowerEnterCount(ServerReply::intOf(reply.objectAt(4), "guild_tower_count"));
    data.setGuildJoinTimeValue(ServerReply::intOf(reply.objectAt(5), "guild_join_date"));
    manager->currentServerTime = ServerReply::intOf(reply.objectAt(6), "current_servertime");
    return true;
}

void ReturnpostApi::guildDefendTopInfoRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::guildDefendTopInfoParseJson);
}

// ----- guildtowerend2 (88) ----------------------------------------------------------------------

void ReturnpostApi::guildDefendTopMissionCompleteRequest(int64_t record) {
    // The damage as the battle measured it: the server takes the client's figure.
    newRequestData("guildtowerend2", FormParams().add("record", record).text(),
                   &ReturnpostApi::guildDefendTopMissionCompleteRequestCompleted);
}

bool ReturnpostApi::guildDefendTopMissionCompleteParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    towerRewardCount = ServerReply::intOf(reply.objectAt(0), "realbox");
    // Each value lands where the tower's result scene can show it: a card of the book, a rank of
    // none or more, the damage's low eight digits and its high part.
    for (int i = 0; i < 5; ++i) {
        towerRewardCode[i] =
            ServerReply::intIn(reply.objectAt(1), GuildReply::rowKey("realcode", i), 0, GearResultHandoff::kLastCode);
    }
    constexpr int kMost = std::numeric_limits<int>::max();
    towerGuildRank = ServerReply::intIn(reply.objectAt(2), "guildrank", 0, kMost);
    GameManager* manager = GameManager::getInstance();
    manager->guildDamageLow = ServerReply::intIn(reply.objectAt(3), "guilddamage1", 0, 99'999'999);
    manager->guildDamageHigh = ServerReply::intIn(reply.objectAt(4), "guilddamage2", 0, kMost);
    data.setserverTowerEnterCount(ServerReply::intOf(reply.objectAt(5), "guild_tower_count"));
    return true;
}

void ReturnpostApi::guildDefendTopMissionCompleteRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::guildDefendTopMissionCompleteParseJson)) return;
    data.setdrahellboxcnt(towerRewardCount);
    data.setdrahellrank(towerGuildRank);
    for (int i = 0; i < 5; ++i) {
        data.setbobcard(i, 0);
        data.setbobcard(i, towerRewardCode[i]);
    }
    ServerWait::countReply();
    data.setquestvalue(kTowerQuest, data.getquestvalue(kTowerQuest) + 1);
    if (data.getquestvalue(kTowerQuest) >= 1 && data.getquesttodayonoff(kTowerQuest) == 0) {
        data.setnewredonoff(kQuestMenu, 1);
    }
}
