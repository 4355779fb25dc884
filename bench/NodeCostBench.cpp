// What a node costs the engine: trees shaped like a screen's (panels of nested layers holding
// sprites from picture paths, some of them missing, short labels and buttons) are built and freed
// again, off the scene and on the running scene. The time is reported per node, so that a change
// to the engine's node classes shows up whatever screen it is measured on.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "DemoResources.h"
#include "FrameTimes.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "testing/Harness.h"

namespace {

// Pictures the demo folder's size manifest lists (placeholders of known size) and some it does not.
const char* const kPictures[] = {
    "Popup/popupblackcover.png", "MainScene/main_bg.png",   "MainScene/btn_quest.png",
    "Common/icon_gold.png",      "Common/icon_cristal.png", "Nowhere/missing_frame.png",
    "Nowhere/missing_icon.png",  "Common/btn_close.png",
};
const char* const kTexts[] = {"Lv. 12", "Gold", "1,250", "Quest", "OK", "Close", "Guild", "x3"};

constexpr int kPanels = 12;

// One panel: a layer with a frame, a row of four icons in a nested layer, three labels and two
// buttons (each with its pictures as nodes of their own).
engine::Node* buildPanel(int index) {
    engine::Layer* panel = engine::Layer::create();
    panel->setPosition(engine::Vec2(20.f * static_cast<float>(index), 30.f));
    engine::Sprite* frame = engine::Sprite::create(kPictures[index % 8]);
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    panel->addChild(frame, 0, 1);
    engine::Layer* row = engine::Layer::create();
    panel->addChild(row, 1);
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* icon = engine::Sprite::create(kPictures[(index + i) % 8]);
        icon->setPosition(engine::Vec2(40.f * static_cast<float>(i), 10.f));
        row->addChild(icon, i, 10 + i);
    }
    for (int i = 0; i < 3; ++i) {
        engine::Label* label =
            engine::Label::createWithSystemFont(kTexts[(index + i) % 8], "Arial", 18.f + static_cast<float>(i));
        label->setPosition(engine::Vec2(10.f, 20.f * static_cast<float>(i)));
        panel->addChild(label, 2, "label" + std::to_string(i));
    }
    for (int i = 0; i < 2; ++i) {
        engine::ui::Button* button =
            engine::ui::Button::create(kPictures[(index + 2 + i) % 8], kPictures[(index + 3 + i) % 8]);
        button->setPosition(engine::Vec2(60.f * static_cast<float>(i), 80.f));
        panel->addChild(button, 3, 20 + i);
    }
    return panel;
}

engine::Node* buildScreen() {
    engine::Layer* screen = engine::Layer::create();
    for (int i = 0; i < kPanels; ++i) screen->addChild(buildPanel(i), i);
    return screen;
}

// The demo folder the host plays from, with its pictures' placeholders in the cache already, as
// on any screen but the first.
class NodeBench {
public:
    NodeBench() {
        useDemoResources();
        engine::TextureCache::getInstance().reset();
        m_harness.run(engine::Scene::create());
        m_harness.step();
        engine::Node* warm = buildScreen();
        m_nodes = countNodes(warm);
        engine::AutoreleasePool::current().clear();
    }
    ~NodeBench() {
        m_harness.scene()->removeAllChildren();
        m_harness.step();
        engine::TextureCache::getInstance().reset();
    }
    engine::testkit::Harness& harness() { return m_harness; }
    std::size_t nodes() const { return m_nodes; }

private:
    engine::testkit::Harness m_harness;
    std::size_t m_nodes = 0;
};

void reportPerNode(benchmark::State& state, std::size_t nodes, int64_t nanos, int64_t trees) {
    state.counters["nodes_per_tree"] = static_cast<double>(nodes);
    state.counters["ns_per_node"] =
        trees > 0 ? static_cast<double>(nanos) / static_cast<double>(trees) / static_cast<double>(nodes) : 0.0;
}

// Built and freed off the scene: creation, adding and the pool's release of the whole tree.
void BM_NodeTreeBuildAndFreeOffScene(benchmark::State& state) {
    NodeBench bench;
    int64_t nanos = 0;
    int64_t trees = 0;
    for (auto _ : state) {
        const int64_t start = engine::Clock::nowNanos();
        benchmark::DoNotOptimize(buildScreen());
        engine::AutoreleasePool::current().clear();
        nanos += engine::Clock::nowNanos() - start;
        ++trees;
    }
    reportPerNode(state, bench.nodes(), nanos, trees);
}
BENCHMARK(BM_NodeTreeBuildAndFreeOffScene)->Unit(benchmark::kMicrosecond);

// Built onto the running scene and shown in one frame (enter, first visit and draw), then taken
// off and freed two frames later (exit, cleanup, release): those two frames timed.
void BM_NodeTreeOnRunningScene(benchmark::State& state) {
    NodeBench bench;
    engine::testkit::Harness& h = bench.harness();
    FrameTimes frames;
    int64_t nanos = 0;
    int64_t trees = 0;
    for (auto _ : state) {
        int64_t start = engine::Clock::nowNanos();
        frames.runFrame(h.director(), [&] { h.scene()->addChild(buildScreen()); });
        nanos += engine::Clock::nowNanos() - start;
        state.PauseTiming();
        h.director().mainLoop(engine::testkit::Harness::kFrameTime);
        state.ResumeTiming();
        start = engine::Clock::nowNanos();
        frames.runFrame(h.director(), [&] { h.scene()->removeAllChildren(); });
        nanos += engine::Clock::nowNanos() - start;
        ++trees;
    }
    frames.report(state);
    reportPerNode(state, bench.nodes(), nanos, trees);
}
BENCHMARK(BM_NodeTreeOnRunningScene)->Unit(benchmark::kMicrosecond);

// A frame of the tree standing on the running scene: the visit and draw list of every node.
void BM_NodeTreeStandingFrame(benchmark::State& state) {
    NodeBench bench;
    engine::testkit::Harness& h = bench.harness();
    h.scene()->addChild(buildScreen());
    h.step();
    FrameTimes frames;
    for (auto _ : state) frames.runFrame(h.director());
    frames.report(state);
    state.counters["ns_per_node"] = frames.medianMicros() * 1000.0 / static_cast<double>(bench.nodes());
    h.scene()->removeAllChildren();
    h.step();
}
BENCHMARK(BM_NodeTreeStandingFrame)->Unit(benchmark::kMicrosecond);

// The frame that replaces a scene holding the tree (entered a while before) with a bare one: the
// old tree's exit and cleanup walks, the new scene's entry and what the dropped root frees at
// once. The frames after it, which free the rest, are not timed.
void BM_NodeTreeSceneSwapFrame(benchmark::State& state) {
    NodeBench bench;
    engine::testkit::Harness& h = bench.harness();
    engine::Director& director = h.director();
    FrameTimes frames;
    int64_t nanos = 0;
    int64_t trees = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(buildScreen());
        director.replaceScene(scene);
        for (int i = 0; i < 40; ++i) director.mainLoop(engine::testkit::Harness::kFrameTime);
        state.ResumeTiming();
        const int64_t start = engine::Clock::nowNanos();
        frames.runFrame(director, [&director] { director.replaceScene(engine::Scene::create()); });
        nanos += engine::Clock::nowNanos() - start;
        ++trees;
    }
    frames.report(state);
    reportPerNode(state, bench.nodes(), nanos, trees);
}
BENCHMARK(BM_NodeTreeSceneSwapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
