/*
 * Times SaveData's accessors against a settings store opened on a file in /tmp, and apart from
 * them the building of SaveDataKey keys, which needs no store. Each store benchmark first makes a
 * StoreSession, which fills the store and closes it again at the end. The store is a singleton, so
 * the SaveData objects made in the benchmarks reach the session's data without being handed it.
 * Write benchmarks commit inside the timed loop, so their figures carry a share of the commit.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "core/SaveData.h"
#include "core/SaveDataKey.h"
#include "engine/storage/SettingsStore.h"

// Stored SaveData reads and writes as screens make them every frame: plain keys and indexed
// families (whose keys are built on each call). Writes include the per-frame commit, one
// commit per 1,000 writes.
namespace {

class StoreSession {
public:
    // The process id keeps two runs at the same time off each other's file; a file left under the
    // same name is removed first, so the store starts empty.
    StoreSession() : m_path("/tmp/savedata_bench_" + std::to_string(::getpid()) + ".db") {
        std::remove(m_path.c_str());
        engine::SettingsStore::getInstance().open(m_path);
        SaveData saveData;
        for (int i = 0; i < 200; ++i) {
            // Later rounds overwrite earlier ones: of 200 writes 35 bag slots remain, slot 0
            // ending at 175 and slot 34 at 174.
            saveData.setbagvalue(i % 35, i);
            saveData.setrecgameover(i % 5, i, i);
            saveData.setbooknewonoff(i % 5, i % 6, i % 5, 1);
        }
        saveData.setmainlv(42);
        // Flushed before any timing, so the fill's writes are not left to the first measured
        // commit.
        engine::SettingsStore::getInstance().flush();
    }
    ~StoreSession() {
        engine::SettingsStore::getInstance().close();
        std::remove(m_path.c_str());
    }

private:
    std::string m_path;
};

void BM_SaveDataGetPlain(benchmark::State& state) {
    StoreSession session;
    SaveData saveData;
    for (auto _ : state) {
        benchmark::DoNotOptimize(saveData.getmainlv());
    }
}

void BM_SaveDataGetIndexed(benchmark::State& state) {
    StoreSession session;
    SaveData saveData;
    int i = 0;
    for (auto _ : state) {
        // Every pair read was stored by the session: 200 is a multiple of 5, so i = 203 reads (3,
        // 3), just as i = 3 wrote it.
        benchmark::DoNotOptimize(saveData.getrecgameover(i % 5, i % 200));
        ++i;
    }
}

void BM_SaveDataGetThreeIndexes(benchmark::State& state) {
    StoreSession session;
    SaveData saveData;
    int i = 0;
    for (auto _ : state) {
        // The same index pattern as the session's fill, which repeats after 30 keys, so each read
        // finds a stored value.
        benchmark::DoNotOptimize(saveData.getbooknewonoff(i % 5, i % 6, i % 5));
        ++i;
    }
}

void BM_SaveDataSetPlainWithCommit(benchmark::State& state) {
    StoreSession session;
    SaveData saveData;
    int i = 0;
    for (auto _ : state) {
        saveData.setmainxp(i);
        // Counts the write just made, so commits fall after writes 1,000, 2,000 and so on.
        if (++i % 1000 == 0) {
            engine::SettingsStore::getInstance().commitFrame();
        }
    }
    // Commits the remainder off the clock: after 2,500 writes, the last 500.
    engine::SettingsStore::getInstance().commitFrame();
}

void BM_SaveDataSetIndexedWithCommit(benchmark::State& state) {
    StoreSession session;
    SaveData saveData;
    int i = 0;
    for (auto _ : state) {
        // Only 35 keys take turns, so a commit's 1,000 writes fall on few keys, each rewritten
        // with a new value.
        saveData.setbagvalue(i % 35, i);
        if (++i % 1000 == 0) {
            engine::SettingsStore::getInstance().commitFrame();
        }
    }
    engine::SettingsStore::getInstance().commitFrame();
}

// A fresh player's book marks as the first town writes them: 150 keys of a three-index family,
// each new to the store, and the frame's commit. One iteration is that frame.
void BM_SaveDataFirstWritesOfAFamily(benchmark::State& state) {
    StoreSession session;
    SaveData saveData;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied and committed off the clock; otherwise the session's fill or the previous
        // iteration would have left these keys in the store.
        store.clear();
        store.commitFrame();
        state.ResumeTiming();
        // The indexes run through 5 x 6 x 5 combinations without a repeat; i = 47 writes (1, 3,
        // 2).
        for (int i = 0; i < 150; ++i) saveData.setbooknewonoff(i / 30, (i / 5) % 6, i % 5, 1);
        store.commitFrame();
    }
    // Inverting the rate gives time per write, the commit's share included: an iteration of 300
    // microseconds shows as 2 microseconds.
    state.counters["per_write"] = benchmark::Counter(
        150, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// Keys alone, as the accessors build them: one index, and three.
void BM_SaveDataKeyOneIndex(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // The mask cycles the index through 0 to 31, so the key differs from one iteration to the
        // next.
        const SaveDataKey key("savsetquestvalue[%i]", {i++ & 31});
        benchmark::DoNotOptimize(key.view().data());
    }
}
BENCHMARK(BM_SaveDataKeyOneIndex);

void BM_SaveDataKeyThreeIndexes(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const SaveDataKey key("savsetbooknewonoff[%i][%i][%i]", {i % 5, i % 6, (i * 7) % 150});
        ++i;
        benchmark::DoNotOptimize(key.view().data());
    }
}
BENCHMARK(BM_SaveDataKeyThreeIndexes);

BENCHMARK(BM_SaveDataFirstWritesOfAFamily)->Unit(benchmark::kMicrosecond);
// Run five times with only the aggregates printed, as single runs of such short calls vary.
BENCHMARK(BM_SaveDataGetPlain)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveDataGetIndexed)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveDataGetThreeIndexes)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveDataSetPlainWithCommit)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveDataSetIndexedWithCommit)->Repetitions(5)->ReportAggregatesOnly(true);
