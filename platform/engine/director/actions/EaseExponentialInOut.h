/*
 * Declares the two-sided exponential ease, which reverses into its own class and has no rate to
 * set.
 */
#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Exponential at both ends.
class EaseExponentialInOut final : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseExponentialInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
