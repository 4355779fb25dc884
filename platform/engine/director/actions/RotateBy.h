/*
 * Declares a relative turn; the angle is fixed at construction, while the starting rotation is
 * read anew at each start.
 */
#pragma once

#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Turns the target by an angle (degrees, clockwise).
class RotateBy final : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    RotateBy(float duration, float degrees) : m_delta(degrees) { initWithDuration(duration); }
    // Signed: a negative angle turns the other way, which reverse relies on.
    float m_delta;
    float m_start = 0.f;
};

}  // namespace engine
