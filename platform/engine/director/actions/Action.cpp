/*
 * Holds the default bookkeeping: starting sets both target pointers, while stopping clears only
 * m_target.
 */
#include "engine/director/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
