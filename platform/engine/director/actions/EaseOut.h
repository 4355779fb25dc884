#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Ends slow: t to the power of 1 / rate.
class EaseOut final : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    float getRate() const { return m_rate; }
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), m_rate(rate) {}
    float m_rate;
};

}  // namespace engine
