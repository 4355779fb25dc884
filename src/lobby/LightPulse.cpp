#include "lobby/LightPulse.h"

#include <cstdint>

#include "engine/scene/Sprite.h"

void LightPulse::breathe(float& scale, int& phase, double delta, float low) {
    // Both halves may run in one frame: a turn at the low mark starts the rise at once.
    if (phase % 2 == 0) {
        scale = static_cast<float>(static_cast<double>(scale) - delta);
        if (scale <= low) {
            scale = low;
            phase += 1;
        }
    }
    if (phase % 2 == 1) {
        scale = static_cast<float>(static_cast<double>(scale) + delta);
        if (scale >= 1.0f) {
            scale = 1.0f;
            phase += 1;
        }
    }
}

void LightPulse::fadeFlash(int& opacity, engine::Sprite* flash) {
    if (opacity < 1) return;
    opacity = opacity < 10 ? 0 : opacity - 10;
    flash->setOpacity(static_cast<uint8_t>(opacity));
}
