#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "FullTown.h"

namespace {

// The whole town (FullTown); the frame loop runs the town's tick, its actions, the skeletons and
// the drawing.
void BM_LobbyFrameWithTheFullTown(benchmark::State& state) {
    FullTown town;
    engine::testkit::Harness& h = town.h;
    FrameTimes frames;
    for (auto _ : state) frames.runFrame(h.director());
    frames.report(state);
    state.counters["drawn"] = static_cast<double>(h.drawList().size());
}
BENCHMARK(BM_LobbyFrameWithTheFullTown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
