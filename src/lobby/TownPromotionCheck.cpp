/*
 * Settles one store purchase by its product id: the promotion-only catalogue is tried first, then
 * the shop's index. The result leaves through the hooks, and the marks on GameManager carry the
 * state from one run to the next.
 */
#include "lobby/TownPromotionCheck.h"

#include <string>

#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "host/JavaBridge.h"
#include "lobby/MainScene.h"
#include "shop/IapCatalogue.h"

void TownPromotionCheck::run(SaveData& data, const Hooks& hooks) {
    GameManager* manager = GameManager::getInstance();
    const std::string check = host::JavaBridge::getInstance().callStaticString(
        HostActivity::kClassName, "getPromotionCheck", "()Ljava/lang/String;");
    engine::log("iapTag !!!! getPromotionCheck :  %s", check.c_str());
    // One sign of the three is enough to go on.
    if (!manager->promoInProgress && check != "YES" && !manager->purchaseRecoveryPending) return;

    manager->promoInProgress = 0;
    engine::log("!!!!iapTag getPromLock ssssssssss  %s", manager->promoProductId.c_str());

    const int promotionOnly = IapCatalogue::promotionIndexOf(manager->promoProductId);
    if (promotionOnly != 0) {
        data.setpopuptouchcnt(promotionOnly);
        manager->purchaseRecoveryPending = 0;
        // The mark is set before the hook and is not cleared here, so a repeated run during a
        // grant does not start a second one.
        if (manager->promoGrantRunning == 0) {
            manager->promoGrantRunning = 1;
            hooks.grantPromotion(promotionOnly);
        }
        return;
    }

    const int index = MainScene::getConsumIndex(manager->promoProductId);
    engine::log("!!!!iapTag getConsumIndex() =   %d", index);
    if (index >= 1) {
        manager->promoOpenedPurchasePopup = 1;
        data.setpopuptouchcnt(index);
        // The index is stored before the hook, so what it opens can already read it.
        engine::SettingsStore::getInstance().setInt("KEY_IAP_INDEX", index);
        data.setpopuptouchcnt2(data.getdiabuyonoff(index));
        hooks.openPurchase(index);
    } else if (manager->purchaseRecoveryPending && hooks.noProduct) {
        hooks.noProduct();
    }
    // Cleared last, because the noProduct branch above still reads it.
    manager->purchaseRecoveryPending = 0;
}
