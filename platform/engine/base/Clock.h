#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Clock final {
public:
    // Monotonic clock.
    static int64_t nowMillis();
    static int64_t nowNanos();
    // Scripted runs pin it too and move it on with the frames, so that what the game times with
    // it (round trips, press debounce) is the same on every machine and under any load.
    static void setMonotonicOverride(std::optional<int64_t> nanos);

    // Wall-clock seconds since the epoch; what game code uses in place of time(). Tests and
    // scripted runs pin it so that a run is repeatable.
    static int64_t wallSeconds();
    static void setWallOverride(std::optional<int64_t> seconds);
    static void advanceWallOverride(int64_t seconds);
};

}  // namespace engine
