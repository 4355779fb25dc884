/*
 * Takes one reward claim from the confirmation popup to the changed balance. The popup's callback
 * runs claim, which resets the reload state and shows the overlay before send; the answer arrives
 * in reply, which grants the reward, shows a refusal or goes to the retry path, and that path
 * leads back to send through resend. The reload state is kept in SaveData and not in this object.
 */
#include "lobby/ChannelRewardOffer.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "lobby/EventRetry.h"
#include "net/ReloadCode.h"
#include "net/ReplyGuard.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "ui/AlarmPopup.h"
#include "ui/CheckPopup.h"
#include "ui/PopupPlacement.h"

namespace {
constexpr int kRefusedKind = 70;
constexpr const char* kResendKey = "channel reward re-send";
}  // namespace

void ChannelRewardOffer::offer() {
    GameManager* manager = GameManager::getInstance();
    CheckPopup* popup = CheckPopup::create();
    if (!popup) return;
    PopupPlacement::place(&m_scene, popup, 99999, -1);
    popup->conformPopup(manager->getLanguageString("globalstr777"),
                        TextFormat::fill(manager->getLanguageString("globalstr678"), {kReward}),
                        [this](bool) { claim(); }, true, "globalstr464", "globalstr463", nullptr);
}

void ChannelRewardOffer::claim() {
    SaveData savedata;
    // Starts the claim from the normal state, because reply later reads this value to learn
    // whether failed attempts came before the success.
    savedata.setreloadonoff(RELOAD_NORMAL);
    savedata.setnowloadingcnt(0);
    GameManager* manager = GameManager::getInstance();
    manager->showNetworkLoading(&m_scene);
    if (!manager->gameServerClient) {
        engine::log("!!!! %s: no game-server client for the channel reward", m_scene.getTypeName());
        return;
    }
    send();
}

void ChannelRewardOffer::resend() {
    // The client is looked up again for each attempt, since it may have gone during the wait.
    if (GameManager::getInstance()->gameServerClient) send();
}

void ChannelRewardOffer::send() {
    GameManager::getInstance()->gameServerClient->youtube300dia(
        m_guard.ticket(), [this](bool ok, const Json::Value& answer) { reply(ok, answer); });
}

void ChannelRewardOffer::reply(bool ok, const Json::Value& reply) {
    if (!ok) return retryOrGiveUp();
    SaveData savedata;
    // A success after failed attempts: the wait overlay goes with it.
    if (savedata.getreloadonoff() == RELOAD_FAILED) savedata.setreloadonoff(RELOAD_NORMAL);
    // The verdict is expected in the first element of an array. An empty array or another type
    // gives the null value here, so nothing is read from an element that does not exist.
    const Json::Value& head = reply.isArray() && !reply.empty() ? reply[0] : Json::Value::nullSingleton();
    // The client hands on only a reply that names its verdict as a number.
    int answer = 0;
    // A reply without a usable verdict is treated like a failed request, not like a refusal.
    if (!ServerReply::requireVerdict(head, "return", answer)) return retryOrGiveUp();
    if (answer == 0) {
        // Raises the stored balance on the client: with 1200 before, 1500 is stored.
        savedata.setmydiavalue(savedata.getmydiavalue() + kReward);
        GameManager::getInstance()->balanceChanged = 1;
        savedata.setyoutubeFlag(1);
        return;
    }
    // Refused: the reward stays offered and nothing is marked as taken.
    engine::log("!!!! channel reward refused: %d", answer);
    // The kind goes through SaveData, since the popup created next is not handed one.
    savedata.setalarmcnt(kRefusedKind);
    PopupPlacement::place(&m_scene, AlarmPopup::create(), 99999, -1);
}

// Retries through resend and not claim, which would set the reload state and the loading count
// back on each attempt.
void ChannelRewardOffer::retryOrGiveUp() { EventRetry::retryOrGiveUp(m_scene, [this] { resend(); }, kResendKey); }
