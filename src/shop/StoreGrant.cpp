/*
 * Turns a grant verdict into an outcome and, for a final one, has the host activity consume the
 * purchase through a static Java call; outcomeOf alone does the mapping, without side effects.
 */
#include "shop/StoreGrant.h"

#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "host/JavaBridge.h"

namespace {

constexpr int kGranted = 1;
constexpr int kAlreadyGranted = 100;
constexpr int kGrantRefused = 10000;
constexpr int kOneStore = 2;

}  // namespace

StoreGrant::Outcome StoreGrant::outcomeOf(int verdict, bool sentWithoutToken) {
    if (verdict == kGranted) return Outcome::Granted;
    // Comes after the check for 1, so a tokenless 1 still grants, while a tokenless 100 or 10000
    // is Kept.
    if (sentWithoutToken) return Outcome::Kept;
    return verdict == kAlreadyGranted || verdict == kGrantRefused ? Outcome::Ended : Outcome::Kept;
}

StoreGrant::Outcome StoreGrant::answer(int verdict, bool sentWithoutToken) {
    const Outcome outcome = outcomeOf(verdict, sentWithoutToken);
    if (outcome == Outcome::Kept) return outcome;
    const bool oneStore = GameManager::getInstance()->marketCode == kOneStore;
    host::JavaBridge::getInstance().callStaticVoid(
        HostActivity::kClassName, oneStore ? "oneStoreConsumeIAPWithoutGivingDiaAway" : "consumeIAPWithoutGivingDiaAway",
        "()V");
    return outcome;
}
