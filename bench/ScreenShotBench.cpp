#include <benchmark/benchmark.h>

#include <string>

#include "FullTown.h"
#include "shot/ScreenShot.h"
#include "testing/TemporaryDirectory.h"

namespace {

// The host's picture of a town frame: the draw list of the whole town (FullTown) drawn at the
// design size, the texts laid out with Pango.
void BM_ScreenShotOfTheFullTown(benchmark::State& state) {
    FullTown town;
    ScreenShot shot;
    for (auto _ : state) shot.draw(town.h.director());
    state.counters["drawn"] = static_cast<double>(town.h.drawList().size());
}
BENCHMARK(BM_ScreenShotOfTheFullTown)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The same, and written as a PNG file, as --screenshot and a script's shot do.
void BM_ScreenShotOfTheFullTownWritten(benchmark::State& state) {
    FullTown town;
    engine::testkit::TemporaryDirectory dir;
    const std::string path = dir.file("town.png");
    std::string error;
    for (auto _ : state) {
        if (!ScreenShot::writeFrame(town.h.director(), path, 1.0, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_ScreenShotOfTheFullTownWritten)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
