/*
 * Feeds progress through the inOut curve, which uses the rate as a power in both halves; a rate of
 * 1 leaves the progress linear.
 */
#include "engine/director/actions/EaseInOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!action) {
        log("EaseInOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseInOut(action, rate));
}

float EaseInOut::ease(float t) const { return engine::ease::inOut(t, m_rate); }

EaseInOut* EaseInOut::clone() const { return create(m_inner->clone(), m_rate); }

ActionEase* EaseInOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // The curve is symmetric about its midpoint, so the reverse keeps both class and rate.
    return EaseInOut::create(inner, m_rate);
}

}  // namespace engine
