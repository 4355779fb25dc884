#pragma once

#include "engine/director/actions/FiniteTimeAction.h"

namespace engine {

// An action that does its work at once: in its first step, or when a sequence reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    bool freesPlainly() const override { return true; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    ActionInstant() = default;

private:
    bool m_done = false;
};

}  // namespace engine
