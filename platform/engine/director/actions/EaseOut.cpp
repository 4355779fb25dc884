/*
 * Feeds progress through t to the power of 1 / m_rate, so rates above 1 start fast and end slow;
 * the rate must not be 0.
 */
#include "engine/director/actions/EaseOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseIn.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) {
        log("EaseOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseOut(action, rate));
}

float EaseOut::ease(float t) const { return engine::ease::out(t, m_rate); }

EaseOut* EaseOut::clone() const { return create(m_inner->clone(), m_rate); }

ActionEase* EaseOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // The rate is handed over as it is, so reversing twice gives an EaseOut with the same rate
    // again.
    return EaseIn::create(inner, m_rate);
}

}  // namespace engine
