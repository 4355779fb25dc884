#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "testing/Harness.h"

// A screen pushed again and again over another: the entry frame (the screen created and its
// first frame run) and the frames after it that make the rest under its entry cover. The counters
// are the medians over the entries of the entry frame, of the slowest of those frames, and of the
// slowest of the frames after the entry.
class EntryFrames final {
public:
    // Times one entry and `after` frames, then, untimed, lets the screen settle and pops it.
    template <class Make>
    void enter(benchmark::State& state, engine::testkit::Harness& h, const Make& make, int after = 3) {
        engine::Director& director = h.director();
        int64_t start = engine::Clock::nowNanos();
        director.pushScene(make());
        director.mainLoop(engine::testkit::Harness::kFrameTime);
        const int64_t entry = engine::Clock::nowNanos() - start;
        m_entries.push_back(entry);
        int64_t worstAfter = 0;
        for (int i = 0; i < after; ++i) {
            start = engine::Clock::nowNanos();
            director.mainLoop(engine::testkit::Harness::kFrameTime);
            worstAfter = std::max(worstAfter, engine::Clock::nowNanos() - start);
        }
        m_slowest.push_back(std::max(entry, worstAfter));
        m_slowestAfter.push_back(worstAfter);
        state.PauseTiming();
        h.step(10);
        director.popScene();
        h.step(10);
        state.ResumeTiming();
    }

    void report(benchmark::State& state) const {
        state.counters["entry_frame_us"] = medianMicros(m_entries);
        state.counters["slowest_frame_us"] = medianMicros(m_slowest);
        state.counters["slowest_after_entry_us"] = medianMicros(m_slowestAfter);
        state.counters["one_percent_us"] = 1e6 / 59.0 / 100.0;
    }

private:
    static double medianMicros(std::vector<int64_t> samples) {
        if (samples.empty()) return 0.0;
        std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
        return static_cast<double>(samples[samples.size() / 2]) / 1000.0;
    }

    std::vector<int64_t> m_entries;
    std::vector<int64_t> m_slowest;
    std::vector<int64_t> m_slowestAfter;
};
