#pragma once

#include <string>

#include "net/IdempotencyKey.h"

// The coupon the platform was asked to confirm and whose grant the game server has not been
// told of, kept in the settings store ("savkeptcoupon") as a battle's report is kept
// (KeptResults): the platform uses a coupon up at its first confirmation, so a confirmation whose
// every reply was lost would otherwise burn it. Kept from the check's first sending with its
// envelope and key; once the platform's answer confirms it, as the diamonds it grants until their
// report to the game server is kept in its turn; let go of when the platform refuses it. Still
// kept at the next start, the check goes out again with its key (the platform answers it as it
// answered the first) and a confirmed coupon is reported, ahead of the full load's answers.
class KeptCoupon final {
public:
    static constexpr const char* kStoreKey = "savkeptcoupon";

    // The check goes out (its first sending and every re-send).
    static void keep(const std::string& key, const IdempotencyKey::Made& made, const std::string& body);
    // The platform confirmed the coupon, granting this many diamonds.
    static void confirmed(int diamonds);
    // Its grant's report is kept now (KeptResults), or the platform refused the coupon.
    static void handedOver();
    // The platform confirmed a coupon with no screen to report it: its grant is reported now.
    static void reportNow(int diamonds);
    // At the start (KeptResults::sendAgain): the check of the signed-in account goes out again, or
    // its confirmed grant is reported.
    static void sendAgain();
    // Whether a coupon is kept.
    static bool held();

    KeptCoupon() = delete;
};
