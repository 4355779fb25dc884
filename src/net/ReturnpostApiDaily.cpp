// The daily reward's two lines: the state read into DailyRewardManager, and the collect, which
// sends the whole step state with the rewards the client rolled (server-trusted: the server
// grants what it is sent) and receives the new balances.
#include <string>

#include "core/DailyRewardManager.h"
#include "core/RewardManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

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

}  // namespace

// ----- dailyrewardget -----------------------------------------------------------------------

void ReturnpostApi::DailyRewardGetListRequest() {
    newRequestData("dailyrewardget", "", &ReturnpostApi::DailyRewardGetListRequestCompleted);
}

bool ReturnpostApi::DailyRewardGetListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    dailyRewardReturn = ServerReply::intOf(head, "return");
    if (dailyRewardReturn != kDailyDone) return true;
    DailyRewardManager::getInstance()->createList(
        ServerReply::textOf(head, "normal", ""), ServerReply::textOf(head, "special", ""),
        ServerReply::intOf(head, "tiketcount"), ServerReply::intOf(head, "special_buy") == 1,
        ServerReply::intOf(head, "today"), ServerReply::intOf(head, "endday"), ServerReply::intOf(head, "dailydate"));
    return true;
}

void ReturnpostApi::DailyRewardGetListRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::DailyRewardGetListParseJson)) return;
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
    newRequestData("dailyrewardset", parameters, &ReturnpostApi::DailyRewardSetListRequestCompleted);
}

bool ReturnpostApi::DailyRewardSetListParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    dailyRewardReturn = ServerReply::intOf(head, "return");
    if (dailyRewardReturn != kDailyDone) return true;
    // The new balances, each only where the reply names it.
    if (ServerReply::hasText(head, "result_ticket")) data.setmyticketvalue(ServerReply::intOf(head, "result_ticket"), true);
    if (ServerReply::hasText(head, "result_tickettime")) data.setticketstarttime(ServerReply::intOf(head, "result_tickettime"));
    if (ServerReply::hasText(head, "result_sotang")) data.setmysotangvalue(ServerReply::intOf(head, "result_sotang"));
    if (ServerReply::hasText(head, "result_gold")) data.setmygoldvalue(ServerReply::realOf(head, "result_gold"));
    if (ServerReply::hasText(head, "result_dia")) data.setmydiavalue(ServerReply::intOf(head, "result_dia"));
    return true;
}

void ReturnpostApi::DailyRewardSetListRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::DailyRewardSetListParseJson)) return;
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(dailyRewardReturn);
    ServerWait::countReply();
}
