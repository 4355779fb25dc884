// The screens of other areas that a grant hands on to. Until a screen is part of the game its
// function names it in the log and the popup closes by itself; the area that builds the screen
// fills the function in.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "gear/PackGearResultPopup.h"
#include "shop/DiaOkPopup.h"

// Gear packs: the running scene is replaced by PackGearResultPopup::createScene(), built from
// the pack the grant reply handed over; the popup goes with the old scene. Answers whether the
// scene was replaced.
bool DiaOkPopup::showPackGearResult() {
    engine::Scene* reveal = PackGearResultPopup::createScene();
    if (!reveal) return false;
    engine::Director::getInstance()->replaceScene(reveal);
    return true;
}

// Monthly gold: the gold mine that opened this popup (its parent) removes itself from its
// parent, taking the popup with it.
void DiaOkPopup::closeWithGoldMine() {
    engine::log("!!!! DiaOkPopup -> GoldMakePopup (closes with the purchase popup): not in the game yet");
    unschedule(&DiaOkPopup::scheduleFunction);
    removeFromParent();
}
