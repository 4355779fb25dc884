// The three callback requests outside the request runner: the periodic event's state and draw,
// and the video channel's one-time reward. They go through GameManager's client and share its
// callback; the caller's ReplyGuard ticket decides whether the callback may still run. The draw
// and the reward keep their key until an answer with their verdict is read.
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
    ReplyLedger::Untracked outside(eventGachaKey);
    newRequestData("event_gacha2", FormParams().add("code", data.getrealtempvalue17()).text(),
                   &ReturnpostApi::periodicEventGachaCompleted);
}

void ReturnpostApi::youtube300dia(std::weak_ptr<const void> caller, ResultCallback callback) {
    resultCallback = guarded(std::move(caller), std::move(callback));
    GameManager::getInstance()->networkWaitDone = 0;
    ReplyLedger::Untracked outside(channelRewardKey);
    newRequestData("reserve_reward", "", &ReturnpostApi::youtube300diaCompleted);
}

namespace {

// Where the verdict of a callback request that spends or grants stands: the element and key.
struct VerdictAt {
    int element;
    const char* key;
};

// The verdict a spending's or grant's screen acts on: a number at its place. A reply without one
// (an empty array too) may follow what the server applied, so it is no answer.
bool namesItsVerdict(const Json::Value& root, const VerdictAt& at) {
    if (!root.isArray() || static_cast<int>(root.size()) <= at.element) {
        engine::log("!!!! reply without \"%s\": refused", at.key);
        return false;
    }
    int verdict = 0;
    return ServerReply::requireVerdict(root[static_cast<Json::ArrayIndex>(at.element)], at.key, verdict);
}

// The common completion; the reserved reward's failure also lowers the network-wait flag. A
// spending or grant (`verdict` set) takes its answer only with its verdict, and its key goes
// with that answer; any other reply fails it, its key kept for the re-send.
void finishCallback(ReturnpostApi& api, engine::HttpResponse* response, bool clearDoneOnFailure,
                    std::string* key = nullptr, const VerdictAt* verdict = nullptr) {
    api.logText(response);
    GameManager* manager = GameManager::getInstance();
    // The callback may send the next request, which replaces the stored one: call a copy.
    const ReturnpostApi::ResultCallback callback = api.resultCallback;
    Json::Value root;
    bool answered = ReturnpostApi::replySucceeded(response);
    if (answered) {
        // Whatever else the reading yields is passed on; the caller reads its keys with defaults.
        ServerReply::parseValue(response->body(), root);
        answered = !verdict || namesItsVerdict(root, *verdict);
    }
    if (answered) {
        if (key) key->clear();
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
    static constexpr VerdictAt kDraw{1, "returnvalue"};
    finishCallback(*this, response, false, &eventGachaKey, &kDraw);
}

void ReturnpostApi::youtube300diaCompleted(engine::HttpResponse* response) {
    static constexpr VerdictAt kReward{0, "return"};
    finishCallback(*this, response, true, &channelRewardKey, &kReward);
}
