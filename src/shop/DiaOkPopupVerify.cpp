// The verification step of a store purchase: the store's purchase record, mapped to the
// product and its price, goes to the publisher platform, whose answer asks for the grant.
#include <string>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "net/ServerHelper.h"
#include "shop/DiaOkPopup.h"
#include "shop/IapCatalogue.h"
#include "shop/PurchaseVerification.h"

namespace {

constexpr int kOneStore = 2;

DiaOkPopup* livePopup() { return dynamic_cast<DiaOkPopup*>(GameManager::getInstance()->liveDiaOkPopup); }

// The purchase cannot go on: the open popup takes the failure road; without one nothing waits
// for it but the store lock.
void endUnverified() {
    if (DiaOkPopup* popup = livePopup()) {
        popup->inappfalFunction();
        return;
    }
    GameManager::getInstance()->purchaseInProgress = 0;
}

}  // namespace

void DiaOkPopup::startVerifying() {
    GameManager* gm = GameManager::getInstance();
    SaveData data;
    engine::log("iapTag startVerifying");
    gm->purchaseToken.clear();
    const PurchaseVerification::Record record = PurchaseVerification::Record::fromStore();
    if (record.isObject) gm->purchaseToken = record.textOf("purchaseToken");

    if (record.text == "nothing_data" || record.text == "BUY_FAIL") {
        engine::log(record.text == "BUY_FAIL" ? "buy fail" : "result is nothing. so IAP failed.");
        DiaOkPopup* popup = livePopup();
        if (!popup) return;
        gm->hideLoading(popup);
        // A grant-only popup shows nothing and takes no touch: with nothing to grant it goes.
        if (popup->isGrantOnly()) popup->removeFromParent();
        return;
    }

    const std::string productId = record.textOf("productId");
    const int index = IapCatalogue::indexOfProduct(productId);
    const int price = IapCatalogue::priceOf(index);
    if (data.getpopuptouchcnt() <= 0) data.setpopuptouchcnt(index);
    const std::string userId = PurchaseVerification::platformUserId(
        engine::SettingsStore::getInstance().getInt("savsetrealphoneservercnt", 0), gm->currentUserIndex);
    engine::log("iapTag verifying product %d, price %d", index, price);

    std::string text;
    if (gm->marketCode == kOneStore) {
        gm->purchaseToken = record.textOf("orderId");
        gm->promoInProgress = 0;
        text = PurchaseVerification::oneStoreText(userId, index, price, record);
    } else {
        text = PurchaseVerification::googlePlayText(userId, index, price, record);
        if (text.empty()) {
            engine::log("!!!! iapTag the purchase record is no JSON object: nothing verified");
            return endUnverified();
        }
    }
    if (!sendVerification(text, gm->marketCode)) endUnverified();
}

// ---- the publisher platform -----------------------------------------------------------------

// The payload's answer starts the purchase, or ends it on the failure road (platformCallFailed).
bool DiaOkPopup::askPlatformForPayload(int index, int price) {
    ServerHelper::getInstance()->GetPayLoadForGoogle(index, price);
    return true;
}

// False when the platform client drops it because another verification is open.
bool DiaOkPopup::sendVerification(const std::string& text, int marketCode) {
    ServerHelper* platform = ServerHelper::getInstance();
    return marketCode == kOneStore ? platform->VerifyOneStoreFromOrvel(text) : platform->VerifyGooglePlayFromOrvel(text);
}
