// A frame with a label of the longest text a reply may leave (a nickname kept to 4 KB, say):
// the label is measured when its text changes, not in every frame that draws it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

void BM_FrameWithALabelOfBytes(benchmark::State& state) {
    testkit::Harness h;
    h.run(Scene::create());
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += "\xEA\xB0\x80 name ";
    Label* label = Label::createWithSystemFont(text, "Arial", 24.f);
    h.scene()->addChild(label);
    h.step(1);
    for (auto _ : state) h.director().mainLoop(testkit::Harness::kFrameTime);
    state.SetLabel("frames of 1/59 s: " + std::to_string(static_cast<int>(1.0 / 59 * 1e6)) + " us");
}
BENCHMARK(BM_FrameWithALabelOfBytes)->Arg(64)->Arg(4096)->Arg(5 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
