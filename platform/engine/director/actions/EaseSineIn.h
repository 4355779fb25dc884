/*
 * Declares the ease whose reverse is an EaseSineOut, so reverse returns the common base
 * ActionEase.
 */
#pragma once

#include "engine/director/actions/ActionEase.h"

namespace engine {

// Starts slow along a quarter sine.
class EaseSineIn final : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;

private:
    explicit EaseSineIn(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
