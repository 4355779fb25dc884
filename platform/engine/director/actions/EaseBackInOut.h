#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Pulls back at the start and overshoots at the end.
class EaseBackInOut final : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseBackInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
