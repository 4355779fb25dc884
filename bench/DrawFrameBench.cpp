// What drawing a standing screen costs a frame: a town-like tree of about 300 nodes (a backdrop,
// a cover, panels of nine-slice frames, icons, labels and buttons, and a clipped list of rows)
// is visited and its draw list made, frame after frame. A second case lets a few labels turn
// empty and back every other frame, so the list's length changes as it does on a live screen; a
// third times the town's return from under a screen pushed over it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "DemoResources.h"
#include "FrameTimes.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "testing/Harness.h"

namespace {

const char* const kPictures[] = {
    "Popup/popupblackcover.png", "MainScene/main_bg.png",   "MainScene/btn_quest.png",
    "Common/icon_gold.png",      "Common/icon_cristal.png", "Nowhere/missing_frame.png",
    "Nowhere/missing_icon.png",  "Common/btn_close.png",
};
const char* const kTexts[] = {"Lv. 12", "Gold", "1,250", "Quest", "OK", "Close", "Guild", "A longer line of text, past the short-string room"};

constexpr int kPanels = 10;
constexpr int kRows = 24;

struct Town {
    engine::Layer* root = nullptr;
    std::vector<engine::Label*> blinking;  // labels the second case empties every other frame
};

void addPanel(Town& town, int index) {
    engine::Layer* panel = engine::Layer::create();
    panel->setPosition(engine::Vec2(140.f * static_cast<float>(index), 420.f));
    engine::Scale9Sprite* frame =
        engine::Scale9Sprite::create(kPictures[index % 8], engine::Rect(), engine::Rect(8, 8, 16, 16));
    frame->setContentSize(engine::Size(130, 200));
    frame->setAnchorPoint(engine::Vec2());
    panel->addChild(frame, -1);
    for (int i = 0; i < 6; ++i) {
        engine::Sprite* icon = engine::Sprite::create(kPictures[(index + i) % 8]);
        icon->setPosition(engine::Vec2(20.f + 30.f * static_cast<float>(i % 3), 150.f - 40.f * static_cast<float>(i / 3)));
        icon->setScale(0.5f);
        panel->addChild(icon, i);
    }
    for (int i = 0; i < 4; ++i) {
        engine::Label* label = engine::Label::createWithSystemFont(kTexts[(index + i) % 8], "Arial", 16.f);
        label->setPosition(engine::Vec2(65.f, 70.f - 16.f * static_cast<float>(i)));
        panel->addChild(label, 10);
        if (i == 0) town.blinking.push_back(label);
    }
    engine::ui::Button* button = engine::ui::Button::create(kPictures[2], kPictures[7]);
    button->setPosition(engine::Vec2(65.f, 10.f));
    button->setTitleText("Go");
    panel->addChild(button, 11);
    town.root->addChild(panel, index);
}

void addList(Town& town) {
    engine::LayerColor* box = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 600.f, 300.f);
    engine::ClippingNode* clip = engine::ClippingNode::create(box);
    clip->setPosition(engine::Vec2(340.f, 60.f));
    engine::Node* content = engine::Node::create();
    content->setPosition(engine::Vec2(0.f, -120.f));
    for (int r = 0; r < kRows; ++r) {
        engine::Node* row = engine::Node::create();
        row->setPosition(engine::Vec2(0.f, 30.f * static_cast<float>(r)));
        engine::Sprite* back = engine::Sprite::create(kPictures[r % 8]);
        back->setAnchorPoint(engine::Vec2());
        row->addChild(back);
        engine::Sprite* icon = engine::Sprite::create(kPictures[(r + 3) % 8]);
        icon->setPosition(engine::Vec2(20.f, 15.f));
        row->addChild(icon, 1);
        for (int i = 0; i < 2; ++i) {
            engine::Label* label = engine::Label::createWithSystemFont(kTexts[(r + i) % 8], "Arial", 14.f);
            label->setPosition(engine::Vec2(120.f + 200.f * static_cast<float>(i), 15.f));
            row->addChild(label, 2);
        }
        content->addChild(row);
    }
    clip->addChild(content);
    town.root->addChild(clip, 20);
}

Town buildTown() {
    Town town;
    town.root = engine::Layer::create();
    engine::Sprite* backdrop = engine::Sprite::create(kPictures[1]);
    backdrop->setAnchorPoint(engine::Vec2());
    town.root->addChild(backdrop, -10);
    for (int i = 0; i < kPanels; ++i) addPanel(town, i);
    addList(town);
    town.root->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 96)), 30);
    return town;
}

class DrawBench {
public:
    DrawBench() {
        useDemoResources();
        engine::TextureCache::getInstance().reset();
        m_harness.run(engine::Scene::create());
        m_harness.step();
        m_town = buildTown();
        m_harness.scene()->addChild(m_town.root);
        m_nodes = countNodes(m_town.root);
        m_harness.step();
        m_harness.step();
    }
    ~DrawBench() {
        m_harness.scene()->removeAllChildren();
        m_harness.step();
        engine::TextureCache::getInstance().reset();
    }
    engine::testkit::Harness& harness() { return m_harness; }
    Town& town() { return m_town; }
    void report(benchmark::State& state, const FrameTimes& frames) const {
        frames.report(state);
        state.counters["nodes"] = static_cast<double>(m_nodes);
        state.counters["drawn"] = static_cast<double>(m_harness.drawList().size());
    }

private:
    engine::testkit::Harness m_harness;
    Town m_town;
    std::size_t m_nodes = 0;
};

// The same screen frame after frame: the visit and the draw list of every node.
void BM_DrawStandingTown(benchmark::State& state) {
    DrawBench bench;
    FrameTimes frames;
    for (auto _ : state) frames.runFrame(bench.harness().director());
    bench.report(state, frames);
}
BENCHMARK(BM_DrawStandingTown)->Unit(benchmark::kMicrosecond);

// The same screen with a label in each panel emptied on every other frame.
void BM_DrawTownChangingLength(benchmark::State& state) {
    DrawBench bench;
    FrameTimes frames;
    bool empty = false;
    for (auto _ : state) {
        empty = !empty;
        frames.runFrame(bench.harness().director(), [&] {
            for (engine::Label* label : bench.town().blinking) label->setString(empty ? "" : "Lv. 12");
        });
    }
    bench.report(state, frames);
}
BENCHMARK(BM_DrawTownChangingLength)->Unit(benchmark::kMicrosecond);

// The town back from under a screen pushed over it, a label of one panel changed meanwhile: the
// frame of the pop (the screen's leaving, the town's return and its first drawing back) is timed.
void BM_DrawTownBackFromUnderAScreen(benchmark::State& state) {
    DrawBench bench;
    FrameTimes frames;
    engine::Director& director = bench.harness().director();
    bool empty = false;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene* cover = engine::Scene::create();
        cover->addChild(engine::Sprite::create(kPictures[0]));
        director.pushScene(cover);
        bench.harness().step(2);
        empty = !empty;
        bench.town().blinking[0]->setString(empty ? "" : "Lv. 12");
        state.ResumeTiming();
        frames.runFrame(director, [&director] { director.popScene(); });
    }
    bench.report(state, frames);
}
BENCHMARK(BM_DrawTownBackFromUnderAScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
