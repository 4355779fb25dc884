// The periodic event: the button and its countdown from the check at start, and the check of a
// press that opens the event or says why it cannot.
#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "lobby/EventRetry.h"
#include "lobby/MainScene.h"
#include "net/ReloadCode.h"
#include "net/ServerReply.h"

namespace {
// Asks the server about the periodic event and turns its dates into a button state or a popup. The
// start check stores its result in the scene and showEventState applies it, whichever of the reply
// and the button comes first. A press runs its own check through tryAgain and
// eventCheckCallbackFun, so it is judged by fresh dates and not by the stored state. A failed
// check goes through eventRetryOrGiveUp back to tryAgain.
constexpr int kOneDay = 86400;
}  // namespace

int MainScene::eventField(const Json::Value& reply, const char* key) {
    // The fields are read from the first element of an array. An empty array or another kind of
    // value is replaced by a null value, so reply[0] is not asked of it.
    const Json::Value& head = reply.isArray() && !reply.empty() ? reply[0] : Json::Value::nullSingleton();
    return ServerReply::intOf(head, key);
}

void MainScene::eventBtnCheckCallbackFun(bool ok, const Json::Value& reply) {
    if (!ok) return;
    GameManager* manager = GameManager::getInstance();
    const int uniqueId = eventField(reply, "unique_id");
    const int startDate = eventField(reply, "event_startdate");
    const int endDate = eventField(reply, "event_enddate");
    const int rewardDate = eventField(reply, "event_rewarddate");
    const int now = eventField(reply, "current_servertime");
    manager->periodicEventId = uniqueId;
    // Seconds until the start, zero or negative once the event has begun. A lead of 86400 still
    // shows the button and 86401 hides it, as does a reward date already past.
    const int lead = startDate - now;
    if (rewardDate < now || lead > kOneDay) {
        eventButtonState = 1;
        showEventState();
        return;
    }
    if (lead >= 1) {
        eventStartLeft = lead;
        eventTimeText = manager->getRemainTime(lead);
        eventCountdownSet = true;
    }
    // Of the dates, only the end is compared here. The value is 0 when the event has ended but its
    // reward date has not passed, a span in which the button still shows.
    manager->eventRunning = endDate >= now ? 1 : 0;
    eventButtonState = 2;
    showEventState();
}

// The reply may come before the bottom bar's buttons are made: they show it when they are.
void MainScene::showEventState() {
    // State 0 means no usable reply yet. Returning here loses nothing, because the state, the text
    // and the countdown flag stay in the scene for the next call.
    if (!eventButton || !eventTimeLabel || eventButtonState == 0) return;
    if (eventButtonState == 1) {
        eventButton->setVisible(false);
        eventTimeLabel->setVisible(false);
        return;
    }
    if (eventCountdownSet) {
        // The flag is taken down once used, so a repeated call does not build the label again.
        eventCountdownSet = false;
        eventTimeLabel->initWithTTF(eventTimeText, GameManager::getInstance()->getLanguageString3(), 20.f,
                                    engine::Size(), engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        eventTimeLabel->setVisible(true);
    }
    eventButton->setVisible(true);
}

void MainScene::onEventPopup(engine::Ref* sender, TouchEventType event) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    GameManager* manager = GameManager::getInstance();
    switch (event) {
        case TouchEventType::BEGAN:
            manager->FindChildNodeSetColor(button, engine::Color3B(130, 130, 130));
            return;
        case TouchEventType::MOVED:
            if (!manager->containsPointWorld(button, button->getTouchMovePosition(), 0)) {
                manager->FindChildNodeSetColor(button, engine::Color3B(255, 255, 255));
            }
            return;
        case TouchEventType::CANCELED: return;
        case TouchEventType::ENDED: break;
    }
    manager->FindChildNodeSetColor(button, engine::Color3B(255, 255, 255));
    sound.normalbuttonsound();
    // The tutorial is asked before the button is disabled and the overlay shown, so a refused
    // press leaves neither behind.
    if (refusedByTutorial()) return;
    // Disabled for 1.5 seconds, so that quick repeated taps do not each send a check.
    button->setEnabled(false);
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f),
        engine::CallFuncN::create([](engine::Node* node) { GameManager::enableButtonAgain(node); })));
    manager->showNetworkLoading(this);
    tryAgain(0.f);
}

void MainScene::eventCheckCallbackFun(bool ok, const Json::Value& reply) {
    GameManager* manager = GameManager::getInstance();
    // The retry calls tryAgain, whose reply arrives here again, so this method sees the result of
    // each attempt.
    if (!ok) return eventRetryOrGiveUp(&MainScene::tryAgain);
    // A success after failed attempts: the wait overlay goes with it.
    if (savedata.getreloadonoff() == RELOAD_FAILED) savedata.setreloadonoff(RELOAD_NORMAL);

    const int uniqueId = eventField(reply, "unique_id");
    const int goods = eventField(reply, "use_event_goods");
    const int startDate = eventField(reply, "event_startdate");
    const int endDate = eventField(reply, "event_enddate");
    const int rewardDate = eventField(reply, "event_rewarddate");
    const int now = eventField(reply, "current_servertime");
    manager->periodicEventId = uniqueId;
    engine::log("unique_id : %d, use_event_goods : %d, event_startdate : %d, event_enddate : %d, "
                "current_servertime : %d",
                uniqueId, goods, startDate, endDate, now);
    const int lead = startDate - now;
    const engine::Color3B white(255, 255, 255);
    // A start from 1 second to a day away answers with the remaining time; a lead of 3600 shows
    // one hour's worth. The event id is not asked for in this case.
    if (lead >= 1 && lead <= kOneDay) {
        showFreeText(TextFormat::fill(manager->getLanguageString("globalstr1603"), {manager->getRemainTime(lead)}),
                     white, 100);
    } else if (uniqueId >= 1 && rewardDate >= now && lead <= kOneDay) {
        // Leads from 1 to 86400 were taken by the branch above, so this point is reached only with
        // a lead of 0 or less, when the event has begun. It still opens after the end date, as
        // long as the reward date has not passed.
        openPeriodicEventPopup(uniqueId, now, endDate, rewardDate, goods, eventField(reply, "gear4_probability"),
                               eventField(reply, "gear5_probability"), eventField(reply, "cri4_per"),
                               eventField(reply, "cri5_per"));
    } else {
        showFreeText(manager->getLanguageString("globalstr1604"), white, 100);
    }
}

// Serves both as the first send after a press and as each re-send, so it must not assume that
// either came before. The float is not used.
void MainScene::tryAgain(float) {
    GameManager* manager = GameManager::getInstance();
    if (!manager->gameServerClient) {
        engine::log("!!!! MainScene: no game-server client for the event check");
        return;
    }
    manager->gameServerClient->periodicEventCheck(
        replyGuard.ticket(), [this](bool ok, const Json::Value& reply) { eventCheckCallbackFun(ok, reply); });
}

// Up to three re-sends 2 s apart; the fourth failure gives up with the network-error popup,
// and the wait overlay goes so that the popup can be used.
void MainScene::eventRetryOrGiveUp(void (MainScene::*retry)(float)) {
    // The member pointer is bound to this scene in a lambda, and the retried method gets 0 for its
    // float.
    EventRetry::retryOrGiveUp(*this, [this, retry] { (this->*retry)(0.f); }, "event re-send");
}
