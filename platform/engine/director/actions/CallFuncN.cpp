/*
 * Runs the stored function on update and hands it the current target.
 */
#include "engine/director/actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
    // An empty function is skipped, as calling it would throw.
    if (m_function) m_function(m_target);
}

}  // namespace engine
