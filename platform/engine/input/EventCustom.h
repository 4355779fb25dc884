#pragma once

#include <string>

#include "engine/input/Event.h"

namespace engine {

// A named event with a pointer the sender chooses; the receiver knows what it points to.
class EventCustom final : public Event {
public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::CUSTOM), m_name(std::move(name)), m_userData(userData) {}
    const std::string& getEventName() const { return m_name; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

private:
    std::string m_name;
    void* m_userData;
};

}  // namespace engine
