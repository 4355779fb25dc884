/*
 * Counts the Ref objects alive in one process-wide atomic total, relaxed because the number orders
 * no other memory, and passes autoreleased objects to the current pool.
 */
#include "engine/base/Ref.h"

#include <atomic>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
std::atomic<int64_t> g_live{0};
}

Ref::Ref() { g_live.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { g_live.fetch_sub(1, std::memory_order_relaxed); }

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

int64_t Ref::liveCount() { return g_live.load(std::memory_order_relaxed); }

}  // namespace engine
