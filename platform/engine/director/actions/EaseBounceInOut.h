/*
 * Declares the two-sided bounce ease; its reverse is again an EaseBounceInOut, though returned as
 * the base ActionEase.
 */
#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Bounces at both ends.
class EaseBounceInOut final : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBounceInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseBounceInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
