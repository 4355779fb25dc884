#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Director;
}  // namespace engine

// What a player could touch on the last frame drawn: the labels and pictures in front, inside the
// screen and not under a disabled button, each once, and the clipped areas (scroll and table
// views) a finger could drag.
class ExploreControls final {
public:
    struct Control {
        engine::Vec2 at;   // the middle of what was drawn
        std::string name;  // the text or the picture's path, for the step's comment
        std::string key;   // the screen, the name and the place: one control across frames
    };

    static ExploreControls read(engine::Director& director);
    // The screen alone (see screen()), at the cost of one pass over the draw list.
    static std::string screenOf(engine::Director& director);
    // Whether the front-most drawing is a picture over the whole screen (a screen's black cover
    // fading out as it comes in): the player sees nothing to touch until it is gone.
    static bool veiled(engine::Director& director);

    // The running scene's class and the class of the popup nearest the front-most drawing: which
    // screen the player is on.
    const std::string& screen() const { return m_screen; }
    const std::vector<Control>& controls() const { return m_controls; }
    const std::vector<engine::Rect>& dragAreas() const { return m_dragAreas; }

private:
    std::string m_screen;
    std::vector<Control> m_controls;
    std::vector<engine::Rect> m_dragAreas;
};
