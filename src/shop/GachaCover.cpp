/*
 * Lays a dimming button at z -1, behind the parent's children of z 0 and above; without a parent
 * or a button nothing is added.
 */
#include "shop/GachaCover.h"

#include <cstdint>

#include "engine/ui/Button.h"

void GachaCover::add(engine::Node* parent, int opacity) {
    if (!parent) return;
    engine::ui::Button* cover =
        engine::ui::Button::create("Popup/popupblackcover.png", "", "", engine::ui::TextureResType::LOCAL);
    if (!cover) return;
    cover->setName("darkCover");
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(engine::Vec2(-300.f, 0.f));
    cover->setScale(2.f);
    // The cast keeps eight bits: 255 stays 255, but 256 would become 0.
    cover->setOpacity(static_cast<uint8_t>(opacity));
    parent->addChild(cover, -1);
}
