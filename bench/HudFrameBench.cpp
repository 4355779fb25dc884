// The battle HUD's share of a frame: its tick with every cool-down counting, the clock running,
// boxes in flight and the automatic casting drawing, against the 1/59 s frame budget; and the
// main thread's cost of laying the pre-battle loading overlay.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/LoadingPopup.h"
#include "battle/SkillButtonPopup.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporaryDirectory.h"

namespace {

class HudBenchWorld {
public:
    HudBenchWorld() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(m_dir.path());
        files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/battle/res"});
        files.purgeCachedEntries();
        engine::SettingsStore::getInstance().open(m_dir.file("settings.db"));
        engine::HttpClient::getInstance().setTransport(m_http);
    }
    ~HudBenchWorld() {
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        engine::HttpClient::getInstance().setTransport(nullptr);
        engine::SettingsStore::getInstance().close();
    }

private:
    engine::testkit::TemporaryDirectory m_dir;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> m_http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
};

// A stage HUD in auto mode in the middle of a fight: all five skills cooling, three boxes
// flying, the clock counting.
SkillButtonPopup* busyHud(engine::testkit::Harness& harness) {
    SaveData savedata;
    savedata.settutorialcnt(999);
    savedata.setnowstage(40);
    savedata.setrealtempvalue8(2);
    savedata.setrealtempvalue9(5);
    savedata.setwhatcontentcnt(77);
    savedata.setvsautocnt(0);
    savedata.setautoonoff(1);
    savedata.setstopcnt(0);
    savedata.setskilluseonoff(0);
    GameManager::getInstance()->liveBattleScene = nullptr;
    engine::Scene* scene = engine::Scene::create();
    SkillButtonPopup* hud = SkillButtonPopup::create();
    scene->addChild(hud, 11999999);
    harness.run(scene);
    savedata.setfightcnt(1);
    for (int slot = 0; slot < 5; ++slot) {
        hud->onSkillClick(slot);
        savedata.setskilluseonoff(0);
    }
    savedata.setboxvalue(3);
    return hud;
}

void BM_HudFrame(benchmark::State& state) {
    engine::testkit::Harness harness;
    HudBenchWorld world;
    SkillButtonPopup* hud = busyHud(harness);
    SaveData savedata;
    int frames = 0;
    for (auto _ : state) {
        harness.director().mainLoop(engine::testkit::Harness::kFrameTime);
        // A played skill ends at once, and a fresh drop follows the last one.
        savedata.setskilluseonoff(0);
        if (++frames % 600 == 0) savedata.setboxvalue(3);
    }
    benchmark::DoNotOptimize(hud->timeleft);
    state.counters["budget_us"] = 1e6 / 59.0;
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

// The HUD's tick alone, without the drawing.
void BM_HudTick(benchmark::State& state) {
    engine::testkit::Harness harness;
    HudBenchWorld world;
    SkillButtonPopup* hud = busyHud(harness);
    SaveData savedata;
    for (auto _ : state) {
        hud->scheduleFunction(engine::testkit::Harness::kFrameTime);
        savedata.setskilluseonoff(0);
    }
}
BENCHMARK(BM_HudTick)->Unit(benchmark::kMicrosecond);

// Laying the loading overlay of a dragon raid (the most pictures): what the main thread pays
// before the loads run on the cache's thread.
void BM_LoadingPopupSetUp(benchmark::State& state) {
    engine::testkit::Harness harness;
    HudBenchWorld world;
    SaveData savedata;
    savedata.setloadingbackgroundcnt(8);
    savedata.setwhatitemgearing1(9);
    engine::Scene* scene = engine::Scene::create();
    harness.run(scene);
    for (auto _ : state) {
        LoadingPopup* popup = LoadingPopup::create();
        scene->addChild(popup, 99999);
        state.PauseTiming();
        popup->removeFromParent();
        harness.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadingPopupSetUp)->Unit(benchmark::kMicrosecond);

}  // namespace
