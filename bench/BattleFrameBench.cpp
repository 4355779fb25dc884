// One frame of a battle as the engine runs it (the tick, the skeletons' updates, the draw list),
// and the set-up of a battle, against the 1/59 s frame budget.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "testing/Harness.h"

#include "BattleBenchFolder.h"

namespace {

// The battle's resource folder: the test skeletons at the game's paths, texts and sizes of the
// battle fixtures.
class BattleBenchResources {
public:
    BattleBenchResources() {
        m_folder.copySkeleton("MainScene/fighter", "fighter");
        m_folder.copySkeleton("MainScene/pet", "pet");
        m_folder.copySkeleton("MainScene/monster1_1", "monster");
        m_folder.copySkeleton("MainScene/monster3_1", "monster");
        m_folder.copySkeleton("Ingame/en/start", "banner");
        m_folder.copySkeleton("Ingame/en/training", "banner");
    }

private:
    // A battle that ends puts its end request through: it never leaves the machine here.
    BattleBenchFolder m_folder{{"battle/res"}, true};
};

// A player in full gear with every skill.
void dressPlayer() {
    SaveData savedata;
    savedata.setwhatitemgearing1(26);
    savedata.setwhatitemgearing2(27);
    savedata.setwhatitemgearing3(28);
    savedata.setwhatitemgearing4(24);
    savedata.setwhatitemgearing5(22);
    savedata.setwhatitemgearing6(29);
    for (int k = 1; k <= 5; ++k) {
        savedata.setskilllv(k, 5);
        savedata.setserverskillupcnt(k - 1, 2);
        for (int j = 0; j < 6; ++j) savedata.setskilllunonoff(k, j, 1);
    }
    savedata.setmainlv(60);
    for (int i = 0; i < 11; ++i) {
        savedata.setrecsangdegear(i, i < 6 ? 20 + i : 0);
        savedata.setserversangdeganghwa(i, 3);
    }
    for (int i = 0; i < 5; ++i) savedata.setrecskill(i, 4);
    savedata.setrealtempvalue8(3);
    savedata.setrealtempvalue9(5);
    savedata.setnormalstrongcnt(1);
}

void BM_BattleFrame(benchmark::State& state) {
    engine::testkit::Harness harness;
    BattleBenchResources resources;
    dressPlayer();
    const auto type = static_cast<BATTLE_TYPE>(state.range(0));
    harness.run(BattleScene::createScene(type));
    harness.step(60);
    for (auto _ : state) harness.director().mainLoop(engine::testkit::Harness::kFrameTime);
    state.counters["drawn"] = static_cast<double>(harness.drawList().size());
    state.counters["budget_us"] = 1e6 / 59.0;
}
BENCHMARK(BM_BattleFrame)->Arg(BATTLE_TYPE_ARENA)->Arg(BATTLE_TYPE_STAGE)->Unit(benchmark::kMicrosecond);

void BM_BattleSetUp(benchmark::State& state) {
    engine::testkit::Harness harness;
    BattleBenchResources resources;
    dressPlayer();
    harness.run(engine::Scene::create());
    for (auto _ : state) {
        engine::Scene* scene = BattleScene::createScene(BATTLE_TYPE_ARENA);
        benchmark::DoNotOptimize(scene);
        harness.director().replaceScene(scene);
        harness.step();
    }
}
BENCHMARK(BM_BattleSetUp)->Unit(benchmark::kMicrosecond);

}  // namespace
