/*
 * Builds the integer and puts it in the autorelease pool before returning it.
 */
#include "engine/base/IntegerObject.h"

namespace engine {

IntegerObject* IntegerObject::create(int value) {
    auto* o = new IntegerObject(value);
    o->autorelease();
    return o;
}

}  // namespace engine
