/*
 * Times two costs of skeleton animation: advancing and drawing ten animated skeletons for one
 * frame, and loading one skeleton from its JSON and atlas files. The frame benchmark builds its
 * skeletons once, ahead of the timed loop, so loading stays out of its figure. The loading
 * benchmark clears the loader's cache at the start of every iteration instead.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "skeleton/AnimationState.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonLoader.h"

namespace {

std::string fixture(const char* file) { return std::string(THORNVEIL_FIXTURES) + "/skeletons/" + file; }

// A battle frame's skeleton work: ten dressed fighters advance, pose and draw.
void BM_TenFightersOneFrame(benchmark::State& state) {
    std::vector<engine::RefPtr<skeleton::SkeletonAnimation>> fighters;
    for (int i = 0; i < 10; ++i) {
        engine::RefPtr<skeleton::SkeletonAnimation> s =
            skeleton::SkeletonAnimation::createWithJsonFile(fixture("fighter.json"), fixture("fighter.atlas"));
        // Even indexes attack and odd ones walk, five of each; both animations loop, so the
        // fighters keep moving however many iterations run.
        s->setAnimation(0, i % 2 ? "walk" : "attackset2", true);
        // Each slot takes the attachment named after it with _7 added: cloak gets cloak_7.
        for (const char* slot : {"cloak", "L_shoulder1", "R_shoulder2", "body2", "helmet2"})
            s->setAttachment(slot, std::string(slot) + "_7");
        fighters.push_back(s);
    }
    engine::Renderer renderer;
    for (auto _ : state) {
        renderer.beginFrame();
        for (auto& f : fighters) {
            f->update(1.f / 59.f);
            f->draw(&renderer, engine::AffineTransform::identity());
        }
        renderer.render();
        benchmark::DoNotOptimize(renderer.getDrawList().size());
    }
}
BENCHMARK(BM_TenFightersOneFrame);

// Reading the fighter file, as the first skeleton of a battle does.
void BM_ReadFighterFile(benchmark::State& state) {
    for (auto _ : state) {
        skeleton::SkeletonLoader::clearCache();
        auto loaded = skeleton::SkeletonLoader::load(fixture("fighter.json"), fixture("fighter.atlas"), 1.f);
        benchmark::DoNotOptimize(loaded.data.get());
    }
}
BENCHMARK(BM_ReadFighterFile)->Unit(benchmark::kMillisecond);

}  // namespace
