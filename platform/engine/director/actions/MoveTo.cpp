/*
 * Turns an absolute destination into a MoveBy distance at start, then leaves the motion to
 * MoveBy::update.
 */
#include "engine/director/actions/MoveTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) { return autoreleased(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the m_start that the base call has just read.
    m_delta = m_end - m_start;
}

MoveTo* MoveTo::clone() const { return create(m_duration, m_end); }

MoveTo* MoveTo::reverse() const {
    log("MoveTo has no reverse");
    return nullptr;
}

}  // namespace engine
