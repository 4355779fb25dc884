// The infinite tower's battle and sweep reports, the gold mine's entry and level-up, and the
// developer test screen's monster list.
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

// A tower battle's report as the reply gives it; the floors and tickets count only when the
// server agreed.
struct TowerReport {
    int returnValue = 0;
    int bestStage = 0;
    int nowStage = 0;
    int ticket = 0;
    int eventGoods = 0;
    int eventTotal = 0;
};

// Touches nothing shared, so it also runs where the reply is prepared, off the frame. Whether the
// battle was won is not known here: every value of an agreed report is read.
bool readTowerReport(const ServerReply& reply, TowerReport& report) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    report.returnValue = ServerReply::intOf(head, "return");
    if (report.returnValue != kSucceeded) return true;
    report.bestStage = ServerReply::intOf(head, "best_stage");
    report.nowStage = ServerReply::intOf(head, "now_stage");
    report.ticket = ServerReply::intOf(head, "result_ticket");
    report.eventGoods = ServerReply::intOf(head, "take_event_goods");
    report.eventTotal = ServerReply::intOf(head, "result_event_goods");
    return true;
}

using TowerReportReading = ValueReading<TowerReport, &readTowerReport>;

void takeEventGoods(int goods, int total, SaveData& data) {
    GameManager* manager = GameManager::getInstance();
    manager->periodicEventGoods = goods;
    data.setmyEventvalue(total);
    if (manager->periodicEventGoods > 0) {
        RewardManager::getInstance()->addEventReward(manager->periodicEventGoods, data.getmyEventvalue());
    }
}

void readEventGoods(const Json::Value& head, SaveData& data) {
    const int goods = ServerReply::intOf(head, "take_event_goods");
    takeEventGoods(goods, ServerReply::intOf(head, "result_event_goods"), data);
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
    if (!readTowerReport(ServerReply::parse(body), report)) return false;
    takeTowerReport(report, returnValue, data);
    return true;
}

void ReturnpostApi::muhanEndRequestCompleted(engine::HttpResponse* response) {
    TowerReport report;
    if (!TowerReportReading::readReply(*this, response, report)) return;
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
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    returnValue = ServerReply::intOf(head, "return");
    data.setserverreturnvalue(returnValue);
    if (returnValue != kSucceeded) return true;
    data.setTopMuhanStage(ServerReply::intOf(head, "best_stage"));
    data.setMuhanStage(ServerReply::intOf(head, "now_stage"));
    data.setmyticketvalue(ServerReply::intOf(head, "result_ticket"), true);
    data.setmysotangvalue(ServerReply::intOf(head, "result_sotang"));
    readEventGoods(head, data);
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
    returnValue = ServerReply::intOf(head, "return");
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
