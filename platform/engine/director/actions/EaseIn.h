#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Starts slow: t to the power of the rate.
class EaseIn final : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    float getRate() const { return m_rate; }
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), m_rate(rate) {}
    float m_rate;
};

}  // namespace engine
