#pragma once

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo final : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;  // null

private:
    RotateTo(float duration, float degrees) : m_end(degrees) { initWithDuration(duration); }
    float m_end;
    float m_start = 0.f;
    float m_diff = 0.f;
};

}  // namespace engine
