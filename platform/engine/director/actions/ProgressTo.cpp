/*
 * Interpolates a percentage from the value found at start to a fixed end, so the same action can
 * run again from a different value.
 */
#include "engine/director/actions/ProgressTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTarget.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return autoreleased(new ProgressTo(duration, percentage));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* progress = dynamic_cast<ProgressTarget*>(target);
    // The 0 is just a placeholder for other targets, since update sets nothing on them.
    m_from = progress ? progress->getPercentage() : 0.f;
}

void ProgressTo::update(float t) {
    // Using m_to itself at the end avoids float rounding.
    if (auto* progress = dynamic_cast<ProgressTarget*>(m_target))
        progress->setPercentage(t >= 1.f ? m_to : m_from + (m_to - m_from) * t);
}

ProgressTo* ProgressTo::clone() const { return create(m_duration, m_to); }

ProgressTo* ProgressTo::reverse() const {
    log("ProgressTo has no reverse");
    return nullptr;
}

}  // namespace engine
