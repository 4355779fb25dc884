/*
 * Feeds progress through the bounceOut curve, so the inner action touches its end and falls back
 * in ever smaller arcs.
 */
#include "engine/director/actions/EaseBounceOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseBounceIn.h"

namespace engine {

// A null action is logged and gives null, so callers must check the result before using it.
EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    if (!action) {
        log("EaseBounceOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseBounceOut(action));
}

float EaseBounceOut::ease(float t) const { return engine::ease::bounceOut(t); }

EaseBounceOut* EaseBounceOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseBounceOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // Pairs with EaseBounceIn, whose curve is computed from bounceOut itself.
    return EaseBounceIn::create(inner);
}

}  // namespace engine
