#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"
#include "testing/Harness.h"
#include "testing/TemporarySettingsStore.h"
#include "ui/AlarmPopup.h"

// The banner's cost in a frame (its tick reads five stored values and re-centres while it
// grows) and at its set-up (a numbered kind or a free text), and the dresser's 41 slots, against
// the 1/59 s frame budget.
namespace {

struct BannerSession {
    BannerSession() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/ui");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        harness = std::make_unique<engine::testkit::Harness>();
        scene = engine::Scene::create();
        harness->run(scene);
    }
    ~BannerSession() { harness.reset(); }

    engine::testkit::TemporarySettingsStore store;
    std::unique_ptr<engine::testkit::Harness> harness;
    engine::Scene* scene = nullptr;
};

// One whole frame (schedules, visit, draw list) of a scene showing a banner at full size.
void BM_BannerShownFrame(benchmark::State& state) {
    BannerSession session;
    AlarmPopup* banner = AlarmPopup::create();
    banner->setNameLabel("A notice that stays up for the whole measurement", engine::Color3B(255, 255, 255),
                         1 << 30);
    session.scene->addChild(banner, 99999);
    session.harness->step(12);
    for (auto _ : state) {
        session.harness->step();
    }
}
BENCHMARK(BM_BannerShownFrame)->Unit(benchmark::kMicrosecond);

// A screen raising a numbered kind: the kind's text, sound and panel layout.
void BM_BannerRaise(benchmark::State& state) {
    BannerSession session;
    SaveData save;
    for (auto _ : state) {
        save.setalarmcnt(17);
        AlarmPopup* banner = AlarmPopup::create();
        benchmark::DoNotOptimize(banner);
        engine::AutoreleasePool::current().clear();
    }
}
BENCHMARK(BM_BannerRaise)->Unit(benchmark::kMicrosecond);

// A screen showing a text of its own (the guild's replies): the first text's layout, then the
// given one's, its sound and its panel.
void BM_BannerFreeText(benchmark::State& state) {
    BannerSession session;
    const std::string text = "A notice of the guild : 00:42:17";
    for (auto _ : state) {
        AlarmPopup* banner = AlarmPopup::create();
        banner->setNameLabel(text, engine::Color3B(255, 255, 255), 100);
        benchmark::DoNotOptimize(banner);
        engine::AutoreleasePool::current().clear();
    }
}
BENCHMARK(BM_BannerFreeText)->Unit(benchmark::kMicrosecond);

void BM_DressFighter(benchmark::State& state) {
    const std::string folder = std::string(THORNVEIL_FIXTURES) + "/skeletons/";
    engine::RefPtr<skeleton::SkeletonAnimation> fighter =
        skeleton::SkeletonAnimation::createWithJsonFile(folder + "fighter.json", folder + "fighter.atlas");
    GameManager* manager = GameManager::getInstance();
    const std::vector<int> codes = {28, 21, 30, 5, 5, 3, 1, 1, 1, 1, 1};
    for (auto _ : state) {
        manager->wearFunction(codes, fighter.get());
    }
}
BENCHMARK(BM_DressFighter)->Unit(benchmark::kMicrosecond);

}  // namespace
