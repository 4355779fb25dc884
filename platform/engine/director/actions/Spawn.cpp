/*
 * Runs several finite actions side by side on one target by turning the spawn's own progress into
 * elapsed time and that into each action's own progress. m_actions and m_done are parallel lists:
 * update finishes an action and sets its mark, and later updates and stop pass over marked ones.
 * startWithTarget clears the marks, so a spawn can be run again.
 */
#include "engine/director/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/Sequence.h"

namespace engine {

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        m_actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    // Sized from the kept actions, not from the argument, because null entries were dropped and
    // both lists share one index.
    m_done.assign(m_actions.size(), false);
    initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : m_actions) action->release();
}

bool Spawn::freesPlainly() const {
    return std::all_of(m_actions.begin(), m_actions.end(), [](const Action* a) { return !a || a->freesPlainly(); });
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createWithVector({first, second});
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(actions));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        m_done[i] = false;
        m_actions[i]->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    double time = t >= 1.f ? static_cast<double>(m_duration) : static_cast<double>(t) * m_duration;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_done[i]) continue;
        FiniteTimeAction* action = m_actions[i];
        double length = action->getDuration();
        // With lengths 1 and 2 the spawn lasts 2; at t = 0.5 time is 1, so the first action is
        // finished here and the second gets 0.5. A zero length also passes this test, before the
        // division below.
        if (time + Scheduler::TIME_EPSILON >= length) {
            action->update(1.f);
            action->stop();
            m_done[i] = true;
        } else {
            action->update(static_cast<float>(std::max(0.0, time / length)));
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (!m_done[i]) {
            m_actions[i]->stop();
            m_done[i] = true;
        }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : m_actions) copies.push_back(action->clone());
    return createWithVector(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : m_actions) {
        FiniteTimeAction* r = action->reverse();
        if (!r) {
            log("Spawn: an action has no reverse, so the spawn has none");
            return nullptr;
        }
        // With lengths 1 and 3 the first ran from 0 to 1, so its reverse waits 2 and runs from 2
        // to 3.
        float lead = m_duration - action->getDuration();
        reversed.push_back(lead > 0.f ? Sequence::create(DelayTime::create(lead), r) : r);
    }
    return createWithVector(reversed);
}

}  // namespace engine
