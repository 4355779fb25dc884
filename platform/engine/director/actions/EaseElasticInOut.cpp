/*
 * Feeds progress through the elasticInOut curve, which swings around 0 in the first half and
 * around 1 in the second.
 */
#include "engine/director/actions/EaseElasticInOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"

namespace engine {

// A null action is logged and gives null; the period is passed on unchanged.
EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    if (!action) {
        log("EaseElasticInOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseElasticInOut(action, period));
}

float EaseElasticInOut::ease(float t) const { return engine::ease::elasticInOut(t, m_period); }

EaseElasticInOut* EaseElasticInOut::clone() const { return create(m_inner->clone(), m_period); }

ActionEase* EaseElasticInOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // The curve is its own mirror about the midpoint, so class and period both stay the same.
    return EaseElasticInOut::create(inner, m_period);
}

}  // namespace engine
