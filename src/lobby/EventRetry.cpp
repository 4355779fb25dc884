/*
 * Decides after each failed request whether to send it again later or to stop with an error popup.
 * The count is kept on GameManager, so requests with different keys share it.
 */
#include "lobby/EventRetry.h"

#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "net/NewServerLoadingPopup.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "ui/PopupPlacement.h"

namespace {
constexpr int kRetriesBeforeGivingUp = 4;
}  // namespace

void EventRetry::retryOrGiveUp(engine::Node& scene, std::function<void()> resend, const std::string& key) {
    GameManager* manager = GameManager::getInstance();
    manager->eventRetryCount += 1;
    // The count is raised before the test, so failures 1 to 3 resend and the fourth falls through.
    if (manager->eventRetryCount < kRetriesBeforeGivingUp) {
        scene.scheduleOnce([resend = std::move(resend)](float) { resend(); }, 2.0f, key);
        return;
    }
    manager->eventRetryCount = 0;
    dropNetworkWait(scene);
    SaveData().setreloadonoff(RELOAD_POPUP_SHOWN);
    if (ReloadPopup* popup = ReloadPopup::create()) {
        popup->setPopupType(0);
        PopupPlacement::place(&scene, popup, 99999, -1);
    }
}

void EventRetry::dropNetworkWait(engine::Node& scene) {
    // Overlays are collected first, because removing a child changes the list being walked.
    std::vector<engine::Node*> overlays;
    for (engine::Node* child : scene.getChildren()) {
        if (dynamic_cast<NewServerLoadingPopup*>(child)) overlays.push_back(child);
    }
    for (engine::Node* overlay : overlays) overlay->removeFromParent();
}
