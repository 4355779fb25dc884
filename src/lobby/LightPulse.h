#pragma once

namespace engine {
class Sprite;
}  // namespace engine

// The frame steps of a popup's back light and white flash: the light breathes between a low
// scale and 1, the flash fades by 10 a frame until it is gone.
class LightPulse final {
public:
    // Falls by delta to low, then rises by delta to 1; phase counts the turns (even: falling).
    static void breathe(float& scale, int& phase, double delta, float low);
    // Fades the flash while any of it is left.
    static void fadeFlash(int& opacity, engine::Sprite* flash);
};
