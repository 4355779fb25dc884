/*
 * Tints a node by fixed channel offsets, computing each update from the colour saved in
 * startWithTarget so that rounding does not build up from frame to frame.
 */
#include "engine/director/actions/TintBy.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t add(uint8_t from, int16_t delta, float t) {
    // Clamping comes before the narrowing cast: 200 plus 100 at t = 1 gives 255, where the bare
    // cast would wrap 300 to 44.
    return static_cast<uint8_t>(std::lround(std::clamp(from + delta * t, 0.f, 255.f)));
}
}  // namespace

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return autoreleased(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintBy::update(float t) {
    if (m_target) m_target->setColor(Color3B(add(m_start.r, m_dr, t), add(m_start.g, m_dg, t), add(m_start.b, m_db, t)));
}

TintBy* TintBy::clone() const { return create(m_duration, m_dr, m_dg, m_db); }

TintBy* TintBy::reverse() const {
    return create(m_duration, static_cast<int16_t>(-m_dr), static_cast<int16_t>(-m_dg), static_cast<int16_t>(-m_db));
}

}  // namespace engine
