#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>
#include <json/writer.h>

#include "FrameTimes.h"
#include "BenchGame.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/base/Clock.h"
#include "engine/network/HttpClient.h"
#include "guild/GuildCharInfoPopup.h"
#include "guild/GuildInfoPopup.h"
#include "guild/GuildScene.h"
#include "guild/GuildShopScene.h"
#include "ui/PopupPlacement.h"
#include "net/ReturnpostApi.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporaryDirectory.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// A hub in the lobby mode, built and settled (the cover has faded, the clocks run, the start-up
// requests are in), over the test fixtures' pictures with every text key reading "text N". The
// player is a member of guild 5 with the membership code given.
class SettledHub {
public:
    SettledHub(int mode, int guildCode) : h(engine::Size(1280.f, 720.f)) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/lobby");
        files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/guild/res", "res"});
        files.addSearchPath(std::string(THORNVEIL_FIXTURES) + "/ui/res");
        http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(R"([{"return":1}])"));
        engine::HttpClient::getInstance().setTransport(http);

        GameManager* manager = GameManager::getInstance();
        manager->winWidth = 1280;
        manager->winHeight = 720;
        Json::Value texts(Json::objectValue);
        addNumberedTexts(texts, "globalstr", 2110, "text ");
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
        save.setserverGuildCode(guildCode);

        manager->lobbyMode = mode;
        h.run(GuildScene::createScene());
        h.step(120);
    }
    ~SettledHub() {
        GameManager::getInstance()->lobbyMode = 0;
        engine::HttpClient::getInstance().setTransport(nullptr);
    }
    SettledHub(const SettledHub&) = delete;
    SettledHub& operator=(const SettledHub&) = delete;

private:
    engine::testkit::TemporarySettingsStore settings;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();

public:
    engine::testkit::Harness h;
};

// The median of the nanosecond samples, in microseconds.
double medianMicros(std::vector<int64_t> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return static_cast<double>(v[v.size() / 2]) / 1000.0;
}

// Runs four frames, `open` just before the first; adds the slowest of them and the first to the
// samples (nanoseconds).
template <class Open>
void timeFourFrames(engine::testkit::Harness& h, Open open, std::vector<int64_t>& slowest, std::vector<int64_t>& first) {
    int64_t worst = 0;
    for (int frame = 0; frame < 4; ++frame) {
        const int64_t start = engine::Clock::nowNanos();
        if (frame == 0) open();
        h.director().mainLoop(engine::testkit::Harness::kFrameTime);
        const int64_t took = engine::Clock::nowNanos() - start;
        worst = std::max(worst, took);
        if (frame == 0) first.push_back(took);
    }
    slowest.push_back(worst);
}

// One hub frame with the town built and no request running: the tick's table of steps, the
// drifting strips, the parallax, the ticket clock, the actions and the drawing. The argument is
// the lobby mode (0 guild town, 1 World town, 3 world-guild town).
void BM_GuildHubFrame(benchmark::State& state) {
    SettledHub hub(static_cast<int>(state.range(0)), 2);
    FrameTimes frames;
    for (auto _ : state) frames.runFrame(hub.h.director());
    frames.report(state);
    state.counters["drawn"] = static_cast<double>(hub.h.drawList().size());
}
BENCHMARK(BM_GuildHubFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The member sheet of a member of the master's own guild pushed over the hub: the push frame and
// the three frames after it, which make the rest of the sheet under its cover. Reports the
// medians of the slowest of these four frames and of the push frame.
void BM_GuildMemberSheetFrames(benchmark::State& state) {
    SettledHub hub(0, 1);
    engine::testkit::Harness& h = hub.h;
    SaveData save;
    for (int i = 0; i < 11; ++i) save.setrecsangdegear(i, 1 + i);
    GameManager* manager = GameManager::getInstance();
    manager->guildContext = GuildCharInfoPopup::kOwnGuild;
    manager->guildTargetUser = 700;
    manager->selectedName = "Oakhold";

    std::vector<int64_t> slowest;
    std::vector<int64_t> pushed;
    for (auto _ : state) {
        timeFourFrames(
            h, [] { engine::Director::getInstance()->pushScene(GuildCharInfoPopup::createScene()); }, slowest, pushed);
        state.PauseTiming();
        engine::Director::getInstance()->popScene();
        h.step(2);
        state.ResumeTiming();
    }
    state.counters["slowest_frame_us"] = medianMicros(slowest);
    state.counters["push_frame_us"] = medianMicros(pushed);
    state.counters["one_percent_us"] = 1e6 / 59.0 / 100.0;
}
BENCHMARK(BM_GuildMemberSheetFrames)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// My guild's panel of twenty members opened on the hub: the frame it opens on and the three after
// it. Argument 0 makes it whole on the first, 1 in steps as the hub opens it (hidden over the three
// after). Reports the medians of the slowest of the four frames and of the opening frame.
void BM_GuildPanelFrames(benchmark::State& state) {
    SettledHub hub(0, 1);
    engine::testkit::Harness& h = hub.h;
    GameManager* manager = GameManager::getInstance();
    GameManager::sGuildSelectInfo& card = manager->guildCard;
    card = GameManager::sGuildSelectInfo{};
    card.guildName = "Hearth";
    card.masterName = "member 0";
    for (int i = 0; i < 20; ++i) {
        GameManager::sGuildUserInfo row;
        row.userIndex = 100 + i;
        row.level = 10 + i;
        row.face = 1 + i % 3;
        row.userName = "member " + std::to_string(i);
        card.members.push_back(row);
    }
    const bool inSteps = state.range(0) == 1;
    engine::Node* street = h.scene();
    std::vector<int64_t> slowest;
    std::vector<int64_t> opened;
    auto open = [inSteps, street] {
        GuildInfoPopup* panel = inSteps ? GuildInfoPopup::createInSteps() : GuildInfoPopup::create();
        PopupPlacement::place(street, panel, 99999, GuildScene::kGuildInfoTag);
    };
    for (auto _ : state) {
        timeFourFrames(h, open, slowest, opened);
        state.PauseTiming();
        street->removeChildByTag(GuildScene::kGuildInfoTag, true);
        h.step(2);
        state.ResumeTiming();
    }
    state.counters["slowest_frame_us"] = medianMicros(slowest);
    state.counters["open_frame_us"] = medianMicros(opened);
    state.counters["one_percent_us"] = 1e6 / 59.0 / 100.0;
}
BENCHMARK(BM_GuildPanelFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);


// The guild shop of three rows pushed over the hub: the push frame and the three after it.
// Argument 0 makes it whole on the push, 1 in steps as the hub pushes it after 1002 (hidden while
// its cards come two a frame). Reports the medians of the slowest of the four frames and of the
// push frame.
void BM_GuildShopFrames(benchmark::State& state) {
    SettledHub hub(0, 2);
    engine::testkit::Harness& h = hub.h;
    engine::testkit::TemporaryDirectory tables;
    Json::Value rows(Json::arrayValue);
    for (int n = 1; n <= 3; ++n) {
        Json::Value row(Json::objectValue);
        row["nameKey"] = "globalstr" + std::to_string(1500 + n);
        row["iconName"] = "GuildScene/guildshop.png";
        row["contentType"] = 3;
        row["rewardCount"] = n;
        row["openLevel"] = 1;
        row["needPoint"] = 10 * n;
        rows.append(row);
    }
    Json::Value root(Json::objectValue);
    root["guildData"]["guildShop"] = rows;
    std::ofstream(tables.file("playData.json")) << Json::FastWriter().write(root);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    paths.insert(paths.begin(), tables.path());
    files.setSearchPaths(paths);
    files.purgeCachedEntries();

    const bool inSteps = state.range(0) == 1;
    std::vector<int64_t> slowest;
    std::vector<int64_t> pushed;
    auto push = [inSteps] {
        engine::Director::getInstance()->pushScene(inSteps ? GuildShopScene::createInSteps()
                                                           : GuildShopScene::createScene());
    };
    for (auto _ : state) {
        timeFourFrames(h, push, slowest, pushed);
        state.PauseTiming();
        engine::Director::getInstance()->popScene();
        h.step(2);
        state.ResumeTiming();
    }
    paths.erase(paths.begin());
    files.setSearchPaths(paths);
    state.counters["slowest_frame_us"] = medianMicros(slowest);
    state.counters["push_frame_us"] = medianMicros(pushed);
    state.counters["one_percent_us"] = 1e6 / 59.0 / 100.0;
}
BENCHMARK(BM_GuildShopFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
