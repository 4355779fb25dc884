#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "BenchGame.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/base/Clock.h"
#include "gear/BookPopup.h"
#include "shop/PackGearPopup.h"
#include "testing/Harness.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// A town's stand-in on the wide window, with the gear folder's pictures and a text for every
// caption and gear name the book and the shop look up.
struct TownStandIn {
    TownStandIn() : h(engine::Size(1520.f, 720.f)) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/gear");
        files.setSearchPaths({"res"});
        GameManager* manager = GameManager::getInstance();
        useWideWindow(manager);
        Json::Value texts(Json::objectValue);
        addNumberedTexts(texts, "globalstr", 2100, "text ");
        addNumberedTexts(texts, "itemname", 175, "gear name of the book ");
        addNumberedTexts(texts, "material", 70, "material ");
        manager->textTable = texts;
        SaveData save;
        save.setnowstage(30);
        for (int s = 0; s < 7; ++s) {
            for (int i = 0; i < 5; ++i) save.setbooknewonoff(1, s, i, (s + i) % 3);
        }
        h.run(engine::Scene::create());
    }
    engine::testkit::TemporarySettingsStore settings;
    engine::testkit::Harness h;
};

double medianMicros(std::vector<int64_t> samples) {
    if (samples.empty()) return 0.0;
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    return static_cast<double>(samples[samples.size() / 2]) / 1000.0;
}

// A popup opened on the stand-in again and again: the frame it opens in (made and its first frame
// run) and the frames it is made over, up to the one it shows on. The counters are the medians
// over the openings of the opening frame, of the slowest frame after it and of the frames taken.
template <class Open, class Shown>
void openingFrames(benchmark::State& state, const Open& open, const Shown& shown) {
    TownStandIn town;
    engine::Director& director = town.h.director();
    std::vector<int64_t> openings;
    std::vector<int64_t> slowestAfter;
    std::vector<int64_t> frames;
    for (auto _ : state) {
        int64_t start = engine::Clock::nowNanos();
        engine::Node* popup = open(town.h.scene());
        director.mainLoop(engine::testkit::Harness::kFrameTime);
        openings.push_back(engine::Clock::nowNanos() - start);
        int64_t worst = 0;
        int taken = 0;
        while (!shown(popup) && taken < 60) {
            start = engine::Clock::nowNanos();
            director.mainLoop(engine::testkit::Harness::kFrameTime);
            worst = std::max(worst, engine::Clock::nowNanos() - start);
            ++taken;
        }
        slowestAfter.push_back(worst);
        frames.push_back(taken * 1000);
        state.PauseTiming();
        town.h.step(20);
        popup->removeFromParent();
        town.h.step(10);
        state.ResumeTiming();
    }
    state.counters["opening_frame_us"] = medianMicros(openings);
    state.counters["slowest_after_opening_us"] = medianMicros(slowestAfter);
    state.counters["frames_to_show"] = medianMicros(frames);
    state.counters["one_percent_us"] = 1e6 / 59.0 / 100.0;
}

// The collection book: 35 cells with their names fitted and pictures set, two bag buttons.
void BM_BookOpeningFrames(benchmark::State& state) {
    openingFrames(
        state, [](engine::Node* town) -> engine::Node* { return BookPopup::openOn(town); },
        [](engine::Node* popup) { return static_cast<BookPopup*>(popup)->isBuilt(); });
}

BENCHMARK(BM_BookOpeningFrames)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The gear-pack shop up to the frame it shows its first tab's five packages.
void BM_PackShopOpeningFrames(benchmark::State& state) {
    openingFrames(
        state, [](engine::Node* town) -> engine::Node* { return PackGearPopup::openOn(town); },
        [](engine::Node* popup) { return static_cast<PackGearPopup*>(popup)->isShown(); });
}

BENCHMARK(BM_PackShopOpeningFrames)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
