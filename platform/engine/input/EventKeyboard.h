/*
 * Holds one key together with whether it went down or up, both fixed at construction, under the
 * KEYBOARD event type.
 */
#pragma once

#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"

namespace engine {

class EventKeyboard final : public Event {
public:
    using KeyCode = engine::KeyCode;

    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), m_key(key), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_key; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_key;
    bool m_pressed;
};

}  // namespace engine
