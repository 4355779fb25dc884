#pragma once

#include "engine/director/actions/FadeTo.h"

namespace engine {

// Fades the target to full transparency.
class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a fade in

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
