#pragma once

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Runs the percentage of a ProgressTarget (a progress timer) from one value to another.
class ProgressFromTo final : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    ProgressFromTo(float duration, float from, float to) : m_from(from), m_to(to) { initWithDuration(duration); }
    float m_from;
    float m_to;
};

}  // namespace engine
