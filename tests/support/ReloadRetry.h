#pragma once

#include "engine/scene/Sprite.h"
#include "net/ReloadPopup.h"
#include "testing/Harness.h"

// The player's retry in the reload popup up front: a tap on its right button. False when no
// reload popup is up.
inline bool tapReloadRetry(engine::testkit::Harness& h) {
    ReloadPopup* popup = h.find<ReloadPopup>();
    if (!popup) return false;
    engine::Sprite* button = popup->rightButton();
    h.touch(button->getParent()->convertToWorldSpace(button->getPosition() +
                                                     engine::Vec2(0.f, button->getContentSize().height * 0.5f)));
    h.step(1);
    return true;
}
