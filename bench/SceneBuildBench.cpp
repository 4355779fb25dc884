// The frames that build a screen, on the demo resource folder the host plays from: the town
// (entered again from the town, and from a battle, as after every battle), the equipment screen
// pushed over it, a stage battle's start and end, the arena pushed over the town and the guild hub. Each
// timed frame is the scene's creation and the engine frame that enters it (and drops the scene
// it replaces); the frames between two builds, which take the replies in, are not timed. Each
// reports its median frame against the frame budget and against 1 % of it, where a screen's
// build should stay. The town's swap alone is timed too, with the frames after it, and the
// popups the town opens without a cover, from their opening frame to the frame that shows them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <json/reader.h>
#include <json/value.h>

#include "DemoResources.h"
#include "FrameTimes.h"
#include "battle/BattleScene.h"
#include "battle/GameOverScene.h"
#include "battle/SkillUpgradePopup.h"
#include "core/BattleMonsterManager.h"
#include "contents/HellPopup.h"
#include "core/CristalManager.h"
#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/RewardManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/network/HttpClient.h"
#include "gear/GearScene.h"
#include "guild/GuildScene.h"
#include "lobby/MainScene.h"
#include "net/ReturnpostApi.h"
#include "pvp/VsPopup.h"
#include "shop/DailyRewardPopup.h"
#include "shop/newQuestPopup.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// A returning player past the tutorial, in a guild, with the demo texts and tables loaded as the
// intro loads them.
class DemoPlayer {
public:
    DemoPlayer() : m_harness(engine::Size(1280.f, 720.f)) {
        useDemoResources();
        m_http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(R"([{"return":1}])"));
        engine::HttpClient::getInstance().setTransport(m_http);
        GameManager* manager = GameManager::getInstance();
        manager->winWidth = 1280;
        manager->winHeight = 720;
        manager->winWidthOffset = 0;
        // The game state reads the texts once, from the folder of its first use: read again here.
        std::istringstream text(engine::FileUtils::getInstance().getStringFromFile("ThornveilGlobal.json"));
        Json::Value root;
        std::string errors;
        if (Json::parseFromStream(Json::CharReaderBuilder(), text, &root, &errors) && root["language"].isObject())
            manager->textTable = root["language"];
        ReturnpostApi::attachToGameManager();
        BattleMonsterManager::getInstance()->createList();
        RewardManager::getInstance()->createList();
        CristalManager::getInstance()->createList();
        GoldMakeLevelManager::getInstance()->createLvList();
        GoldMakeLevelManager::getInstance()->createExpList();

        SaveData save;
        save.settutorialcnt(999);
        save.setmainlv(60);
        save.setnowstage(3);
        save.setservernowtime(1767225600);
        save.setserverGuildIndex(41);
        save.setserverGuildCode(2);
        save.setwhatitemgearing1(12);
        save.setwhatitemgearing2(17);
        save.setrecgearcount(40);
        for (int j = 0; j < 40; ++j) {
            save.setrechavegear(0, j, 1 + j % 35);
            save.setrechavegear(1, j, 1);
            save.set_uid_gear(j, j + 1);
        }
    }
    ~DemoPlayer() { engine::HttpClient::getInstance().setTransport(nullptr); }
    DemoPlayer(const DemoPlayer&) = delete;
    DemoPlayer& operator=(const DemoPlayer&) = delete;

    engine::testkit::Harness& harness() { return m_harness; }

private:
    engine::testkit::TemporarySettingsStore m_settings;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> m_http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    engine::testkit::Harness m_harness;
};

// Times `build` followed by one engine frame, as often as the benchmark asks; `settle` runs
// untimed after each.
void timeBuilds(benchmark::State& state, DemoPlayer& player, const std::function<void()>& build,
                const std::function<void()>& settle) {
    engine::Director& director = player.harness().director();
    FrameTimes frames;
    for (auto _ : state) {
        frames.runFrame(director, build);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    frames.report(state);
    state.counters["one_percent_us"] = 1e6 / 59.0 / 100.0;
}

void BM_TownBuildFrame(benchmark::State& state) {
    DemoPlayer player;
    engine::testkit::Harness& h = player.harness();
    h.run(MainScene::createScene());
    h.step(30);
    timeBuilds(
        state, player, [&h] { h.director().replaceScene(MainScene::createScene()); }, [&h] { h.step(30); });
}
BENCHMARK(BM_TownBuildFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The frames after the town's entry frame, which make the rest of the town under the entry
// cover: the slowest of the ten that follow each entry (its median over the entries).
void BM_TownEntryFollowingFrames(benchmark::State& state) {
    DemoPlayer player;
    engine::testkit::Harness& h = player.harness();
    h.run(MainScene::createScene());
    h.step(30);
    std::vector<int64_t> slowest;
    for (auto _ : state) {
        state.PauseTiming();
        h.run(MainScene::createScene());
        state.ResumeTiming();
        int64_t worst = 0;
        for (int i = 0; i < 10; ++i) {
            engine::BackgroundLoader::getInstance().finishAll();
            const int64_t start = engine::Clock::nowNanos();
            h.director().mainLoop(engine::testkit::Harness::kFrameTime);
            worst = std::max(worst, engine::Clock::nowNanos() - start);
        }
        slowest.push_back(worst);
        state.PauseTiming();
        h.step(20);
        state.ResumeTiming();
    }
    std::nth_element(slowest.begin(), slowest.begin() + static_cast<long>(slowest.size() / 2), slowest.end());
    state.counters["slowest_following_us"] = slowest.empty() ? 0.0 : static_cast<double>(slowest[slowest.size() / 2]) / 1000.0;
    state.counters["one_percent_us"] = 1e6 / 59.0 / 100.0;
}
BENCHMARK(BM_TownEntryFollowingFrames)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Times a screen replacing a stage battle that has run a while, so that the frame also tears the
// battle down; the battle is set up again between two builds.
void timeReplacingBattle(benchmark::State& state, const std::function<engine::Scene*()>& create, int settleFrames) {
    DemoPlayer player;
    engine::testkit::Harness& h = player.harness();
    h.run(BattleScene::createScene(BATTLE_TYPE_STAGE));
    h.step(30);
    timeBuilds(
        state, player, [&h, &create] { h.director().replaceScene(create()); },
        [&h, settleFrames] {
            h.step(settleFrames);
            h.director().replaceScene(BattleScene::createScene(BATTLE_TYPE_STAGE));
            h.step(30);
        });
}

// The town built while a stage battle is torn down, as the battle's end hands over to it.
void BM_TownReturnFromBattleFrame(benchmark::State& state) {
    timeReplacingBattle(state, [] { return MainScene::createScene(); }, 30);
}
BENCHMARK(BM_TownReturnFromBattleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Times a screen pushed over the town, popped again between two builds.
void timePushedOverTown(benchmark::State& state, const std::function<engine::Scene*()>& create) {
    DemoPlayer player;
    engine::testkit::Harness& h = player.harness();
    h.run(MainScene::createScene());
    h.step(30);
    timeBuilds(
        state, player, [&h, &create] { h.director().pushScene(create()); },
        [&h] {
            h.step(10);
            h.director().popScene();
            h.step(10);
        });
}

void BM_GearSceneBuildFrame(benchmark::State& state) {
    timePushedOverTown(state, [] { return GearScene::createScene(); });
}
BENCHMARK(BM_GearSceneBuildFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_StageBattleStartFrame(benchmark::State& state) {
    DemoPlayer player;
    engine::testkit::Harness& h = player.harness();
    h.run(MainScene::createScene());
    h.step(30);
    timeBuilds(
        state, player, [&h] { h.director().replaceScene(BattleScene::createScene(BATTLE_TYPE_STAGE)); },
        [&h] { h.step(10); });
}
BENCHMARK(BM_StageBattleStartFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A battle's end: the stage's result screen replaces the battle.
void BM_StageBattleEndFrame(benchmark::State& state) {
    timeReplacingBattle(state, [] { return GameOverScene::createScene(); }, 10);
}
BENCHMARK(BM_StageBattleEndFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_ArenaBuildFrame(benchmark::State& state) {
    timePushedOverTown(state, [] { return VsPopup::createScene(); });
}
BENCHMARK(BM_ArenaBuildFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_GuildHubBuildFrame(benchmark::State& state) {
    DemoPlayer player;
    engine::testkit::Harness& h = player.harness();
    GameManager::getInstance()->lobbyMode = 0;
    h.run(MainScene::createScene());
    h.step(30);
    timeBuilds(
        state, player, [&h] { h.director().replaceScene(GuildScene::createScene()); }, [&h] { h.step(30); });
}
BENCHMARK(BM_GuildHubBuildFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The frame that swaps the town for another screen, without that screen's build (it is a bare
// scene), and the slowest of the 60 frames after it, on which what is left of the town is freed.
void BM_TownSwapFrames(benchmark::State& state) {
    DemoPlayer player;
    engine::testkit::Harness& h = player.harness();
    engine::Director& director = h.director();
    h.run(MainScene::createScene());
    h.step(30);
    FrameTimes swaps;
    int64_t slowestAfter = 0;
    for (auto _ : state) {
        swaps.runFrame(director, [&director] { director.replaceScene(engine::Scene::create()); });
        state.PauseTiming();
        for (int i = 0; i < 60; ++i) {
            const int64_t start = engine::Clock::nowNanos();
            director.mainLoop(engine::testkit::Harness::kFrameTime);
            slowestAfter = std::max(slowestAfter, engine::Clock::nowNanos() - start);
        }
        director.replaceScene(MainScene::createScene());
        h.step(30);
        state.ResumeTiming();
    }
    swaps.report(state);
    state.counters["slowest_frame_after_us"] = static_cast<double>(slowestAfter) / 1000.0;
    state.counters["one_percent_us"] = 1e6 / 59.0 / 100.0;
}
BENCHMARK(BM_TownSwapFrames)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A popup opened on the town as its opener adds it, the opening frame timed with its creation,
// then the frames that make it hidden, up to the one that shows it whole: the slowest of those
// frames (its median over the openings) and how many frames the opening took.
template <class Popup>
void timePopupOpening(benchmark::State& state, int z, int tag) {
    DemoPlayer player;
    engine::testkit::Harness& h = player.harness();
    MainScene* town = MainScene::createScene();
    h.run(town);
    h.step(30);
    std::vector<int64_t> slowest;
    int framesTaken = 0;
    for (auto _ : state) {
        Popup* popup = nullptr;
        int64_t worst = 0;
        int frames = 0;
        auto frame = [&](const std::function<void()>& before) {
            engine::BackgroundLoader::getInstance().finishAll();
            const int64_t start = engine::Clock::nowNanos();
            before();
            h.director().mainLoop(engine::testkit::Harness::kFrameTime);
            worst = std::max(worst, engine::Clock::nowNanos() - start);
            ++frames;
        };
        // Made in the town's tick, as the town's openers make it.
        frame([&] {
            town->scheduleOnce(
                [&](float) {
                    popup = Popup::create();
                    popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
                    popup->setPosition(engine::Vec2(0.f, 0.f));
                    town->addChild(popup, z, tag);
                },
                0.f, "benchOpen");
        });
        while (!popup->isBuilt() && frames < 10) frame([] {});
        slowest.push_back(worst);
        framesTaken = frames;
        state.PauseTiming();
        popup->removeFromParent();
        h.step(5);
        state.ResumeTiming();
    }
    std::nth_element(slowest.begin(), slowest.begin() + static_cast<long>(slowest.size() / 2), slowest.end());
    state.counters["slowest_frame_us"] = slowest.empty() ? 0.0 : static_cast<double>(slowest[slowest.size() / 2]) / 1000.0;
    state.counters["frames"] = framesTaken;
    state.counters["one_percent_us"] = 1e6 / 59.0 / 100.0;
}

// A season of 28 days, five columns in view.
void BM_DailyRewardsOpening(benchmark::State& state) {
    DailyRewardManager::getInstance()->createList("0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0",
                                                  "0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0", 0,
                                                  false, 1, 28, 1);
    timePopupOpening<DailyRewardPopup>(state, 20000, MainScene::kDailyRewardTag);
}
BENCHMARK(BM_DailyRewardsOpening)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_QuestListOpening(benchmark::State& state) { timePopupOpening<newQuestPopup>(state, 99999, -1); }
BENCHMARK(BM_QuestListOpening)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_SkillScreenOpening(benchmark::State& state) { timePopupOpening<SkillUpgradePopup>(state, 99999, -1); }
BENCHMARK(BM_SkillScreenOpening)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_HellHubOpening(benchmark::State& state) { timePopupOpening<HellPopup>(state, 99999, -1); }
BENCHMARK(BM_HellHubOpening)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
