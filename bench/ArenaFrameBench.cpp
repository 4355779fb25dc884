#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <json/value.h>

#include "EntryFrames.h"
#include "FrameTimes.h"
#include "ScreenBench.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "pvp/ArenaScreenPicture.h"
#include "pvp/PureVsPopup.h"
#include "pvp/VsPopup.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// The arena's world on a wide window: three opponents stored, the balance, the ranks, the day's
// entries and a fight a minute ago, so that a new screen counts a cool-down down.
struct ArenaBench {
    engine::testkit::TemporarySettingsStore settings;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::Harness> h;
    SaveData save;

    ArenaBench() {
        http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(R"([{"return":1}])"));
        GameManager::getInstance()->textTable = openScreenBench("results", http, h);

        save.setmainlv(60);
        save.setnowstage(60);
        save.setmygoldvalue(12345678.0);
        save.setmydiavalue(98765);
        save.setvsnowrank(120);
        save.setpurenowrank(121);
        for (const ContentsType t : {CONTENTS_ARENA, CONTENTS_PURE_ARENA}) save.settodaycontentsuse(t, 3);
        for (int i = 0; i < 3; ++i) {
            engine::SettingsStore::getInstance().setString("vspurerefreshid" + std::to_string(i),
                                                           "Opponent " + std::to_string(i));
            save.setsendvspuregear(3, i, 50 + i);
            save.setsendvspuregear(4, i, 100 + i);
            for (int s = 0; s < 6; ++s) {
                save.setsendvspuregear(i, s, 5 * i + s + 1);
                save.setsendvspuregear(5 + i, s, s);
            }
        }
        save.setvscooltime(static_cast<int>(engine::Clock::wallSeconds() - 1512365000 - 60));
        save.setpurevscooltime(save.getvscooltime());
        save.setvspurebackbuttononoff(1);
    }
};

// The arena with a fight cool-down counting down and the balance changing every few frames, so
// that the frames take the label pulses and the redraw of every number of both sides (the
// heaviest step the tick runs).
template <class Arena>
void arenaFrames(benchmark::State& state) {
    ArenaBench bench;
    engine::testkit::Harness& h = *bench.h;
    h.run(Arena::createScene());
    h.step(30);  // the entry cover has faded

    FrameTimes frames;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 15 == 0) bench.save.setmainvaluenew(3);
        frames.runFrame(h.director());
    }
    frames.report(state);
    state.counters["drawn"] = static_cast<double>(h.drawList().size());
}

// The arena pushed over the town again and again: its entry frame and the three after it that
// make the opponents' cards under the entry cover.
void BM_ArenaEntryFrames(benchmark::State& state) {
    ArenaBench bench;
    bench.h->run(engine::Scene::create());
    EntryFrames entries;
    for (auto _ : state) entries.enter(state, *bench.h, [] { return VsPopup::createScene(); });
    entries.report(state);
}

// The same entries, each taking the parts a quiet screen made ahead, untimed, before it.
void BM_ArenaEntryFramesMadeAhead(benchmark::State& state) {
    ArenaBench bench;
    bench.h->run(engine::Scene::create());
    EntryFrames entries;
    for (auto _ : state) {
        state.PauseTiming();
        while (ArenaScreenPicture::makeAheadFor(VsPopup::kVariant)) {
        }
        state.ResumeTiming();
        entries.enter(state, *bench.h, [] { return VsPopup::createScene(); });
    }
    entries.report(state);
    ArenaScreenPicture::dropAhead();
}

void BM_ArenaFrame(benchmark::State& state) { arenaFrames<VsPopup>(state); }
void BM_PureArenaFrame(benchmark::State& state) { arenaFrames<PureVsPopup>(state); }

BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PureArenaFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ArenaEntryFrames)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ArenaEntryFramesMadeAhead)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
