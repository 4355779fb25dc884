/*
 * Feeds progress through the elasticOut curve, which swings around 1 with fading strength, so the
 * inner action must accept progress past its end.
 */
#include "engine/director/actions/EaseElasticOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseElasticIn.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    if (!action) {
        log("EaseElasticOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseElasticOut(action, period));
}

float EaseElasticOut::ease(float t) const { return engine::ease::elasticOut(t, m_period); }

EaseElasticOut* EaseElasticOut::clone() const { return create(m_inner->clone(), m_period); }

ActionEase* EaseElasticOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    // Without a reversed inner action there is nothing to wrap, so the caller gets null.
    if (!inner) return nullptr;
    // Passing the period on keeps the swings the same length backward.
    return EaseElasticIn::create(inner, m_period);
}

}  // namespace engine
