/*
 * Feeds progress through the exponentialInOut curve, which stays near 0, crosses 0.5 steeply in
 * the middle and then stays near 1.
 */
#include "engine/director/actions/EaseExponentialInOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"

namespace engine {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    if (!action) {
        log("EaseExponentialInOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseExponentialInOut(action));
}

// At t = 0.25 the curve gives 2^-6, about 0.016, and at t = 0.75 about 0.984.
float EaseExponentialInOut::ease(float t) const { return engine::ease::exponentialInOut(t); }

EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseExponentialInOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // Those two values add up to 1, as for each such pair, so the curve needs no partner class
    // backward.
    return EaseExponentialInOut::create(inner);
}

}  // namespace engine
