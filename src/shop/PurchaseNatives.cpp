/*
 * Takes the calls that the host activity makes about store purchases and turns them into game
 * state. define ties each activity method name to a function here. The result of a running
 * purchase either starts the verification steps of the purchase popup or is saved as a failure
 * code. Purchases reported at start-up instead leave their product, token and a pending mark on
 * GameManager for a later grant.
 */
#include "shop/PurchaseNatives.h"

#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "host/NativeCallbacks.h"
#include "shop/DiaOkPopup.h"
#include "shop/PurchaseVerification.h"

namespace {

// Null when no popup is registered, and also when the registered object is not a DiaOkPopup, so
// callers need a single null check.
DiaOkPopup* livePopup() { return dynamic_cast<DiaOkPopup*>(GameManager::getInstance()->liveDiaOkPopup); }

// A paid purchase waits for the lobby's grant with its token. Without one (a record that is no
// JSON, or holds none) the grant is asked all the same, with no token: the server refuses it.
void keepPendingPurchase(const std::string& product, const std::string& token, const char* native) {
    if (token.empty()) engine::log("!!!! iapTag %s: no purchase token, the grant is asked without one", native);
    GameManager* manager = GameManager::getInstance();
    manager->purchaseToken = token;
    manager->promoProductId = product;
    // Raised after the token and the product are stored, so whoever sees the mark finds both
    // belonging to this purchase.
    manager->consumePurchasePending = 1;
}

}  // namespace

// The method names are matched as text with those the activity calls, so renaming one means
// changing both sides. Each lambda's parameters must likewise fit what the activity passes.
void PurchaseNatives::define() {
    host::NativeCallbacks& natives = host::NativeCallbacks::getInstance();
    natives.define(HostActivity::kClassName, "givediaFunction",
                   [](int code) { Java_org_lumenkit_cpp_AppActivity_givediaFunction(code); });
    natives.define(HostActivity::kClassName, "givediaForStartConsumeFunction", [](std::string product) {
        Java_org_lumenkit_cpp_AppActivity_givediaForStartConsumeFunction(product);
    });
    natives.define(HostActivity::kClassName, "givediaForStartOneStoreConsumeFunction",
                   [](std::string product, std::string token) {
                       Java_org_lumenkit_cpp_AppActivity_givediaForStartOneStoreConsumeFunction(product, token);
                   });
    natives.define(HostActivity::kClassName, "getPayLoadProm",
                   [](std::string payload) { Java_org_lumenkit_cpp_AppActivity_getPayLoadProm(payload); });
    natives.define(HostActivity::kClassName, "getVerifyGooglePointData",
                   [] { Java_org_lumenkit_cpp_AppActivity_getVerifyGooglePointData(); });
}

extern "C" void Java_org_lumenkit_cpp_AppActivity_givediaFunction(int code) {
    engine::log("iapTag givediaFunction %d", code);
    // The two fetching steps come before startVerifying, which works on what they bring, so the
    // order matters.
    if (code == DiaOkPopup::kStorePaid) {
        DiaOkPopup::inappJNIFunction1();
        DiaOkPopup::inappJNIFunction2();
        DiaOkPopup::startVerifying();
        return;
    }
    // Codes inside the failure range are kept as they are and all others fall back to the general
    // one: 97 stays 97, 12 becomes 99.
    const bool known = code >= DiaOkPopup::kStoreFailureLowest && code <= DiaOkPopup::kStoreFailure;
    SaveData().setinapponoff(known ? code : DiaOkPopup::kStoreFailure);
    // A live popup is left to end the purchase itself. With none there, the mark is cleared here,
    // or the purchase would go on counting as running.
    if (!livePopup()) GameManager::getInstance()->purchaseInProgress = 0;
}

extern "C" void Java_org_lumenkit_cpp_AppActivity_givediaForStartConsumeFunction(const std::string& product) {
    GameManager* manager = GameManager::getInstance();
    // The old token is dropped before the record is fetched, so it cannot pass for this
    // purchase's. A record without a readable token yields an empty one.
    manager->purchaseToken.clear();
    const PurchaseVerification::Record record = PurchaseVerification::Record::fromStore();
    keepPendingPurchase(product, record.textOf("purchaseToken"), "givediaForStartConsumeFunction");
}

extern "C" void Java_org_lumenkit_cpp_AppActivity_givediaForStartOneStoreConsumeFunction(const std::string& product,
                                                                                        const std::string& token) {
    // The token arrives with the call, so no record is fetched from the activity.
    keepPendingPurchase(product, token, "givediaForStartOneStoreConsumeFunction");
}

extern "C" void Java_org_lumenkit_cpp_AppActivity_getPayLoadProm(const std::string&) {}

extern "C" void Java_org_lumenkit_cpp_AppActivity_getVerifyGooglePointData() {}
