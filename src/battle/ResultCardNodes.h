#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

class Sound;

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
    };
    // The name stands over the number cover (z 3), which lies under its first letters.
    static constexpr int kNameZ = 4;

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
    // Set by buildShell: a result holds a card for every slot, and most slots are never built.
    std::optional<Look> look;

    // Adds the card's nodes to the scene: the back transparent (z 5), the frame hidden (z 2), the
    // spin light (scale 0.9) and the glow hidden (z 1), the flash light transparent.
    static ResultCardNodes build(engine::Node* scene, const engine::Vec2& centre, const Look& look);
    // The same nodes in two steps: the scene's own first, with the frame empty, and the frame's
    // children later. The frame stays hidden until the card is dealt, so a result may fill it on
    // the frames its backs fade in; the tree ends the same as after build.
    static ResultCardNodes buildShell(engine::Node* scene, const engine::Vec2& centre, const Look& look);
    void fillFrame();
    bool frameFilled() const { return face != nullptr; }

    // Dealt face down: the spin light, the glow and the frame show.
    void deal() const;
    // A face-down card's frame: the spin light at the angle, the glow at the shared pulse.
    void faceDownFrame(int spinAngle, int glowOpacity) const;
    // Turned over: the back and both lights go, the flash starts at full.
    void turn() const;
    // A card of three stars or more keeps its star's light in the glow.
    void lightGear(int star) const;
    // Turned over by the player: open (`state` 2) with its flash started (`flashState` 1); a card
    // that carries its star's light (`gearLight` 1) keeps it in the glow, with the louder sound.
    void turnOver(int& state, int& flashState, int& gearLight, Sound& sound, int star) const;
    // The flash after turning fades (ResultCardRules::flashStep) while its state runs (1 or 2).
    void flashFrame(int& state, int& hold, int& opacity) const;
};
