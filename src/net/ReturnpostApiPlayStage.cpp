// The battle-end reports of campaign stages (three difficulties), the dragon raid and the mirror.
#include <algorithm>
#include <limits>
#include <string>

#include "core/GameManager.h"
#include "core/ValueData.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/GearResultHandoff.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// The highest reward kind and gear category a reply may name.
constexpr int kLastRewardKind = 1000;
constexpr int kLastCategory = 101;
// The raid report's refusal, and the cards it can deal.
constexpr int kRaidRefused = 10000;
constexpr int kRaidCards = 5;

// Elements 0, 1 and 2 of a stage report carry the reward kinds, amounts and gear codes of the
// ten cards. The first card is always there: a report without it (an empty reply, a column
// missing, its kind or amount not a number) is refused and nothing of it is kept. Each value
// lands in its range: a kind of the reward table, an amount of none or more, a gear category.
struct StageRewards {
    int read[3][10] = {};
};

// Touches nothing shared, so it also runs where the reply is prepared, off the frame.
bool readRewardsOf(const ServerReply& reply, StageRewards& rewards) {
    if (!reply.valid()) return false;
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr double kAny = std::numeric_limits<double>::max();
    double first = 0.0;
    if (reply.size() < 3 || !ServerReply::requireReal(reply.objectAt(0), "whatcode0", -kAny, kAny, first) ||
        !ServerReply::requireReal(reply.objectAt(1), "givevalue0", -kAny, kAny, first)) {
        engine::log("!!!! stage report without its first card: not kept");
        return false;
    }
    const char* const keys[3] = {"whatcode", "givevalue", "whatgearcode"};
    const int highest[3] = {kLastRewardKind, kMax, kLastCategory};
    for (int e = 0; e < 3; ++e) {
        const Json::Value& element = reply.objectAt(e);
        for (int j = 0; j < 10; ++j)
            rewards.read[e][j] = ServerReply::intIn(element, keys[e] + std::to_string(j), 0, highest[e]);
    }
    return true;
}

using StageRewardsReading = ValueReading<StageRewards, &readRewardsOf>;

void takeStageRewards(ReturnpostApi& api, const StageRewards& rewards) {
    int* const columns[3] = {api.whatCode, api.giveValue, api.whatGearCode};
    for (int e = 0; e < 3; ++e) std::copy(rewards.read[e], rewards.read[e] + 10, columns[e]);
}

bool readStageRewards(ReturnpostApi& api, const std::string& body) {
    StageRewards rewards;
    if (!readRewardsOf(ServerReply::parse(body), rewards)) return false;
    takeStageRewards(api, rewards);
    return true;
}

void storeStageRewards(ReturnpostApi& api) {
    for (int j = 0; j < 10; ++j) {
        api.data.setrecgameover(0, j, api.whatCode[j]);
        api.data.setrecgameover(1, j, api.giveValue[j]);
        api.data.setrecgameover(2, j, api.whatGearCode[j]);
    }
}

// The completion of a stage report: the rewards taken from the reading made where the reply was
// prepared (or read now), then stored.
void completeStageReport(ReturnpostApi& api, engine::HttpResponse* response) {
    StageRewards rewards;
    if (!StageRewardsReading::readReply(api, response, rewards)) return;
    takeStageRewards(api, rewards);
    storeStageRewards(api);
    ServerWait::countReply();
}

// The raid report as the reply gives it: box, verdict, the five cards, rank, and the stage and
// gold of its fourth element.
struct RaidReport {
    int box = 0;
    int returnValue = 0;
    int cards[5] = {};
    int rank = 0;
    int raidStage = 0;
    int gold = 0;
};

// Touches nothing shared, so it also runs where the reply is prepared, off the frame. The result
// scene opens on every verdict but the refusal, and shows the boxes, their cards and the rank:
// a report without them (an empty reply, a value missing, mistyped or out of its range) is
// refused, and the request fails and is sent again as a lost reply is. The fourth element (the
// raid's stage and gold) may be left out: the raid then paid no gold and stays on its stage.
bool readRaidReport(const ServerReply& reply, RaidReport& report) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    if (!ServerReply::requireVerdict(head, report.returnValue)) return false;
    if (report.returnValue == kRaidRefused) return true;
    constexpr int kMost = std::numeric_limits<int>::max();
    // More boxes than cards the result can deal are the scene's to leave out (logged there).
    if (!ServerReply::requireInt(head, "realbox", 0, kMost, report.box)) return false;
    const Json::Value& cards = reply.objectAt(1);
    // Each box is a card of the book; the codes past the boxes are not dealt and may be left out.
    for (int i = 0; i < kRaidCards; ++i) {
        const std::string key = "realcode" + std::to_string(i);
        const bool read = i < report.box
                              ? ServerReply::requireInt(cards, key, 1, GearResultHandoff::kLastCode, report.cards[i])
                              : ServerReply::optionalInt(cards, key, 0, GearResultHandoff::kLastCode, report.cards[i]);
        if (!read) return false;
    }
    if (!ServerReply::requireInt(reply.objectAt(2), "realrank", 0, kMost, report.rank)) return false;
    const Json::Value& stage = reply.objectAt(3);
    return ServerReply::optionalInt(stage, "raidstage", 0, kMost, report.raidStage) &&
           ServerReply::optionalInt(stage, "gold", 0, kMost, report.gold);
}

using RaidReportReading = ValueReading<RaidReport, &readRaidReport>;

void takeRaidReport(ReturnpostApi& api, const RaidReport& report) {
    api.realBox = report.box;
    api.returnValue = report.returnValue;
    api.data.setserverreturnvalue(report.returnValue);
    std::copy(report.cards, report.cards + 5, api.realCode);
    api.realRank = report.rank;
    GameManager* manager = GameManager::getInstance();
    manager->guildSelectIndex = 0;
    if (manager->raidStage < report.raidStage) {
        // The raid result shows the new stage as a notice.
        manager->guildSelectIndex = 1006;
        manager->raidStage = report.raidStage;
    }
    manager->raidGold = report.gold;
    api.data.setmygoldvalue(api.data.getmygoldvalue() + report.gold);
}

// The stage's chapter and stage and the boxes the battle picked up (server-trusted).
FormParams stageParams(int boxvalue, int nowstage1, int nowstage2) {
    return std::move(FormParams().add("boxvalue", boxvalue).add("nowstage1", nowstage1).add("nowstage2", nowstage2));
}

}  // namespace

// ----- gameover, gameover2, gameover3 -------------------------------------------------------

void ReturnpostApi::gameoverpostRequest(int boxvalue, int nowstage1, int nowstage2, int sotangonoff) {
    newRequestData("gameover", stageParams(boxvalue, nowstage1, nowstage2).add("sotangonoff", sotangonoff).text(),
                   &ReturnpostApi::gameoverpostCompleted, &StageRewardsReading::reader);
}

bool ReturnpostApi::gameoverParseJson(const std::string& body) { return readStageRewards(*this, body); }

void ReturnpostApi::gameoverpostCompleted(engine::HttpResponse* response) { completeStageReport(*this, response); }

void ReturnpostApi::gameover2postRequest(int boxvalue, int nowstage1, int nowstage2) {
    newRequestData("gameover2", stageParams(boxvalue, nowstage1, nowstage2).text(),
                   &ReturnpostApi::gameover2postCompleted, &StageRewardsReading::reader);
}

bool ReturnpostApi::gameover2ParseJson(const std::string& body) { return readStageRewards(*this, body); }

void ReturnpostApi::gameover2postCompleted(engine::HttpResponse* response) { completeStageReport(*this, response); }

void ReturnpostApi::gameover3postRequest(int boxvalue, int nowstage1, int nowstage2) {
    newRequestData("gameover3", stageParams(boxvalue, nowstage1, nowstage2).text(),
                   &ReturnpostApi::gameover3postCompleted, &StageRewardsReading::reader);
}

bool ReturnpostApi::gameover3ParseJson(const std::string& body) { return readStageRewards(*this, body); }

void ReturnpostApi::gameover3postCompleted(engine::HttpResponse* response) { completeStageReport(*this, response); }

// ----- dragonraidend3 -----------------------------------------------------------------------

void ReturnpostApi::dragonRaidEndRequest(int grade, int64_t record) {
    GameManager::getInstance()->raidGold = 0;
    // The damage and the kill are the client's report (server-trusted); the kill compares the
    // score before it was cut to a whole number.
    const int sucess = ValueData().dragonHpvalue(grade) <= data.getdrahellnowvalue() ? 1 : 0;
    newRequestData("dragonraidend3", FormParams().add("grade", grade).add("record", record).add("sucess", sucess).text(),
                   &ReturnpostApi::dragonRaidEndCompleted, &RaidReportReading::reader);
}

bool ReturnpostApi::dragonRaidEndParseJson(const std::string& body) {
    RaidReport report;
    if (!readRaidReport(ServerReply::parse(body), report)) return false;
    takeRaidReport(*this, report);
    return true;
}

void ReturnpostApi::dragonRaidEndCompleted(engine::HttpResponse* response) {
    RaidReport report;
    if (!RaidReportReading::readReply(*this, response, report)) return;
    takeRaidReport(*this, report);
    data.setdrahellboxcnt(realBox);
    data.setdrahellrank(realRank);
    for (int k = 0; k < 5; ++k) data.setbobcard(k, realCode[k]);
    ServerWait::countReply();
}

// ----- mirrorend ----------------------------------------------------------------------------

void ReturnpostApi::mirrorendpostRequest() {
    newRequestData("mirrorend", "", &ReturnpostApi::mirrorendpostRequestCompleted);
}

void ReturnpostApi::mirrorendpostRequestCompleted(engine::HttpResponse* response) {
    logText(response);
    // It must be a reply of the game server.
    if (!replySucceeded(response)) {
        ServerWait::failReply();
        return;
    }
    const ServerReply reply = ServerReply::parse(response->body());
    if (!reply.valid()) {
        ServerWait::failReply();
        return;
    }
    // Its verdict, so that a refused report does not count as a won fight; a reply that names no
    // verdict is taken as accepted, as every reply was before, but a flag or a word is none.
    int verdict = 1;
    if (!ServerReply::optionalVerdict(reply.objectAt(0), "return", verdict)) {
        ServerWait::failReply();
        return;
    }
    returnValue = verdict;
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}
