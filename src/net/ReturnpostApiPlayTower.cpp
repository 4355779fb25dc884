// The infinite tower's battle and sweep reports, the gold mine's entry and level-up, and the
// developer test screen's monster list.
#include <limits>
#include <string>

#include "core/BattleMonsterManager.h"
#include "core/GameManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/RewardManager.h"
#include "engine/base/Log.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/TowerRewardRoll.h"
#include "net/ValueReading.h"

namespace {

constexpr int kSucceeded = 1;
constexpr int kWon = 1;
// The material bag holds items 1..35 at indexes 0..34.
constexpr int kBagSize = 35;

// A tower battle's or sweep's report as the reply gives it; the floors and tickets count only
// when the server agreed.
struct TowerReport {
    int returnValue = 0;
    int bestStage = 0;
    int nowStage = 0;
    int ticket = 0;
    int sweepTickets = 0;
    int eventGoods = 0;
    int eventTotal = 0;
    // Both floors are there (a lost battle's report may leave them out).
    bool floors = false;
};

// Touches nothing shared, so it also runs where the reply is prepared, off the frame. Whether the
// battle was won is not known here: every value of an agreed report is read, and the completion
// holds a won battle's report to its floors. A report without its verdict, or agreed without the
// tickets (and a sweep's without the floors) it moves the tower on with, is refused: the request
// then fails and is sent again, as a lost reply is.
bool readTowerReport(const ServerReply& reply, TowerReport& report, bool sweep) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    if (!ServerReply::requireVerdict(head, report.returnValue)) return false;
    if (report.returnValue != kSucceeded) return true;
    constexpr int kMost = std::numeric_limits<int>::max();
    report.floors = !ServerReply::member(head, "best_stage").isNull() && !ServerReply::member(head, "now_stage").isNull();
    return ServerReply::optionalInt(head, "best_stage", 0, kMost, report.bestStage) &&
           ServerReply::optionalInt(head, "now_stage", 0, kMost, report.nowStage) && (!sweep || report.floors) &&
           ServerReply::requireInt(head, "result_ticket", 0, kMost, report.ticket) &&
           (!sweep || ServerReply::requireInt(head, "result_sotang", 0, kMost, report.sweepTickets)) &&
           ServerReply::optionalInt(head, "take_event_goods", 0, kMost, report.eventGoods) &&
           ServerReply::optionalInt(head, "result_event_goods", 0, kMost, report.eventTotal);
}

// A won battle's agreed report moves the tower to its floors: without them it moves it nowhere.
bool floorsOfAWin(const TowerReport& report, const SaveData& data) {
    if (report.returnValue != kSucceeded || data.getgameovercnt() != kWon || report.floors) return true;
    engine::log("!!!! tower report of a won battle without its floors: refused");
    return false;
}

bool readBattleReport(const ServerReply& reply, TowerReport& report) { return readTowerReport(reply, report, false); }

using TowerReportReading = ValueReading<TowerReport, &readBattleReport>;

void takeEventGoods(int goods, int total, SaveData& data) {
    GameManager* manager = GameManager::getInstance();
    manager->periodicEventGoods = goods;
    data.setmyEventvalue(total);
    if (manager->periodicEventGoods > 0) {
        RewardManager::getInstance()->addEventReward(manager->periodicEventGoods, data.getmyEventvalue());
    }
}

void takeTowerReport(const TowerReport& report, int& returnValue, SaveData& data) {
    returnValue = report.returnValue;
    data.setserverreturnvalue(returnValue);
    if (returnValue != kSucceeded) return;
    if (data.getgameovercnt() == kWon) {
        data.setTopMuhanStage(report.bestStage);
        data.setMuhanStage(report.nowStage);
        data.setmyticketvalue(report.ticket, true);
        takeEventGoods(report.eventGoods, report.eventTotal, data);
    } else {
        takeEventGoods(report.eventGoods, report.eventTotal, data);
        data.setmyticketvalue(report.ticket, true);
    }
}

std::string testMonsterAddress() {
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    static const bool registered = [&settings] {
        settings.registerDefault(std::string(ReturnpostApi::kTestMonsterAddress),
                                 "https://script.thornveil.example/testmonster");
        return true;
    }();
    (void)registered;
    return settings.getString(ReturnpostApi::kTestMonsterAddress);
}

}  // namespace

// ----- dungeonend5 --------------------------------------------------------------------------

void ReturnpostApi::muhanEndListRequest() {
    const int stage = data.getMuhanStage();
    // The client rolls the floor's rewards and the server grants what it is told (server-trusted);
    // the tower's result scene shows the same list. A re-send sends the same roll.
    const std::string rewards = TowerRewardRoll::rewardsFor(TowerRewardRoll::Report::Battle, stage);
    const std::string parameters =
        FormParams().add("stage", stage).add("success", data.getgameovercnt()).add("reward", rewards).text();
    engine::log("%s", parameters.c_str());
    newRequestData("dungeonend5", parameters, &ReturnpostApi::muhanEndRequestCompleted, &TowerReportReading::reader);
}

bool ReturnpostApi::muhanEndParseJson(const std::string& body) {
    TowerReport report;
    if (!readTowerReport(ServerReply::parse(body), report, false) || !floorsOfAWin(report, data)) return false;
    takeTowerReport(report, returnValue, data);
    return true;
}

void ReturnpostApi::muhanEndRequestCompleted(engine::HttpResponse* response) {
    TowerReport report;
    if (!TowerReportReading::readReply(*this, response, report)) return;
    if (!floorsOfAWin(report, data)) {
        ServerWait::failReply();
        return;
    }
    takeTowerReport(report, returnValue, data);
    TowerRewardRoll::settle(TowerRewardRoll::Report::Battle);
    ServerWait::countReply();
}

// ----- dungeonsotangend3 --------------------------------------------------------------------

void ReturnpostApi::muhanSotangEndListRequest() {
    const int stage = data.getMuhanStage();
    const std::string rewards = TowerRewardRoll::rewardsFor(TowerRewardRoll::Report::Sweep, stage);
    newRequestData("dungeonsotangend3", FormParams().add("stage", stage).add("reward", rewards).text(),
                   &ReturnpostApi::muhanSotangEndRequestCompleted);
}

bool ReturnpostApi::muhanSotangEndParseJson(const std::string& body) {
    TowerReport report;
    if (!readTowerReport(ServerReply::parse(body), report, true)) return false;
    returnValue = report.returnValue;
    data.setserverreturnvalue(returnValue);
    if (returnValue != kSucceeded) return true;
    data.setTopMuhanStage(report.bestStage);
    data.setMuhanStage(report.nowStage);
    data.setmyticketvalue(report.ticket, true);
    data.setmysotangvalue(report.sweepTickets);
    takeEventGoods(report.eventGoods, report.eventTotal, data);
    return true;
}

void ReturnpostApi::muhanSotangEndRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::muhanSotangEndParseJson)) return;
    TowerRewardRoll::settle(TowerRewardRoll::Report::Sweep);
    ServerWait::countReply();
}

// ----- goldmake_enter -----------------------------------------------------------------------

void ReturnpostApi::GoldMakeEnterListRequest() {
    newRequestData("goldmake_enter", "", &ReturnpostApi::GoldMakeEnterRequestCompleted);
}

bool ReturnpostApi::GoldMakeEnterParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    int verdict = 0;
    if (!ServerReply::optionalVerdict(head, "return", verdict)) return false;
    returnValue = verdict;
    data.setserverreturnvalue(returnValue);
    if (returnValue != kSucceeded) return true;
    GameManager* manager = GameManager::getInstance();
    manager->goldMakeLevel = ServerReply::intOf(head, "level");
    manager->goldMakeExp = ServerReply::intOf(head, "gold_exp");
    return true;
}

void ReturnpostApi::GoldMakeEnterRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::GoldMakeEnterParseJson);
}

// ----- goldmake_levelup ---------------------------------------------------------------------

void ReturnpostApi::GoldMakeLevelUpListRequest() {
    GameManager* manager = GameManager::getInstance();
    manager->goldMakeLevelRaised = 0;
    // The five stones of star h - 1 (h = realtempvalue4) are items 5h - 9 .. 5h - 5 of the bag.
    const int h = data.getrealtempvalue4();
    std::string stones;
    for (int k = 0; k < 5; ++k) {
        if (k > 0) stones += ',';
        stones += std::to_string(5 * h - 9 + k) + "_" + std::to_string(manager->goldMakeStones[k]);
    }
    // The experience and the level it reaches are the client's reckoning (server-trusted).
    const int added = manager->goldMakeAddExp;
    const int nextLevel = GoldMakeLevelManager::getInstance()->getNexLevel(added);
    newRequestData("goldmake_levelup",
                   FormParams().add("exp", added).add("nextlv", nextLevel).add("stons", stones).text(),
                   &ReturnpostApi::GoldMakeLevelUpRequestCompleted);
}

// The verdict is a number; stones fed come with the mine's level and experience after them, which
// the device writes over its own (and takes the stones on): one left out or mistyped refuses the
// reply before anything is stored.
bool ReturnpostApi::GoldMakeLevelUpParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    int verdict = 0;
    int level = 0;
    int experience = 0;
    if (!ServerReply::requireVerdict(head, "return", verdict) ||
        (verdict == kSucceeded && !(ServerReply::requireCount(head, "level", level) &&
                                    ServerReply::requireCount(head, "gold_exp", experience)))) {
        return false;
    }
    returnValue = verdict;
    data.setserverreturnvalue(returnValue);
    if (returnValue != kSucceeded) return true;

    GameManager* manager = GameManager::getInstance();
    const int h = data.getrealtempvalue4();
    for (int k = 0; k < 5; ++k) {
        const int count = manager->goldMakeStones[k];
        if (count <= 0) continue;
        const int index = 5 * h - 10 + k;
        if (index < 0 || index >= kBagSize) {
            engine::log("!!!! gold-mine stone of bag index %d does not exist: not taken", index);
            continue;
        }
        data.setbagvalue_2(index, data.getbagvalue_2(index) - count);
    }
    manager->goldMakeAddExp = 0;
    manager->goldMakeLevelRaised = level > manager->goldMakeLevel ? 1 : 0;
    manager->goldMakeLevel = level;
    manager->goldMakeExp = experience;
    return true;
}

void ReturnpostApi::GoldMakeLevelUpRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::GoldMakeLevelUpParseJson);
}

// ----- the developer test monsters ----------------------------------------------------------

void ReturnpostApi::monsterListRequest(int /*unused*/) {
    auto* request = new engine::HttpRequest();
    request->setMethod(engine::HttpMethod::GET);
    request->setUrl(testMonsterAddress());
    dispatchRequest(request, &ReturnpostApi::monsterRequestCompleted);
}

bool ReturnpostApi::monsterParseJson(const std::string& body) {
    // The text is the monster table's own format: it is handed on whole.
    BattleMonsterManager::getInstance()->settingTestMonster(body);
    return true;
}

void ReturnpostApi::monsterRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::monsterParseJson);
}
