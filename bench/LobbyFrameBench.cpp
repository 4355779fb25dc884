#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "FrameTimes.h"
#include "core/DailyRewardManager.h"
#include "BenchGame.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "lobby/MainScene.h"
#include "net/ReturnpostApi.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// The whole town up: every content unlocked, the tower lit, all dots due, the video and daily
// reward buttons, an event counting down; the frame loop runs the town's tick, its actions, the
// skeletons and the drawing.
void BM_LobbyFrameWithTheFullTown(benchmark::State& state) {
    engine::testkit::TemporarySettingsStore settings;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/lobby");
    files.setSearchPaths({"res"});
    files.addSearchPath(std::string(THORNVEIL_FIXTURES) + "/ui/res");
    auto http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
    http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(
        R"([{"unique_id":3,"event_startdate":1003600,"event_enddate":1090000,"event_rewarddate":1095000,)"
        R"("current_servertime":1000000}])"));
    engine::HttpClient::getInstance().setTransport(http);

    engine::testkit::Harness h(engine::Size(1520.f, 720.f));
    GameManager* manager = GameManager::getInstance();
    useWideWindow(manager);
    Json::Value texts(Json::objectValue);
    addNumberedTexts(texts, "globalstr", 2100, "text ");
    manager->textTable = texts;
    ReturnpostApi::attachToGameManager();
    DailyRewardManager::getInstance()->setDailyEnable(true);

    SaveData save;
    save.settutorialcnt(999);
    save.setmainlv(90);
    save.setnowstage(60);
    save.setdayquestinitcnt(1);
    save.setvsnewonoff(1);
    save.setgoldmakenewonoff(1);
    for (int i = 0; i <= 6; ++i) save.setnewredonoff(i, 1);
    save.setservernowtime(1000000);
    save.setticketstarttime(1000000 + 1800);
    save.setmyticketvalue(80, false);

    h.run(MainScene::createScene());
    h.step(120);  // the event check is in, the cover has faded, the clocks run

    FrameTimes frames;
    for (auto _ : state) frames.runFrame(h.director());
    frames.report(state);
    state.counters["drawn"] = static_cast<double>(h.drawList().size());
}
BENCHMARK(BM_LobbyFrameWithTheFullTown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
