/*
 * Declares an easing wrapper around an inner interval action; its private constructor means new
 * instances come from create or clone, and ease supplies the curve.
 */
#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Ends slow along a quarter sine.
class EaseSineOut final : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseSineOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
