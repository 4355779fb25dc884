#pragma once

#include "engine/director/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scale by a factor over the duration.
class ScaleBy final : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, 1.f, 1.f), m_factorX(fx), m_factorY(fy) {}
    float m_factorX, m_factorY;
};

}  // namespace engine
