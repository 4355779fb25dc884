#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "EntryFrames.h"
#include "FrameTimes.h"
#include "ScreenBench.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "net/ServerWait.h"
#include "pvp/AllRankingPopup.h"
#include "pvp/RankInformationScene.h"
#include "pvp/RankingPopup.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// A rank reply of fifty players (the server's body), or a table stored as it leaves it.
std::string rankReply(int salt) {
    Json::Value e[8];
    for (Json::Value& v : e) v = Json::Value(Json::objectValue);
    e[0]["return"] = 1;
    for (int i = 0; i < 50; ++i) {
        const std::string n = std::to_string(i);
        e[0]["id" + n] = "Player " + std::to_string(i + salt);
        e[1]["index" + n] = 1000 + i;
        e[2]["head" + n] = (i + salt) % 35 + 1;
        e[3]["lv" + n] = 40 + i;
        e[4]["record" + n] = 987654.0 - i * 1000 - salt;
        e[4]["vsdaytoprank" + n] = i + 1;
    }
    e[5]["myrank"] = 1234;
    e[6]["myrecord"] = 4321.0;
    e[7]["count"] = 56789;
    std::string body = "[";
    for (int k = 0; k < 8; ++k) body += (k ? "," : "") + e[k].toStyledString();
    return body + "]";
}

// The town's all-contents popup on a wide window, its fifty rows drawn.
struct RankingBench {
    engine::testkit::TemporarySettingsStore settings;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::Harness> h;
    AllRankingPopup* popup = nullptr;

    RankingBench() {
        Json::Value texts = openScreenBench("rankings", http, h);
        texts["globalstr170"]["en"] = "No.%d";
        texts["globalstr1743"]["en"] = "%d F";
        GameManager::getInstance()->textTable = texts;
        engine::Scene* town = engine::Scene::create();
        h->run(town);
        popup = AllRankingPopup::create();
        town->addChild(popup, 99999);
        h->step(2);
    }
};

// One tab switch: the tab's request answered, its reply stored and the fifty rows drawn again.
void BM_RankingTabSwitch(benchmark::State& state) {
    RankingBench bench;
    const std::string replies[2] = {rankReply(0), rankReply(7)};
    // The tabs' menu items as the table calls back with them: the arena's and the dragon's.
    engine::RefPtr<engine::Node> tabs[2] = {engine::Node::create(), engine::Node::create()};
    tabs[0]->setTag(3);
    tabs[1]->setTag(6);
    std::vector<int64_t> nanos;
    int round = 0;
    for (auto _ : state) {
        bench.http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(replies[round % 2]));
        const int64_t start = engine::Clock::nowNanos();
        bench.popup->onClickConfirm(tabs[round % 2].get());
        bench.h->stepUntil([] { return SaveData().getwhatserverloading() == 0; }, 30);
        nanos.push_back(engine::Clock::nowNanos() - start);
        ++round;
    }
    std::sort(nanos.begin(), nanos.end());
    state.counters["median_switch_us"] = nanos.empty() ? 0.0 : static_cast<double>(nanos[nanos.size() / 2]) / 1000.0;
}

// One frame while the list scrolls: the content offset moves a step each frame.
void BM_RankingScrollFrame(benchmark::State& state) {
    RankingBench bench;
    FrameTimes frames;
    float y = RankingListView::kTopOffset;
    for (auto _ : state) {
        y += 37.f;
        if (y > 0.f) y = RankingListView::kTopOffset;
        bench.popup->scrollView->setContentOffset(engine::Vec2(0.f, y), false);
        frames.runFrame(bench.h->director());
    }
    frames.report(state);
    state.counters["drawn"] = static_cast<double>(bench.h->drawList().size());
}

// The arena's list opening over a screen: the slowest of the frames from the one it is added on
// to the one it shows whole on (and one after).
void BM_RankingListOpenFrames(benchmark::State& state) {
    RankingBench bench;
    // The arena's fifty rows, stored as its rank reply leaves them.
    engine::RefPtr<engine::Node> arenaTab = engine::Node::create();
    arenaTab->setTag(3);
    bench.http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(rankReply(0)));
    bench.popup->onClickConfirm(arenaTab.get());
    bench.h->stepUntil([] { return SaveData().getwhatserverloading() == 0; }, 30);
    bench.popup->removeFromParent();
    engine::Node* screen = bench.h->scene();
    std::vector<int64_t> slowest;
    for (auto _ : state) {
        RankingPopup* list = nullptr;
        int64_t worst = 0;
        for (int frame = 0; frame < 5; ++frame) {
            const int64_t start = engine::Clock::nowNanos();
            if (frame == 0) {
                list = RankingPopup::create();
                screen->addChild(list, 99999);
            }
            bench.h->director().mainLoop(engine::testkit::Harness::kFrameTime);
            worst = std::max(worst, engine::Clock::nowNanos() - start);
        }
        list->removeFromParent();
        slowest.push_back(worst);
    }
    std::sort(slowest.begin(), slowest.end());
    state.counters["median_slowest_frame_us"] =
        slowest.empty() ? 0.0 : static_cast<double>(slowest[slowest.size() / 2]) / 1000.0;
    state.counters["budget_us"] = 1e6 / 59.0;
}

// An arena player's sheet pushed over the rankings again and again: its entry frame and the
// three after it that make the rest under its black cover.
void BM_RankInformationSceneEntryFrames(benchmark::State& state) {
    RankingBench bench;
    SaveData().setwhatrankcnt(1);
    EntryFrames entries;
    for (auto _ : state) entries.enter(state, *bench.h, [] { return RankInformationScene::createScene(); });
    entries.report(state);
}

BENCHMARK(BM_RankingTabSwitch)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RankingScrollFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RankingListOpenFrames)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RankInformationSceneEntryFrames)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
