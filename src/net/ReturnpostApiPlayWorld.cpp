// The cross-server town's entry, and the entries of its tower defence and dragon raid.
#include "core/GameManager.h"
#include "engine/network/HttpResponse.h"
#include "net/RequestHandoff.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"

namespace {

// Sends four requests of the cross-server town, none with parameters, and copies what their
// replies name into the shared GameManager. Each request names its completion, which passes the
// reply and a matching parser to completeReply. A parser returns false for a reply it cannot
// accept and true for one it could read, even when the verdict is a refusal. Tickets, ranks and
// damage are stored only under verdict 1. The replies overlap: the town's entry fills the tower
// and raid tickets, and the later replies write the same fields again.
constexpr int kSucceeded = 1;

// Only an exact 1 sets the mark: a 2 or a -1 gives 0, so the stored mark is 0 or 1 whatever number
// the reply holds.
int markOf(const Json::Value& element, const char* key) { return ServerReply::intOf(element, key) == 1 ? 1 : 0; }

// The verdict of element 0, cleared first so that no screen reads an earlier request's verdict:
// false, with nothing stored, when it is there and no number (a flag, a word).
bool readVerdict(const Json::Value& head, SaveData& data, int& returnValue) {
    // Read into a local first, so a refused verdict changes neither returnValue nor the saved one.
    int verdict = 0;
    if (!ServerReply::optionalVerdict(head, "return", verdict)) return false;
    returnValue = verdict;
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(returnValue);
    return true;
}

}  // namespace

// ----- worldenter3 --------------------------------------------------------------------------

void ReturnpostApi::worldEnterGetRequest() {
    // Both marks go out before the request leaves. A reply that fails or carries a refusal never
    // reaches the lines that set them, so they stay 0, while the ticket counts keep their earlier
    // values.
    GameManager* manager = GameManager::getInstance();
    manager->worldVsNewMark = 0;
    manager->worldPureNewMark = 0;
    newRequestData("worldenter3", "", &ReturnpostApi::worldEnterGetRequestCompleted);
}

bool ReturnpostApi::worldEnterParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    if (!readVerdict(head, data, returnValue)) return false;
    // A refusal is still an answer: the verdict is already stored for the screens, the tickets
    // stay untouched, and true reports the reply as read.
    if (returnValue != kSucceeded) return true;
    GameManager* manager = GameManager::getInstance();
    manager->worldVsTicket = ServerReply::intOf(head, "vs_tiket");
    manager->worldVsTicketBuy = ServerReply::intOf(head, "vs_tiketbuy");
    manager->worldPureTicket = ServerReply::intOf(head, "pure_tiket");
    manager->worldPureTicketBuy = ServerReply::intOf(head, "pure_tiketbuy");
    manager->worldTopTicket = ServerReply::intOf(head, "top_tiket");
    manager->worldTopTicketBuy = ServerReply::intOf(head, "top_tiketbuy");
    manager->worldRaidTicket = ServerReply::intOf(head, "raid_tiket");
    manager->worldRaidTicketBuy = ServerReply::intOf(head, "raid_tiketbuy");
    manager->worldVsNewMark = markOf(head, "newvson");
    manager->worldPureNewMark = markOf(head, "newpureon");
    return true;
}

void ReturnpostApi::worldEnterGetRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::worldEnterParseJson);
}

// ----- wolrdtopenter ------------------------------------------------------------------------

void ReturnpostApi::worldtoppostRequest() {
    // The spelling is part of the path sent, so it has to match the server's.
    newRequestData("wolrdtopenter", "", &ReturnpostApi::worldtoppostRequestCompleted);
}

bool ReturnpostApi::worldtopParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    if (!readVerdict(head, data, returnValue)) return false;
    if (returnValue != kSucceeded) return true;
    GameManager* manager = GameManager::getInstance();
    // The raid's entry writes its rank to this same field, so it holds the rank of whichever reply
    // was read last.
    manager->guildSelectIndex = ServerReply::intOf(head, "rank");
    // The tower's damage is shown as a whole number.
    manager->towerDamage = RequestHandoff::recordOf(ServerReply::realOf(head, "damage"));
    // This reply spells its ticket keys without the underscore.
    manager->worldTopTicket = ServerReply::intOf(head, "toptiket");
    manager->worldTopTicketBuy = ServerReply::intOf(head, "toptiketbuy");
    return true;
}

void ReturnpostApi::worldtoppostRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::worldtopParseJson);
}

// ----- wolrdraidenter -----------------------------------------------------------------------

void ReturnpostApi::worldraidinfopostRequest() {
    newRequestData("wolrdraidenter", "", &ReturnpostApi::worldraidinfoRequestCompleted);
}

bool ReturnpostApi::worldraidinfoParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    if (!readVerdict(head, data, returnValue)) return false;
    if (returnValue != kSucceeded) return true;
    GameManager* manager = GameManager::getInstance();
    manager->guildSelectIndex = ServerReply::intOf(head, "rank");
    // The tower reads the same key as a real number; here it is a 64-bit whole number, with 0 and
    // kMostRecord given as its bounds.
    manager->worldScore = ServerReply::int64In(head, "damage", 0, RequestHandoff::kMostRecord);
    manager->worldRaidTicket = ServerReply::intOf(head, "raid_tiket");
    manager->worldRaidTicketBuy = ServerReply::intOf(head, "raid_tiketbuy");
    return true;
}

void ReturnpostApi::worldraidinfoRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::worldraidinfoParseJson);
}

// ----- wolrdraidstart -----------------------------------------------------------------------

void ReturnpostApi::worldraidtiketpostRequest() {
    newRequestData("wolrdraidstart", "", &ReturnpostApi::worldraidtiketRequestCompleted);
}

// The verdict is a number; a ticket spent comes with the raid tickets and buys left, which the
// device writes over its own: one left out or mistyped refuses the reply before anything is stored.
bool ReturnpostApi::worldraidtiketParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& head = reply.objectAt(0);
    // These locals hold the reply's figures until all of them have passed.
    int verdict = 0;
    int tickets = 0;
    int buys = 0;
    // The counts are demanded only under verdict 1. With verdict 1, a good "raid_tiket" and no
    // "raid_tiketbuy", the reply is refused and the previous verdict and tickets remain; with
    // verdict 2 the counts are not looked at.
    if (!ServerReply::requireVerdict(head, "return", verdict) ||
        (verdict == kSucceeded && !(ServerReply::requireCount(head, "raid_tiket", tickets) &&
                                    ServerReply::requireCount(head, "raid_tiketbuy", buys)))) {
        return false;
    }
    // This stores the verdict, so it has to follow the check above; earlier, a reply refused for
    // its counts would already have replaced the old verdict.
    if (!readVerdict(head, data, returnValue)) return false;
    if (returnValue != kSucceeded) return true;
    GameManager* manager = GameManager::getInstance();
    manager->worldRaidTicket = tickets;
    manager->worldRaidTicketBuy = buys;
    return true;
}

void ReturnpostApi::worldraidtiketRequestCompleted(engine::HttpResponse* response) {
    completeReply(response, &ReturnpostApi::worldraidtiketParseJson);
}
