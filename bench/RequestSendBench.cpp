#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScreenBench.h"
#include "core/SaveData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "net/ReturnpostApi.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

// What a request costs the frame that sends it: its address, body and log lines made, the
// request handed to the HTTP client (here the scripted server); and the request runner a
// screen opens for it (its client, cover, tick and the code's request). The replies are taken
// off the clock, as they come on later frames.
namespace {

struct RequestBench {
    engine::testkit::TemporarySettingsStore settings;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::Harness> h;
    SaveData save;

    RequestBench() {
        http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(R"([{"return":1}])"));
        GameManager::getInstance()->textTable = openScreenBench("results", http, h);
        save.setrealphoneservercnt(3);
        save.setrecaccessindex(123456);
        save.setserverGuildIndex(77);
        GameManager::getInstance()->loginStamp = 1700000000;
        engine::Log::setQuiet(true);
    }
    ~RequestBench() { engine::Log::setQuiet(false); }

    // The replies and what the frame left, off the clock.
    void settle(benchmark::State& state) {
        state.PauseTiming();
        engine::MainThreadQueue::instance().drain();
        http->clearRequests();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
};

// One request with a parameter, from a client made before.
void BM_RequestMadeAndSent(benchmark::State& state) {
    RequestBench bench;
    const std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
    for (auto _ : state) {
        api->guildWorldStateCheckListRequest();
        bench.settle(state);
    }
}
BENCHMARK(BM_RequestMadeAndSent)->Unit(benchmark::kMicrosecond);

// A screen's wait for the daily rewards: the runner made and added, its request sent.
void BM_RunnerOpenedWithItsRequest(benchmark::State& state) {
    RequestBench bench;
    engine::Scene* scene = engine::Scene::create();
    bench.h->run(scene);
    bench.h->step();
    for (auto _ : state) {
        ServerWait::start(123, 1);
        ServerLoadingPopup* runner = ServerLoadingPopup::create();
        scene->addChild(runner, 100000);
        state.PauseTiming();
        engine::MainThreadQueue::instance().drain();
        runner->removeFromParent();
        ServerWait::clear();
        bench.h->step();
        state.ResumeTiming();
        bench.settle(state);
    }
}
BENCHMARK(BM_RunnerOpenedWithItsRequest)->Unit(benchmark::kMicrosecond);

}  // namespace
