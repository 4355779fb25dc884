/*
 * Builds one large synthetic scene and times two things on it: a full director frame, and the
 * dispatch of a touch. Both benchmarks make their own harness and call the same builder, which
 * uses no random values, so their figures describe the same tree.
 */
#include <benchmark/benchmark.h>

#include "engine/director/Director.h"
#include "engine/director/actions/FadeTo.h"
#include "engine/director/actions/MoveBy.h"
#include "engine/director/actions/RepeatForever.h"
#include "engine/director/actions/RotateBy.h"
#include "engine/director/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

constexpr int kLayers = 40;
constexpr int kSpritesPerLayer = 124;  // 40 layers + 4,960 sprites = 5,000 nodes
constexpr int kActions = 1000;

// A scene of 5,000 nodes of which 1,000 run an endless action, each layer with a touch listener.
void buildTree(testkit::Harness& h) {
    h.run(Scene::create());
    int actions = 0;
    for (int l = 0; l < kLayers; ++l) {
        Layer* layer = Layer::create();
        // The z orders cycle through -1, 0 and 1, so the layers' draw order differs from the order
        // they were added in.
        h.scene()->addChild(layer, l % 3 - 1);
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning false leaves the touch unclaimed by the layer.
        listener->onTouchBegan = [](Touch*, Event*) { return false; };
        h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        for (int s = 0; s < kSpritesPerLayer; ++s) {
            Sprite* sprite = Sprite::create("bench/sprite" + std::to_string(s % 16) + ".png");
            // The remainders keep positions within 1280 by 720: sprite 35 of layer 0 lands at x =
            // 1295 % 1280 = 15, y = 1855 % 720 = 415.
            sprite->setPosition(static_cast<float>((s * 37) % 1280), static_cast<float>((s * 53 + l * 11) % 720));
            layer->addChild(sprite, s % 5);
            // Every fifth sprite gives 25 per layer, and 40 layers give exactly 1,000; with fewer
            // layers or sprites the count would fall short of kActions.
            if (actions < kActions && (s % 5 == 0)) {
                switch (actions % 3) {
                    case 0: {
                        auto* there = MoveBy::create(0.7f, Vec2(30, 10));
                        // The reversed move brings the sprite back to its start, so endless
                        // repeats do not carry it away.
                        sprite->runAction(RepeatForever::create(Sequence::create(there, there->reverse())));
                        break;
                    }
                    case 1: sprite->runAction(RepeatForever::create(RotateBy::create(1.3f, 360.f))); break;
                    default:
                        sprite->runAction(RepeatForever::create(
                            Sequence::create(FadeTo::create(0.4f, 60), FadeTo::create(0.4f, 255))));
                }
                ++actions;
            }
        }
    }
    // Two frames run before timing, which keeps the new tree's first frames out of the figures.
    h.step(2);
}

void BM_FrameOf5000NodesWith1000Actions(benchmark::State& state) {
    testkit::Harness h;
    buildTree(h);
    // The fixed time step advances the actions equally on a fast or a slow machine.
    for (auto _ : state) h.director().mainLoop(testkit::Harness::kFrameTime);
    state.counters["drawn"] = static_cast<double>(h.drawList().size());
}
BENCHMARK(BM_FrameOf5000NodesWith1000Actions)->Unit(benchmark::kMicrosecond);

void BM_TouchDispatchOver5000Nodes(benchmark::State& state) {
    testkit::Harness h;
    buildTree(h);
    for (auto _ : state) h.touch(640, 360);
}
BENCHMARK(BM_TouchDispatchOver5000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
