/*
 * Declares the ease whose reverse is an EaseBounceOut, which is why reverse returns the common
 * base ActionEase.
 */
#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Bounces off the start.
class EaseBounceIn final : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseBounceIn(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
