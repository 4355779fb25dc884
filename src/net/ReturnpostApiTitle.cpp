// Title ranking, user value change and the ticket re-read (through the runner and as the
// background sync).
#include <algorithm>
#include <iterator>

#include "core/GameManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/FormParams.h"
#include "net/ReplyLedger.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

// ----- introrank2 ---------------------------------------------------------------------------

namespace {

// The title's podium and the account's marks, as far as the reply holds them: an element it
// does not have leaves what was read before.
struct TitleRanking {
    int elements = 0;
    std::string names[3];
    int gear[4][3] = {};
    int hack = 0;
    int chattingBlock = 0;
    int loginStamp = 0;
};

// The "introrank2" reply's reader proper; it touches nothing shared, so it also runs off the frame.
bool readTitleRanking(const ServerReply& reply, TitleRanking& ranking) {
    if (!reply.valid()) return false;
    ranking.elements = reply.size();
    if (reply.size() > 0) {
        const Json::Value& names = reply.objectAt(0);
        for (int i = 0; i < 3; ++i) ranking.names[i] = ServerReply::textOf(names, "sangdeid" + std::to_string(i), "unknown");
    }
    for (int kind = 0; kind < 4 && kind + 1 < reply.size(); ++kind) {
        const Json::Value& gear = reply.objectAt(kind + 1);
        for (int i = 0; i < 3; ++i) ranking.gear[kind][i] = ServerReply::intOf(gear, "sangdegear" + std::to_string(i));
    }
    if (reply.size() > 5) {
        const Json::Value& account = reply.objectAt(5);
        ranking.hack = ServerReply::intOf(account, "hack");
        ranking.chattingBlock = ServerReply::intOf(account, "chatting_block");
    }
    if (reply.size() > 6) ranking.loginStamp = ServerReply::intOf(reply.objectAt(6), "unitime");
    return true;
}

using TitleRankingReading = ValueReading<TitleRanking, &readTitleRanking>;

void take(ReturnpostApi& api, const TitleRanking& ranking) {
    GameManager* manager = GameManager::getInstance();
    if (ranking.elements > 0) {
        for (int i = 0; i < 3; ++i) api.introBestName[i] = ranking.names[i];
    }
    for (int kind = 0; kind < 4 && kind + 1 < ranking.elements; ++kind) {
        for (int i = 0; i < 3; ++i) api.introBestGear[kind][i] = ranking.gear[kind][i];
    }
    if (ranking.elements > 5) {
        api.introHack = ranking.hack;
        manager->chattingBlock = ranking.chattingBlock;
        if (manager->chattingBlock != 0) manager->chatBlocked = 1;
    }
    if (ranking.elements > 6) manager->loginStamp = ranking.loginStamp;
}

}  // namespace

void ReturnpostApi::introrankpostRequest() {
    newRequestData("introrank2", "", &ReturnpostApi::introrankpostRequestCompleted, &TitleRankingReading::reader);
}

bool ReturnpostApi::introrankParseJson(const std::string& body) {
    TitleRanking ranking;
    if (!readTitleRanking(ServerReply::parse(body), ranking)) return false;
    take(*this, ranking);
    return true;
}

void ReturnpostApi::introrankpostRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    TitleRanking ranking;
    if (!TitleRankingReading::readReply(*this, response, ranking)) return;
    take(*this, ranking);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    for (int i = 0; i < 3; ++i) {
        store.setString("introbestallid" + std::to_string(i), introBestName[i]);
        for (int kind = 0; kind < 4; ++kind) data.setintrogear(kind, i, introBestGear[kind][i]);
    }
    storeSanction(introHack);
    ServerWait::countReply();
}

void ReturnpostApi::storeSanction(int value) {
    data.setrechackusercnt(value);
    GameManager* manager = GameManager::getInstance();
    if (value == 20001) {
        manager->hackUserState = 1;
    } else if (value == 20002) {
        manager->hackUserState = 2;
    }
}

// ----- uservalue ----------------------------------------------------------------------------

void ReturnpostApi::uservaluepostRequest(int code, const std::string& changeId) {
    newRequestData("uservalue", FormParams().add("code", code).add("changeid", changeId).text(),
                   &ReturnpostApi::uservaluepostRequestCompleted);
}

bool ReturnpostApi::uservalueParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // A name change is paid for on the verdict: a reply without one, or with a flag for it, is
    // no answer and is refused (it is sent again).
    userValueReturn = 0;
    return reply.lastVerdict(userValueReturn, true);
}

void ReturnpostApi::uservaluepostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::uservalueParseJson)) return;
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(userValueReturn);
    ServerWait::countReply();
}

// ----- ticketallvalue -----------------------------------------------------------------------

namespace {

// "uservalue0" .. "uservalue2": the tickets, when they started to come back, the server's time.
struct TicketValues {
    int values[3] = {};
};

bool readTicketValues(const ServerReply& reply, TicketValues& tickets) {
    if (!reply.valid()) return false;
    const Json::Value& values = reply.objectAt(0);
    static const char* const kKeys[3] = {"uservalue0", "uservalue1", "uservalue2"};
    for (int i = 0; i < 3; ++i) tickets.values[i] = ServerReply::intOf(values, kKeys[i]);
    return true;
}

// Read where the reply is prepared: the sync answers on busy frames (a battle's end, the town's).
using TicketValuesReading = ValueReading<TicketValues, &readTicketValues>;

void keepTickets(const TicketValues& tickets, int (&kept)[3]) {
    std::copy(std::begin(tickets.values), std::end(tickets.values), kept);
}

void storeTickets(SaveData& data, const int (&values)[3]) {
    data.setmyticketvalue(values[0], false);
    data.setticketstarttime(values[1]);
    data.setservernowtime(values[2]);
    GameManager::getInstance()->initnowtime = static_cast<int>(engine::Clock::wallSeconds());
}

}  // namespace

void ReturnpostApi::ticketallvaluepostRequest(int userIndex) {
    newRequestData("ticketallvalue", FormParams().add("user_index", userIndex).text(),
                   &ReturnpostApi::ticketallvaluepostRequestCompleted, &TicketValuesReading::reader);
}

bool ReturnpostApi::ticketallvalueParseJson(const std::string& body) {
    TicketValues tickets;
    if (!readTicketValues(ServerReply::parse(body), tickets)) return false;
    keepTickets(tickets, ticketValue);
    return true;
}

void ReturnpostApi::ticketallvaluepostRequestCompleted(engine::HttpResponse* response) {
    TicketValues tickets;
    if (!TicketValuesReading::readReply(*this, response, tickets)) return;
    keepTickets(tickets, ticketValue);
    storeTickets(data, ticketValue);
    ServerWait::countReply();
}

void ReturnpostApi::ticketSyncRequest(int userIndex) {
    // A background request: it may start from inside a completion of the runner.
    ReplyLedger::Untracked outside;
    newRequestData("ticketallvalue", FormParams().add("user_index", userIndex).text(),
                   &ReturnpostApi::ticketSyncRequestCompleted, &TicketValuesReading::reader);
}

void ReturnpostApi::ticketSyncRequestCompleted(engine::HttpResponse* response) {
    logText(response);
    // Outside the runner: a failure is dropped, and no wait value changes either way.
    TicketValues tickets;
    if (!replySucceeded(response) || !TicketValuesReading::readBody(*response, tickets)) return;
    keepTickets(tickets, ticketValue);
    storeTickets(data, ticketValue);
    GameManager::getInstance()->balanceChanged = 1;
    engine::log("ticket sync done");
}
