/*
 * Declares the two-sided power ease, which keeps its rate across clone and reverse.
 */
#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Slow at both ends by the rate.
class EaseInOut final : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    float getRate() const { return m_rate; }
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseInOut(ActionInterval* inner, float rate) : ActionEase(inner), m_rate(rate) {}
    // The exponent for both halves; higher values make the middle steeper.
    float m_rate;
};

}  // namespace engine
