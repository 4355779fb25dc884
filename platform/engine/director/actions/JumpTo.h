/*
 * Declares the absolute form of JumpBy, whose distance stays zero until startWithTarget works it
 * out.
 */
#pragma once

#include "engine/director/actions/JumpBy.h"

namespace engine {

// Hops the target to a position.
class JumpTo final : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;  // null

private:
    JumpTo(float duration, const Vec2& position, float height, int jumps)
        : JumpBy(duration, Vec2(), height, jumps), m_end(position) {}
    // Kept apart from m_delta, which changes with the start position, so clone can pass on the
    // destination.
    Vec2 m_end;
};

}  // namespace engine
