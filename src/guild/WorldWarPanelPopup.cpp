/*
 * Builds the shared frame of a panel popup and turns touches and the back key into closing it. A
 * subclass calls buildFrame, which registers the listeners first and then makes the panel with the
 * cover and title as its children. The touch handlers show and hide the cover, and both ways of
 * closing meet in close. The handlers use closeCover, so buildFrame has to have run before touches
 * arrive.
 */
#include "guild/WorldWarPanelPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "guild/WorldWarKit.h"
#include "ui/BackKeyGuard.h"

namespace {

constexpr int kLanguageRussian = 7;

}  // namespace

bool WorldWarPanelPopup::buildFrame(const engine::Size& size, int dy, const engine::Vec2& coverAt,
                                    const std::string& titleKey) {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager* gm = GameManager::getInstance();
    gm->blackSpriteCreate(this, 150);

    // The inner 700 by 400 part stretches and the borders keep their size: 70 on the left and 89
    // (859 - 70 - 700) on the right.
    panel = engine::Scale9Sprite::create("Popup/gachapersentpopup.png", engine::Rect(0.f, 0.f, 859.f, 500.f),
                                         engine::Rect(70.f, 70.f, 700.f, 400.f));
    panel->setContentSize(size);
    gm->addChild_WindowCenterOffset(this, panel, 1, 0, dy);

    closeCover = engine::Sprite::create("ButtonCover/xcover.png");
    // With the anchor in the corner, coverAt is the cover's lower left corner in the panel's
    // coordinates.
    closeCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    closeCover->setPosition(coverAt);
    closeCover->setVisible(false);
    panel->addChild(closeCover, 100);

    engine::Label* title = WorldWarKit::label(WorldWarKit::text(titleKey), 28.f, 1, true);
    gm->addChild_LayerCenterOffset(panel, title, 3, 0, 230);
    // Places the title again, from the panel's top edge this time, so the 230 above does not
    // decide where it ends up.
    gm->setPosition_LayerTopOffset(panel, title, 0, gm->language == kLanguageRussian ? -5 : -15, 0.5f, 1.f);
    return true;
}

bool WorldWarPanelPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (WorldWarKit::inCover(closeCover, touch->getLocation())) closeCover->setVisible(true);
    // Claims the touch even when it began outside the cover; otherwise the move and end that may
    // close the popup would not be delivered.
    return true;
}

void WorldWarPanelPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    WorldWarKit::followCover(closeCover, touch->getLocation());
}

void WorldWarPanelPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The cover is hidden in both cases; a touch that ended elsewhere leaves the popup open.
    if (!WorldWarKit::releaseCover(closeCover, touch->getLocation())) return;
    sound.normalbuttonsound();
    close();
}

void WorldWarPanelPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    close();
}

void WorldWarPanelPopup::close() {
    WorldWarKit::dismissMessages();
    // Stays the last step: the parent may hold the last reference, so no member may be used after
    // it.
    removeFromParent();
}
