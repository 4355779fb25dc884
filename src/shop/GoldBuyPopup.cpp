/*
 * Supplies the gold version of the daily buy popup: a rule for the base class, a way to open it on
 * a parent, and the gold that applyGoods adds to the saved total.
 */
#include "shop/GoldBuyPopup.h"

#include "core/GameManager.h"
#include "shop/ShopPlacement.h"

namespace {

const DailyBuyPopup::Rule kGoldRule{
    CONTENTS_GOLD_BUY, 3, 1, 2, 10, true, false, false, false, "Popup/goldpopup.png", 322.f, "globalstr602",
    "globalstr603", "", 13,
};

}  // namespace

GoldBuyPopup::GoldBuyPopup() : DailyBuyPopup(kGoldRule) {}

GoldBuyPopup* GoldBuyPopup::create() { return build<GoldBuyPopup>("GoldBuyPopup"); }

GoldBuyPopup* GoldBuyPopup::openOn(engine::Node* parent, int tag) {
    // Without a parent nothing happens, and the message hand-off is left uncleared.
    if (!parent) return nullptr;
    ShopPlacement::clearMessage();
    GoldBuyPopup* popup = create();
    if (popup) {
        const float offset = static_cast<float>(GameManager::getInstance()->winWidthOffset);
        ShopPlacement::addAt(parent, popup, offset, kZOrder, tag);
    }
    return popup;
}

void GoldBuyPopup::applyGoods() { savedata.setmygoldvalue(savedata.getmygoldvalue() + kGold); }
