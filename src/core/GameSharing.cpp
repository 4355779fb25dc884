/*
 * Forwards advertising requests to the host activity; showVideoAds also records the context and
 * raises purchaseInProgress before the video starts.
 */
#include "core/GameSharing.h"

#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "engine/base/Log.h"
#include "host/JavaBridge.h"

void GameSharing::showAdmob() {
    engine::log("showAdmob");
    HostActivity::showAdmob();
}

void GameSharing::showVideoAds(int context) {
    GameManager* manager = GameManager::getInstance();
    manager->videoAdContext = context;
    engine::log("showVideoAds");
    // The old value is kept rather than assuming 0, so a failed start does not clear a flag that
    // was already raised.
    const uint8_t before = manager->purchaseInProgress;
    manager->purchaseInProgress = 1;
    if (!host::JavaBridge::getInstance().hasStatic(HostActivity::kClassName, "showVideoAds", "()V")) {
        // No video will start, so no reply handler would ever clear the flag.
        manager->purchaseInProgress = before;
        engine::log("!!!! showVideoAds: the activity has no video method");
        return;
    }
    HostActivity::showVideoAds();
}

bool GameSharing::isVideoAvailable() { return HostActivity::isVideoAvailable(); }

bool GameSharing::admobCreate() { return HostActivity::admobCreate(); }
