/*
 * Feeds progress through the backIn curve, which dips below 0 before it rises, so the inner action
 * must accept negative progress.
 */
#include "engine/director/actions/EaseBackIn.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseBackOut.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    if (!action) {
        log("EaseBackIn: null action");
        return nullptr;
    }
    return autoreleased(new EaseBackIn(action));
}

float EaseBackIn::ease(float t) const { return engine::ease::backIn(t); }

EaseBackIn* EaseBackIn::clone() const { return create(m_inner->clone()); }

ActionEase* EaseBackIn::reverse() const {
    // The inner action is reversed and the curve swapped for backOut, which is exactly 1 -
    // backIn(1 - t).
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    return EaseBackOut::create(inner);
}

}  // namespace engine
