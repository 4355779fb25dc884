#pragma once

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Runs the percentage of a ProgressTarget from its value at the start to the given one.
class ProgressTo final : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;  // null

private:
    ProgressTo(float duration, float to) : m_to(to) { initWithDuration(duration); }
    float m_to;
    float m_from = 0.f;
};

}  // namespace engine
