// Store promotions and purchases left pending: the activity's report of a redeemed product,
// which product it is, its verification and grant, and the notice after the grant.
#include <cstdio>
#include <memory>
#include <string>

#include <json/reader.h>

#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "host/JavaBridge.h"
#include "lobby/MainScene.h"

namespace {

// The three products that only a promotion offers: their index, or 0.
int promotionOnlyIndex(const std::string& product) {
    if (product == "pack1" || product == "[pack1]") return 13;
    if (product == "pack3" || product == "[pack3]") return 14;
    if (product == "500dia" || product == "[500dia]") return 15;
    return 0;
}

int verificationPrice(int index) {
    switch (index) {
        case 13: return 5500;
        case 14: return 55000;
        case 33: return 11000;
        default: return 0;
    }
}

host::JavaBridge& bridge() { return host::JavaBridge::getInstance(); }

}  // namespace

void MainScene::promoRequest() {
    GameManager* manager = GameManager::getInstance();
    if (manager->promoConsumeDone == 0) {
        manager->promoConsumeDone = 1;
        bridge().callStaticVoid(HostActivity::kClassName, "consumeIAPWithGivingDiaAway", "()V");
    }
    const std::string check =
        bridge().callStaticString(HostActivity::kClassName, "getPromotionCheck", "()Ljava/lang/String;");
    engine::log("iapTag !!!! getPromotionCheck :  %s", check.c_str());
    if (!manager->promoInProgress && check != "YES" && !manager->purchaseRecoveryPending) return;

    manager->promoInProgress = 0;
    engine::log("!!!!iapTag getPromLock ssssssssss  %s", manager->promoProductId.c_str());

    const int promotionOnly = promotionOnlyIndex(manager->promoProductId);
    if (promotionOnly != 0) {
        savedata.setpopuptouchcnt(promotionOnly);
        manager->purchaseRecoveryPending = 0;
        if (manager->promoGrantRunning == 0) {
            manager->promoGrantRunning = 1;
            engine::log("!!!! iapTag requestDiaFromServer()");
            requestDiaFromServer();
            startVerifyingANDROID(promotionOnly);
        }
        return;
    }

    const int index = getConsumIndex();
    engine::log("!!!!iapTag getConsumIndex() =   %d", index);
    if (index >= 1) {
        engine::log("!!!!iapTag getConsumIndex()2 =   %d", index);
        manager->promoOpenedPurchasePopup = 1;
        savedata.setpopuptouchcnt(index);
        engine::SettingsStore::getInstance().setInt("KEY_IAP_INDEX", index);
        savedata.setpopuptouchcnt2(savedata.getdiabuyonoff(index));
        openPurchaseVerification(index);
    } else if (manager->purchaseRecoveryPending) {
        switch (savedata.getinapponoff()) {
            case 98: savedata.setalarmcnt(195); break;
            case 97: savedata.setalarmcnt(196); break;
            case 96: savedata.setalarmcnt(197); break;
            default: savedata.setalarmcnt(81); break;
        }
        savedata.setbackbuttoninapponoff(0);
        savedata.setinapponoff(0);
    }
    manager->purchaseRecoveryPending = 0;
}

int MainScene::getConsumIndex() {
    struct Entry {
        const char* product;
        int index;
    };
    static const Entry table[] = {
        {"[120dia]", 2},        {"[200dia]", 3},        {"[400dia]", 4},        {"[1200dia]", 5},
        {"[2000dia]", 6},       {"[4000dia]", 7},       {"[mondia1]", 8},       {"[mondia]", 8},
        {"[pack1.rew]", 9},     {"[pack2]", 10},        {"[pack3.rew]", 11},    {"[monthticket1]", 12},
        {"[mongoldaa]", 16},    {"[pack_6star_h]", 17}, {"[pack_6star_a]", 18}, {"[pack_6star_w]", 19},
        {"[pack_6star_b]", 20}, {"[pack_6star_p]", 21}, {"[pack_5star_h]", 22}, {"[pack_5star_a]", 23},
        {"[pack_5star_w]", 24}, {"[pack_5star_b]", 25}, {"[pack_5star_p]", 26}, {"[pack_4star_h]", 27},
        {"[pack_4star_a]", 28}, {"[pack_4star_w]", 29}, {"[pack_4star_b]", 30}, {"[pack_4star_p]", 31},
        {"[pack_super]", 32},   {"superpass1", 33},     {"[superpass1]", 33},   {"superpass", 33},
        {"[superpass]", 33},    {"[level_pass]", 34},   {"[monthgold]", 16},    {"[monthticket]", 12},
    };
    const std::string& product = GameManager::getInstance()->promoProductId;
    for (const Entry& entry : table) {
        if (product == entry.product) return entry.index;
    }
    return 0;
}

void MainScene::requestDiaFromServer() {
    engine::log("!!!! iapTag requestDiaFromServer");
    savedata.setinapponoff(0);
    startRequest(61);
}

void MainScene::startVerifyingANDROID(int index) {
    GameManager* manager = GameManager::getInstance();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    engine::log("iapTag !!!! startVerifying :  ");
    store.setString("KEY_LAST_TOKEN", store.getString("savaccesstoken", ""));

    const std::string record = bridge().callStaticString(HostActivity::kClassName, "getIAP_Buy", "()Ljava/lang/String;");
    manager->purchaseToken.clear();
    Json::Value parsed;
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const bool isObject = !record.empty() &&
                          reader->parse(record.data(), record.data() + record.size(), &parsed, &errors) &&
                          parsed.isObject();
    if (isObject && parsed["purchaseToken"].isString()) manager->purchaseToken = parsed["purchaseToken"].asString();
    if (record == "nothing_data") {
        manager->hideLoading(this);
        engine::log("result is nothing. so IAP failed.");
        return;
    }
    if (record == "BUY_FAIL") {
        engine::log("iap buy fail");
        manager->hideLoading(this);
        return;
    }
    if (!isObject) {
        // Only a JSON object goes into the verification, so that the record cannot add fields.
        engine::log("iap purchase record unreadable: nothing verified");
        manager->hideLoading(this);
        return;
    }

    const std::string verification = purchaseVerification(store.getInt("savsetrealphoneservercnt", 0),
                                                          savedata.getrecaccessindex(), index, record);
    verifyPurchaseWithPlatform(verification);
}

std::string MainScene::purchaseVerification(int server, int userIndex, int index, const std::string& record) {
    char user[48];
    std::snprintf(user, sizeof user, "%c%d", static_cast<char>(server + 96), userIndex);
    // The record is the store's JSON object, inserted as it stands; neither it nor the user id
    // goes to the log.
    std::string verification = "{\"userId\":\"";
    verification += user;
    verification += "\",\"itemId\":" + std::to_string(index);
    verification += ",\"price\":" + std::to_string(verificationPrice(index));
    verification += ",\"purchaseData\":" + record + "}";
    return verification;
}

void MainScene::promoResultPopup(const std::string& product, int index) {
    GameManager* manager = GameManager::getInstance();
    manager->promoInProgress = 0;
    engine::log("!!!!iapTag promoResultPopup %s", product.c_str());
    if (product == "nothing") return;
    switch (promotionOnlyIndex(product)) {
        case 13: return openGuildOKPopup(6, "");
        case 14: return openGuildOKPopup(7, "");
        case 15: return openGuildOKPopup(8, "");
        default: break;
    }
    engine::log("!!!!iapTag getConsumIndex()3 =   %d", index);
    if (index >= 17 && index <= 31) return;
    const char* key = "globalstr2003";
    if (index == 1) {
        key = "globalstr34";
    } else if (index >= 2 && index <= 7) {
        key = "globalstr12";
    } else if (index == 8) {
        key = "globalstr35";
    } else if (index == 9) {
        key = "globalstr98";
    } else if (index == 10) {
        key = "globalstr99";
    } else if (index == 11) {
        key = "globalstr100";
    } else if (index == 12) {
        key = "globalstr110";
    } else if (index == 32) {
        key = "globalstr1829";
    }
    engine::log("!!!!iapTag getConsumIndex()4 =   %d", index);
    openGuildOKPopup(0, manager->getLanguageString(key));
}

void MainScene::startPurchase(const std::string& product) {
    bridge().callStaticVoid(HostActivity::kClassName, "startPurchaseProm", "(Ljava/lang/String;)V", product);
}
