#pragma once

#include "engine/director/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. Each step adds the frame time and applies the share of the
// duration passed; it is done once the duration is reached (within Scheduler::TIME_EPSILON, so a
// 1 s action at 1/59 s frames is done on the 59th step).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    bool freesPlainly() const override { return true; }
    double getElapsed() const { return m_elapsed; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    ActionInterval() = default;
    void initWithDuration(float duration) { setDuration(duration); }

    double m_elapsed = 0.0;
};

}  // namespace engine
