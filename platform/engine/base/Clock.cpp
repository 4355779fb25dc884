#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace engine {

namespace {
std::atomic<bool> g_overridden{false};
std::atomic<int64_t> g_wall{0};
std::atomic<bool> g_monotonicOverridden{false};
std::atomic<int64_t> g_monotonic{0};
}  // namespace

int64_t Clock::nowMillis() { return nowNanos() / 1000000; }

int64_t Clock::nowNanos() {
    if (g_monotonicOverridden.load(std::memory_order_acquire)) return g_monotonic.load(std::memory_order_relaxed);
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::setMonotonicOverride(std::optional<int64_t> nanos) {
    if (nanos) {
        g_monotonic.store(*nanos, std::memory_order_relaxed);
        g_monotonicOverridden.store(true, std::memory_order_release);
    } else {
        g_monotonicOverridden.store(false, std::memory_order_release);
    }
}

int64_t Clock::wallSeconds() {
    if (g_overridden.load(std::memory_order_acquire)) return g_wall.load(std::memory_order_relaxed);
    return static_cast<int64_t>(std::time(nullptr));
}

void Clock::setWallOverride(std::optional<int64_t> seconds) {
    if (seconds) {
        g_wall.store(*seconds, std::memory_order_relaxed);
        g_overridden.store(true, std::memory_order_release);
    } else {
        g_overridden.store(false, std::memory_order_release);
    }
}

void Clock::advanceWallOverride(int64_t seconds) { g_wall.fetch_add(seconds, std::memory_order_relaxed); }

}  // namespace engine
