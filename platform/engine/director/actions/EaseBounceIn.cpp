/*
 * Feeds progress through the bounceIn curve, so the inner action runs back toward its start
 * several times before it reaches the end.
 */
#include "engine/director/actions/EaseBounceIn.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseBounceOut.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    if (!action) {
        log("EaseBounceIn: null action");
        return nullptr;
    }
    return autoreleased(new EaseBounceIn(action));
}

float EaseBounceIn::ease(float t) const { return engine::ease::bounceIn(t); }

// The inner action is cloned too, so the two eases do not drive the same inner object.
EaseBounceIn* EaseBounceIn::clone() const { return create(m_inner->clone()); }

ActionEase* EaseBounceIn::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // bounceOut is exactly 1 - bounceIn(1 - t), so the motion is retraced.
    return EaseBounceOut::create(inner);
}

}  // namespace engine
