// Ticket checks and uses of the contents, the periodic-event check sent beside a ticket check,
// and the gold mine's collect.
#include <limits>
#include <string>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReplyLedger.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

// The server's refusal of a ticket use.
constexpr int kTicketUseRefused = 10000;
// The highest ticket kind a ticket use names.
constexpr int kLastTicketKind = 100;
constexpr int kIntLowest = std::numeric_limits<int>::min();
constexpr int kIntHighest = std::numeric_limits<int>::max();

// The counts a reply replaces are replaced only when the reply carries them: an incomplete
// reply does not empty the player's tickets or gold.
bool has(const Json::Value& element, const char* key) { return ServerReply::hasText(element, key); }

// A count the player holds: never below none.
int count(const Json::Value& element, const char* key) {
    return ServerReply::intIn(element, key, 0, std::numeric_limits<int>::max());
}

}  // namespace

// ----- ticketcheck3 and its periodic-event check ----------------------------------------------

void ReturnpostApi::ticketCheckpostRequest(int code) {
    const std::string parameters = FormParams().add("code", code).text();
    if ((code | 2) == 3) {
        // Codes 1 and 3 (a stage start and a sweep) also ask whether a periodic event runs. That
        // answer is not one the waiting screen counts.
        ReplyLedger::Untracked outside;
        newRequestData("event_check2", parameters, &ReturnpostApi::asynchronousPeriodicEventCheckCompleted);
    }
    newRequestData("ticketcheck3", parameters, &ReturnpostApi::ticketCheckpostRequestCompleted);
}

bool ReturnpostApi::ticketCheckParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    // The verdict is all the reply is for.
    int verdict = 0;
    if (!ServerReply::requireInt(reply.objectAt(0), "return", kIntLowest, kIntHighest, verdict)) return false;
    returnValue = verdict;
    return true;
}

void ReturnpostApi::ticketCheckpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::ticketCheckParseJson)) return;
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}

void ReturnpostApi::asynchronousPeriodicEventCheckCompleted(engine::HttpResponse* response) {
    logText(response);
    // Outside the wait: a failure changes nothing and nothing is counted either way.
    if (!replySucceeded(response)) return;
    const ServerReply reply = ServerReply::parse(response->body());
    if (!reply.valid()) return;
    const Json::Value& event = reply.objectAt(0);
    const int uniqueId = ServerReply::intOf(event, "unique_id");
    const int useGoods = ServerReply::intOf(event, "use_event_goods");
    const int start = ServerReply::intOf(event, "event_startdate");
    const int end = ServerReply::intOf(event, "event_enddate");
    const int now = ServerReply::intOf(event, "current_servertime");
    GameManager* manager = GameManager::getInstance();
    manager->periodicEventId = uniqueId;
    engine::log("unique_id : %d, use_event_goods : %d, event_startdate : %d, event_enddate : %d, "
                "current_servertime : %d",
                uniqueId, useGoods, start, end, now);
    if (start < now && now < end) manager->periodicEventGoods = 1;
}

// ----- ticketuse3 ---------------------------------------------------------------------------

void ReturnpostApi::ticketusepostRequest(int code) {
    GameManager::getInstance()->periodicEventGoods = 0;
    newRequestData("ticketuse3", FormParams().add("code", code).text(), &ReturnpostApi::ticketusepostRequestCompleted);
}

bool ReturnpostApi::ticketuseParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    // A reply with neither a verdict nor the kind is no ticket use: the battle must not start.
    if (!ServerReply::hasText(head, "return") && !ServerReply::hasText(head, "code")) {
        engine::log("!!!! ticket use without a verdict: refused");
        return false;
    }
    if (ServerReply::intOf(head, "return") == kTicketUseRefused) {
        returnValue = kTicketUseRefused;
        return true;
    }

    // The verdict is the kind the server echoes: the screen checks it against the kind it sent.
    const int kind = ServerReply::intIn(head, "code", 0, kLastTicketKind);
    returnValue = kind;
    GameManager* manager = GameManager::getInstance();
    if (kind != 3 && kind != 10) manager->contentLeftFlag = 1;
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 10:
            if (has(head, "result_ticket")) data.setmyticketvalue(count(head, "result_ticket"), true);
            if (has(head, "result_sotang")) data.setmysotangvalue(count(head, "result_sotang"));
            manager->periodicEventGoods = count(head, "take_event_goods");
            if (has(head, "result_event_goods")) data.setmyEventvalue(count(head, "result_event_goods"));
            break;
        case 8:
            if (has(head, "result_ticket")) data.settodaycontentsuse(2, count(head, "result_ticket"));
            break;
        case 9:
            if (has(head, "result_ticket")) data.settodaycontentsuse(6, count(head, "result_ticket"));
            break;
        case 11:
            if (has(head, "result_ticket")) data.setmyticketvalue(count(head, "result_ticket"), true);
            manager->periodicEventGoods = count(head, "take_event_goods");
            if (has(head, "result_event_goods")) data.setmyEventvalue(count(head, "result_event_goods"));
            break;
        default:
            break;
    }
    return true;
}

void ReturnpostApi::ticketusepostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::ticketuseParseJson)) return;
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}

// ----- goldmake3 ----------------------------------------------------------------------------

void ReturnpostApi::goldmakepostRequest() {
    // The amount the gold-mine screen computed for this collect (server-trusted).
    newRequestData("goldmake3", FormParams().add("client_gold", data.getrealtempvalue()).text(),
                   &ReturnpostApi::goldmakepostRequestCompleted);
}

bool ReturnpostApi::goldmakeParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    for (int e = 0; e < reply.size(); ++e) {
        const Json::Value& element = reply.objectAt(e);
        returnValue = ServerReply::intOf(element, "return");
        data.setgoldmakestartlv(ServerReply::intOf(element, "pasttime"));
        // The balance is replaced by the server's, not added to.
        if (has(element, "result_gold")) data.setmygoldvalue(ServerReply::realOf(element, "result_gold"));
    }
    return true;
}

void ReturnpostApi::goldmakepostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::goldmakeParseJson)) return;
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}
