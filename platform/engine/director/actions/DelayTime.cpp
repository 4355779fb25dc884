/*
 * Creates autoreleased waits of a given duration.
 */
#include "engine/director/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

}  // namespace engine
