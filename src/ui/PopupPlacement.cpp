/*
 * Lays a dark button cover under a popup's content at z-order -1; the popup must not be null.
 */
#include "ui/PopupPlacement.h"

#include "engine/ui/Button.h"

void PopupPlacement::addShade(engine::Node* popup, int opacity) {
    engine::ui::Button* shade = engine::ui::Button::create("Popup/popupblackcover.png");
    shade->setAnchorPoint(engine::Vec2(0.f, 0.f));
    shade->setPosition(-300.f, 0.f);
    shade->setScale(2.f);
    shade->setOpacity(static_cast<uint8_t>(opacity));
    popup->addChild(shade, -1);
}
