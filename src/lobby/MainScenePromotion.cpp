// Store promotions and purchases left pending: the activity's report of a redeemed product,
// which product it is, its verification and grant, and the notice after the grant.
#include <string>

#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "host/JavaBridge.h"
#include "lobby/MainScene.h"
#include "lobby/TownPromotionCheck.h"
#include "net/ServerHelper.h"
#include "shop/IapCatalogue.h"
#include "shop/PurchaseVerification.h"

namespace {

// Carries a redeemed or pending store purchase from the host activity to a notice in the town.
// promoRequest sorts what is pending into three paths: a promotion that asks the server for its
// grant and is verified, a purchase that goes to the verification popup, or an alarm kind. The
// grant path starts wait 61, which the town's tick later picks up in grantPromotionProduct and
// finishes through promoResultPopup. The paths meet in shared state: the wait values, the purchase
// record in the settings store and the promotion flags of GameManager.
host::JavaBridge& bridge() { return host::JavaBridge::getInstance(); }

}  // namespace

// promoConsumeDone is a latch shared with banLookupAndConsume: whichever of the two runs first
// raises it before calling the activity, so the consume call is not repeated while it stays at 1.
// The promotion check below runs on each call, whatever the latch says.
void MainScene::promoRequest() {
    GameManager* manager = GameManager::getInstance();
    if (manager->promoConsumeDone == 0) {
        manager->promoConsumeDone = 1;
        bridge().callStaticVoid(HostActivity::kClassName, "consumeIAPWithGivingDiaAway", "()V");
    }
    TownPromotionCheck::run(savedata, {[this](int promotion) {
                                           engine::log("!!!! iapTag requestDiaFromServer()");
                                           requestDiaFromServer();
                                           startVerifyingANDROID(promotion);
                                       },
                                       [this](int index) { openPurchaseVerification(index); },
                                       [this] {
                                           // The old flag picks the alarm kind, so it must be read
                                           // before it is cleared below. With 97 the kind becomes
                                           // 196, and runTownMotion raises a banner for it on a
                                           // later tick. The default 81 is one of the kinds
                                           // leftToOthers names, so the tick raises nothing for
                                           // it.
                                           switch (savedata.getinapponoff()) {
                                               case 98: savedata.setalarmcnt(195); break;
                                               case 97: savedata.setalarmcnt(196); break;
                                               case 96: savedata.setalarmcnt(197); break;
                                               default: savedata.setalarmcnt(81); break;
                                           }
                                           savedata.setbackbuttoninapponoff(0);
                                           savedata.setinapponoff(0);
                                       }});
}

// Finds the index by exact, case-sensitive comparison, brackets included. Several spellings may
// share an index: "superpass" and "[superpass1]" both give 33, "[mongoldaa]" and "[monthgold]"
// both give 16. A product outside the table gives 0, so 0 must not become the index of an entry.
int MainScene::getConsumIndex(const std::string& product) {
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
    for (const Entry& entry : table) {
        if (product == entry.product) return entry.index;
    }
    return 0;
}

// Starts wait 61. Its answer is taken up by grantPromotionProduct, and there just for a
// popuptouchcnt from 13 to 15.
void MainScene::requestDiaFromServer() {
    engine::log("!!!! iapTag requestDiaFromServer");
    savedata.setinapponoff(0);
    startRequest(61);
}

void MainScene::startVerifyingANDROID(int index) { verifyPromotionPurchase(this, index); }

void MainScene::verifyPromotionPurchase(engine::Node* scene, int index) {
    GameManager* manager = GameManager::getInstance();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    engine::log("iapTag !!!! startVerifying :  ");

    const PurchaseVerification::Record record = PurchaseVerification::Record::fromStore();
    // The token is stored before the record is judged, so a failed or unreadable record replaces
    // the previous token too. The exits below hide the loading layer of the scene, which would
    // otherwise stay over it with no verification running.
    manager->purchaseToken = record.textOf("purchaseToken");
    if (record.text == "nothing_data") {
        manager->hideLoading(scene);
        engine::log("result is nothing. so IAP failed.");
        return;
    }
    if (record.text == "BUY_FAIL") {
        engine::log("iap buy fail");
        manager->hideLoading(scene);
        return;
    }
    if (!record.isObject) {
        // Only a JSON object goes into the verification, so that the record cannot add fields.
        engine::log("iap purchase record unreadable: nothing verified");
        manager->hideLoading(scene);
        return;
    }

    const SaveData savedata;
    const std::string verification = purchaseVerification(store.getInt("savsetrealphoneservercnt", 0),
                                                          savedata.getrecaccessindex(), index, record.text);
    if (!ServerHelper::getInstance()->VerifyGooglePlayFromOrvel(verification)) {
        // Another verification still waits: the purchase stays with the store for the next check.
        manager->hideLoading(scene);
    }
}

// Neither the record nor the user id goes to the log.
std::string MainScene::purchaseVerification(int server, int userIndex, int index, const std::string& record) {
    return PurchaseVerification::googlePlayText(PurchaseVerification::platformUserId(server, userIndex), index,
                                                IapCatalogue::priceOf(index), PurchaseVerification::Record::read(record));
}

void MainScene::promoResultPopup(const std::string& product, int index) {
    GameManager* manager = GameManager::getInstance();
    // Cleared before the early returns: while this flag is up, the tick holds back the server
    // waits and the town's motion, even when the product is "nothing".
    manager->promoInProgress = 0;
    engine::log("!!!!iapTag promoResultPopup %s", product.c_str());
    if (product == "nothing") return;
    switch (IapCatalogue::promotionIndexOf(product)) {
        case 13: return openGuildOKPopup(6, "");
        case 14: return openGuildOKPopup(7, "");
        case 15: return openGuildOKPopup(8, "");
        default: break;
    }
    engine::log("!!!!iapTag getConsumIndex()3 =   %d", index);
    // Indexes 17 to 31, the 4, 5 and 6 star packs of getConsumIndex, end here without a notice.
    // What matches no branch below keeps globalstr2003: index 0, which the tick passes after a
    // grant, or 33 and 34.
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
