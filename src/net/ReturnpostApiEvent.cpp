// The three callback requests outside the request runner: the periodic event's state and draw,
// and the video channel's one-time reward. They go through GameManager's client and share its
// callback; the caller's ReplyGuard ticket decides whether the callback may still run.
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "net/FormParams.h"
#include "net/ReloadCode.h"
#include "net/ReplyLedger.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"

namespace {

// The caller's function, run only while the caller's guard lives.
ReturnpostApi::ResultCallback guarded(std::weak_ptr<const void> caller, ReturnpostApi::ResultCallback callback) {
    return [caller = std::move(caller), callback = std::move(callback)](bool success, const Json::Value& reply) {
        if (caller.expired()) {
            engine::log("!!!! reply for a screen that has gone: its callback is dropped");
            return;
        }
        if (callback) callback(success, reply);
    };
}

}  // namespace

void ReturnpostApi::periodicEventCheck(std::weak_ptr<const void> caller, ResultCallback callback) {
    resultCallback = guarded(std::move(caller), std::move(callback));
    GameManager::getInstance()->networkWaitDone = 0;
    ReplyLedger::Untracked outside;
    newRequestData("event_check2", "", &ReturnpostApi::periodicEventCheckCompleted);
}

void ReturnpostApi::periodicEventGacha(std::weak_ptr<const void> caller, ResultCallback callback) {
    resultCallback = guarded(std::move(caller), std::move(callback));
    GameManager::getInstance()->networkWaitDone = 0;
    ReplyLedger::Untracked outside;
    newRequestData("event_gacha2", FormParams().add("code", data.getrealtempvalue17()).text(),
                   &ReturnpostApi::periodicEventGachaCompleted);
}

void ReturnpostApi::youtube300dia(std::weak_ptr<const void> caller, ResultCallback callback) {
    resultCallback = guarded(std::move(caller), std::move(callback));
    GameManager::getInstance()->networkWaitDone = 0;
    ReplyLedger::Untracked outside;
    newRequestData("reserve_reward", "", &ReturnpostApi::youtube300diaCompleted);
}

namespace {

// The common completion; the reserved reward's failure also lowers the network-wait flag.
void finishCallback(ReturnpostApi& api, engine::HttpResponse* response, bool clearDoneOnFailure) {
    api.logText(response);
    GameManager* manager = GameManager::getInstance();
    // The callback may send the next request, which replaces the stored one: call a copy.
    const ReturnpostApi::ResultCallback callback = api.resultCallback;
    if (ReturnpostApi::replySucceeded(response)) {
        Json::Value root;
        // Whatever the reading yields is passed on; the caller reads its keys with defaults.
        ServerReply::parseValue(response->body(), root);
        if (callback) callback(true, root);
        manager->networkWaitDone = 1;
        return;
    }
    if (clearDoneOnFailure) manager->networkWaitDone = 0;
    if (callback) callback(false, Json::Value());
    SaveData().setreloadonoff(RELOAD_FAILED);
}

}  // namespace

void ReturnpostApi::periodicEventCheckCompleted(engine::HttpResponse* response) {
    finishCallback(*this, response, false);
}

void ReturnpostApi::periodicEventGachaCompleted(engine::HttpResponse* response) {
    finishCallback(*this, response, false);
}

void ReturnpostApi::youtube300diaCompleted(engine::HttpResponse* response) { finishCallback(*this, response, true); }
