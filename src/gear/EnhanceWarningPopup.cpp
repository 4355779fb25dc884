/*
 * Shows a two-button dialog over a dark backdrop and passes the answer on through savedata,
 * without calling the screen that opened it. A press picks a button and shows its cover, and a
 * release on the same button closes the dialog. The second button first sets a flag that
 * EnhanceScene's tick turns into the compose request; the first button and the back key just
 * close. The button areas are computed from popupx and popupy, so init sets those before anything
 * is placed.
 */
#include "gear/EnhanceWarningPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearPopupKit.h"
#include "ui/BackKeyGuard.h"

namespace {

using Kit = GearPopupKit;

engine::Label* caption(const std::string& key, float size) {
    engine::Label* label = engine::Label::createWithTTF(Kit::text(key), Kit::font(), size);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    return label;
}

}  // namespace

EnhanceWarningPopup* EnhanceWarningPopup::create() { return engine::createNode<EnhanceWarningPopup>(); }

EnhanceWarningPopup::~EnhanceWarningPopup() = default;

bool EnhanceWarningPopup::init() {
    if (!engine::Layer::init()) return false;
    popupx = 322;
    popupy = 110;
    buttontouchcnt = 0;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager::getInstance()->blackSpriteCreate(this, 150);

    panel = Kit::picture("Popup/okpopup.png");
    panel->setPosition(engine::Vec2(static_cast<float>(popupx), static_cast<float>(popupy)));
    addChild(panel, 1);
    engine::Label* left = caption("globalstr463", 27.f);
    // The two button captions are children of the panel and positioned within it, while title and
    // body below use the layer's coordinates.
    left->setPosition(engine::Vec2(198.f, 64.f));
    panel->addChild(left, 3);
    engine::Label* right = caption("globalstr464", 27.f);
    right->setPosition(engine::Vec2(438.f, 64.f));
    panel->addChild(right, 3);
    touchcover = engine::Sprite::create();
    touchcover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    touchcover->setVisible(false);
    // The cover sits above panel and texts and stays hidden until a button is pressed.
    addChild(touchcover, 100);
    titlelabel = caption("globalstr540", 28.f);
    titlelabel->enableOutline(engine::Color4B::BLACK, 1);
    titlelabel->setPosition(engine::Vec2(640.f, static_cast<float>(popupy + 452)));
    addChild(titlelabel, 3);
    bodylabel = caption("globalstr541", 24.f);
    bodylabel->enableOutline(engine::Color4B::BLACK, 1);
    bodylabel->setLineHeight(35.f);
    bodylabel->setPosition(engine::Vec2(640.f, static_cast<float>(popupy + 267)));
    addChild(bodylabel, 3);
    // Without this schedule the dialog would not count the back key guard down itself.
    schedule(&EnhanceWarningPopup::scheduleFunction);
    return true;
}

// With popupy at 110, button 1 takes a press from y 120 to 263 but a move or release only up to
// 233. A press at 250 therefore shows the cover, yet letting go there does nothing. Button 2 spans
// x 660 to 880 and ignores the press flag.
bool EnhanceWarningPopup::inButton(int button, float x, float y, bool press) const {
    const float low = static_cast<float>(popupy + 10);
    if (button == 1) return x >= 400.f && x <= 620.f && y >= low && y <= static_cast<float>(popupy + (press ? 153 : 123));
    return x >= static_cast<float>(popupx + 338) && x <= 880.f && y >= low && y <= static_cast<float>(popupy + 123);
}

bool EnhanceWarningPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    // The areas are 40 points apart, from 620 to 660, so at most one button matches.
    for (int button = 1; button <= 2; ++button) {
        if (!inButton(button, at.x, at.y, true)) continue;
        buttontouchcnt = button;
        touchcover->setTexture("ButtonCover/buttoncover1.png");
        touchcover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        touchcover->setPosition(
            engine::Vec2(static_cast<float>(popupx + (button == 1 ? 97 : 337)), static_cast<float>(popupy + 28)));
        touchcover->setVisible(true);
    }
    return true;
}

void EnhanceWarningPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (buttontouchcnt == 0) return;
    touchcover->setVisible(inButton(buttontouchcnt, touch->getLocation().x, touch->getLocation().y, false));
}

void EnhanceWarningPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchcover->setVisible(false);
    const int pressed = buttontouchcnt;
    // Cleared before the early return, so a release beside the button does not leave it pressed.
    buttontouchcnt = 0;
    if (pressed == 0 || !inButton(pressed, touch->getLocation().x, touch->getLocation().y, false)) return;
    sound.normalbuttonsound();
    // EnhanceScene::scheduleFunction sees the 1, sets it back to 0 and starts the compose request.
    // It is written before the dialog removes itself, which stays the last step because the layer
    // may be gone afterwards.
    if (pressed == 2) savedata.setwaringenhanceonoff(1);
    removeFromParent();
}

void EnhanceWarningPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Keys the guard does not take are ignored. A back key it takes closes the dialog like the
    // first button, with the flag left alone.
    if (!BackKeyGuard::take(key)) return;
    removeFromParent();
}

void EnhanceWarningPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
}
