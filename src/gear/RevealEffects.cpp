/*
 * Advances the opacity and angle counters behind the reveal animations, one frame per call. step()
 * moves the counters shared by the cards, while lightStep() and dropStep() work on values their
 * caller keeps for a single card. Pulse and glow are small state machines: an even or odd phase
 * gives the direction, and count measures the rest at either end.
 */
#include "gear/RevealEffects.h"

#include <cstdint>

#include "battle/ResultCardRules.h"
#include "engine/scene/Sprite.h"

void RevealEffects::step() {
    --spinAngle;
    pulseStep(pulseOpacity, pulsePhase, pulseCount, pulseShape);
    glowStep(glowOpacity, glowPhase, glowCount);
}

bool RevealEffects::fadeFlash(engine::Sprite* flash) {
    if (flashOpacity <= 0) return false;
    // From 255 the flash reaches 5 after 25 calls and 0 on the 26th; later calls answer false.
    flashOpacity = flashOpacity <= 9 ? 0 : flashOpacity - 10;
    if (flash) flash->setOpacity(static_cast<uint8_t>(flashOpacity));
    return true;
}

void RevealEffects::pulseStep(int& opacity, int& phase, int& count, PulseShape shape) {
    // A rest frame counts; the last one turns the phase.
    const auto rest = [&](int frames) {
        const int before = count;
        ++count;
        // Testing the old count makes rest(19) turn the phase on its 20th call.
        if (before >= frames) {
            ++phase;
            count = 0;
        }
    };
    if (phase % 2 == 0) {
        const int before = opacity;
        opacity = before + 5;
        if (before >= 250) {
            opacity = 255;
            if (shape.topRest > 0) {
                rest(shape.topRest);
            } else {
                ++phase;
            }
        }
    }
    // Not an else: a phase that turns at the top begins falling in the same frame. With topRest 0,
    // an opacity of 250 becomes 255 and then 253, so 255 is never shown; with topRest 4 it shows
    // for four frames.
    if (phase % 2 == 1) {
        const int before = opacity;
        if (before < shape.floorFrom) {
            rest(19);
        } else {
            opacity = before - 2;
            if (before <= shape.floorFrom + 1) rest(19);
        }
    }
}

void RevealEffects::glowStep(int& opacity, int& phase, int& count) {
    // The rise starts in the frame the rest at 130 ends; the fall waits for the next frame.
    if (phase % 2 == 0) {
        const int before = opacity;
        opacity = before - 2;
        if (before <= 132) {
            opacity = 130;
            const int rested = count++;
            if (rested >= 9) {
                ++phase;
                count = 0;
            }
        }
    }
    if (phase % 2 == 1) {
        const int before = opacity;
        opacity = before + 5;
        if (before >= 250) {
            opacity = 255;
            const int rested = count++;
            if (rested >= 19) {
                ++phase;
                count = 0;
            }
        }
    }
}

bool RevealEffects::lightStep(int& state, int& wait, int& opacity) {
    if (state != 1 && state != 2) return false;
    ResultCardRules::flashStep(state, wait, opacity);
    // Reads the state after the step, so the frame that leaves the hold already counts as a
    // change.
    return state >= 2;
}

// The landing is reported once, since a scale of 1 fails the first test. By 0.25, 1.3 goes to
// 1.05, then to 0.8, which is clamped to 1.
bool RevealEffects::dropStep(float& scale, float by) {
    if (scale <= 1.f) return false;
    scale -= by;
    if (scale > 1.f) return false;
    scale = 1.f;
    return true;
}
