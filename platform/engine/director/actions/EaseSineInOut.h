#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Slow at both ends along a half cosine.
class EaseSineInOut final : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseSineInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
