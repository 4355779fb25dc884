/*
 * Takes calls from the host activity about store promotions and rewarded videos and passes them to
 * whichever lobby screen is live. define binds the activity's method names to the functions below,
 * which reach their screens through pointers and flags held in GameManager. A promotion goes to
 * the town or else the guild hub, while a video's outcome is routed by videoAdContext. That
 * context must therefore still name the screen that started the video when the outcome arrives.
 */
#include "lobby/LobbyNatives.h"

#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "engine/base/Log.h"
#include "host/NativeCallbacks.h"
#include "guild/GuildScene.h"
#include "lobby/MainScene.h"
#include "shop/DiaOkPopup.h"
#include "shop/VIDEO_AD_CONTEXT.h"

namespace {

// The cast gives null both for an empty pointer and for an object of another type, so callers need
// one test. It relies on GameManager's pointer being null or still valid, as do the two lookups
// below.
MainScene* liveTown() { return dynamic_cast<MainScene*>(GameManager::getInstance()->liveMainScene); }

GuildScene* liveHub() { return dynamic_cast<GuildScene*>(GameManager::getInstance()->liveGuildScene); }

DiaOkPopup* livePurchasePopup() { return dynamic_cast<DiaOkPopup*>(GameManager::getInstance()->liveDiaOkPopup); }

}  // namespace

void LobbyNatives::define() {
    host::NativeCallbacks& natives = host::NativeCallbacks::getInstance();
    natives.define(HostActivity::kClassName, "promDiaFunction",
                   [](std::string product) { Java_org_lumenkit_cpp_AppActivity_promDiaFunction(product); });
    natives.define(HostActivity::kClassName, "getPromLock", [] { return Java_org_lumenkit_cpp_AppActivity_getPromLock(); });
    natives.define(HostActivity::kClassName, "promCheck", [] { Java_org_lumenkit_cpp_AppActivity_promCheck(); });
    natives.define(HostActivity::kClassName, "onVideoDone", [] { Java_org_lumenkit_cpp_AppActivity_onVideoDone(); });
    natives.define(HostActivity::kClassName, "onVideoFail", [] { Java_org_lumenkit_cpp_AppActivity_onVideoFail(); });
}

extern "C" void Java_org_lumenkit_cpp_AppActivity_promDiaFunction(const std::string& product) {
    engine::log("!!!! promDiaFunction ssssssssss");
    GameManager* manager = GameManager::getInstance();
    // Stored before the scene is told, since promoRequest takes no argument. With neither scene
    // live, the product simply stays here.
    manager->promoProductId = product;
    if (MainScene* town = liveTown()) {
        // The town has precedence; the hub is looked up when there is no town.
        town->promoRequest();
    } else if (GuildScene* hub = liveHub()) {
        hub->promoRequest();
    }
}

extern "C" bool Java_org_lumenkit_cpp_AppActivity_getPromLock() {
    const bool locked = GameManager::getInstance()->purchaseInProgress != 0;
    engine::log(locked ? "!!!! getPromLock ssssssssss  true" : "!!!! getPromLock ssssssssss  false");
    return locked;
}

extern "C" void Java_org_lumenkit_cpp_AppActivity_promCheck() { GameManager::getInstance()->promoCheckPending = 1; }

extern "C" void Java_org_lumenkit_cpp_AppActivity_onVideoDone() {
    GameManager* manager = GameManager::getInstance();
    // An outcome whose screen has gone is dropped here, and a context outside these five is
    // ignored.
    switch (manager->videoAdContext) {
        case VIDEO_AD_PURCHASE_POPUP:
            if (DiaOkPopup* popup = livePurchasePopup()) popup->onVideoDone();
            break;
        case VIDEO_AD_TOWN_DAILY:
            if (MainScene* town = liveTown()) town->onVideoForMainSceneDone();
            break;
        case VIDEO_AD_TOWN_EQUIP:
            if (MainScene* town = liveTown()) town->onVideoForEquipAdDone();
            break;
        case VIDEO_AD_GUILD_DAILY:
            if (GuildScene* hub = liveHub()) hub->onVideoForGuildSceneDone();
            break;
        case VIDEO_AD_GUILD_EQUIP:
            if (GuildScene* hub = liveHub()) hub->onVideoForEquipAdDone();
            break;
        default: break;
    }
}

extern "C" void Java_org_lumenkit_cpp_AppActivity_onVideoFail() {
    GameManager* manager = GameManager::getInstance();
    switch (manager->videoAdContext) {
        case VIDEO_AD_PURCHASE_POPUP:
            if (DiaOkPopup* popup = livePurchasePopup()) popup->onVideoFail();
            break;
        case VIDEO_AD_TOWN_DAILY: case VIDEO_AD_TOWN_EQUIP:
            if (MainScene* town = liveTown()) {
                town->onVideoFailed();
            } else {
                // With no town left to handle the failure, the flag is cleared here; otherwise
                // getPromLock would go on answering true.
                manager->purchaseInProgress = 0;
            }
            break;
        case VIDEO_AD_GUILD_DAILY: case VIDEO_AD_GUILD_EQUIP:
            if (GuildScene* hub = liveHub()) {
                hub->onVideoFailed();
            } else {
                // The same release of the lock when the hub has gone.
                manager->purchaseInProgress = 0;
            }
            break;
        default: break;
    }
}
