#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/director/NodeBuild.h"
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

    // A popup already built (null: nothing is added): anchor (0, 0) at the parent's origin.
    static void place(engine::Node* parent, engine::Node* popup, int z = kPopupZ, int tag = -1) {
        if (!parent || !popup) return;
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        if (tag >= 0) {
            parent->addChild(popup, z, tag);
        } else {
            parent->addChild(popup, z);
        }
    }

    // A popup made a part a frame (its makeFirstPart, then makeNextPart until it answers false)
    // while the screen in front stands still, placed as `place` does with its last part: a wait
    // for it ends there, and the frames after it are played as after one made at once.
    template <class Popup>
    static void buildOverFramesOn(engine::Node* parent) {
        if (!parent) return;
        engine::RefPtr<engine::Node> held(parent);
        engine::buildNodeOverFrames<Popup>(
            [](Popup* made) { return made->makeFirstPart(); },
            [held](Popup* made) {
                const bool more = made->makeNextPart();
                if (!more) place(held.get(), made);
                return more;
            },
            [](Popup*) {});
    }

    PopupPlacement() = delete;
};
