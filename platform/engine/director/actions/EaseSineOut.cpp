/*
 * Feeds progress through sin(t * pi / 2), which starts at its fastest, is at about 0.71 half way
 * and ends with no speed.
 */
#include "engine/director/actions/EaseSineOut.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseSineIn.h"

namespace engine {

// Logs and returns null for a null action, so check the result before use.
EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    if (!action) {
        log("EaseSineOut: null action");
        return nullptr;
    }
    return autoreleased(new EaseSineOut(action));
}

float EaseSineOut::ease(float t) const { return engine::ease::sineOut(t); }

EaseSineOut* EaseSineOut::clone() const { return create(m_inner->clone()); }

ActionEase* EaseSineOut::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // The fast start turns into a fast end, which is the sineIn curve.
    return EaseSineIn::create(inner);
}

}  // namespace engine
