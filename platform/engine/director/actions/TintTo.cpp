/*
 * Blends a node's colour from the one it has in startWithTarget to a fixed end colour, each update
 * working from the saved start and not from the current colour.
 */
#include "engine/director/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float t) {
    // A falling channel has a negative difference: from 200 to 100 at t = 0.25 gives 175.
    float value = from + (static_cast<float>(to) - from) * t;
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 255.f)));
}
}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return autoreleased(new TintTo(duration, color)); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    if (m_target)
        m_target->setColor(Color3B(mix(m_start.r, m_end.r, t), mix(m_start.g, m_end.g, t), mix(m_start.b, m_end.b, t)));
}

TintTo* TintTo::clone() const { return create(m_duration, m_end); }

TintTo* TintTo::reverse() const {
    // The colour to return to is not known until a run begins.
    log("TintTo has no reverse");
    return nullptr;
}

}  // namespace engine
