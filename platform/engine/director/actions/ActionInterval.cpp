/*
 * Turns accumulated frame time into the share of the duration handed to update.
 */
#include "engine/director/actions/ActionInterval.h"

#include <algorithm>

#include "engine/director/Scheduler.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    m_elapsed += std::max(0.0, static_cast<double>(dt));
    double duration = m_duration;
    float t = 1.f;
    // Within TIME_EPSILON of the end t stays exactly 1; a zero duration counts as done too, so it
    // is never divided by.
    if (!isDone() && duration > 0.0) t = static_cast<float>(std::clamp(m_elapsed / duration, 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const { return m_elapsed + Scheduler::TIME_EPSILON >= m_duration; }

}  // namespace engine
