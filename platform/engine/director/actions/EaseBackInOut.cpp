/*
 * Feeds progress through the backInOut curve, which goes below 0 early and above 1 late, so the
 * inner action must accept both.
 */
#include "engine/director/actions/EaseBackInOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"

namespace engine {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    if (!action) {
        log("EaseBackInOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseBackInOut(action));
}

float EaseBackInOut::ease(float t) const { return engine::ease::backInOut(t); }

EaseBackInOut* EaseBackInOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseBackInOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // The curve equals its own mirror, 1 - f(1 - t), so only the inner action needs reversing.
    return EaseBackInOut::create(inner);
}

}  // namespace engine
