/*
 * Declares an ease with a swing period measured in progress, not seconds: at 0.3 one swing takes
 * 30% of the duration.
 */
#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Winds up like a spring.
class EaseElasticIn final : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    float ease(float t) const override;
    float getPeriod() const { return m_period; }
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;

private:
    // The period is stored as given and later used as a divisor, so it must not be 0.
    EaseElasticIn(ActionInterval* inner, float period) : ActionEase(inner), m_period(period) {}
    float m_period;
};

}  // namespace engine
