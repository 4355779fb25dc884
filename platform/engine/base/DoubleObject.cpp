/*
 * Builds the number and puts it in the autorelease pool before returning it.
 */
#include "engine/base/DoubleObject.h"

namespace engine {

DoubleObject* DoubleObject::create(double value) {
    auto* o = new DoubleObject(value);
    o->autorelease();
    return o;
}

}  // namespace engine
