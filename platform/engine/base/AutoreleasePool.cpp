#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current() {
    // Never destroyed: objects still waiting at exit stay reachable instead of being released
    // while other singletons are already gone.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::clear() {
    if (m_clearing) return;
    m_clearing = true;
    // Destructors may autorelease further objects: keep draining until nothing is left.
    // The two lists trade places, so that both keep their room from frame to frame.
    while (!m_objects.empty()) {
        m_draining.swap(m_objects);
        for (Ref* object : m_draining) object->release();
        m_draining.clear();
    }
    m_clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
