/*
 * Sets the target's visible flag on update, ignoring a null target, and offers Hide as the
 * opposite.
 */
#include "engine/director/actions/Show.h"

#include "engine/director/actions/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

ActionInstant* Show::reverse() const { return Hide::create(); }

}  // namespace engine
