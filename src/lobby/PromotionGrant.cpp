/*
 * Maps the server's verdict to an outcome and credits the product's goods when that outcome is
 * neither Ended nor Kept. Both of those return before any balance is touched, so a grant never
 * stops halfway on a refusal.
 */
#include "lobby/PromotionGrant.h"

#include <cstdint>

#include "core/SaveData.h"
#include "core/Saturate.h"
#include "engine/base/Log.h"
#include "shop/IapCatalogue.h"
#include "shop/StoreGrant.h"

namespace {

struct Goods {
    int tickets;
    int diamonds;
};

// Any number other than 13 or 14 gets the 500 diamonds, so callers must pass promotion products
// only.
Goods goodsOf(int product) {
    switch (product) {
        case 13: return {40, 400};
        case 14: return {200, 4000};
        default: return {0, 500};
    }
}

}  // namespace

bool PromotionGrant::apply(SaveData& data, int product, int verdict) {
    // The promotions' reports always carry their fixed token.
    const StoreGrant::Outcome outcome = StoreGrant::answer(verdict, false);
    if (outcome == StoreGrant::Outcome::Ended) {
        engine::log("!!!! iapTag promotion grant refused: %d", verdict);
        return false;
    }
    if (outcome == StoreGrant::Outcome::Kept) {
        engine::log("!!!! iapTag promotion grant answered %d: nothing credited, the purchase kept", verdict);
        return false;
    }
    const Goods goods = goodsOf(product);
    if (goods.tickets != 0) {
        data.setmyticketvalue(Saturate::add(data.getmyticketvalue(), goods.tickets), true);
        // 40 tickets at 600 seconds move the start time back by 24000 seconds; a product without
        // tickets leaves the clock alone.
        const int64_t back = Saturate::wideMultiply(goods.tickets, IapCatalogue::kSecondsPerTicket);
        data.setticketstarttime(Saturate::subtract(data.getticketstarttime(), back));
    }
    data.setmydiavalue(Saturate::add(data.getmydiavalue(), goods.diamonds));
    return true;
}
