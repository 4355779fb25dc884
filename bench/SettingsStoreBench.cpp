#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/storage/SettingsKeyRow.h"
#include "engine/storage/SettingsStore.h"
#include "testing/TemporaryDirectory.h"

using engine::SettingsStore;

namespace {

constexpr int kKeys = 1000;

// "per_write": the iteration's time split over the `writes` it makes.
void countPerWrite(benchmark::State& state, int writes) {
    state.counters["per_write"] =
        benchmark::Counter(writes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::vector<std::string> makeKeys() {
    std::vector<std::string> keys;
    keys.reserve(kKeys);
    // Shaped like the game's keys: a prefix, a name and sometimes indexes.
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("savsetitemvalue[" + std::to_string(i % 37) + "][" + std::to_string(i) + "]");
    return keys;
}

// Reads of 1,000 stored integers, round robin; one iteration is one read.
void BM_SettingsStoreRead(benchmark::State& state) {
    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
    store.open(dir.file("bench.db"));
    const std::vector<std::string> keys = makeKeys();
    std::vector<std::string_view> views(keys.begin(), keys.end());
    for (int i = 0; i < kKeys; ++i) store.setInt(keys[i], i);
    store.commitFrame();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(views[i]));
        if (++i == views.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    store.close();
}
BENCHMARK(BM_SettingsStoreRead);

// One iteration is a frame that changes all 1,000 values and commits them (the worst frame: no
// write is folded into another). The time per write is the iteration time / 1,000, shown as
// per_write; the folds of the change log into the table are part of it.
void BM_SettingsStoreWriteFrameOf1000(benchmark::State& state) {
    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
    store.open(dir.file("bench.db"));
    const std::vector<std::string> keys = makeKeys();
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (int i = 0; i < kKeys; ++i) store.setInt(keys[i], v + i);
        store.commitFrame();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
    // Seconds per write, the commit included.
    countPerWrite(state, kKeys);
    store.close();
}
BENCHMARK(BM_SettingsStoreWriteFrameOf1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The store on a fresh file holding the 1,000 keys, committed; ordinary frames then change ten of
// them each, round robin.
class StoreOf1000 final {
public:
    StoreOf1000() {
        store.open(dir.file("bench.db"));
        for (int i = 0; i < kKeys; ++i) store.setInt(keys[i], 0);
        store.commitFrame();
        store.awaitFrameCommit();
    }
    ~StoreOf1000() { store.close(); }
    void changeTen() {
        ++m_value;
        for (int i = 0; i < 10; ++i) {
            store.setInt(keys[m_next], m_value);
            if (++m_next == keys.size()) m_next = 0;
        }
    }

    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
    const std::vector<std::string> keys = makeKeys();

private:
    int m_value = 0;
    std::size_t m_next = 0;
};

// One iteration is an ordinary frame: ten values of the 1,000 change and the frame commits.
// This is what a frame pays for writing at all (the commit's fixed cost, the writer's included:
// the next frame's first write waits for it).
void BM_SettingsStoreSmallFrame(benchmark::State& state) {
    StoreOf1000 s;
    for (auto _ : state) {
        s.changeTen();
        s.store.commitFrame();
    }
    countPerWrite(state, 10);
}
BENCHMARK(BM_SettingsStoreSmallFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A frame's commit as the frame thread pays for it: one iteration changes ten of the 1,000 values,
// then times commitFrame() alone; the writer finishes outside the timed part, as it does while the
// frame thread waits for the next frame. With `waited` the wait for the writer is timed too: the
// commit's whole wall time, what a frame paid when it committed on its own thread.
// With `flush` the commit is a flush() instead of the frame's end.
void frameCommit(benchmark::State& state, bool waited, bool flush = false) {
    StoreOf1000 s;
    for (auto _ : state) {
        s.changeTen();
        const auto start = std::chrono::steady_clock::now();
        flush ? s.store.flush() : s.store.commitFrame();
        if (waited) s.store.awaitFrameCommit();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        s.store.awaitFrameCommit();
    }
}

void BM_SettingsStoreFrameCommitOnTheFrameThread(benchmark::State& state) { frameCommit(state, false); }
BENCHMARK(BM_SettingsStoreFrameCommitOnTheFrameThread)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_SettingsStoreFrameCommitWaitedFor(benchmark::State& state) { frameCommit(state, true); }
BENCHMARK(BM_SettingsStoreFrameCommitWaitedFor)->Unit(benchmark::kMicrosecond)->UseManualTime();

// A flush in the middle of a frame (the game's for values that must survive a crash), as the frame
// thread pays for it: ten of the 1,000 values change, then flush() alone is timed.
void BM_SettingsStoreFlushOnTheFrameThread(benchmark::State& state) { frameCommit(state, false, true); }
BENCHMARK(BM_SettingsStoreFlushOnTheFrameThread)->Unit(benchmark::kMicrosecond)->UseManualTime();

// One iteration is a fresh player's first frame of writes: 500 keys the store does not hold yet
// (each a new entry) and the frame's commit. per_write is the iteration time / 500.
void BM_SettingsStoreFirstWritesOf500(benchmark::State& state) {
    constexpr int kNew = 500;
    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
    store.open(dir.file("bench.db"));
    const std::vector<std::string> keys = makeKeys();
    for (auto _ : state) {
        state.PauseTiming();
        store.clear();
        store.commitFrame();
        state.ResumeTiming();
        for (int i = 0; i < kNew; ++i) store.setInt(keys[i], i);
        store.commitFrame();
    }
    countPerWrite(state, kNew);
    store.close();
}
BENCHMARK(BM_SettingsStoreFirstWritesOf500)->Unit(benchmark::kMicrosecond);

// The mailbox's frame as the frame thread pays for it: 400 keys the store does not hold yet,
// shaped as the game's ("savsetrecpostvalue[r][i]"), written, and the frame's commit handed to
// the writer. The writer's commit and the clear that makes the keys new again are not timed.
// per_write is the iteration time / 400.
void BM_SettingsStoreFrameOf400NewKeys(benchmark::State& state) {
    constexpr int kNew = 400;
    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
    store.open(dir.file("bench.db"));
    std::vector<std::string> keys;
    for (int r = 0; r < kNew / 100; ++r) {
        for (int i = 0; i < 100; ++i) keys.push_back("savsetrecpostvalue[" + std::to_string(r) + "][" + std::to_string(i) + "]");
    }
    const std::vector<std::string_view> views(keys.begin(), keys.end());
    for (auto _ : state) {
        store.clear();
        store.commitFrame();
        store.awaitFrameCommit();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kNew; ++i) store.setInt(views[i], i);
        store.commitFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        store.awaitFrameCommit();
    }
    countPerWrite(state, kNew);
    store.close();
}
BENCHMARK(BM_SettingsStoreFrameOf400NewKeys)->Unit(benchmark::kMicrosecond)->UseManualTime();

// One iteration writes 1,000 values as they are already stored, as a screen does when a reply
// repeats what the player has; the frame then has nothing to commit.
void BM_SettingsStoreUnchangedWrites(benchmark::State& state) {
    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
    store.open(dir.file("bench.db"));
    const std::vector<std::string> keys = makeKeys();
    std::vector<std::string_view> views(keys.begin(), keys.end());
    for (int i = 0; i < kKeys; ++i) store.setInt(keys[i], i);
    store.commitFrame();
    for (auto _ : state) {
        for (int i = 0; i < kKeys; ++i) store.setInt(views[i], i);
        store.commitFrame();
    }
    countPerWrite(state, kKeys);
    store.close();
}
BENCHMARK(BM_SettingsStoreUnchangedWrites)->Unit(benchmark::kMicrosecond);

// The mailbox reread: four rows of 99 values written again as they are stored, key by key or as
// rows whose entries the store has kept; the frame then has nothing to commit. per_write is the
// iteration time / 396.
void rewriteMailRows(benchmark::State& state, bool asRows) {
    constexpr int kRows = 4;
    constexpr int kEntries = 99;
    engine::testkit::TemporaryDirectory dir;
    SettingsStore& store = SettingsStore::getInstance();
    store.open(dir.file("bench.db"));
    // Other keys first, as a player's store holds them, so the rows are not alone in the table.
    const std::vector<std::string> others = makeKeys();
    for (int i = 0; i < kKeys; ++i) store.setInt(others[i], i);
    std::vector<std::string> keys;
    for (int r = 0; r < kRows; ++r) {
        for (int i = 0; i < kEntries; ++i) keys.push_back("savsetrecpostvalue[" + std::to_string(r) + "][" + std::to_string(i) + "]");
    }
    std::vector<engine::SettingsKeyRow> rows;
    for (int r = 0; r < kRows; ++r) {
        rows.emplace_back(std::vector<std::string_view>(keys.begin() + r * kEntries, keys.begin() + (r + 1) * kEntries));
    }
    int values[kEntries];
    for (int i = 0; i < kEntries; ++i) values[i] = i % 3;
    for (int r = 0; r < kRows; ++r) store.setInts(rows[r], values, kEntries);
    store.commitFrame();
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r) {
            if (asRows) {
                store.setInts(rows[r], values, kEntries);
            } else {
                for (int i = 0; i < kEntries; ++i) store.setInt(keys[r * kEntries + i], values[i]);
            }
        }
        store.commitFrame();
    }
    countPerWrite(state, kRows * kEntries);
    store.close();
}

void BM_SettingsStoreMailRowsKeyByKey(benchmark::State& state) { rewriteMailRows(state, false); }
BENCHMARK(BM_SettingsStoreMailRowsKeyByKey)->Unit(benchmark::kMicrosecond);

void BM_SettingsStoreMailRowsAsRows(benchmark::State& state) { rewriteMailRows(state, true); }
BENCHMARK(BM_SettingsStoreMailRowsAsRows)->Unit(benchmark::kMicrosecond);

}  // namespace
