#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The nodes of one reward card of a result screen. The back, the spin light and the glow stand
// on the scene at the card's centre; the face frame stands at its lower left corner and holds the
// face picture, the star row, the name, the number cover, the amount and the flash light.
struct ResultCardNodes {
    struct Look {
        std::string back = "Popup/cardbox.png";
        std::string flash = "Effect/gearlight.png";
        std::string star;  // none when empty
        bool cover = true;
        int nameZ = 2;
    };

    engine::Sprite* back = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* star = nullptr;
    engine::Label* name = nullptr;
    engine::Sprite* cover = nullptr;
    engine::Label* amount = nullptr;
    engine::Sprite* flash = nullptr;
    engine::Sprite* spin = nullptr;
    engine::Sprite* glow = nullptr;

    // Adds the card's nodes to the scene: the back transparent (z 5), the frame hidden (z 2), the
    // spin light (scale 0.9) and the glow hidden (z 1), the flash light transparent.
    static ResultCardNodes build(engine::Node* scene, const engine::Vec2& centre, const Look& look);
};
