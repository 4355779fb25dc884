// The boot screens against the 1/59 s frame budget: a frame of the title scene (three dressed
// characters and their pets animating, the title and prompt effects), the build of a full
// server list (the frame the reply arrives in) and the device's nickname check.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "boot/IntroScene.h"
#include "boot/NicknameCheck.h"
#include "boot/ServerChoosePopup.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "testing/Harness.h"
#include "testing/TemporaryDirectory.h"

namespace {

// The test skeletons at the title's paths; texts, words and sizes of the boot fixtures.
class BootBenchResources {
public:
    BootBenchResources() {
        const std::string skeletons = std::string(THORNVEIL_FIXTURES) + "/skeletons/";
        for (const char* name : {"fighter", "pet"}) {
            for (const char* ext : {".json", ".atlas"}) {
                const std::filesystem::path path = m_dir.file(std::string("MainScene/") + name + ext);
                std::filesystem::create_directories(path.parent_path());
                std::filesystem::copy_file(skeletons + name + ext, path);
            }
        }
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(m_dir.path());
        files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/boot/res", std::string(THORNVEIL_FIXTURES) + "/core/res",
                              std::string(THORNVEIL_FIXTURES) + "/tables"});
        files.purgeCachedEntries();
        engine::SettingsStore::getInstance().open(m_dir.file("settings.db"));
    }
    ~BootBenchResources() { engine::SettingsStore::getInstance().close(); }

private:
    engine::testkit::TemporaryDirectory m_dir;
};

void BM_TitleFrame(benchmark::State& state) {
    engine::testkit::Harness harness;
    BootBenchResources resources;
    SaveData data;
    data.setserverversion(0, 176);
    for (int i = 0; i < 3; ++i) {
        data.setintrogear(0, i, 10 + i);
        data.setintrogear(1, i, 21 + i);
        data.setintrogear(2, i, 28 + i);
        data.setintrogear(3, i, 30 - i);
    }
    harness.run(IntroScene::createScene());
    // Past the drop-in and flash: the prompt pulses and the podium idles.
    harness.step(120);
    for (auto _ : state) harness.director().mainLoop(engine::testkit::Harness::kFrameTime);
    state.counters["drawn"] = static_cast<double>(harness.drawList().size());
    state.counters["budget_us"] = 1e6 / 59.0;
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

void BM_ServerListBuild(benchmark::State& state) {
    engine::testkit::Harness harness;
    BootBenchResources resources;
    GameManager::getInstance()->language = 8;
    SaveData data;
    // Thirty servers over the three bands with every status.
    for (int slot = 1; slot <= 30; ++slot) {
        const int status = 1 + slot % 4;
        const int code = slot <= 14 ? status : slot * 100 + (slot % 2 ? 10 : 20) + status;
        data.setservercode(slot - 1, code);
    }
    harness.run(engine::Scene::create());
    for (auto _ : state) {
        auto* scene = ServerChoosePopup::createScene();
        scene->board().buildFrame(scene, ServerListBoard::Options{"globalstr1633", true, ""});
        scene->board().buildLists(false);
        scene->sortList();
        scene->sortList2();
        scene->sortList3();
        scene->board().placeRows();
        benchmark::DoNotOptimize(scene);
        harness.step();
    }
    state.counters["budget_us"] = 1e6 / 59.0;
}
BENCHMARK(BM_ServerListBuild)->Unit(benchmark::kMicrosecond);

void BM_NicknameCheck(benchmark::State& state) {
    BootBenchResources resources;
    std::string name;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NicknameCheck::check("Thorn ling", 500, true, name));
    }
}
BENCHMARK(BM_NicknameCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
