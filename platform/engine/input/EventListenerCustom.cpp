/*
 * Builds custom-event listeners as autoreleased objects, so a caller that keeps one must retain
 * it.
 */
#include "engine/input/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

// Registration, pause state and priority are not carried over.
EventListenerCustom* EventListenerCustom::clone() const {
    auto* copy = create(m_name, m_callback);
    copy->setEnabled(isEnabled());
    return copy;
}

}  // namespace engine
