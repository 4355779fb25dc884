#pragma once

#include <string>

#include "gear/RevealCard.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// What every card-reveal scene stands on, around its cards: the black cover, the background at
// the window's left edge, the title plate "Popup/gachaname.png" with its title (37 points, fitted
// to 220), the decoration "Popup/gachasun.png", the white flash over everything (its opacity the
// effects' flash) and the captioned buttons at the bottom; and the card look of a star (the light
// "Effect/gearlight<star>.png" from star 3, "Effect/gearlight.png" below).
struct RevealStage {
    engine::Sprite* flash = nullptr;

    // Builds the stage on the scene (which stands at the wide-screen x-offset).
    static RevealStage build(engine::Node* scene, const std::string& titleKey);
    // A button picture at `at` (anchor (0, 0), z 1) with its caption at (101, 37): 26 points,
    // (235, 235, 235), black shadow, fitted to `width` (0: not fitted).
    static engine::Sprite* button(engine::Node* scene, const std::string& picture, const engine::Vec2& at,
                                  const std::string& captionKey, float width, engine::Label** caption);
    static RevealCard::Look lookOf(int star, int lightZ);
};
