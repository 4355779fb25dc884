/*
 * Interpolates between two floats and hands the result to the target if it casts to
 * ActionTweenDelegate.
 */
#include "engine/director/actions/ActionTween.h"

#include "engine/base/Log.h"
#include "engine/director/actions/ActionTweenDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    return autoreleased(new ActionTween(duration, key, from, to));
}

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A mismatch is only logged: the action still runs its full duration, with update doing
    // nothing.
    if (!dynamic_cast<ActionTweenDelegate*>(target))
        log("ActionTween \"%s\": %s takes no tween values", m_key.c_str(), target->getDescription().c_str());
}

void ActionTween::update(float t) {
    // From 10 to 20, t = 0.25 hands over 12.5; from t = 1 on, m_to is passed as it is, free of
    // rounding.
    if (auto* delegate = dynamic_cast<ActionTweenDelegate*>(m_target))
        delegate->updateTweenAction(t >= 1.f ? m_to : m_from + (m_to - m_from) * t, m_key);
}

ActionTween* ActionTween::clone() const { return create(m_duration, m_key, m_from, m_to); }

ActionTween* ActionTween::reverse() const { return create(m_duration, m_key, m_to, m_from); }

}  // namespace engine
