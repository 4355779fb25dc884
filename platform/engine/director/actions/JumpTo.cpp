/*
 * Reuses JumpBy's motion by turning an absolute end position into a distance at start.
 */
#include "engine/director/actions/JumpTo.h"

#include "engine/base/Log.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base call, which reads m_start; starting from elsewhere gives a new
    // distance.
    m_delta = m_end - m_start;
}

JumpTo* JumpTo::clone() const { return create(m_duration, m_end, m_height, m_jumps); }

JumpTo* JumpTo::reverse() const {
    log("JumpTo has no reverse");
    return nullptr;
}

}  // namespace engine
