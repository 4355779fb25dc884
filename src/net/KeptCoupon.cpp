/*
 * Stores a single coupon entry that passes through two states: awaiting the platform's answer,
 * with the key and body to send again, then confirmed, with only the diamonds left to report.
 * handedOver() ends either state by removing the entry. At the start, sendAgain() picks up
 * whichever state the store holds.
 */
#include "net/KeptCoupon.h"

#include <json/json.h>

#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "net/KeptResults.h"
#include "net/ServerHelper.h"
#include "net/StoredJson.h"
#include "net/ZelOrvelRest.h"

namespace {

struct Coupon {
    std::string key;
    std::string body;
    int user = 0;
    int server = 0;
    IdempotencyKey::Made made;
    // The diamonds the platform confirmed; 0 while the check waits for its answer.
    int granted = 0;
};

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

// An entry with granted 0 needs its key and body, or there is nothing to send; one with granted
// 300 passes with both empty. An unreadable entry is removed here, so even held() can change the
// store.
bool load(Coupon& out) {
    Json::Value e;
    if (!StoredJson::read(KeptCoupon::kStoreKey, e)) return false;
    if (!e.isObject() || !e["key"].isString() ||
        !e["body"].isString() || !e["user"].isInt() || !e["server"].isInt() || !e["at"].isInt64() ||
        !e["serial"].isInt64() || !e["granted"].isInt() || e["granted"].asInt() < 0 ||
        (e["granted"].asInt() == 0 && (e["key"].asString().empty() || e["body"].asString().empty()))) {
        engine::log("!!!! the kept coupon cannot be read: let go of");
        KeptCoupon::handedOver();
        return false;
    }
    out = Coupon{e["key"].asString(), e["body"].asString(), e["user"].asInt(), e["server"].asInt(),
                 IdempotencyKey::Made{e["at"].asInt64(), e["serial"].asInt64()}, e["granted"].asInt()};
    return true;
}

void save(const Coupon& c) {
    IdempotencyKey::countWhileKept(true);
    Json::Value e(Json::objectValue);
    e["key"] = c.key;
    e["body"] = c.body;
    e["user"] = c.user;
    e["server"] = c.server;
    e["at"] = static_cast<Json::Int64>(c.made.at);
    e["serial"] = static_cast<Json::Int64>(c.made.serial);
    e["granted"] = c.granted;
    StoredJson::write(KeptCoupon::kStoreKey, e);
}

}  // namespace

// A re-send under the stored key changes nothing; another key takes the entry over, with the
// account signed in now.
void KeptCoupon::keep(const std::string& key, const IdempotencyKey::Made& made, const std::string& body) {
    Coupon kept;
    if (load(kept) && kept.key == key) return;
    // One coupon is checked at a time: a check of another coupon follows the answer of the one
    // before, which let it go.
    const SaveData data;
    save(Coupon{key, body, data.getrecaccessindex(), data.getrealphoneservercnt(), made, 0});
}

// Needs diamonds above 0: key and body are cleared, and load() discards an entry that has neither
// them nor a grant.
void KeptCoupon::confirmed(int diamonds) {
    Coupon kept;
    if (!load(kept)) return;
    kept.granted = diamonds;
    kept.key.clear();
    kept.body.clear();
    save(kept);
}

// The entry goes before the count is asked for: KeptResults::count() may save, which calls held(),
// and an unreadable entry still stored would lead back here.
void KeptCoupon::handedOver() {
    if (!store().hasKey(kStoreKey)) return;
    store().removeKey(kStoreKey);
    IdempotencyKey::countWhileKept(KeptResults::count() > 0);
}

// The grant is stored as a report before the coupon entry goes, so an interruption between the two
// steps does not lose it.
void KeptCoupon::reportNow(int diamonds) {
    KeptResults::reportCouponGrant(diamonds);
    handedOver();
}

bool KeptCoupon::held() {
    Coupon kept;
    return load(kept);
}

void KeptCoupon::sendAgain() {
    Coupon kept;
    if (!load(kept)) return;
    const SaveData data;
    if (kept.user != data.getrecaccessindex() || kept.server != data.getrealphoneservercnt()) {
        engine::log("!!!! a kept coupon of another account waits for it");
        return;
    }
    // Comes before the age check, which concerns the stored key only: a confirmed grant is
    // reported under a fresh one.
    if (kept.granted > 0) {
        reportNow(kept.granted);
        return;
    }
    std::string why;
    if (!IdempotencyKey::sendableAgain(kept.made, why)) {
        engine::log("!!!! the kept coupon check is past its key's re-send bound (%s): let go of", why.c_str());
        handedOver();
        return;
    }
    engine::log("!!!! a coupon check the platform has not answered goes out again");
    Orvel::ZelOrvelRest::getInstance()->sendAgain(kept.body, kept.key, [](bool ok, const std::string& reply) {
        ServerHelper::getInstance()->onKeptCouponAnswer(ok, reply);
    });
}
