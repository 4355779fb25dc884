// One tick of a battle's combat rules at their busiest: every effect slot of both sides running,
// every damage number and hit spark in flight, and a swing of each side in the same tick.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "battle/BattleScene.h"
#include "core/SaveData.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "testing/Harness.h"
#include "skeleton/SkeletonAnimation.h"

#include "BattleBenchFolder.h"

namespace {

constexpr int kSlots[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 20, 21, 22, 23, 24, 25, 27};

// The fighter and companion skeletons at the game's paths, the battle fixtures' texts and sizes,
// the core fixtures' fonts.
class CombatBenchResources {
public:
    CombatBenchResources() {
        m_folder.copySkeleton("MainScene/fighter", "fighter");
        m_folder.copySkeleton("MainScene/pet", "pet");
    }

private:
    // The fonts as a deployment has them: a missing font file is looked for again on every text.
    BattleBenchFolder m_folder{{"battle/res", "core/res"}};
};

void dress() {
    SaveData savedata;
    savedata.setwhatitemgearing1(26);
    savedata.setwhatitemgearing2(27);
    savedata.setwhatitemgearing3(28);
    savedata.setwhatitemgearing6(29);
    for (int i = 0; i < 6; ++i) savedata.setrecsangdegear(i, 20 + i);
}

// Whatever has ended since the last tick starts again, as a new trigger would start it.
void keepBusy(BattleScene& b) {
    b.motionstate = MOTION_SWINGING;
    b.hp[0] = b.hp[1] = 1e15;
    for (int side = 0; side < 2; ++side) {
        int* on = side == 0 ? b.mypassiveon : b.sangdepassiveon;
        for (int slot : kSlots) {
            if (on[slot] != 0) continue;
            on[slot] = 1;
            (side == 0 ? b.mypassivetick : b.sangdepassivetick)[slot] = 0;
            (side == 0 ? b.mypassiveframe : b.sangdepassiveframe)[slot] = 0;
            (side == 0 ? b.mypassivestep : b.sangdepassivestep)[slot] = 0;
            (side == 0 ? b.mypassiveelapsed : b.sangdepassiveelapsed)[slot] = 0.f;
            (side == 0 ? b.mypassivetime : b.sangdepassivetime)[slot] = slot == 22 ? 0 : 100000;
        }
        for (int i = 0; i < 10; ++i) b.damageon[side][i] = 1;
        for (int k = 0; k < 20; ++k) b.sparkon[side][k] = 1;
    }
    b.savedata.setanimationcnt1(1);
    b.savedata.setanimationcnt2(1);
}

void BM_CombatTickEveryEffectBusy(benchmark::State& state) {
    engine::testkit::Harness harness;
    CombatBenchResources resources;
    dress();
    harness.run(BattleScene::createScene(BATTLE_TYPE_ARENA));
    auto* b = dynamic_cast<BattleScene*>(harness.scene()->getChildren().front());
    harness.stepUntil([b] { return b->motionstate == MOTION_SWINGING; }, 400);
    b->unschedule(&BattleScene::scheduleFunction);  // the benchmark runs the tick itself
    for (skeleton::SkeletonAnimation* figure : {b->heroskeleton, b->herooverlay, b->sangdeskeleton, b->sangdeoverlay}) {
        if (figure) figure->pause();
    }
    for (auto& p : b->mygearpassive) p = {};
    keepBusy(*b);
    b->scheduleFunction(engine::testkit::Harness::kFrameTime);
    for (auto _ : state) {
        keepBusy(*b);
        b->scheduleFunction(engine::testkit::Harness::kFrameTime);
    }
    state.counters["target_us"] = 20.0;
}
BENCHMARK(BM_CombatTickEveryEffectBusy)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
