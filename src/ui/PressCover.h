#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

// The press cover of a popup whose buttons are rectangles on the 1280 design: a picture over
// the pressed button while the touch stays on it; the release answers which button it was.
class PressCover final {
public:
    // The touch on the design, the window's side margin taken off.
    static engine::Vec2 designPoint(const engine::Touch* touch);

    // The hidden cover on the owner (z 100).
    void build(engine::Node* owner);
    // The picture with its lower left corner at the design point, for the button.
    void press(const char* picture, float x, float y, int button);
    // The pressed button's cover shows only while the touch is on it.
    void follow(int button, bool inside) const;
    // The cover goes; answers the button that was pressed, 0 for none.
    int release();

    engine::Sprite* sprite() const { return m_sprite; }
    // The button held now, 0 for none.
    int pressed() const { return m_pressed; }

private:
    engine::Sprite* m_sprite = nullptr;
    int m_pressed = 0;
};
