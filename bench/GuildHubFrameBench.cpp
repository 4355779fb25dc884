#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <json/value.h>

#include "FrameTimes.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/network/HttpClient.h"
#include "guild/GuildScene.h"
#include "net/ReturnpostApi.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// One hub frame with the town built and no request running: the tick's table of steps, the
// drifting strips, the parallax, the ticket clock, the actions and the drawing. The argument is
// the lobby mode (0 guild town, 1 World town, 3 world-guild town).
void BM_GuildHubFrame(benchmark::State& state) {
    engine::testkit::TemporarySettingsStore settings;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/lobby");
    files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/guild/res", "res"});
    files.addSearchPath(std::string(THORNVEIL_FIXTURES) + "/ui/res");
    auto http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
    http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(R"([{"return":1}])"));
    engine::HttpClient::getInstance().setTransport(http);

    engine::testkit::Harness h(engine::Size(1280.f, 720.f));
    GameManager* manager = GameManager::getInstance();
    manager->winWidth = 1280;
    manager->winHeight = 720;
    Json::Value texts(Json::objectValue);
    for (int n = 1; n <= 2110; ++n) texts["globalstr" + std::to_string(n)]["en"] = "text " + std::to_string(n);
    manager->textTable = texts;
    manager->chattingBlock = 1;
    ReturnpostApi::attachToGameManager();

    SaveData save;
    save.settutorialcnt(999);
    save.setmainlv(90);
    save.setnowstage(60);
    save.setdayquestinitcnt(1);
    save.setservernowtime(1000000);
    save.setticketstarttime(1000000 + 1800);
    save.setmyticketvalue(80, false);
    save.setserverGuildIndex(5);
    save.setserverGuildCode(2);

    manager->lobbyMode = static_cast<int>(state.range(0));
    h.run(GuildScene::createScene());
    h.step(120);  // the cover has faded, the clocks run, the start-up requests are in

    FrameTimes frames;
    for (auto _ : state) frames.runFrame(h.director());
    frames.report(state);
    state.counters["drawn"] = static_cast<double>(h.drawList().size());
    manager->lobbyMode = 0;
}
BENCHMARK(BM_GuildHubFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
