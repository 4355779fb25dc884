/*
 * Feeds progress through the exponentialIn curve, which doubles with each tenth of the duration:
 * half way it has reached only 2^-5, about 0.03.
 */
#include "engine/director/actions/EaseExponentialIn.h"

#include "engine/base/Log.h"
#include "engine/director/actions/EaseCurves.h"
#include "engine/director/actions/EaseExponentialOut.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    if (!action) {
        log("EaseExponentialIn: null action");
        return nullptr;
    }
    return autoreleased(new EaseExponentialIn(action));
}

float EaseExponentialIn::ease(float t) const { return engine::ease::exponentialIn(t); }

// Both the ease and its inner action are copied, so the clone can run on its own.
EaseExponentialIn* EaseExponentialIn::clone() const { return create(m_inner->clone()); }

ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    if (!inner) return nullptr;
    // exponentialOut is exactly 1 - exponentialIn(1 - t), so the reverse retraces the motion.
    return EaseExponentialOut::create(inner);
}

}  // namespace engine
