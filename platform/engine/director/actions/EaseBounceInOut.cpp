/*
 * Feeds progress through the bounceInOut curve, which bounces off the start in the first half and
 * off the end in the second.
 */
#include "engine/director/actions/EaseBounceInOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"

namespace engine {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    if (!action) {
        log("EaseBounceInOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseBounceInOut(action));
}

float EaseBounceInOut::ease(float t) const { return engine::ease::bounceInOut(t); }

// Cloning the inner action as well keeps the copy independent of this one.
EaseBounceInOut* EaseBounceInOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseBounceInOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // The curve is its own mirror about the midpoint, so the same class serves backward.
    return EaseBounceInOut::create(inner);
}

}  // namespace engine
