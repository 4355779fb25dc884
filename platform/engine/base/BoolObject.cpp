/*
 * Makes truth values as autoreleased objects, so a container must hold its own reference.
 */
#include "engine/base/BoolObject.h"

namespace engine {

BoolObject* BoolObject::create(bool value) {
    auto* o = new BoolObject(value);
    o->autorelease();
    return o;
}

}  // namespace engine
