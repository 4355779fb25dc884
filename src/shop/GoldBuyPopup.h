#pragma once

#include "shop/DailyBuyPopup.h"

// The gold shop: 20,000 gold for diamonds within the day's buys of the VIP level (purchase
// code 3). Its content is drawn on the 1280-wide design: openOn places it at the window's
// x-offset.
class GoldBuyPopup final : public DailyBuyPopup {
public:
    static constexpr int kGold = 20000;

    static GoldBuyPopup* create();
    // Clears the message hand-off, builds the shop and adds it to `parent` at z-order 99999
    // (with `tag` unless -1).
    static GoldBuyPopup* openOn(engine::Node* parent, int tag = -1);

    GoldBuyPopup();

private:
    void applyGoods() override;
};
