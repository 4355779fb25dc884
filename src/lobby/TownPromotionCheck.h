#pragma once

#include <functional>

class SaveData;

// The check both towns make for a store purchase the activity redeemed or left pending: when the
// activity reports one (or a recovery is pending), a promotion-only product is granted, a
// product of the diamond shop is handed to the purchase popup for its verification, and
// otherwise the town says what it has to say. The recovery mark is cleared either way.
class TownPromotionCheck final {
public:
    struct Hooks {
        std::function<void(int promotion)> grantPromotion;  // once per grant (the grant-running mark)
        std::function<void(int iapIndex)> openPurchase;
        std::function<void()> noProduct;  // may be empty
    };

    static void run(SaveData& data, const Hooks& hooks);

    TownPromotionCheck() = delete;
};
