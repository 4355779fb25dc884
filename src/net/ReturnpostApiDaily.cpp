// The daily reward's two lines: the state read into DailyRewardManager, and the collect, which
// sends the whole step state with the rewards the client rolled (server-trusted: the server
// grants what it is sent) and receives the new balances.
#include <limits>
#include <string>
#include <vector>

#include "core/DailyRewardManager.h"
#include "core/RewardManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

constexpr int kDailyDone = 1;

// The reward list: category, item and amount of each entry joined by "_", entries by ",".
std::string rewardList() {
    std::string text;
    for (const ObjRewardInfo* entry : RewardManager::getInstance()->getServerRewardArray()) {
        if (!entry) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(entry->nItem) + "_" + std::to_string(entry->nItemIndex) + "_" + std::to_string(entry->nMin);
    }
    return text;
}

// The season as "dailyrewardget" gives it, its step lists read.
struct DailySeason {
    int verdict = 0;
    std::vector<int> normal;
    std::vector<int> special;
    int tickets = 0;
    bool specialBought = false;
    int today = 0;
    int endDay = 0;
    int dailyDate = 0;
};

// A line's steps: a text (or a number, which reads as one); an empty text is a season of no steps.
bool readLine(const Json::Value& head, const char* key, std::vector<int>& steps) {
    if (!ServerReply::hasText(head, key)) {
        engine::log("!!!! reply value \"%s\" is no list of steps: the reply is refused", key);
        return false;
    }
    steps = DailyRewardManager::readStepList(ServerReply::textOf(head, key, ""));
    return true;
}

// The "dailyrewardget" reply's reader proper; it touches nothing shared, so it also runs off the frame.
// The popup opens on the verdict: a reply without one (an empty one too), or whose verdict is no
// number, is refused (the request is sent again) rather than told as a season that could not be
// read; a season read without its lines or its numbers (left out, or flags) would open a popup
// whose claims do nothing, so those refuse it too.
bool readDailySeason(const ServerReply& reply, DailySeason& season) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr int kMost = std::numeric_limits<int>::max();
    if (!ServerReply::requireVerdict(head, "return", season.verdict)) return false;
    if (season.verdict != kDailyDone) return true;
    int bought = 0;
    if (!readLine(head, "normal", season.normal) || !readLine(head, "special", season.special) ||
        !ServerReply::requireInt(head, "tiketcount", kLeast, kMost, season.tickets) ||
        !ServerReply::requireInt(head, "special_buy", kLeast, kMost, bought) ||
        !ServerReply::requireInt(head, "today", kLeast, kMost, season.today) ||
        !ServerReply::requireInt(head, "endday", kLeast, kMost, season.endDay) ||
        !ServerReply::requireInt(head, "dailydate", kLeast, kMost, season.dailyDate)) {
        return false;
    }
    season.specialBought = bought == 1;
    return true;
}

using DailySeasonReading = ValueReading<DailySeason, &readDailySeason>;

void take(ReturnpostApi& api, const DailySeason& season) {
    api.dailyRewardReturn = season.verdict;
    if (season.verdict != kDailyDone) return;
    DailyRewardManager::getInstance()->createList(season.normal, season.special, season.tickets, season.specialBought,
                                                  season.today, season.endDay, season.dailyDate);
}

// A collect's verdict and, when it was collected, the new balances.
struct DailyBalances {
    int verdict = 0;
    int ticket = 0;
    int ticketTime = 0;
    int sotang = 0;
    double gold = 0.0;
    int dia = 0;
    // The level and experience the collect's experience reached, when the reply names them (-1
    // when it does not).
    int level = -1;
    int xp = -1;
};

// The "dailyrewardset" reply's reader proper; it touches nothing shared, so it also runs off the frame.
// The verdict is a number; a collect comes with every balance it may have changed, which the
// device writes over its own: one left out or mistyped would leave the device apart from the
// server, so the reply is refused (and sent again) instead.
bool readDailyBalances(const ServerReply& reply, DailyBalances& balances) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    if (!ServerReply::requireVerdict(head, "return", balances.verdict)) return false;
    if (balances.verdict != kDailyDone) return true;
    constexpr int kMost = std::numeric_limits<int>::max();
    return ServerReply::requireCount(head, "result_ticket", balances.ticket) &&
           ServerReply::requireCount(head, "result_tickettime", balances.ticketTime) &&
           ServerReply::requireCount(head, "result_sotang", balances.sotang) &&
           ServerReply::requireGold(head, "result_gold", balances.gold) &&
           ServerReply::requireCount(head, "result_dia", balances.dia) &&
           ServerReply::optionalInt(head, "result_lv", 1, kMost, balances.level) &&
           ServerReply::optionalInt(head, "result_xp", 0, kMost, balances.xp);
}

using DailyBalancesReading = ValueReading<DailyBalances, &readDailyBalances>;

void take(ReturnpostApi& api, const DailyBalances& balances) {
    api.dailyRewardReturn = balances.verdict;
    if (balances.verdict != kDailyDone) return;
    SaveData& data = api.data;
    data.setmyticketvalue(balances.ticket, true);
    data.setticketstarttime(balances.ticketTime);
    data.setmysotangvalue(balances.sotang);
    data.setmygoldvalue(balances.gold);
    data.setmydiavalue(balances.dia);
    // A step of experience raises the level on the server, whose rewards are in the balances
    // above: kept at the old level, the device would pay them again at its own level-up.
    if (balances.level >= 1 && balances.xp >= 0) {
        data.setmainlv(balances.level);
        data.setmainxp(balances.xp);
    }
}

}  // namespace

// ----- dailyrewardget -----------------------------------------------------------------------

void ReturnpostApi::DailyRewardGetListRequest() {
    newRequestData("dailyrewardget", "", &ReturnpostApi::DailyRewardGetListRequestCompleted,
                   &DailySeasonReading::reader);
}

bool ReturnpostApi::DailyRewardGetListParseJson(const std::string& body) {
    DailySeason season;
    if (!readDailySeason(ServerReply::parse(body), season)) return false;
    take(*this, season);
    return true;
}

void ReturnpostApi::DailyRewardGetListRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    DailySeason season;
    if (!DailySeasonReading::readReply(*this, response, season)) return;
    take(*this, season);
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(dailyRewardReturn);
    ServerWait::countReply();
}

// ----- dailyrewardset -----------------------------------------------------------------------

void ReturnpostApi::DailyRewardSetListRequest() {
    const DailyRewardManager* daily = DailyRewardManager::getInstance();
    const std::string parameters = FormParams()
                                       .add("normal", daily->getServerNormalData())
                                       .add("special", daily->getServerSpecialData())
                                       .add("reward", rewardList())
                                       .text();
    engine::log("%s", parameters.c_str());
    newRequestData("dailyrewardset", parameters, &ReturnpostApi::DailyRewardSetListRequestCompleted,
                   &DailyBalancesReading::reader);
}

bool ReturnpostApi::DailyRewardSetListParseJson(const std::string& body) {
    DailyBalances balances;
    if (!readDailyBalances(ServerReply::parse(body), balances)) return false;
    take(*this, balances);
    return true;
}

void ReturnpostApi::DailyRewardSetListRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    DailyBalances balances;
    if (!DailyBalancesReading::readReply(*this, response, balances)) return;
    take(*this, balances);
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(dailyRewardReturn);
    ServerWait::countReply();
}
