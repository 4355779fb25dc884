#pragma once

namespace engine {
class Node;
}  // namespace engine

// The dark cover of the draw-rate sheet and the lucky-bag and tutorial reveals: a button of
// "Popup/popupblackcover.png" alone at (-300, 0), anchor (0, 0), scale 2 and the given opacity,
// at z -1, which takes every touch meant for the screen behind.
class GachaCover final {
public:
    static void add(engine::Node* parent, int opacity);

    GachaCover() = delete;
};
