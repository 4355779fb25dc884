/*
 * Clears the target's visible flag on update, ignoring a null target, and offers Show as the
 * opposite.
 */
#include "engine/director/actions/Hide.h"

#include "engine/director/actions/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

ActionInstant* Hide::reverse() const { return Show::create(); }

}  // namespace engine
