// Frames of a battle while the active skills of either side play, and one tick of the buff rows
// with every icon timed and every name and number in flight, against the 1/59 s frame budget.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/SaveData.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "skeleton/SkeletonAnimation.h"
#include "testing/Harness.h"

#include "BattleBenchFolder.h"

namespace {

class SkillBenchResources {
public:
    SkillBenchResources() {
        m_folder.copySkeleton("MainScene/fighter", "fighter");
        m_folder.copySkeleton("MainScene/pet", "pet");
    }

private:
    BattleBenchFolder m_folder{{"battle/res", "core/res"}};
};

// Both sides at grade 5 in every skill, so that every tier of every skill plays.
void dressBoth() {
    SaveData savedata;
    savedata.setwhatitemgearing1(26);
    savedata.setwhatitemgearing2(27);
    savedata.setwhatitemgearing3(28);
    savedata.setwhatitemgearing6(29);
    for (int k = 1; k <= 5; ++k) {
        savedata.setskilllv(k, 5);
        savedata.setserverskillupcnt(k - 1, 2);
    }
    for (int i = 0; i < 6; ++i) savedata.setrecsangdegear(i, 20 + i);
    for (int i = 0; i < 5; ++i) {
        savedata.setrecskill(i, 5);
        savedata.setserversangdeskillupcnt(i, 2);
    }
    savedata.seteffectsoundonoff(1);
}

BattleScene* arena(engine::testkit::Harness& harness) {
    harness.run(BattleScene::createScene(BATTLE_TYPE_ARENA));
    auto* b = dynamic_cast<BattleScene*>(harness.scene()->getChildren().front());
    harness.stepUntil([b] { return b->motionstate == MOTION_SWINGING; }, 400);
    // Nothing may end the fight while the casts play.
    for (int s = 0; s < 2; ++s) b->hp[s] = b->maxhp[s] = 1e15;
    return b;
}

// One engine frame (skeletons, tick, draw) while a cast of skill `skill` of side `side` plays;
// a cast that has ended starts again.
void BM_CastFrame(benchmark::State& state) {
    engine::testkit::Harness harness;
    SkillBenchResources resources;
    dressBoth();
    BattleScene* b = arena(harness);
    const int side = static_cast<int>(state.range(0));
    const int skill = static_cast<int>(state.range(1));
    SaveData savedata;
    int casts = 0;
    auto startCast = [&] {
        ++casts;
        for (int s = 0; s < 2; ++s) b->hp[s] = 1e15;
        savedata.setskillusecnt(skill);
        savedata.setskilluseonoff(side == 0 ? 1 : 3);
    };
    for (auto _ : state) {
        if (savedata.getskilluseonoff() == 0) startCast();
        harness.director().mainLoop(engine::testkit::Harness::kFrameTime);
    }
    state.counters["casts"] = casts;
    state.counters["budget_us"] = 1e6 / 59.0;
}
BENCHMARK(BM_CastFrame)
    ->ArgsProduct({{0, 1}, {1, 2, 3, 4, 5}})
    ->ArgNames({"side", "skill"})
    ->Unit(benchmark::kMicrosecond);

// The buff rows' tick with all 18 icons timed, all six names rising and all 14 numbers fading.
void BM_BuffRowsTick(benchmark::State& state) {
    engine::testkit::Harness harness;
    SkillBenchResources resources;
    dressBoth();
    BattleScene* b = arena(harness);
    b->unschedule(&BattleScene::scheduleFunction);
    const int records[9] = {0, 2, 6, 7, 9, 11, 13, 15, 20};
    for (int side = 0; side < 2; ++side) {
        for (int j = 0; j < 9; ++j) {
            const int id = b->getskilltimecntFunction(records[j]);
            (side == 0 ? b->mypassivetime : b->sangdepassivetime)[records[j]] = 1000000;
            b->bufficonslot[side][j] = side == 0 ? id : 1000 + id;
        }
    }
    b->bufficonFunction();
    auto refill = [b] {
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 3; ++i) {
                if (b->bufftitleon[side][i] == 0) b->charfirstbuffFunction(side, 10);
            }
            for (int n = 0; n < 7; ++n) {
                if ((side == 0 ? b->mypassivenumberphase : b->sangdepassivenumberphase)[n] == 0) {
                    battlecombat::startNumber(*b, side, n, "Ingame/healnumber.png", 24, 30, 12345, 2.5f, 500.f, 490.f,
                                              400.f, true);
                }
            }
        }
        for (int r = 0; r < 28; ++r) {
            b->mypassiveelapsed[r] += 0.01f;
            b->sangdepassiveelapsed[r] += 0.01f;
        }
    };
    for (auto _ : state) {
        refill();
        b->buffdelayFunction();
        b->charbuffFunction();
        b->passivedamageFunction();
    }
    state.counters["target_us"] = 20.0;
}
BENCHMARK(BM_BuffRowsTick)->Unit(benchmark::kMicrosecond);

}  // namespace
