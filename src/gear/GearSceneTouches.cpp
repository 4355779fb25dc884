// The equipment screen's touches and back key: the press of a grid cell or a control at touch
// start, its feedback while the finger moves, and its action when the finger lifts over it.
#include <cmath>

#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearScene.h"
#include "gear/GearSlot.h"
#include "lobby/MainScene.h"
#include "lobby/SetPopup.h"

namespace {

// A finger may drift this far on either axis before a held grid cell is let go. The test is
// strict, so a drift of exactly 25 still counts as a tap.
constexpr float kDragCancel = 25.f;
const engine::Color3B kPressTint(130, 130, 130);
// The resting colour of the percentage caption. It is slightly off white, so the caption is
// restored to this while the button itself goes back to white.
const engine::Color3B kCaptionTint(235, 235, 235);

// Two x limits, then two y limits, not an origin with a size. The positional initialisers below
// rely on this order, and y grows upwards.
struct Area {
    float left;
    float right;
    float bottom;
    float top;
};

// All four edges count as inside. Neighbouring tabs therefore start one unit on, at 726 after 725,
// so that no point lies in two of them.
bool within(const Area& a, const engine::Vec2& p) {
    return p.x >= a.left && p.x <= a.right && p.y >= a.bottom && p.y <= a.top;
}

// The slot rows A to E: their x ranges, all at y 150 to 256.
constexpr float kSlotLeft[5] = {16.f, 129.f, 242.f, 355.f, 468.f};

// The anchor travels with the picture because the back button's cover hangs from its upper left
// corner and the others stand on their lower left.
struct Cover {
    const char* picture;
    engine::Vec2 anchor;
    engine::Vec2 at;
};

}  // namespace

// Every range in inside() and the grid's own area are in these coordinates. With an offset of 100
// a touch at x 700 becomes 600; y needs no shift.
engine::Vec2 GearScene::designPoint(engine::Touch* touch) const {
    const engine::Vec2 location = touch->getLocation();
    return engine::Vec2(location.x - static_cast<float>(GameManager::getInstance()->winWidthOffset), location.y);
}

// The one hit test shared by press, move and release, so a control cannot light up in one place
// and act in another. It reads titleLabel whatever the control, so the touch handlers call
// finishBuild first.
bool GearScene::inside(int control, const engine::Vec2& p) const {
    const float title = titleLabel->getContentSize().width;
    switch (control) {
        case BACK: return within({0.f, 160.f, 620.f, 720.f}, p);
        case TAB1: return within({589.f, 725.f, 595.f, 653.f}, p);
        case TAB2: return within({726.f, 861.f, 595.f, 653.f}, p);
        case TAB3: return within({862.f, 998.f, 595.f, 653.f}, p);
        case TAB4: return within({999.f, 1135.f, 595.f, 653.f}, p);
        case TAB5_GEAR:
        case TAB5_CRISTAL: return within({1136.f, 1272.f, 595.f, 653.f}, p);
        case GOLD: return within({777.f, 1045.f, 660.f, 720.f}, p);
        case DIAMONDS: return within({1069.f, 1270.f, 660.f, 720.f}, p);
        case PERCENTAGES: return within({307.f, 478.f, 0.f, 71.f}, p);
        case SLOT_A:
        case SLOT_B:
        case SLOT_C:
        case SLOT_D:
        case SLOT_E: {
            // The index relies on SLOT_A to SLOT_E being consecutive values. SLOT_C gives index 2
            // and so x 242 to 348.
            const float left = kSlotLeft[control - SLOT_A];
            return within({left, left + 106.f, 150.f, 256.f}, p);
        }
        case SLOT_SIX:
            return within({slot6Position.x, slot6Position.x + 118.f, slot6Position.y, slot6Position.y + 118.f}, p);
        // The help button follows the title's text: with a title 120 wide it answers from x 253 to
        // 373.
        case HELP: return within({title + 133.f, title + 253.f, 630.f, 720.f}, p);
        case SWITCH: return within({400.f, 500.f, 630.f, 720.f}, p);
        default: return false;
    }
}

// ----- Touch start -------------------------------------------------------------------------------

bool GearScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    finishBuild();
    // Until an equip's or a reply's list is drawn the grid shows the gear as it was before it.
    if (touchLocked || equipFramesLeft > 0 || listFramesLeft > 0) return false;
    const engine::Vec2 p = designPoint(touch);
    if (within({606.f, 1252.f, 62.f, 595.f}, p)) touchGrid(p);

    // Each control that holds the point does its work; the last one sets the code.
    const bool gearView = viewMode == 1;
    // Both fifth tab codes cover the same area. The view picks the code here, and the release
    // checks the view again before acting on it.
    const int tabs[5] = {TAB1, TAB2, TAB3, TAB4, gearView ? TAB5_GEAR : TAB5_CRISTAL};
    if (inside(BACK, p)) pressControl(BACK, p);
    for (int i = 0; i < 5; ++i) {
        // In the gear view the tab already shown does not respond. The crystal view loads
        // categories 6 to 10, which never equal i + 1, so its current tab can be pressed to load
        // again.
        if (inside(tabs[i], p) && shownCategory != i + 1) pressControl(tabs[i], p);
    }
    for (int control : {GOLD, DIAMONDS, PERCENTAGES}) {
        if (inside(control, p)) pressControl(control, p);
    }
    for (int row = 0; row < 5; ++row) {
        if (!inside(SLOT_A + row, p)) continue;
        if (gearView) pressControl(SLOT_A + row, p);
        // Slots act at touch start, and releaseControl has no branch for them. The code set by
        // pressControl only serves the cover, which the crystal view goes without.
        tapSlot(row, gearView);
    }
    if (inside(HELP, p)) pressControl(HELP, p);
    if (gearView && inside(SLOT_SIX, p)) {
        pressControl(SLOT_SIX, p);
        tapSlot(5, true);
    }
    if (gearView && inside(SWITCH, p)) {
        // Below stage 41 the code stays NONE, so lifting the finger does not switch the view. From
        // 41 on the press only records SWITCH, and the work waits for the release.
        pressedButton = NONE;
        if (savedata.getnowstage() < 41) {
            sound.normalbuttonsound();
            showAlarm(164);
        } else {
            pressedButton = SWITCH;
        }
    }
    return true;
}

void GearScene::touchGrid(const engine::Vec2& p) {
    touchStartX = p.x;
    touchStartY = p.y;
    const float offsetY = gridScrollView->getContentOffset().y;
    // Turns the screen point into the scrolled content's coordinates, as a rectangle of one unit.
    // With a content offset of -1000, a touch at 700, 300 becomes 94, 1284.
    touchRect = ScrollRect{static_cast<int>(p.x - 606.f), static_cast<int>(p.y - offsetY - 16.f), 1, 1};
    // Cleared before the search, so a touch that meets no touchable cell leaves no item selected.
    // ganghwajeryutempFunction later compares the owned copies with this uid.
    GameManager::getInstance()->selectedGearUid = 0;
    touchedRow = 0;
    touchedColumn = 0;
    for (int k = 0; k < kCells; ++k) {
        if (!collision(cellRects[k], touchRect) || cellTouchable[k] != 1) continue;
        // Rows and columns count from 1 so that 0 can mean no cell is held. The first cell, k = 0,
        // is row 1, column 1.
        touchedRow = k / kColumns + 1;
        touchedColumn = k % kColumns + 1;
        gridHighlight->setPosition(engine::Vec2(static_cast<float>(cellRects[k].x), static_cast<float>(cellRects[k].y)));
        gridHighlight->setVisible(true);
        // Comes before the cell's badge sprite is used, here as in tintNewBadge and releaseCell.
        // Keep that order in new code that touches the badge.
        readyCell(k);
        cellNewSprites[k]->setColor(engine::Color3B(80, 80, 80));
        GameManager::getInstance()->selectedGearUid = gearListUids[k];
        selectedCode = gearList[k].code;
        selectedGanghwa = gearList[k].ganghwa;
    }
}

// The pressed control's code and its feedback: a cover picture, or the tint of the percentage
// and help buttons.
void GearScene::pressControl(int control, const engine::Vec2&) {
    pressedButton = control;
    if (control == PERCENTAGES) {
        percentButton->setColor(kPressTint);
        percentButtonLabel->setColor(kPressTint);
        return;
    }
    if (control == HELP) {
        infoButton->setColor(kPressTint);
        return;
    }
    const char* tabCover = "ButtonCover/geardepbuttoncover.png";
    const char* slotCover = "ButtonCover/minigearframecover.png";
    const engine::Vec2 lowerLeft(0.f, 0.f);
    Cover cover{"", lowerLeft, {}};
    // These places are separate from the touch ranges in inside(), so moving a control means
    // changing both. Tab 2, for instance, is drawn from 725 and answers from 726.
    switch (control) {
        case BACK: cover = {"ButtonCover/backbuttoncover.png", engine::Vec2(0.f, 1.f), {10.f, 716.f}}; break;
        case TAB1: cover = {tabCover, lowerLeft, {589.f, 592.f}}; break;
        case TAB2: cover = {tabCover, lowerLeft, {725.f, 592.f}}; break;
        case TAB3: cover = {tabCover, lowerLeft, {862.f, 592.f}}; break;
        case TAB4: cover = {tabCover, lowerLeft, {999.f, 592.f}}; break;
        case TAB5_GEAR:
        case TAB5_CRISTAL: cover = {tabCover, lowerLeft, {1134.f, 592.f}}; break;
        case GOLD: cover = {"ButtonCover/valueframecover3.png", lowerLeft, {161.f, 607.f}}; break;
        case DIAMONDS: cover = {"ButtonCover/valueframecover4.png", lowerLeft, {161.f, 607.f}}; break;
        case SLOT_SIX: cover = {slotCover, lowerLeft, slot6Position + engine::Vec2(6.f, 6.f)}; break;
        // Meant for SLOT_A to SLOT_E alone. A new control without its own case would land here and
        // index kSlotLeft out of range; SWITCH avoids this by never passing through pressControl.
        default: cover = {slotCover, lowerLeft, {kSlotLeft[control - SLOT_A], 150.f}}; break;
    }
    pressCover->setTexture(cover.picture);
    // One sprite serves all covers, so the anchor is set every time. Otherwise a tab pressed after
    // the back button would keep the upper left anchor and its cover would sit too low.
    pressCover->setAnchorPoint(cover.anchor);
    pressCover->setPosition(cover.at);
    pressCover->setVisible(true);
}

// The item of a slot for the read-only viewers.
void GearScene::slotViewerHandoff(int slot) {
    // Slots count from 1 and these arrays from 0: slot 7 reads entry 6 of both.
    savedata.settempganghwacnt(savedata.getserverganghwa(slot - 1));
    savedata.setgeartouchcnt(equippedCodes[static_cast<size_t>(slot - 1)]);
    savedata.setgeardeptouchcnt(GearSlot::categoryOf(slot));
    resetMessageValues();
    sound.normalbuttonsound();
}

// The set pieces the viewer's set information shows.
void GearScene::setHandoff() { SetPopup::handOffPlayersSet(); }

// A tap on slot row A..E (0..4) or on the sixth slot (5) opens its viewer at once, or says why
// it cannot.
void GearScene::tapSlot(int row, bool gearView) {
    const int stage = savedata.getnowstage();
    if (!gearView) {
        static const int kEmptyKinds[5] = {165, 166, 167, 176, 177};
        // The crystal rows are slots 7 to 11. Row 5 is only passed with gearView true, which keeps
        // the index into the five alarm kinds within bounds.
        const int slot = row + 7;
        if (equippedCodes[static_cast<size_t>(slot - 1)] == 0) {
            showAlarm(kEmptyKinds[row]);
            return;
        }
        slotViewerHandoff(slot);
        openBookGearInformationPopup2();
        return;
    }
    // Slots 1 to 3 go straight to the viewer, with neither the stage check nor the empty check
    // that slots 4 to 6 have.
    if (row <= 2) {
        slotViewerHandoff(row + 1);
        setHandoff();
        openBookGearInformationPopup3();
        return;
    }
    if (row == 5) {
        // The stage is tested before the empty slot, so a player below stage 26 gets the stage's
        // message. Tab 5 opens at the same stage in releaseControl; keep the two in step.
        if (stage < 26) return showAlarm(126);
        if (equippedCodes[5] == 0) return showAlarm(127);
        slotViewerHandoff(6);
        setHandoff();
        openBookGearInformationPopup3();
        return;
    }
    const int slot = row + 1;
    // Only rows 3 and 4 get here. Slot 4 opens at stage 11, as tab 4 does, and slot 5 at stage 21,
    // each with its own message.
    if (stage < (slot == 4 ? 11 : 21)) return showAlarm(slot == 4 ? 36 : 37);
    if (equippedCodes[static_cast<size_t>(slot - 1)] == 0) return showAlarm(35);
    slotViewerHandoff(slot);
    openBookGearInformationPopup2();
}

// ----- Moves -------------------------------------------------------------------------------------

void GearScene::tintNewBadge(const engine::Color3B& color) {
    if (touchedRow == 0 || touchedColumn == 0) return;
    // The inverse of the row and column worked out in touchGrid.
    const int k = (touchedRow - 1) * kColumns + (touchedColumn - 1);
    if (k < 0 || k >= kCells) return;
    readyCell(k);
    cellNewSprites[k]->setColor(color);
}

void GearScene::setPressFeedback(bool on) {
    if (pressedButton == PERCENTAGES) {
        percentButton->setColor(on ? kPressTint : engine::Color3B::WHITE);
        percentButtonLabel->setColor(on ? kPressTint : kCaptionTint);
    } else if (pressedButton == HELP) {
        infoButton->setColor(on ? kPressTint : engine::Color3B::WHITE);
    } else if (pressedButton != SWITCH && pressedButton != NONE) {
        // SWITCH and NONE are kept out because they never set a cover; showing it for them would
        // bring back the picture of an earlier press.
        pressCover->setVisible(on);
    }
}

void GearScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    finishBuild();
    if (touchLocked) return;
    const engine::Vec2 p = designPoint(touch);
    if (touchedRow != 0 && (std::fabs(p.x - touchStartX) > kDragCancel || std::fabs(p.y - touchStartY) > kDragCancel)) {
        // The badge is found through touchedRow and touchedColumn, so its colour must be restored
        // before they are cleared.
        tintNewBadge(engine::Color3B::WHITE);
        gridHighlight->setVisible(false);
        // Dropping the cell is final for this touch: moving the finger back does not pick it up
        // again.
        touchedRow = 0;
        touchedColumn = 0;
    }
    // Unlike a grid cell, a control keeps its code when the finger slides off, so sliding back
    // lights it again and a release there still counts.
    if (pressedButton != NONE) setPressFeedback(inside(pressedButton, p));
}

// ----- Release -----------------------------------------------------------------------------------

void GearScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    finishBuild();
    if (touchLocked) return;
    const engine::Vec2 p = designPoint(touch);
    gridHighlight->setVisible(false);
    pressCover->setVisible(false);
    tintNewBadge(engine::Color3B::WHITE);
    // A held cell takes precedence, and the controls are only looked at when none is held.
    if (touchedRow != 0 && touchedColumn != 0) {
        releaseCell();
    } else {
        releaseControl(p);
    }
    // Cleared last, since the badge tint and both release functions read these values.
    touchedRow = 0;
    touchedColumn = 0;
    pressedButton = NONE;
}

void GearScene::releaseCell() {
    const int k = (touchedRow - 1) * kColumns + (touchedColumn - 1);
    savedata.setgeartouchcnt(selectedCode);
    savedata.setgeardeptouchcnt(shownCategory);
    savedata.settempganghwacnt(selectedGanghwa);
    savedata.setgearingonoff(0);
    savedata.setrecgearingcnt(0);
    // Reads the code and level stored just above and the uid chosen at touch start, so it must
    // follow those setters.
    ganghwajeryutempFunction();
    if (gearList[k].equipMark != 0) {
        const bool onlySecondSlot = shownCategory == 4 && equippedCodes[3] == 0 && equippedCodes[4] != 0;
        // A marked cell in the first column normally gives 1. In category 4 with entry 3 empty and
        // entry 4 filled it gives 2, because the only worn item is then in the second of the two
        // slots.
        savedata.setrecgearingcnt(touchedColumn == 2 || onlySecondSlot ? 2 : 1);
        savedata.setgearingonoff(1);
    }
    readyCell(k);
    cellNewSprites[k]->setVisible(false);

    if (shownCategory >= 1 && shownCategory <= 3) {
        if (!tutorialFinished()) {
            const int step = savedata.gettutorialcnt();
            // During the tutorial one cell alone may be opened. At steps 10 and 11 it must also
            // wait for the flag that finishListRequest sets, so a tap before the new category's
            // list has arrived gets message 65.
            const bool pointed = touchedRow == 50 && touchedColumn == 2 &&
                                 (step == 9 || (step == 10 && tutorialStepTen) || (step == 11 && tutorialStepEleven));
            if (!pointed) return showAlarm(65);
            if (tutorialHand) tutorialHand->setVisible(false);
            if (tutorialRing) tutorialRing->setVisible(false);
        }
        resetMessageValues();
        sound.normalbuttonsound();
        openGearInformationPopup();
    } else if (shownCategory == 4 || GearItem::isCristal(shownCategory)) {
        sound.normalbuttonsound();
        openGearInformationPopup2();
    } else if (shownCategory == 5) {
        resetMessageValues();
        sound.normalbuttonsound();
        openGearInformationPopup();
    }
}

void GearScene::loadCategory(int category) {
    sound.normalbuttonsound();
    // Changes at once, while the grid is redrawn only when the tick finds the reply and runs
    // finishListRequest. That function chooses the view by viewMode, so a caller changing views
    // must set it before calling here.
    shownCategory = category;
    savedata.setgeardeptouchcnt(category);
    startRequest(29);
}

void GearScene::releaseControl(const engine::Vec2& p) {
    const bool gearView = viewMode == 1;
    const bool finished = tutorialFinished();
    const int step = savedata.gettutorialcnt();
    const int stage = savedata.getnowstage();
    // A control acts only if the press began on it and the finger lifts over it; sliding off
    // cancels.
    auto acts = [&](int control) { return pressedButton == control && inside(control, p); };

    // Tabs 1 to 3: in the gear view gated by the tutorial (tab 2 also opens at step 10, tab 3 at 11).
    const struct {
        int control;
        // The tutorial step at which the tab opens early. Tab 1 has -1, so in the gear view it
        // waits for the tutorial's end.
        int step;
    } mainTabs[] = {{TAB1, -1}, {TAB2, 10}, {TAB3, 11}};
    for (int i = 0; i < 3; ++i) {
        if (!acts(mainTabs[i].control)) continue;
        if (!gearView) {
            // The same tab gives a crystal category five above its gear one: tab 3 loads 8 here
            // and 3 in the gear view.
            loadCategory(6 + i);
        } else if (finished || step == mainTabs[i].step) {
            loadCategory(1 + i);
        } else {
            showAlarm(65);
        }
    }
    if (acts(TAB4)) {
        if (!gearView) {
            loadCategory(9);
        } else if (stage <= 10) {
            showAlarm(47);
        } else {
            loadCategory(4);
        }
    }
    if (gearView && acts(TAB5_GEAR)) {
        if (stage <= 25) {
            showAlarm(124);
        } else {
            loadCategory(5);
        }
    }
    if (!gearView && acts(TAB5_CRISTAL)) loadCategory(10);
    if (acts(GOLD)) {
        if (finished) {
            sound.normalbuttonsound();
            resetMessageValues();
            openGoldBuyPopup();
        } else {
            showAlarm(65);
        }
    }
    if (acts(DIAMONDS)) {
        if (finished) {
            sound.normalbuttonsound();
            savedata.setpopuptouchcnt(0);
            resetMessageValues();
            openDiaPopup();
        } else {
            showAlarm(65);
        }
    }
    if (acts(PERCENTAGES)) {
        sound.normalbuttonsound();
        for (int i = 6; i <= 10; ++i) {
            // Entries 6 to 10 are the crystal slots 7 to 11, copied under the same index for the
            // percentage popup.
            savedata.setrecsangdegear(i, equippedCodes[static_cast<size_t>(i)]);
            savedata.setserversangdeganghwa(i, savedata.getserverganghwa(i));
        }
        openPersentInformationPopup();
    }
    if (acts(HELP)) {
        sound.normalbuttonsound();
        savedata.setwhatpopupcnt(gearView ? 6 : 26);
        openInformationPopup();
    }
    if (acts(BACK)) {
        if (!gearView) {
            // Back in the crystal view returns to the first gear category instead of leaving. The
            // mode is set first, or the reply would be drawn as a crystal list.
            viewMode = 1;
            loadCategory(1);
        } else if (finished || step == 12) {
            // Step 12 is let through because the tutorial's hand points at this very button then.
            sound.normalbuttonsound();
            resetMessageValues();
            // onKeyReleased does nothing unless this count is 0, so the back key cannot start a
            // second departure right after this one.
            savedata.setbackbuttoncnt(3);
            leave();
        } else {
            showAlarm(65);
        }
    }
    if (gearView && acts(SWITCH)) {
        // The lock holds until finishListRequest lifts it. GearingRest sends its request only when
        // viewMode is 1, which the condition above ensures; without a request that reply would not
        // come to unlock the screen.
        touchLocked = 1;
        GearingRest();
    }

    // Done wherever the finger lifts, so the tint also goes when the press was cancelled.
    if (pressedButton == PERCENTAGES) {
        percentButton->setColor(engine::Color3B::WHITE);
        percentButtonLabel->setColor(kCaptionTint);
    }
    if (pressedButton == HELP) infoButton->setColor(engine::Color3B::WHITE);
}

// ----- Back key and leaving -------------------------------------------------------------------------

void GearScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    finishBuild();
    // Draws what is left of a list reply at once instead of over the coming frames, so the key
    // acts on a complete screen.
    finishList();
    if (savedata.getbackbuttoncnt() != 0 || key != engine::KeyCode::KEY_BACK) return;
    if (!tutorialFinished()) {
        savedata.setbackbuttoncnt(3);
        showAlarm(65);
        return;
    }
    sound.normalbuttonsound();
    resetMessageValues();
    savedata.setbackbuttoncnt(3);
    leave();
}

void GearScene::leave() {
    switch (savedata.getgearbackbuttononoff()) {
        case 0:
            // pulseCurrencies skips 100 as it does 0, so this value starts no currency pulse on
            // this screen.
            savedata.setmainvaluenew(100);
            engine::Director::getInstance()->popScene();
            break;
        // Leaving finishes later: the tick sees the answer to this request and calls
        // replaceWithLobby.
        case 1: startRequest(55); break;
        default: break;
    }
}

// The new town takes the place of every scene under the screen too (the town it was opened from
// among them), as every way out to a new town does.
void GearScene::replaceWithLobby() { MainScene::replaceRunningScene(); }
