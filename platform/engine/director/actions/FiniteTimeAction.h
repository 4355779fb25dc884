#pragma once

#include "engine/director/actions/Action.h"

namespace engine {

// An action with a duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration < 0.f ? 0.f : duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() = default;
    float m_duration = 0.f;
};

}  // namespace engine
