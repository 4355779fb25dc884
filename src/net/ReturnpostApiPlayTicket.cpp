// Ticket checks and uses of the contents, the periodic-event check sent beside a ticket check,
// and the gold mine's collect.
#include <limits>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReplyLedger.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"
#include "net/ValueReading.h"

namespace {

// The server's refusal of a ticket use.
constexpr int kTicketUseRefused = 10000;
// The highest ticket kind a ticket use names.
constexpr int kLastTicketKind = 100;
constexpr int kIntLowest = std::numeric_limits<int>::min();
constexpr int kIntHighest = std::numeric_limits<int>::max();

// The replies below are read on the HTTP client's thread where they were prepared (their readers
// touch nothing shared and their log lines are kept for the completion), so that the frame of a
// battle's entry, already busy with its overlay, only stores what they said.

bool readTicketCheck(const ServerReply& reply, int& verdict) {
    if (!reply.valid()) return false;
    // The verdict is all the reply is for.
    return ServerReply::requireInt(reply.objectAt(0), "return", kIntLowest, kIntHighest, verdict);
}

using TicketCheckReading = ValueReading<int, &readTicketCheck>;

struct PeriodicEvent {
    int uniqueId = 0;
    bool running = false;
};

bool readPeriodicEvent(const ServerReply& reply, PeriodicEvent& values) {
    if (!reply.valid()) return false;
    const Json::Value& event = reply.objectAt(0);
    values.uniqueId = ServerReply::intOf(event, "unique_id");
    const int useGoods = ServerReply::intOf(event, "use_event_goods");
    const int start = ServerReply::intOf(event, "event_startdate");
    const int end = ServerReply::intOf(event, "event_enddate");
    const int now = ServerReply::intOf(event, "current_servertime");
    engine::log("unique_id : %d, use_event_goods : %d, event_startdate : %d, event_enddate : %d, "
                "current_servertime : %d",
                values.uniqueId, useGoods, start, end, now);
    values.running = start < now && now < end;
    return true;
}

using PeriodicEventReading = ValueReading<PeriodicEvent, &readPeriodicEvent>;

// A count the reply carries, or none.
struct Carried {
    bool present = false;
    int value = 0;
};

// A count a ticket use of the kind carries: the device writes it over its own, so one left out
// or mistyped refuses the reply.
bool carried(const Json::Value& element, const char* key, Carried& out) {
    out.present = ServerReply::requireCount(element, key, out.value);
    return out.present;
}

// A count the reply may leave out (it stays as the device holds it), which is a count when it is there.
bool carriedIfNamed(const Json::Value& element, const char* key, Carried& out) {
    return ServerReply::member(element, key).isNull() || carried(element, key, out);
}

struct TicketUse {
    bool refused = false;
    int kind = 0;
    Carried tickets;
    Carried sweeps;
    int eventGoodsTaken = 0;
    Carried eventGoods;
};

// The verdict and the kind echoed are numbers (a flag would read as kind 1, a stage's). A use the
// server agreed to comes with the tickets it spent, the stamina tickets left and, for a stage's or
// a cave's, the sweep tickets left: one left out or mistyped refuses the reply. The event goods
// an entry earns (none outside a periodic event) may be left out, but not mistyped.
bool readTicketUse(const ServerReply& reply, TicketUse& use) {
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    // A reply with neither a verdict nor the kind is no ticket use: the battle must not start.
    if (!ServerReply::hasText(head, "return") && !ServerReply::hasText(head, "code")) {
        engine::log("!!!! ticket use without a verdict: refused");
        return false;
    }
    int verdict = 0;
    int kind = 0;
    if (!ServerReply::optionalVerdict(head, "return", verdict)) return false;
    if (verdict == kTicketUseRefused) {
        use.refused = true;
        return true;
    }
    // The verdict is the kind the server echoes: the screen checks it against the kind it sent.
    if (!ServerReply::optionalVerdict(head, "code", kind)) return false;
    use.kind = ServerReply::intIn(head, "code", 0, kLastTicketKind);
    // Read in the order the counts are stored, which their log lines keep.
    Carried taken;
    bool whole = true;
    switch (use.kind) {
        case 1:
        case 2:
        case 3:
        case 10:
            whole = carried(head, "result_ticket", use.tickets) && carried(head, "result_sotang", use.sweeps) &&
                    carriedIfNamed(head, "take_event_goods", taken) &&
                    carriedIfNamed(head, "result_event_goods", use.eventGoods);
            break;
        case 8:
        case 9:
            whole = carried(head, "result_ticket", use.tickets);
            break;
        case 11:
            whole = carried(head, "result_ticket", use.tickets) && carriedIfNamed(head, "take_event_goods", taken) &&
                    carriedIfNamed(head, "result_event_goods", use.eventGoods);
            break;
        default:
            break;
    }
    use.eventGoodsTaken = taken.value;
    return whole;
}

using TicketUseReading = ValueReading<TicketUse, &readTicketUse>;

}  // namespace

// ----- ticketcheck3 and its periodic-event check ----------------------------------------------

void ReturnpostApi::ticketCheckpostRequest(int code) {
    const std::string parameters = FormParams().add("code", code).text();
    if ((code | 2) == 3) {
        // Codes 1 and 3 (a stage start and a sweep) also ask whether a periodic event runs. That
        // answer is not one the waiting screen counts.
        ReplyLedger::Untracked outside;
        newRequestData("event_check2", parameters, &ReturnpostApi::asynchronousPeriodicEventCheckCompleted,
                       &PeriodicEventReading::reader);
    }
    newRequestData("ticketcheck3", parameters, &ReturnpostApi::ticketCheckpostRequestCompleted,
                   &TicketCheckReading::reader);
}

bool ReturnpostApi::ticketCheckParseJson(const std::string& body) {
    int verdict = 0;
    if (!readTicketCheck(ServerReply::parse(body), verdict)) return false;
    returnValue = verdict;
    return true;
}

void ReturnpostApi::ticketCheckpostRequestCompleted(engine::HttpResponse* response) {
    int verdict = 0;
    if (!TicketCheckReading::readReply(*this, response, verdict)) return;
    returnValue = verdict;
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}

void ReturnpostApi::asynchronousPeriodicEventCheckCompleted(engine::HttpResponse* response) {
    logText(response);
    // Outside the wait: a failure changes nothing and nothing is counted either way.
    if (!replySucceeded(response)) return;
    PeriodicEvent event;
    if (!PeriodicEventReading::readBody(*response, event)) return;
    GameManager* manager = GameManager::getInstance();
    manager->periodicEventId = event.uniqueId;
    if (event.running) manager->periodicEventGoods = 1;
}

// ----- ticketuse3 ---------------------------------------------------------------------------

void ReturnpostApi::ticketusepostRequest(int code) {
    GameManager::getInstance()->periodicEventGoods = 0;
    newRequestData("ticketuse3", FormParams().add("code", code).text(), &ReturnpostApi::ticketusepostRequestCompleted,
                   &TicketUseReading::reader);
}

// Stores what a ticket use's reply said, in the order the reply is read.
static void takeTicketUse(ReturnpostApi& api, const TicketUse& use) {
    if (use.refused) {
        api.returnValue = kTicketUseRefused;
        return;
    }
    api.returnValue = use.kind;
    GameManager* manager = GameManager::getInstance();
    if (use.kind != 3 && use.kind != 10) manager->contentLeftFlag = 1;
    switch (use.kind) {
        case 1:
        case 2:
        case 3:
        case 10:
            if (use.tickets.present) api.data.setmyticketvalue(use.tickets.value, true);
            if (use.sweeps.present) api.data.setmysotangvalue(use.sweeps.value);
            manager->periodicEventGoods = use.eventGoodsTaken;
            if (use.eventGoods.present) api.data.setmyEventvalue(use.eventGoods.value);
            break;
        case 8:
            if (use.tickets.present) api.data.settodaycontentsuse(2, use.tickets.value);
            break;
        case 9:
            if (use.tickets.present) api.data.settodaycontentsuse(6, use.tickets.value);
            break;
        case 11:
            if (use.tickets.present) api.data.setmyticketvalue(use.tickets.value, true);
            manager->periodicEventGoods = use.eventGoodsTaken;
            if (use.eventGoods.present) api.data.setmyEventvalue(use.eventGoods.value);
            break;
        default:
            break;
    }
}

bool ReturnpostApi::ticketuseParseJson(const std::string& body) {
    TicketUse use;
    if (!readTicketUse(ServerReply::parse(body), use)) return false;
    takeTicketUse(*this, use);
    return true;
}

void ReturnpostApi::ticketusepostRequestCompleted(engine::HttpResponse* response) {
    TicketUse use;
    if (!TicketUseReading::readReply(*this, response, use)) return;
    takeTicketUse(*this, use);
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}

// ----- goldmake3 ----------------------------------------------------------------------------

namespace {

constexpr int kGoldCollected = 1;

// What one element of a collect's reply says: the verdict, the mine's start level and the gold
// balance when it carries one.
struct GoldMakeElement {
    int verdict = 0;
    int startLevel = 0;
    bool goldGiven = false;
    double gold = 0.0;
};

// Every element, stored in the order they come.
struct GoldMake {
    std::vector<GoldMakeElement> elements;
};

// The first element's verdict is a number (a later element's may be left out: it reads 0); a
// collect comes with the gold balance after it, which the device writes over its own, so an
// element that says done without it (or with it mistyped) refuses the reply instead.
bool readGoldMake(const ServerReply& reply, GoldMake& make) {
    if (!reply.valid()) return false;
    make.elements.clear();
    int first = 0;
    if (!ServerReply::requireVerdict(reply.objectAt(0), "return", first)) return false;
    for (int e = 0; e < reply.size(); ++e) {
        const Json::Value& element = reply.objectAt(e);
        GoldMakeElement read;
        if (!ServerReply::optionalVerdict(element, "return", read.verdict)) return false;
        read.startLevel = ServerReply::intOf(element, "pasttime");
        read.goldGiven = read.verdict == kGoldCollected || !ServerReply::member(element, "result_gold").isNull();
        if (read.goldGiven && !ServerReply::requireGold(element, "result_gold", read.gold)) return false;
        make.elements.push_back(read);
    }
    return true;
}

using GoldMakeReading = ValueReading<GoldMake, &readGoldMake>;

void takeGoldMake(ReturnpostApi& api, const GoldMake& make) {
    for (const GoldMakeElement& element : make.elements) {
        api.returnValue = element.verdict;
        api.data.setgoldmakestartlv(element.startLevel);
        // The balance is replaced by the server's, not added to.
        if (element.goldGiven) api.data.setmygoldvalue(element.gold);
    }
}

}  // namespace

void ReturnpostApi::goldmakepostRequest() {
    // The amount the gold-mine screen computed for this collect (server-trusted).
    newRequestData("goldmake3", FormParams().add("client_gold", data.getrealtempvalue()).text(),
                   &ReturnpostApi::goldmakepostRequestCompleted, &GoldMakeReading::reader);
}

bool ReturnpostApi::goldmakeParseJson(const std::string& body) {
    GoldMake make;
    if (!readGoldMake(ServerReply::parse(body), make)) return false;
    takeGoldMake(*this, make);
    return true;
}

void ReturnpostApi::goldmakepostRequestCompleted(engine::HttpResponse* response) {
    // Read where the reply was prepared, or here when it was not.
    GoldMake make;
    if (!GoldMakeReading::readReply(*this, response, make)) return;
    takeGoldMake(*this, make);
    data.setserverreturnvalue(returnValue);
    ServerWait::countReply();
}
