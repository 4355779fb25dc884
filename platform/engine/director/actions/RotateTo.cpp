/*
 * Turns the target to an angle by working out a signed shortest difference at start and
 * interpolating along it.
 */
#include "engine/director/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // The remainder lies between -360 and 360, and the corrections bring it within 180 either way:
    // from 350 to 10 gives -340, then 20.
    m_diff = std::fmod(m_end - m_start, 360.f);
    if (m_diff > 180.f) m_diff -= 360.f;
    if (m_diff < -180.f) m_diff += 360.f;
}

void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_diff * t);
}

RotateTo* RotateTo::clone() const { return create(m_duration, m_end); }

RotateTo* RotateTo::reverse() const {
    log("RotateTo has no reverse");
    return nullptr;
}

}  // namespace engine
