/*
 * Pairs a touch with the phase it has reached; the event keeps a plain pointer without retaining
 * the touch, which must outlive it.
 */
#pragma once

#include "engine/input/Event.h"

namespace engine {

class Touch;

class EventTouch final : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), m_code(code), m_touch(touch) {}
    EventCode getEventCode() const { return m_code; }
    Touch* getTouch() const { return m_touch; }

private:
    EventCode m_code;
    Touch* m_touch;
};

}  // namespace engine
