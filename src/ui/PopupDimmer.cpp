/*
 * Puts a dark button cover behind a popup's other content and returns it, or null without a popup.
 */
#include "ui/PopupDimmer.h"

#include <cstdint>

#include "engine/ui/Button.h"

engine::ui::Button* PopupDimmer::addTo(engine::Node* popup, int opacity) {
    if (!popup) return nullptr;
    engine::ui::Button* cover = engine::ui::Button::create("Popup/popupblackcover.png");
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(engine::Vec2(-300.f, 0.f));
    // The opacity has to lie within 0 to 255: 256 would wrap to 0.
    cover->setOpacity(static_cast<uint8_t>(opacity));
    cover->setScale(2.f);
    popup->addChild(cover, -1);
    return cover;
}
