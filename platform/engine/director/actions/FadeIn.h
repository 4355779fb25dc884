#pragma once

#include "engine/director/actions/FadeTo.h"

namespace engine {

// Fades the target to full opacity.
class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a fade out

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
