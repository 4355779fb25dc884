#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Pulls back a little before it starts.
class EaseBackIn final : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseBackIn(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
