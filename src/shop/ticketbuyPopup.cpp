#include "shop/ticketbuyPopup.h"

#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/DiaOkPopup.h"
#include "shop/IAP_INDEX.h"
#include "shop/ShopLabel.h"
#include "shop/ShopPlacement.h"

namespace {

const DailyBuyPopup::Rule kTicketRule{
    CONTENTS_TICKET_BUY, 2, 2, 1, 9, false, true, true, true, "Popup/ticketpopup.png", 479.f, "globalstr1094",
    "globalstr1095", "fonts/nanum.otf", 3,
};

constexpr int kTicketRunningKind = 104;

}  // namespace

ticketbuyPopup::ticketbuyPopup() : DailyBuyPopup(kTicketRule) {}

ticketbuyPopup* ticketbuyPopup::create() { return build<ticketbuyPopup>("ticketbuyPopup"); }

ticketbuyPopup* ticketbuyPopup::openOn(engine::Node* parent, int z) {
    if (!parent) return nullptr;
    ShopPlacement::clearMessage();
    ticketbuyPopup* popup = create();
    if (popup) ShopPlacement::addAt(parent, popup, 0.f, z);
    return popup;
}

void ticketbuyPopup::buildExtras() {
    const engine::Color3B light(235, 235, 235);
    auto* month = engine::Sprite::create("Popup/ticketmonthpopup.png");
    ShopLabel::place(this, month, x(172.f), 173.f, 10, 0.f, 0.f);
    auto* icon = engine::Sprite::create("Popup/packageIcon.png");
    icon->setScale(0.85f);
    ShopLabel::place(month, icon, 65.f, 120.f, 11, 0.f, 0.f);
    engine::Label* title = ShopLabel::make("", 27.f);
    title->setColor(light);
    ShopLabel::darkEdge(title);
    ShopLabel::fit(title, ShopLabel::text("globalstr1365"), 27.f, 250.f);
    ShopLabel::place(month, title, 131.f, 357.f, 3);
    engine::Label* text = ShopLabel::make("", 21.f);
    text->setColor(light);
    ShopLabel::shadow(text);
    ShopLabel::fit(text, ShopLabel::text("globalstr1249"), 21.f, 190.f);
    ShopLabel::place(month, text, 131.f, 116.f, 3);
    monthPrice = ShopLabel::make("", 23.f);
    monthPrice->setColor(light);
    ShopLabel::priceLook(monthPrice);
    ShopLabel::fit(monthPrice, GameManager::getInstance()->getIAPPrice(10), 23.f, 170.f);
    ShopLabel::place(month, monthPrice, 131.f, 69.f, 3);
    engine::Label* pack = ShopLabel::make("", 21.f);
    ShopLabel::shadow(pack);
    pack->setTextColor(engine::Color4B(235, 235, 235, 255));
    ShopLabel::fit(pack, ShopLabel::text("globalstr802"), 21.f, 127.f);
    ShopLabel::place(getPanel(), pack, 81.f, 454.f, 3);
    band.build(this, x(203.f), 433.f, "");
    diaddiFunction();

    engine::Label* notice = ShopLabel::make("", 20.f);
    notice->setColor(engine::Color3B(255, 0, 0));
    ShopLabel::darkEdge(notice);
    ShopLabel::fit(notice, ShopLabel::text("globalstr1974"), 20.f, 290.f);
    ShopLabel::place(this, notice, x(300.f), 150.f, 3);
}

void ticketbuyPopup::diaddiFunction() { band.redraw("globalstr1092", "globalstr1093"); }

void ticketbuyPopup::tickExtras() {
    if (savedata.getdiapopuprefrash() == 1) {
        diaddiFunction();
        savedata.setdiapopuprefrash(0);
    }
    const int kind = savedata.getalarmcnt();
    if (kind != 0 && kind != 9999) showKindHere(kind);
}

void ticketbuyPopup::applyGoods() {
    savedata.setticketstarttime(savedata.getticketstarttime() - kClockSeconds);
    // No cap here: bought tickets may pass the regeneration cap; the sync sets the count.
    savedata.setmyticketvalue(savedata.getmyticketvalue() + kTickets, true);
}

// ---- the pack and month-ticket buttons ------------------------------------------------------

bool ticketbuyPopup::extraButtonHolds(int button, float px, float py) const {
    const float by = static_cast<float>(baseY);
    if (button == kPack) return px >= 493.f && px <= 630.f && py >= by + 410.f && py <= by + 500.f;
    if (button == kMonthTicket) return px >= 214.f && px <= 392.f && py >= 217.f && py <= 307.f;
    return false;
}

int ticketbuyPopup::extraButtonAt(float px, float py) const {
    if (extraButtonHolds(kPack, px, py)) return kPack;
    if (extraButtonHolds(kMonthTicket, px, py)) return kMonthTicket;
    return 0;
}

void ticketbuyPopup::pressExtra(int button) {
    if (button == kPack) showPressCover("ButtonCover/packcover.png", 493.f, static_cast<float>(baseY) + 432.f);
    else showPressCover("ButtonCover/diaframecover.png", 215.f, 217.f);
}

void ticketbuyPopup::actExtra(int button) {
    if (button == kMonthTicket) {
        if (savedata.getmonthticketcnt() != 0) return showKindHere(kTicketRunningKind);
        sound.normalbuttonsound();
        DiaOkPopup::openFor(this, IAP_MONTH_TICKET);
        return;
    }
    ShopPlacement::clearMessage();
    sound.normalbuttonsound();
    savedata.setticketpackcnt(1);
    removeFromParent();
}
