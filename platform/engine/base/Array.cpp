/*
 * A list whose create() hands out an autoreleased object: whoever keeps it past the pool's next
 * clear needs a reference of their own.
 */
#include "engine/base/Array.h"

namespace engine {

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

void Array::addObject(Ref* object) { m_items.emplace_back(object); }

Ref* Array::getObjectAtIndex(std::size_t index) const {
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

}  // namespace engine
