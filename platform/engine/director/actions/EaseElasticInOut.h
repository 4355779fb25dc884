/*
 * Declares the two-sided spring ease, whose reverse is of the same class but returned as the base
 * ActionEase.
 */
#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Springy at both ends.
class EaseElasticInOut final : public ActionEase {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
    float ease(float t) const override;
    float getPeriod() const { return m_period; }
    EaseElasticInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseElasticInOut(ActionInterval* inner, float period) : ActionEase(inner), m_period(period) {}
    // Swing length on the curve's doubled time scale, so 0.3 takes 15% of the duration.
    float m_period;
};

}  // namespace engine
