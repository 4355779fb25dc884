// The result scenes' frames at their busiest, against the 1/59 s frame budget: a stage result
// with ten cards face down (every glow, spin light and pulse running), a raid result with six,
// and the building of a stage result (once per battle, in the frame the end controller opens it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/DraHellVsPureEndScene.h"
#include "battle/GameOverScene.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporaryDirectory.h"

namespace {

// The store, file lookup and HTTP client set up here are process-wide singletons, so one world
// lives at a time and its destructor closes the store and takes its transport back. Each benchmark
// declares it after the harness, so it is destroyed first, while the harness still stands.
class ResultBenchWorld {
public:
    ResultBenchWorld() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/results");
        files.setSearchPaths({"res", std::string(THORNVEIL_FIXTURES) + "/core/res"});
        // Entries cached under another root, by a benchmark that ran earlier in this process, must
        // not answer for these folders.
        files.purgeCachedEntries();
        engine::SettingsStore::getInstance().open(m_dir.file("settings.db"));
        engine::HttpClient::getInstance().setTransport(m_http);
        SaveData savedata;
        savedata.settutorialcnt(999);
        savedata.setmainlv(30);
        savedata.setmyticketvalue(20, false);
        savedata.setautoreonoff(0);
        GameManager::getInstance()->periodicEventGoods = 0;
    }
    ~ResultBenchWorld() {
        // Draining goes on until a pass runs nothing, since a completion may queue another. It
        // comes before the transport is taken away and the store closed, so late completions still
        // find both.
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        engine::HttpClient::getInstance().setTransport(nullptr);
        engine::SettingsStore::getInstance().close();
    }

private:
    // Deleted only after the destructor's body has closed the settings file inside it.
    engine::testkit::TemporaryDirectory m_dir;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> m_http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
};

// A won stage of ten boxes: gold, diamonds, experience and the stage's items.
void tenBoxStage() {
    SaveData savedata;
    savedata.setwhatcontentcnt(77);
    savedata.setgameovercnt(1);
    savedata.setnormalstrongcnt(1);
    savedata.setrealtempvalue8(4);
    savedata.setrealtempvalue9(4);
    savedata.setboxeatcnt(10);
    // Row 0 cycles through 1 to 4, row 1 rises from 10 to 100 and row 2 cycles through 1 to 3. Box
    // 5, for example, gets 2, 60 and 3.
    for (int i = 0; i < 10; ++i) {
        savedata.setrecgameover(0, i, 1 + i % 4);
        savedata.setrecgameover(1, i, 10 * (i + 1));
        savedata.setrecgameover(2, i, 1 + i % 3);
    }
}

void BM_StageResultFrame(benchmark::State& state) {
    engine::testkit::Harness harness;
    ResultBenchWorld world;
    tenBoxStage();
    GameOverScene* scene = GameOverScene::createScene();
    harness.run(scene);
    // The opening is stepped through off the clock, for at most 120 frames, so that the loop below
    // starts in phase 2.
    harness.stepUntil([&] { return scene->phase == 2; }, 120);
    for (auto _ : state) harness.director().mainLoop(engine::testkit::Harness::kFrameTime);
    benchmark::DoNotOptimize(scene->glowOpacity);
    // About 16,949 microseconds, reported beside the measured frame for comparison.
    state.counters["budget_us"] = 1e6 / 59.0;
}
BENCHMARK(BM_StageResultFrame)->Unit(benchmark::kMicrosecond);

void BM_RaidResultFrame(benchmark::State& state) {
    engine::testkit::Harness harness;
    ResultBenchWorld world;
    SaveData savedata;
    savedata.setwhatcontentcnt(3);
    savedata.setgameovercnt(1);
    savedata.setdrahellboxcnt(5);
    // The five cards are 13, 17, 21, 25 and 29.
    for (int i = 0; i < 5; ++i) savedata.setbobcard(i, 13 + 4 * i);
    GameManager::getInstance()->raidGold = 15000;
    DraHellVsPureEndScene* scene = DraHellVsPureEndScene::createScene();
    harness.run(scene);
    harness.stepUntil([&] { return scene->phase == 2; }, 120);
    for (auto _ : state) harness.director().mainLoop(engine::testkit::Harness::kFrameTime);
    benchmark::DoNotOptimize(scene->pulseAlpha);
    state.counters["budget_us"] = 1e6 / 59.0;
}
BENCHMARK(BM_RaidResultFrame)->Unit(benchmark::kMicrosecond);

void BM_StageResultBuild(benchmark::State& state) {
    engine::testkit::Harness harness;
    ResultBenchWorld world;
    // An empty scene stays the running one throughout; the result scenes are created but never
    // run, so only their construction is measured.
    engine::Scene* battle = engine::Scene::create();
    harness.run(battle);
    for (auto _ : state) {
        state.PauseTiming();
        // Stored afresh before every build, so each one starts from the same result even if a
        // scene changes it.
        tenBoxStage();
        state.ResumeTiming();
        GameOverScene* scene = GameOverScene::createScene();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        // The frame that follows a build is stepped off the clock, so its cost stays out of the
        // figure.
        harness.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageResultBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
