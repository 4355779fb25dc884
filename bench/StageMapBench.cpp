// The campaign screens against the 1/59 s frame budget: a frame of the stage map while its
// chapters slide back and forth (tick, slide, blinking light, draw list), and the opening of the
// map and of the stage detail over it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/StageMapPopup.h"
#include "battle/StageTouchPopup.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "testing/Harness.h"
#include "testing/TemporaryDirectory.h"

namespace {

constexpr int kFrames = 600;

// Sets up the files, settings and saved progress the campaign screens start from. Declare it
// before the harness: locals are destroyed in reverse order, so the harness goes first and the
// store closes after it.
class StageBenchState {
public:
    StageBenchState() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/stages");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::SettingsStore::getInstance().open(m_dir.file("settings.db"));
        SaveData save;
        save.settutorialcnt(999);
        save.setnowstage(45);
        save.setnowstage_2(23);
        save.setnowstage_3(7);
        save.setmainlv(30);
        save.setmysotangvalue(12345);
        // The manager is a singleton shared by the whole process, so the offset is set here and
        // does not depend on what ran before.
        GameManager::getInstance()->winWidthOffset = 0;
    }
    // This body runs before m_dir is destroyed, so the store is closed by the time its directory
    // goes.
    ~StageBenchState() { engine::SettingsStore::getInstance().close(); }

private:
    engine::testkit::TemporaryDirectory m_dir;
};

StageMapPopup* addMap(engine::Scene* town) {
    StageMapPopup* map = StageMapPopup::create();
    map->setAnchorPoint(engine::Vec2(0.f, 0.f));
    map->setPosition(engine::Vec2(0.f, 0.f));
    town->addChild(map, 99999);
    return map;
}

void BM_StageMapSlidingFrame(benchmark::State& state) {
    StageBenchState setup;
    engine::testkit::Harness h;
    h.run(engine::Scene::create());
    addMap(h.scene());
    h.step(2);

    std::vector<int64_t> frames;
    frames.reserve(static_cast<std::size_t>(kFrames) * 64);
    int frame = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f, ++frame) {
            // A chapter step every 20 frames: back twice, forward twice.
            if (frame % 20 == 0) {
                // Of every four steps the first two touch the left side and the last two the
                // right: frames 0 and 20 go back, 40 and 60 forward, and 80 starts over. The frame
                // count runs on across iterations, because 600 frames make 30 steps and step 30
                // falls in the middle of the pattern.
                const bool back = (frame / 20) % 4 < 2;
                h.touch(back ? 60.f : 1200.f, 344.f);
            }
            // The clock starts after the touch, so the frame counters leave its delivery out,
            // while the benchmark's own iteration time includes it.
            const int64_t start = engine::Clock::nowNanos();
            h.director().mainLoop(engine::testkit::Harness::kFrameTime);
            frames.push_back(engine::Clock::nowNanos() - start);
        }
    }
    std::vector<int64_t> sorted = frames;
    // Only the middle element has to reach its sorted place; of 600 times that is index 300, the
    // upper of the two middle ones.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    state.counters["median_frame_us"] = static_cast<double>(sorted[sorted.size() / 2]) / 1000.0;
    state.counters["worst_frame_us"] = static_cast<double>(*std::max_element(frames.begin(), frames.end())) / 1000.0;
}
BENCHMARK(BM_StageMapSlidingFrame)->Unit(benchmark::kMillisecond);

// Opening the map and the detail of one of its stages, and the first frame of both.
void BM_StageMapAndDetailOpen(benchmark::State& state) {
    StageBenchState setup;
    engine::testkit::Harness h;
    h.run(engine::Scene::create());
    SaveData save;
    for (auto _ : state) {
        StageMapPopup* map = addMap(h.scene());
        save.setnormalstrongcnt(1);
        save.setrealtempvalue8(4);
        save.setrealtempvalue9(5);
        StageTouchPopup* detail = StageTouchPopup::create();
        map->addChild(detail, 99999);
        h.director().mainLoop(engine::testkit::Harness::kFrameTime);
        state.PauseTiming();
        // The detail is the map's child and leaves with it. Removal and the frame after it run
        // untimed, so each opening starts from a scene without either.
        map->removeFromParent();
        h.director().mainLoop(engine::testkit::Harness::kFrameTime);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageMapAndDetailOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
