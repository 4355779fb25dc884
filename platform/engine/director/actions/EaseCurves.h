/*
 * Stateless functions that turn linear progress into eased progress, expected to be called with t
 * from 0 to 1.
 */
#pragma once

// The easing curves: each maps 0 to 0 and 1 to 1.
namespace engine::ease {

float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
// The back and elastic curves leave the range 0 to 1 on the way, so callers must not clamp the
// result if the effect is to show.
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

}  // namespace engine::ease
