// The first reads of the boot road, on the frame thread and as the frame finds them after the
// logo read them ahead: the title's five data tables (read, deciphered, parsed, made into
// records), one table envelope opened, and the fighter's skeleton.
#include <benchmark/benchmark.h>

#include <string>

#include "DemoResources.h"
#include "core/BattleMonsterManager.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/RewardManager.h"
#include "core/TableLoader.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/FileUtils.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonLoader.h"

namespace {

void useDemoTables() {
    useDemoResources();
    GameManager::getInstance()->cipheredTables = 1;
}

void loadTitleTables() {
    BattleMonsterManager::getInstance()->createList();
    RewardManager::getInstance()->createList();
    CristalManager::getInstance()->createList();
    GoldMakeLevelManager::getInstance()->createLvList();
    GoldMakeLevelManager::getInstance()->createExpList();
}

// The title's tables read on the frame thread, as when nothing was read ahead.
void BM_TitleTablesOnTheFrame(benchmark::State& state) {
    useDemoTables();
    for (auto _ : state) {
        loadTitleTables();
        benchmark::DoNotOptimize(CristalManager::getInstance()->getCristalArray().size());
    }
}
BENCHMARK(BM_TitleTablesOnTheFrame)->Unit(benchmark::kMicrosecond);

// What the title's frame does when the logo read the tables ahead: check each file, take its records.
void BM_TitleTablesTakenReadAhead(benchmark::State& state) {
    useDemoTables();
    for (auto _ : state) {
        state.PauseTiming();
        BattleMonsterManager::prepareList();
        RewardManager::prepareList();
        CristalManager::prepareList();
        GoldMakeLevelManager::prepareLists();
        engine::BackgroundLoader::getInstance().finishAll();
        state.ResumeTiming();
        loadTitleTables();
        benchmark::DoNotOptimize(CristalManager::getInstance()->getCristalArray().size());
    }
}
BENCHMARK(BM_TitleTablesTakenReadAhead)->Unit(benchmark::kMicrosecond);

// The largest table's envelope opened: its digest and MAC are looked up once, not on every call.
void BM_OpenLargestTableEnvelope(benchmark::State& state) {
    useDemoTables();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string envelope = files.getStringFromFile(files.fullPathForFilename("Button/_library.txt"));
    for (auto _ : state) benchmark::DoNotOptimize(TableLoader::decipherTableText(envelope));
}
BENCHMARK(BM_OpenLargestTableEnvelope)->Unit(benchmark::kMicrosecond);

// The fighter the title and the town show, made on the frame after the logo read its files ahead.
void BM_FighterMadeAfterReadAhead(benchmark::State& state) {
    useDemoTables();
    for (auto _ : state) {
        state.PauseTiming();
        engine::AutoreleasePool::current().clear();
        skeleton::SkeletonLoader::clearCache();
        skeleton::SkeletonLoader::preload("MainScene/fighter.json", "MainScene/fighter.atlas", 1.f);
        engine::BackgroundLoader::getInstance().finishAll();
        state.ResumeTiming();
        engine::RefPtr<skeleton::SkeletonAnimation> fighter =
            skeleton::SkeletonAnimation::createWithJsonFile("MainScene/fighter.json", "MainScene/fighter.atlas", 1.f);
        benchmark::DoNotOptimize(fighter.get());
    }
}
BENCHMARK(BM_FighterMadeAfterReadAhead)->Unit(benchmark::kMicrosecond);

}  // namespace
