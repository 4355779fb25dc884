// Title ranking, user value change and the ticket re-read (through the runner and as the
// background sync).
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

// ----- introrank2 ---------------------------------------------------------------------------

void ReturnpostApi::introrankpostRequest() {
    newRequestData("introrank2", "", &ReturnpostApi::introrankpostRequestCompleted);
}

bool ReturnpostApi::introrankParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    GameManager* manager = GameManager::getInstance();
    // Elements the reply does not have leave what the object read before.
    if (reply.size() > 0) {
        const Json::Value& names = reply.objectAt(0);
        for (int i = 0; i < 3; ++i) {
            introBestName[i] = ServerReply::textOf(names, "sangdeid" + std::to_string(i), "unknown");
        }
    }
    for (int kind = 0; kind < 4 && kind + 1 < reply.size(); ++kind) {
        const Json::Value& gear = reply.objectAt(kind + 1);
        for (int i = 0; i < 3; ++i) {
            introBestGear[kind][i] = ServerReply::intOf(gear, "sangdegear" + std::to_string(i));
        }
    }
    if (reply.size() > 5) {
        const Json::Value& account = reply.objectAt(5);
        introHack = ServerReply::intOf(account, "hack");
        manager->chattingBlock = ServerReply::intOf(account, "chatting_block");
        if (manager->chattingBlock != 0) manager->chatBlocked = 1;
    }
    if (reply.size() > 6) manager->loginStamp = ServerReply::intOf(reply.objectAt(6), "unitime");
    return true;
}

void ReturnpostApi::introrankpostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::introrankParseJson)) return;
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
    userValueReturn = 0;
    for (int e = 0; e < reply.size(); ++e) userValueReturn = ServerReply::intOf(reply.objectAt(e), "return");
    return true;
}

void ReturnpostApi::uservaluepostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::uservalueParseJson)) return;
    data.setserverreturnvalue(0);
    data.setserverreturnvalue(userValueReturn);
    ServerWait::countReply();
}

// ----- ticketallvalue -----------------------------------------------------------------------

void ReturnpostApi::ticketallvaluepostRequest(int userIndex) {
    newRequestData("ticketallvalue", FormParams().add("user_index", userIndex).text(),
                   &ReturnpostApi::ticketallvaluepostRequestCompleted);
}

bool ReturnpostApi::ticketallvalueParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid()) return false;
    const Json::Value& values = reply.objectAt(0);
    for (int i = 0; i < 3; ++i) ticketValue[i] = ServerReply::intOf(values, "uservalue" + std::to_string(i));
    return true;
}

namespace {

void storeTickets(SaveData& data, const int (&values)[3]) {
    data.setmyticketvalue(values[0], false);
    data.setticketstarttime(values[1]);
    data.setservernowtime(values[2]);
    GameManager::getInstance()->initnowtime = static_cast<int>(engine::Clock::wallSeconds());
}

}  // namespace

void ReturnpostApi::ticketallvaluepostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::ticketallvalueParseJson)) return;
    storeTickets(data, ticketValue);
    ServerWait::countReply();
}

void ReturnpostApi::ticketSyncRequest(int userIndex) {
    // A background request: it may start from inside a completion of the runner.
    ReplyLedger::Untracked outside;
    newRequestData("ticketallvalue", FormParams().add("user_index", userIndex).text(),
                   &ReturnpostApi::ticketSyncRequestCompleted);
}

void ReturnpostApi::ticketSyncRequestCompleted(engine::HttpResponse* response) {
    logText(response);
    // Outside the runner: a failure is dropped, and no wait value changes either way.
    if (!replySucceeded(response) || !ticketallvalueParseJson(response->body())) return;
    storeTickets(data, ticketValue);
    GameManager::getInstance()->balanceChanged = 1;
    engine::log("ticket sync done");
}
