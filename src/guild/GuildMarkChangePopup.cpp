/*
 * Lays out one button per guild mark and turns a click into a request for confirmation; the mark
 * itself is not changed here. Each button carries its mark number as its tag, which onClickMark()
 * reads back, compares with the current mark and leaves in GameManager for the confirmation. The
 * close area is handled apart from the buttons, by the layer's own touch handlers.
 */
#include "guild/GuildMarkChangePopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "guild/GuildManageOpeners.h"
#include "guild/GuildScreenKit.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenWidgets.h"

namespace {

using engine::Vec2;
using Kit = GuildScreenKit;
using TouchType = engine::ui::Widget::TouchEventType;

constexpr int kSameMark = 139;
constexpr int kMarkChangeCheck = 11;

GameManager* gm() { return GameManager::getInstance(); }

}  // namespace

GuildMarkChangePopup* GuildMarkChangePopup::create() { return engine::createNode<GuildMarkChangePopup>(); }

Vec2 GuildMarkChangePopup::markPlace(int mark, int xOffset) {
    // Marks count from 1 and fill rows of six from the top down: mark 8 gives i = 7, column 1 and
    // row 4, so x is the offset plus 467 and y is 340. Mark 36 lands on row 0; a higher one would
    // get a negative y.
    const int i = mark - 1;
    const int column = i % 6;
    const int row = 5 - i / 6;
    return {static_cast<float>(xOffset + 377 + 90 * column), static_cast<float>(85 * row)};
}

bool GuildMarkChangePopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GuildMarkChangePopup");
    const int x0 = gm()->winWidthOffset;
    originX = x0 + 247;
    originY = 2;
    contentLayer = engine::Layer::create();
    contentLayer->setAnchorPoint(Vec2(0.f, 0.f));
    addChild(contentLayer, 25);
    LayerListeners::keys(this);
    LayerListeners::follow(this, contentLayer);
    gm()->blackSpriteCreate(this, 150);

    frame = engine::Sprite::create("Popup/rankingpopup.png");
    frame->setAnchorPoint(Vec2(0.f, 0.f));
    frame->setPosition(Vec2(static_cast<float>(originX), static_cast<float>(originY)));
    addChild(frame, 1);
    closeCover = Kit::closeCover(this, Vec2(static_cast<float>(x0 + 989), 606.f), 101);

    engine::Label* title = engine::Label::createWithTTF(Kit::text("globalstr654"), gm()->getLanguageString3(), 30.f);
    title->enableOutline(engine::Color4B::BLACK, 1);
    title->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    title->setPosition(Vec2(static_cast<float>(x0 + 640), 621.f));
    addChild(title, 3);
    engine::Label* subtitle = engine::Label::createWithTTF(Kit::text("globalstr659"), gm()->getLanguageString3(), 27.f);
    subtitle->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    subtitle->setAnchorPoint(Vec2(0.5f, 0.5f));
    subtitle->setPosition(Vec2(380.f, 550.f));
    frame->addChild(subtitle, 13);

    for (int mark = 1; mark <= kMarks; ++mark) {
        engine::ui::Button* button = ScreenWidgets::makeButton(
            Kit::markFile(mark), mark, [this](engine::Ref* s, TouchType t) { onClickMark(s, t); });
        button->setName("mark");
        button->setAnchorPoint(Vec2(0.f, 0.f));
        button->setPosition(markPlace(mark, x0));
        contentLayer->addChild(button, 4);
    }
    return true;
}

void GuildMarkChangePopup::onClickMark(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const int mark = button->getTag();
    if (type == TouchType::BEGAN) {
        lastPressed = mark;
        return;
    }
    // The release must come from the button pressed last: after pressing 3 and then 5 with a
    // second finger, letting go of 3 does nothing. Tag 0 is no mark, as they start at 1.
    if (type != TouchType::ENDED || mark == 0 || mark != lastPressed) return;
    engine::log("!!!!! GuildMarkChangePopup btn tag : %d", mark);
    sound.normalbuttonsound();
    if (mark == gm()->guildCard.mark) {
        Kit::message(this, kSameMark);
        return;
    }
    // Set before the confirmation opens, because checkPopup() takes a type but no mark. Picking
    // the current mark returns above, so it leaves the pending value as it was.
    gm()->guildPendingAction = mark;
    GuildManageOpeners::checkPopup(this, "GuildMarkChangePopup", kMarkChangeCheck);
}

bool GuildMarkChangePopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (Kit::closeArea(closeCover).containsPoint(touch->getLocation())) closeCover->setVisible(true);
    return true;
}

void GuildMarkChangePopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    closeCover->setVisible(Kit::closeArea(closeCover).containsPoint(touch->getLocation()));
}

void GuildMarkChangePopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // No press is remembered here, so where the touch ends decides: one that began elsewhere also
    // closes the popup.
    if (!Kit::closeArea(closeCover).containsPoint(touch->getLocation())) return;
    closeCover->setVisible(false);
    sound.normalbuttonsound();
    closePopup();
}

void GuildMarkChangePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The click sound belongs to the touch path, so closing with the key is silent here.
    if (!BackKeyGuard::take(key)) return;
    closePopup();
}

void GuildMarkChangePopup::closePopup() {
    Kit::resetMessage();
    removeFromParent();
}
