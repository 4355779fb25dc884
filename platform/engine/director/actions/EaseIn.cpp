/*
 * Feeds progress through t to the power of m_rate: rates above 1 start slow, 1 is linear, and
 * rates between 0 and 1 start fast.
 */
#include "engine/director/actions/EaseIn.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseOut.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!action) {
        log("EaseIn: null action");
        return nullptr;
    }
    return autoreleased(new EaseIn(action, rate));
}

float EaseIn::ease(float t) const { return engine::ease::in(t, m_rate); }

EaseIn* EaseIn::clone() const { return create(m_inner->clone(), m_rate); }

ActionEase* EaseIn::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // EaseOut takes the same rate and applies 1 / rate itself, so the rate must not be inverted
    // here.
    return EaseOut::create(inner, m_rate);
}

}  // namespace engine
