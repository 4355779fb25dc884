/*
 * Adds parabolic hops to a straight move, both measured from the position read at start.
 */
#include "engine/director/actions/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    float hop = t >= 1.f ? 0.f : std::fmod(t * m_jumps, 1.f);
    // The product hop * (1 - hop) peaks at 0.25, so the 4 scales the peak to m_height: with 2
    // jumps, t = 0.25 gives hop 0.5, the top of the first hop.
    float y = m_height * 4.f * hop * (1.f - hop) + m_delta.y * t;
    m_target->setPosition(m_start + Vec2(m_delta.x * t, y));
}

JumpBy* JumpBy::clone() const { return create(m_duration, m_delta, m_height, m_jumps); }

JumpBy* JumpBy::reverse() const { return create(m_duration, -m_delta, m_height, m_jumps); }

}  // namespace engine
