/*
 * Cuts the progress t into m_blinks equal slices, each hidden in its first half and shown in its
 * second, and puts back the visibility saved at the start.
 */
#include "engine/director/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) { return autoreleased(new Blink(duration, blinks)); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!m_target) return;
    // Handled apart because at t = 1 the remainder below can be 0, which would leave the target
    // hidden.
    if (t >= 1.f) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    float slice = 1.f / m_blinks;
    // With 2 blinks a slice is 0.5: t = 0.6 leaves 0.1, not above 0.25, so hidden; t = 0.8 leaves
    // 0.3, so shown.
    float within = std::fmod(t, slice);
    m_target->setVisible(within > slice / 2.f);
}

void Blink::stop() {
    // A stop during a hidden half would otherwise leave the target invisible.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

Blink* Blink::clone() const { return create(m_duration, m_blinks); }

Blink* Blink::reverse() const { return clone(); }

}  // namespace engine
