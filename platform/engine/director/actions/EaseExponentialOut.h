/*
 * Declares the ease whose reverse is an EaseExponentialIn, so reverse is typed as the base
 * ActionEase.
 */
#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Shoots off, then settles very slowly.
class EaseExponentialOut final : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseExponentialOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
