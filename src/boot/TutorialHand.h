#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The pointing hand of the screens on the tutorial's road: "Tutorial/tutorialhand.png" over a
// glow behind it. Placed on the centre of the control it points at; each frame hand and glow
// pulse between scale 0.8 and 1.0 by 0.007 while the hand drifts one unit diagonally with the
// pulse (down-right while it grows, back while it shrinks).
class TutorialHand final : public engine::Node {
public:
    // The glow: "Tutorial/tutorialone1.png" (the lobby's) or "Tutorial/tutorialone2.png".
    static TutorialHand* create(const std::string& glow = "Tutorial/tutorialone1.png");

    using engine::Node::init;
    bool init(const std::string& glow);
    const char* getTypeName() const override { return "TutorialHand"; }
    void update(float dt) override;

    // Moves the hand onto another control and shows it.
    void pointAt(float x, float y);

    engine::Sprite* hand() const { return m_hand; }
    engine::Sprite* glow() const { return m_glow; }
    float pulse() const { return m_scale; }

private:
    engine::Sprite* m_hand = nullptr;
    engine::Sprite* m_glow = nullptr;
    float m_scale = 0.8f;
    int m_phase = 0;
    int m_dx = 0;
    int m_dy = 0;
};
