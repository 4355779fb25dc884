// The popups of other areas that the equipment screen opens. Until a popup is part of the game
// its opening function only names it in the log; the area that builds it fills the function in.
// Places, z-orders and tags are those the popups expect.
#include "engine/base/Log.h"
#include "gear/BojoGearPopup.h"
#include "gear/GearInformationPopup.h"
#include "gear/GearInformationPopup2.h"
#include "gear/GearPopupKit.h"
#include "gear/GearScene.h"
#include "lobby/InformationPopup.h"

namespace {

void laterScreen(const char* screen) { engine::log("!!!! GearScene -> %s: not in the game yet", screen); }

}  // namespace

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

// Collection book: the read-only viewers of a tapped slot.
void GearScene::openBookGearInformationPopup2() { laterScreen("BookGearInformationPopup2"); }
void GearScene::openBookGearInformationPopup3() { laterScreen("BookGearInformationPopup3"); }

// Settings, help and information.
void GearScene::openPersentInformationPopup() { laterScreen("PersentInformationPopup"); }
// The help page of whatpopupcnt (z 99999); the screen already stands at the wide-screen offset.
void GearScene::openInformationPopup() { InformationPopup::openOn(this, savedata.getwhatpopupcnt(), true); }

// Shop.
void GearScene::openGoldBuyPopup() { laterScreen("GoldBuyPopup"); }
void GearScene::openDiaPopup() { laterScreen("DiaPopup"); }
