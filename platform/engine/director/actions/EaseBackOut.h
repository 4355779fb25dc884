#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Overshoots the end a little and settles.
class EaseBackOut final : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseBackOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
