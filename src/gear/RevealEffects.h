#pragma once

namespace engine {
class Sprite;
}  // namespace engine

// The frame counters that every card of a reveal shares, advanced once a frame by the scene's
// tick: the turning light behind face-down cards (spin), the breathing light under them
// (pulse), the star light of turned cards of three stars or more (glow) and the white flash
// over the whole scene. The single card steps (the light over a card just turned, a card
// dropping into place) are here too, so every reveal animates alike.
struct RevealEffects {
    // The pulse's shape: frames it rests at 255 and the height under which it rests 20 frames.
    struct PulseShape {
        int topRest;
        int floorFrom;
    };
    // Rises by 5 to 255, rests 4 frames, falls by 2 to 69, rests 20 frames.
    static constexpr PulseShape kComposePulse{4, 71};
    // Rises by 5 to 255 and turns at once, falls by 2 to 49, rests 20 frames.
    static constexpr PulseShape kTurnAtTopPulse{0, 51};

    PulseShape pulseShape = kComposePulse;
    int spinAngle = 0;
    int pulseOpacity = 0;
    int pulsePhase = 0;
    int pulseCount = 0;
    int glowOpacity = 255;
    int glowPhase = 0;
    int glowCount = 0;
    int flashOpacity = 255;

    // One frame of spin, pulse and glow (in that order).
    void step();
    // One frame of the flash: 10 less while any is left (0 when 9 or less were left), onto the
    // sprite. Answers whether it changed.
    bool fadeFlash(engine::Sprite* flash);

    // The pulse alone.
    static void pulseStep(int& opacity, int& phase, int& count, PulseShape shape);
    // The glow alone: falls by 2 from 255 to 130, rests 9 frames, rises by 5 to 255, rests 20.
    static void glowStep(int& opacity, int& phase, int& count);
    // The light over a card just turned: state 1 holds 255 for nine frames, 2 fades by 7 a frame
    // (the first fade in the tenth frame), 3 is done. Answers whether the opacity changed.
    static bool lightStep(int& state, int& wait, int& opacity);
    // A card dropping onto the table: its scale shrinks by `by` a frame until it rests at 1.
    // Answers true in the frame it lands.
    static bool dropStep(float& scale, float by = 0.25f);
};
