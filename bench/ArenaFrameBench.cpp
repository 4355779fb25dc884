#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <json/value.h>

#include "FrameTimes.h"
#include "BenchGame.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "pvp/PureVsPopup.h"
#include "pvp/VsPopup.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// The arena on a wide window with three opponents, a fight cool-down counting down and the
// balance changing every few frames, so that the frames take the label pulses and the redraw of
// every number of both sides (the heaviest step the tick runs).
template <class Arena>
void arenaFrames(benchmark::State& state) {
    engine::testkit::TemporarySettingsStore settings;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/results");
    files.setSearchPaths({"res"});
    auto http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
    http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(R"([{"return":1}])"));
    engine::HttpClient::getInstance().setTransport(http);

    engine::testkit::Harness h(engine::Size(1520.f, 720.f));
    GameManager* manager = GameManager::getInstance();
    useWideWindow(manager);
    manager->lobbyMode = 0;
    Json::Value texts(Json::objectValue);
    addNumberedTexts(texts, "globalstr", 2100, "text %s ");
    manager->textTable = texts;

    SaveData save;
    save.setmainlv(60);
    save.setnowstage(60);
    save.setmygoldvalue(12345678.0);
    save.setmydiavalue(98765);
    save.setvsnowrank(120);
    save.setpurenowrank(121);
    for (const ContentsType t : {CONTENTS_ARENA, CONTENTS_PURE_ARENA}) save.settodaycontentsuse(t, 3);
    for (int i = 0; i < 3; ++i) {
        engine::SettingsStore::getInstance().setString("vspurerefreshid" + std::to_string(i), "Opponent " + std::to_string(i));
        save.setsendvspuregear(3, i, 50 + i);
        save.setsendvspuregear(4, i, 100 + i);
        for (int s = 0; s < 6; ++s) {
            save.setsendvspuregear(i, s, 5 * i + s + 1);
            save.setsendvspuregear(5 + i, s, s);
        }
    }
    // A fight a minute ago: the cool-down counts down.
    save.setvscooltime(static_cast<int>(engine::Clock::wallSeconds() - 1512365000 - 60));
    save.setpurevscooltime(save.getvscooltime());

    save.setvspurebackbuttononoff(1);
    h.run(Arena::createScene());
    h.step(30);  // the entry cover has faded

    FrameTimes frames;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 15 == 0) save.setmainvaluenew(3);
        frames.runFrame(h.director());
    }
    frames.report(state);
    state.counters["drawn"] = static_cast<double>(h.drawList().size());
}

void BM_ArenaFrame(benchmark::State& state) { arenaFrames<VsPopup>(state); }
void BM_PureArenaFrame(benchmark::State& state) { arenaFrames<PureVsPopup>(state); }

BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PureArenaFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
