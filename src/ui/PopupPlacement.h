#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

// How a screen adds a popup it opens: built (a popup that cannot be built is not shown), anchor
// (0, 0) at a place in the parent's space, at a z-order (99999 for popups) and with an optional
// tag. Answers the popup, or null.
class PopupPlacement final {
public:
    static constexpr int kPopupZ = 99999;

    template <class Popup>
    static Popup* addTo(engine::Node* parent, const engine::Vec2& at, int z = kPopupZ, int tag = -1) {
        if (!parent) return nullptr;
        Popup* popup = Popup::create();
        if (!popup) return nullptr;
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(at);
        if (tag >= 0) popup->setTag(tag);
        parent->addChild(popup, z);
        return popup;
    }

    PopupPlacement() = delete;
};
