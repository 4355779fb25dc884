// Finding pictures for a screen's first build, on the demo resource folder the host plays from:
// none of the town's pictures exists there, so each one becomes a placeholder sized from the
// size manifest. Each timed frame makes a sprite of every town picture the manifest lists and
// runs the engine frame: with a cold texture cache and the manifests not read yet (the first
// screen), the same with the manifests read ahead before the frame (as the host does), and with
// the placeholders dropped by removeUnusedTextures after an earlier build (a town entered again).
// The last rows time the look-ups alone.
#include <benchmark/benchmark.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DemoResources.h"
#include "FrameTimes.h"
#include "engine/render/ResourceHooks.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

namespace {

// The last word of a line cut off, with the blanks before it.
void dropLastWord(std::string& line) {
    line.erase(line.find_last_not_of(" \t\r") + 1);
    const std::size_t blank = line.find_last_of(" \t");
    line.erase(blank == std::string::npos ? 0 : blank);
}

// The town's pictures as the demo manifest lists them: the path before width and height.
std::vector<std::string> townPictures() {
    std::istringstream manifest(engine::FileUtils::getInstance().getStringFromFile(engine::TextureCache::SIZE_MANIFEST));
    std::vector<std::string> names;
    for (std::string line; std::getline(manifest, line);) {
        if (line.rfind("MainScene/", 0) != 0) continue;
        dropLastWord(line);
        dropLastWord(line);
        names.push_back(line);
    }
    return names;
}

// The demo resource folder opened (the texture cache emptied in it first where asked) and a scene
// running; answers the town's pictures.
std::vector<std::string> openTownResources(engine::testkit::Harness& h, bool emptyCache) {
    useDemoResources();
    std::vector<std::string> names = townPictures();
    if (emptyCache) engine::TextureCache::getInstance().reset();
    h.run(engine::Scene::create());
    return names;
}

// Times frames that each build a sprite of every town picture; `prepare` runs untimed before each,
// after the previous frame's sprites are gone.
void timeTownPictures(benchmark::State& state, const std::function<void()>& prepare) {
    engine::testkit::Harness h;
    const std::vector<std::string> names = openTownResources(h, true);
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    FrameTimes frames;
    for (auto _ : state) {
        state.PauseTiming();
        h.scene()->removeAllChildren();
        h.step();
        h.clearLog();
        prepare();
        state.ResumeTiming();
        frames.runFrame(h.director(), [&] {
            for (const std::string& name : names) h.scene()->addChild(engine::Sprite::create(name));
        });
    }
    frames.report(state);
    state.counters["pictures"] = static_cast<double>(names.size());
    state.counters["one_percent_us"] = 1e6 / 59.0 / 100.0;
    h.scene()->removeAllChildren();
    h.step();
    cache.reset();
}

void BM_TownPicturesColdManifestUnread(benchmark::State& state) {
    timeTownPictures(state, [] { engine::TextureCache::getInstance().reset(); });
}
BENCHMARK(BM_TownPicturesColdManifestUnread)->Unit(benchmark::kMicrosecond);

void BM_TownPicturesColdManifestReadAhead(benchmark::State& state) {
    timeTownPictures(state, [] {
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        cache.reset();
        cache.prepareSizeManifests();
        engine::BackgroundLoader::getInstance().finishAll();
    });
}
BENCHMARK(BM_TownPicturesColdManifestReadAhead)->Unit(benchmark::kMicrosecond);

void BM_TownPicturesDroppedAndFoundAgain(benchmark::State& state) {
    timeTownPictures(state, [] { engine::TextureCache::getInstance().removeUnusedTextures(); });
}
BENCHMARK(BM_TownPicturesDroppedAndFoundAgain)->Unit(benchmark::kMicrosecond);

// The look-ups alone, as sprites make them: every town picture asked for by name once, as a
// screen's first build does (each one a placeholder with its log line, the manifests read ahead),
// and again while the cache holds them all (a screen built again).
void BM_TownPicturesLookedUpAsPlaceholders(benchmark::State& state) {
    engine::testkit::Harness h;
    const std::vector<std::string> names = openTownResources(h, false);
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        cache.reset();
        h.step();
        h.clearLog();
        cache.prepareSizeManifests();
        engine::BackgroundLoader::getInstance().finishAll();
        state.ResumeTiming();
        for (const std::string& name : names) benchmark::DoNotOptimize(engine::ResourceHooks::loadTexture(name));
    }
    state.counters["pictures"] = static_cast<double>(names.size());
    cache.reset();
    h.step();
}
BENCHMARK(BM_TownPicturesLookedUpAsPlaceholders)->Unit(benchmark::kMicrosecond);

void BM_TownPicturesLookedUpFound(benchmark::State& state) {
    engine::testkit::Harness h;
    const std::vector<std::string> names = openTownResources(h, true);
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const std::string& name : names) engine::ResourceHooks::loadTexture(name);
    h.step();
    for (auto _ : state) {
        for (const std::string& name : names) benchmark::DoNotOptimize(engine::ResourceHooks::loadTexture(name));
    }
    state.counters["pictures"] = static_cast<double>(names.size());
    cache.reset();
    h.step();
}
BENCHMARK(BM_TownPicturesLookedUpFound)->Unit(benchmark::kMicrosecond);

}  // namespace
