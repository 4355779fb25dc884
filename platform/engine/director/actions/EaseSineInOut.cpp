/*
 * Feeds progress through the sineInOut curve, which starts and ends with no speed: a quarter of
 * the way in it is at about 0.15.
 */
#include "engine/director/actions/EaseSineInOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    if (!action) {
        log("EaseSineInOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseSineInOut(action));
}

float EaseSineInOut::ease(float t) const { return engine::ease::sineInOut(t); }

EaseSineInOut* EaseSineInOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    // An inner action that cannot be reversed makes the whole ease irreversible.
    if (!inner) return nullptr;
    // The curve is its own mirror, so the class stays the same.
    return EaseSineInOut::create(inner);
}

}  // namespace engine
