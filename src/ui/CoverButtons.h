#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The buttons of a popup that are drawn on its panel picture: fixed rectangles (edges included)
// and one press cover. A touch that begins on a button shows that button's cover picture and
// records the button (where rectangles overlap, the one added last wins); while the touch moves
// the cover shows only inside the recorded button's rectangle; the release acts only inside it.
// Points are given in whatever space the rectangles were given in.
class CoverButtons final {
public:
    struct Button {
        int id = 0;  // 1 and up; 0 is "none"
        float left = 0.f;
        float right = 0.f;
        float bottom = 0.f;
        float top = 0.f;
        const char* cover = "";    // the cover picture
        engine::Vec2 coverAt;      // its lower-left corner on the cover's parent
    };

    // The empty, hidden cover sprite on its parent.
    void build(engine::Node* parent, int z);
    void add(const Button& button) { m_buttons.push_back({button, engine::Vec2(0.f, 0.f), button.top}); }
    // A button whose cover stands at coverAt by another point than its lower-left corner, and
    // whose press may begin up to pressTop (above its top; moves and the release keep to top).
    void add(const Button& button, const engine::Vec2& coverAnchor, float pressTop) {
        m_buttons.push_back({button, coverAnchor, pressTop > button.top ? pressTop : button.top});
    }

    void began(const engine::Vec2& point);
    void moved(const engine::Vec2& point) const;
    // Hides the cover and clears the press; answers the button that acts (0 for none).
    int ended(const engine::Vec2& point);

    int pressed() const { return m_pressed; }
    engine::Sprite* cover() const { return m_cover; }

private:
    struct Entry {
        Button button;
        engine::Vec2 coverAnchor;
        float pressTop = 0.f;
    };
    const Button* find(int id) const;
    static bool inside(const Button& button, const engine::Vec2& point, float top);

    std::vector<Entry> m_buttons;
    engine::Sprite* m_cover = nullptr;
    int m_pressed = 0;
};
