#pragma once

namespace engine {
class Node;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The dark cover a popup lays over the window: a button widget of "Popup/popupblackcover.png"
// at (-300, 0), anchor (0, 0), scale 2, at z-order -1 inside the popup. Being a widget it takes
// the touches that reach it, so the screen behind the popup does not react.
class PopupDimmer final {
public:
    static engine::ui::Button* addTo(engine::Node* popup, int opacity);

    PopupDimmer() = delete;
};
