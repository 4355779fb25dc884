/*
 * Forwards start, stop and update to a retained inner action, bending the time on the way.
 */
#include "engine/director/actions/ActionEase.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner) : m_inner(inner) {
    m_inner->retain();
    initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() { m_inner->release(); }

bool ActionEase::freesPlainly() const { return !m_inner || m_inner->freesPlainly(); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// The end bypasses the curve, so rounding in ease cannot keep the inner action from its final
// state.
void ActionEase::update(float t) { m_inner->update(t >= 1.f ? 1.f : ease(t)); }

}  // namespace engine
