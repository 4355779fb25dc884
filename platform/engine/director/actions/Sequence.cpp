/*
 * Plays retained actions in order by mapping overall progress to a time in seconds and comparing
 * it with each action's start offset. startWithTarget just resets the cursor; update starts each
 * action when it is reached. The cursor only moves forward until the next start.
 */
#include "engine/director/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"

namespace engine {

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        m_actions.push_back(action);
        // Pushed together with the action, so both vectors share indexes even when nulls are
        // skipped.
        m_starts.push_back(total);
        total += action->getDuration();
    }
    initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : m_actions) action->release();
}

bool Sequence::freesPlainly() const {
    return std::all_of(m_actions.begin(), m_actions.end(), [](const Action* a) { return !a || a->freesPlainly(); });
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithVector({first, second});
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::update(float t) {
    double time = t >= 1.f ? static_cast<double>(m_duration) : static_cast<double>(t) * m_duration;
    // One step can cross several actions: with durations 1, 0 and 2, t = 0.5 is time 1.5, so the
    // first two finish and the third starts and gets 0.25.
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current];
        if (!m_currentStarted) {
            // Started this late so that it reads the target as the earlier actions left it.
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        double start = m_starts[m_current];
        double length = action->getDuration();
        // The tolerance absorbs small rounding differences between the float progress and the
        // summed double offsets.
        if (time + Scheduler::TIME_EPSILON >= start + length) {
            // Each finished action gets its exact end value before the next one starts.
            action->update(1.f);
            action->stop();
            ++m_current;
            m_currentStarted = false;
            continue;
        }
        action->update(static_cast<float>(std::clamp((time - start) / length, 0.0, 1.0)));
        break;
    }
}

void Sequence::stop() {
    // Only an action that has started and not finished needs stopping; finished ones were stopped
    // in update.
    if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : m_actions) copies.push_back(action->clone());
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) {
            log("Sequence: an action has no reverse, so the sequence has none");
            return nullptr;
        }
        // Collected from last to first, so the opposite of the last action plays first.
        reversed.push_back(r);
    }
    return createWithVector(reversed);
}

}  // namespace engine
