/*
 * Runs the stored function on update and ignores the progress value.
 */
#include "engine/director/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return autoreleased(new CallFunc(std::move(function))); }

void CallFunc::update(float) {
    // Calling an empty std::function would throw.
    if (m_function) m_function();
}

}  // namespace engine
