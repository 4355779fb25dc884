#include <benchmark/benchmark.h>

#include <string>

#include <json/value.h>

#include "EntryFrames.h"
#include "FrameTimes.h"
#include "BenchGame.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/base/Clock.h"
#include "gear/PackGearResultPopup.h"
#include "testing/Harness.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// The reveal's window, resources and texts, for a reveal of the hand-off saved after it.
struct RevealBench {
    RevealBench() : h(engine::Size(1520.f, 720.f)) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/results");
        files.setSearchPaths({"res"});
        GameManager* manager = GameManager::getInstance();
        useWideWindow(manager);
        Json::Value texts(Json::objectValue);
        addNumberedTexts(texts, "globalstr", 2100, "text ");
        addNumberedTexts(texts, "itemname", 175, "gear name ");
        manager->textTable = texts;
    }
    engine::testkit::TemporarySettingsStore settings;
    engine::testkit::Harness h;
};

// The gear-pack reveal holding fifty six-star results: every face-down card's rays turn and its
// glow pulses each frame, and every 40 frames a page slides (on, and every 80 frames back), so
// that the frames also take the slide's fifty card moves.
void BM_PackRevealFrame(benchmark::State& state) {
    RevealBench bench;
    engine::testkit::Harness& h = bench.h;
    SaveData save;
    save.setgeardeptouchcnt(2);
    save.setrealtempvalue4(6);
    save.setrealtempvalue3(50);
    for (int k = 0; k < 50; ++k) save.setsendenhance(k, 26 + k % 5);
    h.run(PackGearResultPopup::createScene());
    h.step(30);  // the opening flash has cleared

    FrameTimes frames;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 40 == 0) {
            state.PauseTiming();
            h.touch(1200.f + 120.f, 350.f);  // the next page, or back
            if (frame % 80 == 0) h.touch(80.f + 120.f, 350.f);
            state.ResumeTiming();
        }
        frames.runFrame(h.director());
    }
    frames.report(state);
    state.counters["drawn"] = static_cast<double>(h.drawList().size());
}

BENCHMARK(BM_PackRevealFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The reveal of a two-gear pack pushed again and again: the entry frame (the scene created and
// its first frame run) and the three after it, which make the rest under the entry flash. The
// counters are the medians over the entries of the entry frame and of the slowest of the four.
void BM_PackRevealEntryFrames(benchmark::State& state) {
    RevealBench bench;
    SaveData save;
    save.setgeardeptouchcnt(3);
    save.setrealtempvalue4(5);
    save.setrealtempvalue3(2);
    save.setsendenhance(0, 23);
    save.setsendenhance(1, 21);
    bench.h.run(engine::Scene::create());
    EntryFrames entries;
    for (auto _ : state) entries.enter(state, bench.h, [] { return PackGearResultPopup::createScene(); });
    entries.report(state);
}

BENCHMARK(BM_PackRevealEntryFrames)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
