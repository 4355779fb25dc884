// The compose reveal against the 1/59 s frame budget: one frame of the reveal with fifty cards
// dealt on five pages, half of the shown page turned so that the spin, the pulse, the star glow
// and the lights of turned cards all run.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameTimes.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "gear/EnhanceCardScene.h"
#include "testing/Harness.h"
#include "testing/TemporaryDirectory.h"

namespace {

constexpr int kFrames = 600;

void BM_RevealFrameWithFiftyCards(benchmark::State& state) {
    engine::testkit::TemporaryDirectory dir;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/gear");
    files.setSearchPaths({"res"});
    files.purgeCachedEntries();
    engine::SettingsStore::getInstance().open(dir.file("settings.db"));
    GameManager::getInstance()->winWidthOffset = 0;
    SaveData save;
    save.setgeardeptouchcnt(2);
    save.setrealtempvalue4(4);
    save.setrealtempvalue3(50);
    for (int n = 0; n < 50; ++n) save.setsendenhance(n, 16 + n % 5);

    engine::testkit::Harness h;
    h.run(engine::Scene::create());
    engine::Director::getInstance()->pushScene(EnhanceCardScene::createScene());
    h.step();
    // Five cards of the first page turned: their glow and their lights run with the rest.
    for (int s = 0; s < 5; ++s) h.touch(240.f + 200.f * static_cast<float>(s), 459.f);

    FrameTimes times;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) times.runFrame(h.director());
    }
    times.report(state);
    engine::SettingsStore::getInstance().close();
}
BENCHMARK(BM_RevealFrameWithFiftyCards)->Unit(benchmark::kMillisecond);

}  // namespace
