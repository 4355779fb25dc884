// Guild tower defence: my guild's tower record, and the report of a finished tower battle.
#include <algorithm>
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

// The tower's result scene shows the reply's boxes, their cards, the guild's rank and its damage:
// a reply without one of them (an empty reply, a value missing, mistyped or out of its range) is
// refused as a whole, and the request fails and is sent again as a lost reply is.
bool ReturnpostApi::guildDefendTopMissionCompleteParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kCards = 5;
    int box = 0;
    int codes[kCards] = {};
    int rank = 0;
    int low = 0;
    int high = 0;
    int count = 0;
    // More boxes than cards the result can deal are the scene's to leave out (logged there).
    if (!ServerReply::requireInt(reply.objectAt(0), "realbox", 0, kMost, box)) return false;
    // Each box is a card of the book; the codes past the boxes are not dealt and may be left out.
    for (int i = 0; i < kCards; ++i) {
        const std::string key = GuildReply::rowKey("realcode", i);
        const bool read = i < box ? ServerReply::requireInt(reply.objectAt(1), key, 1, GearResultHandoff::kLastCode, codes[i])
                                  : ServerReply::optionalInt(reply.objectAt(1), key, 0, GearResultHandoff::kLastCode, codes[i]);
        if (!read) return false;
    }
    // The damage comes as its low eight digits and its high part.
    if (!ServerReply::requireInt(reply.objectAt(2), "guildrank", 0, kMost, rank) ||
        !ServerReply::requireInt(reply.objectAt(3), "guilddamage1", 0, 99'999'999, low) ||
        !ServerReply::requireInt(reply.objectAt(4), "guilddamage2", 0, kMost, high) ||
        !ServerReply::requireInt(reply.objectAt(5), "guild_tower_count", 0, kMost, count))
        return false;
    towerRewardCount = box;
    std::copy(codes, codes + kCards, towerRewardCode);
    towerGuildRank = rank;
    GameManager* manager = GameManager::getInstance();
    manager->guildDamageLow = low;
    manager->guildDamageHigh = high;
    data.setserverTowerEnterCount(count);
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
