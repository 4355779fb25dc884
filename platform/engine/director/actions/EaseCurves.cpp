/*
 * Computes eased progress from linear progress t in 0 to 1, without any state. The In curves start
 * gently, the Out curves end gently, and the InOut curves squeeze one of each into the two halves,
 * meeting at 0.5.
 */
#include "engine/director/actions/EaseCurves.h"

#include <cmath>
#include <numbers>

namespace engine::ease {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;
}  // namespace

float in(float t, float rate) { return std::pow(t, rate); }

// The inverse function of in: at rate 2, in(0.5) is 0.25 and out(0.25) is 0.5. The rate must not
// be 0.
float out(float t, float rate) { return std::pow(t, 1.f / rate); }

float inOut(float t, float rate) {
    // Doubling t gives each half its own run: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineIn(float t) { return 1.f - std::cos(t * kPi / 2.f); }

float sineOut(float t) { return std::sin(t * kPi / 2.f); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.f); }

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
float exponentialIn(float t) { return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }

// Pinned for the same reason: the formula only reaches about 0.999 at t = 1.
float exponentialOut(float t) { return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }

float exponentialInOut(float t) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

// Negative while t is below about 0.63, which makes the pull back; t = 0.5 gives about -0.088.
float backIn(float t) { return t * t * ((kOvershoot + 1.f) * t - kOvershoot); }

float backOut(float t) {
    t -= 1.f;
    return t * t * ((kOvershoot + 1.f) * t + kOvershoot) + 1.f;
}

float backInOut(float t) {
    // The larger overshoot offsets the halving below: the dip at t = 0.25 is about -0.1.
    const float s = kOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

float elasticIn(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // A quarter period of shift puts the sine at -1 where the shifted t is 0, so the curve meets 1
    // at the end. The period must not be 0.
    float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    float s = period / 4.f;
    // With period 0.3, t = 0.15 puts the sine at its peak and gives 1 + 2^-1.5, about 1.35.
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    float s = period / 4.f;
    // Now runs from -1 to 1; at the middle, 0, the second formula gives 0.5.
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) * 0.5f + 1.f;
}

float bounceOut(float t) {
    // 7.5625 is 2.75 squared, so this arc hits 1 at t = 1 / 2.75. Each later parabola is centred
    // on its low point and lifted so that it also meets 1 at its edges; t = 0.5 falls in the
    // second arc and gives 0.765625.
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.f - bounceOut(1.f - t); }

float bounceInOut(float t) {
    // t = 0.25 becomes bounceOut(0.5) = 0.765625 and gives about 0.117.
    if (t < 0.5f) return 0.5f * (1.f - bounceOut(1.f - 2.f * t));
    return 0.5f * bounceOut(2.f * t - 1.f) + 0.5f;
}

}  // namespace engine::ease
