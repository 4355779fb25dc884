#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Bounces on the end like a dropped ball.
class EaseBounceOut final : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseBounceOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
