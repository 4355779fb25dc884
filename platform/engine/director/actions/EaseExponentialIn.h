#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Starts very slow, then shoots to the end.
class EaseExponentialIn final : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseExponentialIn(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
