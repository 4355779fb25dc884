/*
 * Turns a touch into a two-step server exchange: the press picks a slot and sends the equip
 * request, and the tick polls for the answer, asks for the list, then records the gear and closes.
 * The touch handlers and the tick meet in chosenSlot, the request state and SaveData. The same
 * tick counts the back-key guard down and drives the pulse.
 */
#include "gear/BojoGearPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "gear/GearPopupKit.h"
#include "net/ServerWait.h"
#include "ui/ScreenRequests.h"

namespace {

using Kit = GearPopupKit;

constexpr int kEquipped = 1;
constexpr int kNoBalance = 10000;
constexpr float kTop = 276.f;
constexpr float kBottom = 130.f;

}  // namespace

BojoGearPopup::~BojoGearPopup() = default;

// Bounds are inclusive, in design points: (400, 200) gives 1, (500, 200) gives 2, and (400, 300)
// gives 0 because 300 lies above kTop.
int BojoGearPopup::slotAt(float x, float y) {
    if (y < kBottom || y > kTop) return 0;
    if (x >= 335.f && x <= 464.f) return 1;
    if (x >= 465.f && x <= 594.f) return 2;
    return 0;
}

bool BojoGearPopup::init() {
    if (!engine::Layer::init()) return false;
    touchedSlot = 0;
    pulsePhase = 0;
    pulseScale = 1.f;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    addChild(Kit::picture("Popup/bojogearcover.png"), 0);
    frameCover = Kit::picture("ButtonCover/minigearframecover.png");
    frameCover->setVisible(false);
    addChild(frameCover, 100);
    slotHighlight = engine::Sprite::create("Popup/bojoslot.png");
    slotHighlight->setPosition(engine::Vec2(465.f, 203.f));
    addChild(slotHighlight, 101);

    schedule(&BojoGearPopup::scheduleFunction);
    return true;
}

bool BojoGearPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    // The slot areas leave out the wide-screen offset, so it comes off first: with an offset of
    // 100, a touch at x 440 tests as 340, slot 1.
    const int slot = slotAt(at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset), at.y);
    if (slot != 0) choose(slot);
    return true;
}

void BojoGearPopup::choose(int slot) {
    // Kept apart from touchedSlot, which the release clears while the reply may still be on its
    // way.
    chosenSlot = slot;
    savedata.setrealtempvalue3(slot);
    Kit::startRequest(this, kEquipCode);
    frameCover->setPosition(engine::Vec2(slot == 1 ? 355.f : 468.f, 150.f));
    frameCover->setVisible(true);
    touchedSlot = slot;
}

void BojoGearPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touchedSlot == 0) return;
    const engine::Vec2 at = touch->getLocation();
    const int slot = slotAt(at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset), at.y);
    frameCover->setVisible(slot == touchedSlot);
}

void BojoGearPopup::onTouchEnded(engine::Touch*, engine::Event*) {
    frameCover->setVisible(false);
    const int slot = touchedSlot;
    touchedSlot = 0;
    if (slot == 0) {
        savedata.setwhatserverloading(0);
        removeFromParent();
    }
}

void BojoGearPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

void BojoGearPopup::scheduleFunction(float) {
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
    pulse();
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    // Returns at once, since finishEquip has either removed the popup or just started the list
    // request.
    if (ScreenRequests::isDone(kEquipCode)) return finishEquip();
    if (ScreenRequests::isDone(kListCode)) finishList();
}

void BojoGearPopup::pulse() {
    // An even phase grows and an odd one shrinks, 0.003 a tick, so 1 to 1.05 takes 17 ticks.
    // Shrinking stands first, so the tick that gets back to 1 also takes the first growing step
    // and shows 1.003.
    if (pulsePhase % 2 == 1) {
        pulseScale -= 0.003f;
        if (pulseScale <= 1.f) {
            pulseScale = 1.f;
            ++pulsePhase;
        }
    }
    if (pulsePhase % 2 == 0) {
        pulseScale += 0.003f;
        if (pulseScale >= 1.05f) {
            pulseScale = 1.05f;
            ++pulsePhase;
        }
    }
    slotHighlight->setScale(pulseScale);
}

void BojoGearPopup::finishEquip() {
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kEquipped) return Kit::startRequest(this, kListCode);
    // A refused equip fills no slot: the reason shows on the equipment screen and the chooser goes.
    Kit::message(getParent(), verdict == kNoBalance ? 191 : 70);
    // Comes after the message, which needs getParent() while the popup is still attached.
    removeFromParent();
}

void BojoGearPopup::finishList() {
    ServerWait::clear();
    savedata.setregearjung(1);
    sound.gearwearsound();
    savedata.setrealtempvalue(1);
    Kit::wear(chosenSlot == 2 ? 5 : 4, savedata.getgeartouchcnt(), savedata.gettempganghwacnt());
    removeFromParent();
}
