/*
 * Sets the stored flag on Sprite targets; the dynamic_cast yields null for others, which are
 * skipped.
 */
#include "engine/director/actions/FlipY.h"

#include "engine/scene/Sprite.h"

namespace engine {

FlipY* FlipY::create(bool flipped) { return autoreleased(new FlipY(flipped)); }

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setFlippedY(m_flipped);
}

}  // namespace engine
