/*
 * Creates autoreleased touch listeners and copies their callbacks and settings.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // m_claimed is left out: touches claimed by the original stay with it, and the copy starts
    // with none.
    copy->m_swallow = m_swallow;
    copy->setEnabled(isEnabled());
    return copy;
}

}  // namespace engine
