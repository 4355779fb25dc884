/*
 * Feeds progress through the elasticIn curve, which swings around 0 with growing strength, so the
 * inner action must accept negative progress.
 */
#include "engine/director/actions/EaseElasticIn.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseElasticOut.h"

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    if (!action) {
        log("EaseElasticIn: null action");
        return nullptr;
    }
    return autoreleased(new EaseElasticIn(action, period));
}

float EaseElasticIn::ease(float t) const { return engine::ease::elasticIn(t, m_period); }

// The period goes along with the cloned inner action, so the copy swings at the same pace.
EaseElasticIn* EaseElasticIn::clone() const { return create(m_inner->clone(), m_period); }

ActionEase* EaseElasticIn::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // With the same period, elasticOut is exactly 1 - elasticIn(1 - t).
    return EaseElasticOut::create(inner, m_period);
}

}  // namespace engine
