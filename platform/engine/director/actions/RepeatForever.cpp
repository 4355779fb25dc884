/*
 * Steps a retained inner action and restarts it whenever it is done, carrying leftover time into
 * the next run. The inner action keeps its own clock, so this class holds no progress.
 */
#include "engine/director/actions/RepeatForever.h"

#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/director/actions/ActionInterval.h"

namespace engine {

RepeatForever::RepeatForever(ActionInterval* action) : m_inner(action) { m_inner->retain(); }

RepeatForever::~RepeatForever() { m_inner->release(); }

bool RepeatForever::freesPlainly() const { return !m_inner || m_inner->freesPlainly(); }

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: null action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    if (!m_inner->isDone()) return;
    // Taken before the restart begins a new run; with duration 1 and elapsed 1.25, the next run
    // begins 0.25 in.
    double over = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->startWithTarget(m_target);
    // A zero-length inner action gets no carried time, so it is restarted at most once per step.
    if (m_inner->getDuration() > 0.f && over > Scheduler::TIME_EPSILON) m_inner->step(static_cast<float>(over));
}

void RepeatForever::stop() {
    // The inner action is stopped while this action still has its target.
    m_inner->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = m_inner->reverse();
    if (!r) return nullptr;
    return create(r);
}

}  // namespace engine
