/*
 * Plays a retained inner action m_times in a row by mapping overall progress onto the current run.
 * m_count holds the finished runs, and the inner action is started afresh for each one.
 */
#include "engine/director/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"

namespace engine {

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : m_inner(action), m_times(times) {
    m_inner->retain();
    initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat::~Repeat() { m_inner->release(); }

bool Repeat::freesPlainly() const { return !m_inner || m_inner->freesPlainly(); }

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: null action");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_count = 0;
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::update(float t) {
    double length = m_inner->getDuration();
    double time = t >= 1.f ? static_cast<double>(m_duration) : static_cast<double>(t) * m_duration;
    // One large step can finish several runs: with length 1, 3 times and time 2.5, two runs end
    // here, the third starts, and the update below gives it 0.5.
    while (m_count < m_times && (length <= 0.0 || time + Scheduler::TIME_EPSILON >= (m_count + 1) * length)) {
        // Zero-length runs wait for the end of the action, then all happen in that one update.
        if (length <= 0.0 && t < 1.f) break;
        m_inner->update(1.f);
        m_inner->stop();
        ++m_count;
        if (m_count < m_times) m_inner->startWithTarget(m_target);
    }
    if (m_count < m_times && length > 0.0)
        m_inner->update(static_cast<float>(std::clamp((time - m_count * length) / length, 0.0, 1.0)));
}

void Repeat::stop() {
    // Once all runs are finished, the loop has already stopped the inner action, so it is not
    // stopped again.
    if (m_count < m_times) m_inner->stop();
    ActionInterval::stop();
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    if (!r) return nullptr;
    return create(r, m_times);
}

}  // namespace engine
