/*
 * Applies the stored flag through a dynamic_cast, so a null or non-Sprite target is skipped.
 */
#include "engine/director/actions/FlipX.h"

#include "engine/scene/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flipped) { return autoreleased(new FlipX(flipped)); }

void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setFlippedX(m_flipped);
}

}  // namespace engine
