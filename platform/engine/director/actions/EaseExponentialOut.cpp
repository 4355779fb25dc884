/*
 * Feeds progress through the exponentialOut curve, where the distance left halves with each tenth
 * of the duration: half way it is already near 0.97.
 */
#include "engine/director/actions/EaseExponentialOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseExponentialIn.h"

namespace engine {

// A null action is logged and gives null, so no ease is built around a missing inner action.
EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    if (!action) {
        log("EaseExponentialOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseExponentialOut(action));
}

float EaseExponentialOut::ease(float t) const { return engine::ease::exponentialOut(t); }

EaseExponentialOut* EaseExponentialOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // EaseExponentialIn has the mirrored curve, so the slow end becomes a slow start.
    return EaseExponentialIn::create(inner);
}

}  // namespace engine
