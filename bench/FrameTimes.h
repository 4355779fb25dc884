#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "testing/Harness.h"

// The frames a frame benchmark times, one engine frame of 1/59 s each, and the counters it
// reports: the median frame and the frame budget, in microseconds.
class FrameTimes final {
public:
    void runFrame(engine::Director& director) {
        runFrame(director, [] {});
    }
    // A frame that begins with `before` (a scene's creation), timed with it.
    template <class Before>
    void runFrame(engine::Director& director, const Before& before) {
        const int64_t start = engine::Clock::nowNanos();
        before();
        director.mainLoop(engine::testkit::Harness::kFrameTime);
        m_nanos.push_back(engine::Clock::nowNanos() - start);
    }

    double medianMicros() const {
        if (m_nanos.empty()) return 0.0;
        std::vector<int64_t> sorted = m_nanos;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        return static_cast<double>(sorted[sorted.size() / 2]) / 1000.0;
    }

    void report(benchmark::State& state) const {
        state.counters["median_frame_us"] = medianMicros();
        state.counters["budget_us"] = 1e6 / 59.0;
    }

private:
    std::vector<int64_t> m_nanos;
};
