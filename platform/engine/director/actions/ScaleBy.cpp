/*
 * Turns factors into absolute end scales at start, then relies on ScaleTo::update for the
 * interpolation.
 */
#include "engine/director/actions/ScaleBy.h"

#include "engine/base/Log.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scales read by the base call: scale 2 with factor 1.5 ends at 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

ScaleBy* ScaleBy::clone() const { return create(m_duration, m_factorX, m_factorY); }

ScaleBy* ScaleBy::reverse() const {
    // A zero factor on either axis has no reciprocal, so there is nothing to scale back by.
    if (m_factorX == 0.f || m_factorY == 0.f) {
        log("ScaleBy by 0 has no reverse");
        return nullptr;
    }
    return create(m_duration, 1.f / m_factorX, 1.f / m_factorY);
}

}  // namespace engine
