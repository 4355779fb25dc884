#pragma once

#include "core/Sound.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The close corner the finder, another guild's card and the rankings share: the frame
// "Popup/rankingpopup.png" at the popup's frame corner and the hidden "ButtonCover/xcover.png"
// over its corner, shown while the finger is inside the cover's box widened by (-90, -10, +180,
// +180). The popup's touch handlers hand their points on; a release inside closes.
class GuildCloseCorner final {
public:
    // Adds the frame (z 1) and the cover (z 100) to the popup with the frame's corner at (x, y).
    void build(engine::Node* popup, float x, float y);
    void began(const engine::Vec2& world);
    void moved(const engine::Vec2& world);
    // Whether the release closes the popup (it plays the button sound then): inside the area, and
    // with `armedOnly` only for a touch that began there.
    bool ended(const engine::Vec2& world, bool armedOnly);

    engine::Sprite* cover() const { return m_cover; }

private:
    bool inside(const engine::Vec2& world) const;

    Sound m_sound;
    engine::Sprite* m_cover = nullptr;
    bool m_armed = false;
};
