/*
 * Declares the ease that swings around the end value; its reverse is an EaseElasticIn, hence the
 * base return type.
 */
#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Springs past the end and oscillates into it.
class EaseElasticOut final : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    float ease(float t) const override;
    float getPeriod() const { return m_period; }
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseElasticOut(ActionInterval* inner, float period) : ActionEase(inner), m_period(period) {}
    // Smaller values give more swings before the motion settles.
    float m_period;
};

}  // namespace engine
