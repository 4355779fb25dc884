// The popups the equipment screen opens, its own and other areas', one function each. Places,
// z-orders and tags are those the popups expect.
#include "gear/BojoGearPopup.h"
#include "gear/BookGearInformationPopup2.h"
#include "gear/BookGearInformationPopup3.h"
#include "gear/GearInformationPopup.h"
#include "gear/GearInformationPopup2.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "gear/GearScene.h"
#include "lobby/InformationPopup.h"
#include "lobby/PersentInformationPopup.h"
#include "shop/DiaPopup.h"
#include "shop/GoldBuyPopup.h"

// Gear information: the detail popups of a released grid cell (their hand-off values are set),
// and the auxiliary slot chooser that the crystal and auxiliary popup asks for.
void GearScene::openGearInformationPopup() {
    if (GearInformationPopup* popup = GearInformationPopup::create()) {
        GearPopupKit::addAtOrigin(this, popup, 99999, kDetailPopupTag);
    }
}
void GearScene::openGearInformationPopup2() {
    if (GearInformationPopup2* popup = GearInformationPopup2::create()) {
        GearPopupKit::addAtOrigin(this, popup, 99999, kDetailPopup2Tag);
    }
}
void GearScene::openBojoGearPopup() {
    if (BojoGearPopup* chooser = BojoGearPopup::create()) GearPopupKit::addAtOrigin(this, chooser, 99999);
}

// Collection book: the read-only viewers of a tapped slot, at (0, 0) on the screen (which stands
// at the wide-screen offset); crystal cards carry the tag the tick removes.
void GearScene::openBookGearInformationPopup2() {
    const bool cristal = GearItem::isCristal(savedata.getgardeptouchcnt());
    BookGearInformationPopup2::openOn(this, engine::Vec2(0.f, 0.f), cristal ? kDetailPopup2Tag : -1);
}
void GearScene::openBookGearInformationPopup3() { BookGearInformationPopup3::openOn(this, engine::Vec2(0.f, 0.f)); }

// Settings, help and information.
void GearScene::openPersentInformationPopup() { PersentInformationPopup::openOn(this, engine::Vec2(0.f, 0.f)); }
// The help page of whatpopupcnt (z 99999); the screen already stands at the wide-screen offset.
void GearScene::openInformationPopup() { InformationPopup::openOn(this, savedata.getwhatpopupcnt(), true); }

// Shop: the gold purchase at the wide-screen offset and the diamond shop (z 99999).
void GearScene::openGoldBuyPopup() { GoldBuyPopup::openOn(this); }
void GearScene::openDiaPopup() { DiaPopup::openOn(this); }
