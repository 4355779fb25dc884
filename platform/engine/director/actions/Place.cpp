/*
 * Sets the stored position on update, whatever the progress value; a null target is ignored.
 */
#include "engine/director/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) { return autoreleased(new Place(position)); }

void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

}  // namespace engine
