/*
 * Turns the target by a signed angle, measured from the rotation read at start.
 */
#include "engine/director/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // Unlike RotateTo, the angle is not reduced, so 720 makes two full turns.
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

RotateBy* RotateBy::clone() const { return create(m_duration, m_delta); }

RotateBy* RotateBy::reverse() const { return create(m_duration, -m_delta); }

}  // namespace engine
