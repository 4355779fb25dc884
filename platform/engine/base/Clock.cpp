/*
 * Serves a monotonic and a wall clock, each of which answers its pinned value while one is set and
 * the system's time otherwise.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace engine {

namespace {

// A clock's pinned value, read from any thread.
struct PinnedValue {
    std::atomic<bool> pinned{false};
    std::atomic<int64_t> value{0};

    void set(std::optional<int64_t> to) {
        // The value is stored before the flag is released, so a reader that sees the flag set also
        // sees this value or a later one.
        if (to) value.store(*to, std::memory_order_relaxed);
        pinned.store(to.has_value(), std::memory_order_release);
    }
    std::optional<int64_t> get() const {
        if (!pinned.load(std::memory_order_acquire)) return std::nullopt;
        return value.load(std::memory_order_relaxed);
    }
};

PinnedValue g_wall;
PinnedValue g_monotonic;

}  // namespace

// Derived from nowNanos(), so a pin applies here too: 2500000 nanoseconds give 2 milliseconds, the
// rest being cut off.
int64_t Clock::nowMillis() { return nowNanos() / 1000000; }

int64_t Clock::nowNanos() {
    if (const std::optional<int64_t> pinned = g_monotonic.get()) return *pinned;
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::setMonotonicOverride(std::optional<int64_t> nanos) { g_monotonic.set(nanos); }

int64_t Clock::wallSeconds() {
    if (const std::optional<int64_t> pinned = g_wall.get()) return *pinned;
    return static_cast<int64_t>(std::time(nullptr));
}

void Clock::setWallOverride(std::optional<int64_t> seconds) { g_wall.set(seconds); }

// Shows in wallSeconds() only while the wall clock is pinned; a later setWallOverride() with a
// value replaces the sum.
void Clock::advanceWallOverride(int64_t seconds) { g_wall.value.fetch_add(seconds, std::memory_order_relaxed); }

}  // namespace engine
