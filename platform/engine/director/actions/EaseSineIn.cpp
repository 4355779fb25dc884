/*
 * Feeds progress through 1 - cos(t * pi / 2), which starts with no speed and is at about 0.29 half
 * way.
 */
#include "engine/director/actions/EaseSineIn.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseSineOut.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    if (!action) {
        log("EaseSineIn: null action");
        return nullptr;
    }
    return autoreleased(new EaseSineIn(action));
}

float EaseSineIn::ease(float t) const { return engine::ease::sineIn(t); }

// The inner action is cloned as well, so the copy does not share it.
EaseSineIn* EaseSineIn::clone() const { return create(m_inner->clone()); }

ActionEase* EaseSineIn::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // sineOut is exactly 1 - sineIn(1 - t), so the motion is retraced.
    return EaseSineOut::create(inner);
}

}  // namespace engine
