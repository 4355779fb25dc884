/*
 * Pairs an event name with one callback, both given at creation and without public setters, so
 * another name or callback takes a new listener.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/input/EventListener.h"

namespace engine {

class EventCustom;

class EventListenerCustom final : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return m_name; }
    // An empty std::function converts to false, so a listener created without a callback reports
    // itself unavailable.
    bool checkAvailable() const override { return static_cast<bool>(m_callback); }
    EventListenerCustom* clone() const override;

private:
    friend class EventDispatcher;
    EventListenerCustom(std::string name, Callback callback)
        : EventListener(Type::CUSTOM), m_name(std::move(name)), m_callback(std::move(callback)) {}

    std::string m_name;
    Callback m_callback;
};

}  // namespace engine
