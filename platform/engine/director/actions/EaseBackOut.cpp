/*
 * Feeds progress through the backOut curve, which rises above 1 before it settles, so the inner
 * action must accept progress past its end.
 */
#include "engine/director/actions/EaseBackOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseBackIn.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    if (!action) {
        log("EaseBackOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseBackOut(action));
}

float EaseBackOut::ease(float t) const { return engine::ease::backOut(t); }

EaseBackOut* EaseBackOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    // An inner action with no reverse gives null here, before create would log it as a null
    // action.
    if (!inner) return nullptr;
    return EaseBackIn::create(inner);
}

}  // namespace engine
