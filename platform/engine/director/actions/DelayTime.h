/*
 * An interval action with no effect on its target, so only its duration counts.
 */
#pragma once

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Waits for its duration (in sequences).
class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override { return create(m_duration); }
    // A wait is the same backward, so this matches clone.
    DelayTime* reverse() const override { return create(m_duration); }

private:
    explicit DelayTime(float duration) { initWithDuration(duration); }
};

}  // namespace engine
