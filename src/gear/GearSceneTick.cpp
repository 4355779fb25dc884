// The equipment screen's frame tick: the waits of its requests, what the popups over it ask for,
// and its small animations. The steps run in this order every frame; several may act in one.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "gear/GearScene.h"
#include "lobby/MainScene.h"
#include "net/ServerWait.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kTutorialDone = 999;
constexpr int kListReply = 29;
constexpr int kPresetList = 30;
constexpr int kUserLoad = 36;
constexpr int kTicketReread = 55;
constexpr int kCristalSeparation = 114;
constexpr int kPresetChoice = 146;

// The detail popups leave as they do themselves: their nodes are freed over the next frames.
void dropPopup(engine::Node* node, int tag) { GearPopupKit::leave(node->getChildByTag(tag)); }

// Where the flash of an equip shows: over the slot cell of the category just equipped.
engine::Vec2 flashPlace(int category, int auxiliarySlot) {
    switch (category) {
        case 1:
        case 6: return {69.f, 203.f};
        case 2:
        case 7: return {182.f, 203.f};
        case 3:
        case 8: return {295.f, 203.f};
        case 9: return {408.f, 203.f};
        case 10: return {521.f, 203.f};
        case 4: return auxiliarySlot == 2 ? engine::Vec2(521.f, 203.f) : engine::Vec2(408.f, 203.f);
        case 5: return {99.f, 514.f};
        default: return {69.f, 203.f};
    }
}

}  // namespace

void GearScene::scheduleFunction(float) {
    GameManager* manager = GameManager::getInstance();

    // 1. A crystal separation that the crystal popup handed over with its wait values set.
    if (manager->cristalSeparated == 1 && savedata.getwhatserverloading() == kCristalSeparation) {
        manager->cristalSeparated = 0;
        fullWarningOff = 1;
        ScreenRequests::addRunner(this);
    }
    // 2.
    if (savedata.gettutorialcnt() != kTutorialDone) bobTutorialPointers();
    // 3.
    BackKeyGuard::countDown();
    // 4.
    if (blackCoverOpacity > 0.f) {
        blackCoverOpacity = std::max(0.f, blackCoverOpacity - 20.f);
        entryCover->setOpacity(static_cast<uint8_t>(blackCoverOpacity));
    }
    // 5. A message another screen left.
    const int pending = savedata.getalarmcnt();
    if (pending != 0 && pending != 9999 && pending != 12) {
        if (AlarmPopup* banner = AlarmPopup::create()) {
            banner->setAnchorPoint(engine::Vec2(0.f, 0.f));
            banner->setPosition(engine::Vec2(0.f, 0.f));
            addChild(banner, 99999, kPendingAlarmTag);
        }
    }
    // 6. - 17. act on the whole screen: a reply or a popup's hand-off while it is being made makes
    // the rest first.
    if (tickNeedsScreen()) {
        if (!isBuilt()) finishBuild();
        finishList();
    }
    // 6.
    if (finishPresetChain()) return;
    // 7.
    if (answered(kCristalSeparation)) finishCristalSeparation();
    // 8.
    if (savedata.getbojogearcnt() == 1) {
        savedata.setbojogearcnt(0);
        openBojoGearPopup();
    }
    // 9. - 11.
    continueEquip();
    continueList();
    if (savedata.getrealtempvalue() == 1) playEquipEffect();
    animateFlash();
    animatePowerText();
    // 12. - 13.
    pulseCurrencies();
    // 14. Asked for with an equip, the list is drawn on the equip's last frame.
    if (savedata.getregearjung() != 0) {
        savedata.setregearjung(0);
        if (equipFramesLeft > 0) {
            equipListPending = true;
        } else {
            servervalueFunction();
            geartouchFunction();
        }
    }
    // 15. Asked for by the lobby's quest shortcut.
    if (savedata.getrealtempvalue17() == 98) {
        savedata.setrealtempvalue17(0);
        showAlarm(61);
    }
    // 16. - 17.
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    // 18.
    if (answered(kListReply)) finishListRequest();
    // 19.
    if (answered(kTicketReread)) {
        ServerWait::clear();
        replaceWithLobby();
        return;
    }
    // 20.
    makeAheadStep();
}

// The currencies' pulse waits for their labels, made with the controls under the entry cover.
bool GearScene::tickNeedsScreen() const {
    return answered(kPresetChoice) || answered(kUserLoad) || answered(kPresetList) || answered(kCristalSeparation) ||
           answered(kListReply) || answered(kTicketReread) || savedata.getbojogearcnt() == 1 ||
           savedata.getrealtempvalue() == 1 || savedata.getregearjung() != 0 || savedata.getrealtempvalue17() == 98;
}

void GearScene::bobTutorialPointers() {
    if (!tutorialHand) return;
    if (tutorialPhase % 2 == 0) {
        tutorialScale += 0.007f;
        if (tutorialScale > 1.f) {
            tutorialScale = 1.f;
            ++tutorialPhase;
        }
        ++tutorialDx;
        --tutorialDy;
    }
    if (tutorialPhase % 2 == 1) {
        tutorialScale -= 0.007f;
        if (tutorialScale < 0.8f) {
            tutorialScale = 0.8f;
            ++tutorialPhase;
        }
        --tutorialDx;
        ++tutorialDy;
    }
    const float dx = static_cast<float>(tutorialDx);
    const float dy = static_cast<float>(tutorialDy);
    tutorialRing->setScale(tutorialScale);
    tutorialRing2->setScale(tutorialScale);
    tutorialHand->setPosition(engine::Vec2(867.f + dx, 485.f + dy));
    const int step = savedata.gettutorialcnt();
    auto pointB = [&](float handX, float handY, float ringX, float ringY) {
        tutorialHand2->setVisible(true);
        tutorialRing2->setVisible(true);
        tutorialHand2->setPosition(engine::Vec2(handX + dx, handY + dy));
        tutorialRing2->setPosition(engine::Vec2(ringX, ringY));
    };
    if (step == 10 && !tutorialStepTen) pointB(815.f, 596.f, 795.f, 621.f);
    if (step == 11 && !tutorialStepEleven) pointB(951.f, 596.f, 931.f, 621.f);
    if (step == 12) pointB(105.f, 660.f, 85.f, 685.f);
}

// State 146 (the choice sent), then 36 (the whole account) and 30 (the gear list of category 1),
// and the rebuilt screen. Answers true when the screen has been replaced.
bool GearScene::finishPresetChain() {
    if (answered(kPresetChoice)) {
        ServerWait::clear();
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == 1) {
            startRequest(kUserLoad);
        } else {
            touchLocked = 0;
            if (verdict == 2 && getChildByTag(kPresetMenuTag)) {
                colourPresetNumbers(GameManager::getInstance()->worldGuildState);
                showAlarm(202, 100001);
            } else if (verdict != 2) {
                // A verdict this screen does not know leaves no way on but to ask again.
                ServerWait::failAnswered(kPresetChoice, 1);
            }
        }
    }
    if (answered(kUserLoad)) {
        ServerWait::clear();
        startRequest(kPresetList);
    }
    if (answered(kPresetList)) {
        ServerWait::clear();
        rebuildAfterPreset();
        return true;
    }
    return false;
}

void GearScene::rebuildAfterPreset() {
    savedata.setfirstgeardep(1);
    GameManager::getInstance()->presetAppliedNotice = 1;
    touchLocked = 0;
    replaceOverFrames();
}

void GearScene::finishCristalSeparation() {
    dropPopup(this, kDetailPopup2Tag);
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == 1) {
        showAlarm(171);
        savedata.setgeardeptouchcnt(shownCategory);
        startRequest(kListReply);
    } else {
        showAlarm(verdict == 10000 ? 191 : 172);
    }
}

void GearScene::playEquipEffect() {
    powerText->setVisible(!GearItem::isCristal(shownCategory));
    powerTextScale = 0.f;
    powerPulseState = 0;
    powerPulseScale = 1.f;
    powerTextY = 480;
    powerTextActive = 1;
    powerTextOpacity = 255;
    powerBefore = gearPower;

    flashScale = 1.3f;
    flashOpacity = 255;
    flashHold = 0;
    equipFlash->setVisible(true);
    equipFlash->setPosition(flashPlace(shownCategory, savedata.getrealtempvalue3()));
    if (shownCategory == 4) savedata.setrealtempvalue3(0);

    readEquipped();
    gearvaluenumberFunction();
    miniitemposition();
    savedata.setrealtempvalue(0);
    equipDressCodes = equippedCodes;
    equipFramesLeft = 2;
    GameManager::getInstance()->equipInProgress = 0;
}

void GearScene::continueEquip() {
    if (equipFramesLeft == 0) return;
    if (equipFramesLeft-- == 2) {
        GameManager::getInstance()->wearFunction(equipDressCodes, preview);
        return;
    }
    if (!equipListPending) return;
    equipListPending = false;
    servervalueFunction();
    geartouchFunction();
}

void GearScene::animateFlash() {
    if (flashOpacity <= 0) return;
    if (flashOpacity <= 24) {
        flashOpacity = 0;
        equipFlash->setVisible(false);
    } else if (flashScale > 1.f) {
        flashScale -= 0.04f;
        if (flashScale <= 1.f) flashScale = 1.f;
    } else {
        ++flashHold;
        if (flashHold >= 30) flashOpacity -= 25;
    }
    equipFlash->setScale(flashScale);
    equipFlash->setOpacity(static_cast<uint8_t>(std::clamp(flashOpacity, 0, 255)));
}

void GearScene::animatePowerText() {
    if (!powerTextActive) return;
    if (powerPulseState == 0) {
        powerPulseScale += 0.08f;
        if (powerPulseScale >= 1.5f) powerPulseState = 1;
    } else if (powerPulseState == 1) {
        powerPulseScale -= 0.08f;
        if (powerPulseScale <= 1.f) {
            powerPulseScale = 1.f;
            powerPulseState = 2;
        }
    }
    powerLabel->setScale(powerPulseScale);
    powerTextScale = std::min(1.f, powerTextScale + 0.13f);

    if (powerTextOpacity <= 19) {
        powerTextOpacity = 0;
        powerText->setVisible(false);
        powerTextActive = 0;
        return;
    }
    if (powerTextY > 567) powerTextOpacity -= 20;
    powerTextY += 2;

    const int64_t change = int64_t{powerAfter} - powerBefore;
    std::string text;
    engine::Color4B colour;
    if (change > 0) {
        text = TextFormat::fill(textOf("globalstr597"), {commaNumber(change)});
        colour = engine::Color4B(0, 255, 0, 255);
    } else if (change == 0) {
        text = textOf("globalstr598");
        colour = engine::Color4B(150, 150, 150, 255);
    } else {
        text = TextFormat::fill(textOf("globalstr599"), {commaNumber(-change)});
        colour = engine::Color4B(255, 0, 0, 255);
    }
    powerText->initWithTTF(text, font(), 27.f);
    powerText->setTextColor(colour);
    powerText->enableOutline(engine::Color4B::BLACK, 1);
    powerText->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    powerText->setPosition(engine::Vec2(400.f, static_cast<float>(powerTextY)));
    powerText->setOpacity(static_cast<uint8_t>(std::clamp(powerTextOpacity, 0, 255)));
    powerText->setScale(powerTextScale);
}

void GearScene::pulseCurrencies() {
    const int changed = savedata.getmainvaluenew();
    if (changed != 0 && changed != 100) {
        if (changed == 2 || changed == 99) {
            goldPulseActive = 1;
            goldPulseState = 0;
            goldPulseScale = 1.f;
        }
        if (changed == 3 || changed == 99) {
            diaPulseActive = 1;
            diaPulseState = 0;
            diaPulseScale = 1.f;
        }
        valueFunction();
        savedata.setmainvaluenew(0);
    }
    auto pulse = [](int& active, int& state, float& scale, engine::Label* label) {
        if (!active || !label) return;
        if (state == 0) {
            scale += 0.04f;
            if (scale >= 1.2f) state = 1;
        } else {
            scale -= 0.04f;
            if (scale <= 1.f) {
                scale = 1.f;
                active = 0;
            }
        }
        label->setScale(scale);
    };
    pulse(goldPulseActive, goldPulseState, goldPulseScale, goldLabel);
    pulse(diaPulseActive, diaPulseState, diaPulseScale, diaLabel);
}

void GearScene::finishListRequest() {
    ServerWait::clear();
    const int step = savedata.gettutorialcnt();
    if ((step == 10 || step == 11) && tutorialHand) {
        if (step == 10) tutorialStepTen = 1;
        if (step == 11) tutorialStepEleven = 1;
        tutorialHand2->setVisible(false);
        tutorialRing2->setVisible(false);
        tutorialHand->setVisible(true);
        tutorialRing->setVisible(true);
    }
    dropPopup(this, kDetailPopup2Tag);
    // What the reply stored is read, counted and worked out now; the slots, captions, tabs and
    // the cells in view are drawn on the frames after (continueList).
    const bool held = std::exchange(gridDrawHeld, true);
    if (viewMode == 2) {
        // The crystal view reads and draws the list itself.
        enterCristalView();
        servervalueFunction();
        geartouchFunction();
        miniitemposition();
    } else {
        // The figures come from the worn gear, which a list reply leaves as it was: they are
        // worked out on a frame after, as the crystal view's are.
        viewMode = 1;
        servervalueFunction();
        geartouchFunction();
    }
    gridDrawHeld = held;
    listFramesLeft = kListPartFrames + 1;
    touchLocked = 0;
}

void GearScene::continueList() {
    if (listFramesLeft == 0) return;
    if (listFramesLeft > 1) {
        showListPart(listFramesLeft--);
        return;
    }
    if (drawCellsInViewFromTop(kCellsInViewPerFrame)) endList();
}

void GearScene::finishList() {
    while (listFramesLeft > 1) showListPart(listFramesLeft--);
    if (listFramesLeft == 0) return;
    drawCellsInView();
    endList();
}

// The parts before the cells: the view's slots, captions and tabs; the figures.
void GearScene::showListPart(int framesLeft) {
    if (framesLeft == 2) {
        gearvaluenumberFunction();
    } else if (viewMode == 2) {
        setSlotVisibility(false);
    } else {
        createGearChangeButton();
        setSlotVisibility(true);
    }
}

// The cells in view show the list: those out of view wait for the next frame.
void GearScene::endList() {
    listFramesLeft = 0;
    listDrawnThisFrame = true;
}

void GearScene::GearingRest() {
    sound.normalbuttonsound();
    if (viewMode != 1) return;
    shownCategory = 6;
    viewMode = 2;
    savedata.setgeardeptouchcnt(6);
    startRequest(kListReply);
}

void GearScene::ganghwajeryutempFunction() {
    for (int i = 0; i < 5; ++i) savedata.settempganghwajeryuvalue(i, 0);
    int counts[5] = {};
    GameManager* manager = GameManager::getInstance();
    const int selectedUid = manager->selectedGearUid;
    const int owned = std::clamp(savedata.getrecgearcount(), 0, kCells);
    const int code = savedata.getgeartouchcnt();

    if (viewMode != 2) {
        // The spare +0 copies, outside presets, of each item of the selected gear's star.
        const int star = GearItem::starOf(code);
        if (star == 0) return;
        for (int i = 0; i < owned; ++i) {
            const int b = savedata.getrechavegear(0, i);
            const int uid = savedata.get_uid_gear(i);
            bool inUse = uid == selectedUid;
            for (int held : manager->presetGearUids) inUse = inUse || (held > 0 && held == uid);
            if (savedata.getrechavegear(2, i) != 0 || inUse) continue;
            const int j = b - (5 * star - 5);
            if (j >= 1 && j <= 5) ++counts[j - 1];
        }
    } else {
        // Copies of the same step below its grade's top level and not above the selected one,
        // by +level; the equipped copy is offered apart.
        const int level = savedata.gettempganghwacnt();
        const int grade = code < 6 ? 1 : code <= 10 ? 2 : code <= 15 ? 3 : code <= 20 ? 4 : 5;
        manager->selectedIsEquipped = equipMarkCount == 1 && selectedUid == savedata.get_uid_gear(0) ? 1 : 0;
        for (int i = 0; i < owned; ++i) {
            const int l = savedata.getrechavegear(2, i);
            const int uid = savedata.get_uid_gear(i);
            if (savedata.getrechavegear(0, i) != code || l < 0 || l >= grade || l > level || uid == selectedUid) continue;
            if (equipMarkCount == 1 && i == 0) {
                savedata.setrealtempvalue23(savedata.get_uid_gear(0));
            } else {
                ++counts[l];
            }
        }
    }
    for (int i = 0; i < 5; ++i) savedata.settempganghwajeryuvalue(i, counts[i]);
}
