#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/actions/ActionInterval.h"

namespace engine {

// Moves the target by a distance in `jumps` hops of the given height.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : m_delta(delta), m_height(height), m_jumps(jumps < 1 ? 1 : jumps) {
        initWithDuration(duration);
    }
    Vec2 m_delta;
    float m_height;
    int m_jumps;
    Vec2 m_start;
};

}  // namespace engine
