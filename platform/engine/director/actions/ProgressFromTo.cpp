/*
 * Interpolates a percentage between two fixed values, ignoring targets that are not a
 * ProgressTarget; reverse swaps the ends.
 */
#include "engine/director/actions/ProgressFromTo.h"

#include "engine/scene/Node.h"
#include "engine/scene/ProgressTarget.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return autoreleased(new ProgressFromTo(duration, fromPercentage, toPercentage));
}

void ProgressFromTo::update(float t) {
    // Uses m_to directly at the end, because the interpolated sum can miss it by float rounding.
    if (auto* progress = dynamic_cast<ProgressTarget*>(m_target))
        progress->setPercentage(t >= 1.f ? m_to : m_from + (m_to - m_from) * t);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(m_duration, m_from, m_to); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(m_duration, m_to, m_from); }

}  // namespace engine
