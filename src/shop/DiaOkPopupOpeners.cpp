// The screens of other areas that a grant hands on to. Until a screen is part of the game its
// function names it in the log and the popup closes by itself; the area that builds the screen
// fills the function in.
#include "contents/GoldMakePopup.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "gear/PackGearResultPopup.h"
#include "shop/DiaOkPopup.h"

// Gear packs: the running scene is replaced by PackGearResultPopup, made over the frames after
// from the pack the grant reply handed over; the popup goes with the old scene. Answers whether
// the scene can be made.
bool DiaOkPopup::showPackGearResult() { return PackGearResultPopup::replaceOverFrames(); }

// Monthly gold: the gold mine that opened this popup (its parent) removes itself from its
// parent, taking the popup with it; its next opening reads the bonus. Opened elsewhere, the
// popup closes alone.
void DiaOkPopup::closeWithGoldMine() {
    unschedule(&DiaOkPopup::scheduleFunction);
    if (auto* mine = dynamic_cast<GoldMakePopup*>(getParent())) {
        GameManager::getInstance()->goldMakeMode = 0;
        mine->removeFromParent();
        return;
    }
    removeFromParent();
}
