#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Node;
class Ref;
struct Color3B;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The press feedback every guild screen's buttons share: one picture for both states, the
// pressed picture grey (130, 130, 130), no zoom; the button and its descendants grey while the
// finger is on it, white again when it leaves or lifts.
class GuildButtons final {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static engine::ui::Button* make(const std::string& picture);
    // The node and all its descendants in the colour (a button's pressed picture stays grey).
    static void tint(engine::Node* node, const engine::Color3B& color);
    static void tintGrey(engine::Node* node);
    static void tintWhite(engine::Node* node);
    // The touch of a MOVED event has left the button.
    static bool leftButton(engine::ui::Widget* button);
    // Press feedback for one event; true for the release that acts.
    static bool released(engine::Ref* sender, TouchEventType event);
};
