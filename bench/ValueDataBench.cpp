/*
 * Runs ValueData formulas and DailyRewardManager step queries under Google Benchmark. The object
 * under test is built before the timed loop; inside it the arguments change every pass and the
 * result goes to DoNotOptimize, so the compiler can neither reuse one answer nor drop the calls.
 */
#include <benchmark/benchmark.h>

#include "core/DailyRewardManager.h"
#include "core/ValueData.h"

// Screens call the formulas from their per-frame ticks: each should cost a few nanoseconds.
namespace {

void BM_ValueDataGearStats(benchmark::State& state) {
    const ValueData vd;
    int code = 1;
    for (auto _ : state) {
        int sum = vd.gearvaule1(code, 9) + vd.gearvaule3(code, 9) + vd.itempower(code, 9);
        benchmark::DoNotOptimize(sum);
        // Wraps from 35 back to 1, so code 0 is never asked for.
        code = code % 35 + 1;
    }
}
BENCHMARK(BM_ValueDataGearStats);

void BM_ValueDataStageMonster(benchmark::State& state) {
    const ValueData vd;
    int i = 0;
    for (auto _ : state) {
        float v = vd.trainingvalue(i % 7 + 1, i % 10 + 1, i % 5 + 1, i % 3 + 1);
        benchmark::DoNotOptimize(v);
        ++i;
    }
}
BENCHMARK(BM_ValueDataStageMonster);

void BM_ValueDataRuneMaterials(benchmark::State& state) {
    const ValueData vd;
    int i = 0;
    for (auto _ : state) {
        // Type and grade step together, so only the pairs (1, 1) to (5, 5) are measured.
        ValueData::sLunValue v =
            vd.lunvalue(static_cast<SkillType>(i % 5 + 1), static_cast<SkillGrade>(i % 5 + 1), i % 6 + 1, i % 3 + 1);
        benchmark::DoNotOptimize(v);
        ++i;
    }
}
BENCHMARK(BM_ValueDataRuneMaterials);

void BM_DailyRewardStepQuery(benchmark::State& state) {
    DailyRewardManager* manager = new DailyRewardManager();
    manager->createList("1_1_1_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0", "0_0_0", 450, true, 5, 31, 0);
    int n = 0;
    for (auto _ : state) {
        // The second query runs only for a step where the first answers false.
        bool open = manager->checkNormalRewardGet(n) || manager->chekOepnNormalReward(n);
        benchmark::DoNotOptimize(open);
        n = (n + 1) % 31;
    }
    manager->release();
}
BENCHMARK(BM_DailyRewardStepQuery);

}  // namespace
