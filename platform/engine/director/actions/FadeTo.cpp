/*
 * Blends linearly from the opacity read at start to a fixed end value, for whichever end the
 * subclasses pass in.
 */
#include "engine/director/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    float value = m_start + (static_cast<float>(m_end) - m_start) * t;
    // Clamping before the cast stops an overshooting t from wrapping the byte: from 0 to 255, t =
    // 1.1 gives 280.5, stored as 255.
    m_target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 255.f))));
}

FadeTo* FadeTo::clone() const { return create(m_duration, m_end); }

FadeTo* FadeTo::reverse() const {
    log("FadeTo has no reverse");
    return nullptr;
}

}  // namespace engine
