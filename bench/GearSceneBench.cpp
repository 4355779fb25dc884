#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "EntryFrames.h"
#include "BenchGame.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/extension/ScrollView.h"
#include "engine/network/HttpClient.h"
#include "gear/GearScene.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// The equipment screen on a wide window with a full inventory of 200 gear, six worn and some
// held by presets.
struct FullScreen {
    FullScreen() : h(engine::Size(1520.f, 720.f)) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/gear");
        files.setSearchPaths({"res"});
        engine::HttpClient::getInstance().setTransport(http);
        GameManager* manager = GameManager::getInstance();
        useWideWindow(manager);
        Json::Value texts(Json::objectValue);
        addNumberedTexts(texts, "globalstr", 2100, "text ");
        addNumberedTexts(texts, "itemname", 175, "item ");
        manager->textTable = texts;
        manager->presetGearUids = {7, 19, 101};
        SaveData save;
        save.settutorialcnt(999);
        save.setnowstage(60);
        save.setmainlv(60);
        for (int slot = 1; slot <= 6; ++slot) save.setserverganghwa(slot - 1, slot);
        save.setwhatitemgearing1(12);
        save.setwhatitemgearing2(17);
        save.setwhatitemgearing3(28);
        save.setwhatitemgearing4(8);
        save.setwhatitemgearing5(23);
        save.setwhatitemgearing6(30);
        for (int j = 0; j < GearScene::kCells; ++j) {
            save.setrechavegear(0, j, 1 + j % 35);
            save.setrechavegear(1, j, j % 3 == 0 ? 0 : 1);
            save.setrechavegear(2, j, j % 10);
            save.set_uid_gear(j, j + 1);
        }
        save.setrecgearcount(200);
        save.setfirstgeardep(1);
        gear = GearScene::createScene();
        h.run(gear);
        h.step(20);  // the cover has faded
    }
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    engine::testkit::TemporarySettingsStore settings;
    engine::testkit::Harness h;
    GearScene* gear = nullptr;
};

double medianMicros(std::vector<int64_t> samples) {
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    return static_cast<double>(samples[samples.size() / 2]) / 1000.0;
}

// `work` timed once an iteration; its median as the counter `name`.
template <class Work>
void timeEach(benchmark::State& state, const char* name, const Work& work) {
    std::vector<int64_t> runs;
    for (auto _ : state) {
        const int64_t start = engine::Clock::nowNanos();
        work();
        runs.push_back(engine::Clock::nowNanos() - start);
    }
    state.counters[name] = medianMicros(runs);
}

// One frame of the screen (tick, actions, drawing) while the grid scrolls through its 50 rows.
void BM_GearSceneFrameWhileTheGridScrolls(benchmark::State& state) {
    FullScreen screen;
    engine::extension::ScrollView* grid = screen.gear->gridScrollView;
    const float top = grid->minContainerOffset().y;
    float y = top;
    std::vector<int64_t> frames;
    for (auto _ : state) {
        y += 37.f;
        if (y > 0.f) y = top;
        grid->setContentOffset(engine::Vec2(0.f, y), false);
        const int64_t start = engine::Clock::nowNanos();
        screen.h.director().mainLoop(engine::testkit::Harness::kFrameTime);
        frames.push_back(engine::Clock::nowNanos() - start);
    }
    state.counters["median_frame_us"] = medianMicros(frames);
    state.counters["budget_us"] = 1e6 / 59.0;
    state.counters["drawn"] = static_cast<double>(screen.h.drawList().size());
}
BENCHMARK(BM_GearSceneFrameWhileTheGridScrolls)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A list of 200 entries drawn again, as after every list reply: the rows in view at once (the
// others follow a few a frame, see BM_GearSceneFrameWhileTheGridScrolls).
void BM_GearSceneListRedrawOf200Entries(benchmark::State& state) {
    FullScreen screen;
    timeEach(state, "median_redraw_us", [&screen] {
        screen.gear->servervalueFunction();
        screen.gear->geartouchFunction();
    });
}
BENCHMARK(BM_GearSceneListRedrawOf200Entries)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The stat panel's figures worked out and shown again, as after every list reply, with the same
// gear worn.
void BM_GearSceneFiguresAgain(benchmark::State& state) {
    FullScreen screen;
    timeEach(state, "median_figures_us", [&screen] { screen.gear->gearvaluenumberFunction(); });
}
BENCHMARK(BM_GearSceneFiguresAgain)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The screen pushed again and again over the full one: the entry frame (the screen created and
// its first frame run) and the three after it, which make the rest under the entry cover. The
// counters are the medians over the entries of the entry frame and of the slowest of the four.
void BM_GearSceneEntryFrames(benchmark::State& state) {
    FullScreen screen;
    EntryFrames entries;
    // The entry frame and the four that make the rest.
    for (auto _ : state) entries.enter(state, screen.h, [] { return GearScene::createScene(); }, 4);
    entries.report(state);
}
BENCHMARK(BM_GearSceneEntryFrames)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
