// One engine frame of a whole automatic battle of each main kind with its HUD: the swings,
// passives, casts of both sides, waves and the clock, from the start to the end code and again,
// against the 1/59 s frame budget: the mean frame and the slowest one. The end requests go to a
// scripted server.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleScene.h"
#include "core/BattleMonsterManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "testing/Harness.h"

#include "BattleBenchFolder.h"

namespace {

class AutomaticBattleResources {
public:
    AutomaticBattleResources() {
        m_folder.copySkeleton("MainScene/fighter", "fighter");
        m_folder.copySkeleton("MainScene/pet", "pet");
        for (int n = 1; n <= 7; ++n) {
            m_folder.copySkeleton("MainScene/monster" + std::to_string(n) + "_1", "monster");
            m_folder.copySkeleton("MainScene/monster" + std::to_string(n) + "_2", "monster");
        }
        m_folder.copySkeleton("MainScene/dragon/dragonRaid2/dragon", "dragon");
        for (const char* banner : {"start", "raid", "training"})
            m_folder.copySkeleton(std::string("Ingame/en/") + banner, "banner");
    }

private:
    BattleBenchFolder m_folder{{"battle/res"}, true};
};

// The CPU time of this thread: a frame's own cost, whatever else the machine runs beside it.
double threadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

std::string towerFighter(int wave) {
    std::string record = R"({"nKind":1,"nStage":12,"nWave":)" + std::to_string(wave) +
                         R"(,"strMonster":"","nAtt":1000,"nDef":100,"dHp":400000,"fSpd":1.0,"nCri":0,"nLevel":30,)"
                         R"("nHelmet":6,"nDress":6,"nWepon":6,"nAcc1":0,"nAcc2":0,"nPet":0,"nTimer":0,"nDragonType":0)";
    for (int k = 1; k <= 5; ++k) record += ",\"nSkillLevel" + std::to_string(k) + "\":3";
    return record + "}";
}

// The player and the other sides as the entry screens leave them.
void prepare() {
    SaveData savedata;
    const int worn[6] = {16, 17, 18, 19, 20, 19};
    savedata.setwhatitemgearing1(worn[0]);
    savedata.setwhatitemgearing2(worn[1]);
    savedata.setwhatitemgearing3(worn[2]);
    savedata.setwhatitemgearing4(worn[3]);
    savedata.setwhatitemgearing5(worn[4]);
    savedata.setwhatitemgearing6(worn[5]);
    for (int k = 1; k <= 5; ++k) {
        savedata.setskilllv(k, 5);
        savedata.setserverskillupcnt(k - 1, 2);
    }
    for (int i = 0; i < 6; ++i) savedata.setrecsangdegear(i, 11 + i);
    for (int i = 0; i < 5; ++i) savedata.setrecskill(i, 5);
    savedata.setmainlv(60);
    savedata.settutorialcnt(999);
    savedata.setnowstage(60);
    savedata.setrealtempvalue8(2);
    savedata.setrealtempvalue9(5);
    savedata.setnormalstrongcnt(1);
    savedata.setrealtempvalue7(3);
    savedata.setMuhanStage(12);
    savedata.seteffectsoundonoff(1);
    GameManager* gm = GameManager::getInstance();
    gm->guildSelectIndex = 2;
    gm->towerAutoRepeat = 1;
    BattleMonsterManager::getInstance()->settingTestMonster(R"({"MonsterList":[{"monster":[)" + towerFighter(1) + "," +
                                                            towerFighter(2) + "]}]}");
}

void BM_AutomaticBattleFrame(benchmark::State& state) {
    engine::testkit::Harness harness;
    AutomaticBattleResources resources;
    prepare();
    engine::Clock::setWallOverride(1700000123);
    const auto type = static_cast<BATTLE_TYPE>(state.range(0));
    SaveData savedata;
    int battles = 0;
    double slowest = 0.0;  // the dearest single frame's own CPU time, against the budget
    auto begin = [&] {
        ++battles;
        savedata.setwhatfightcnt(0);
        savedata.setgameovercnt(0);
        savedata.setautoonoff(1);
        harness.run(BattleScene::createScene(type));
        savedata.setautoonoff(1);  // the player's auto switch, where the battle starts without it
    };
    begin();
    for (auto _ : state) {
        if (savedata.getwhatfightcnt() > FIGHT_END_MOVEON) {
            state.PauseTiming();
            begin();
            state.ResumeTiming();
        }
        const double before = threadMicroseconds();
        harness.director().mainLoop(engine::testkit::Harness::kFrameTime);
        slowest = std::max(slowest, threadMicroseconds() - before);
    }
    engine::Clock::setWallOverride(std::nullopt);
    state.counters["battles"] = battles;
    state.counters["slowest_us"] = slowest;
    state.counters["budget_us"] = 1e6 / 59.0;
}
BENCHMARK(BM_AutomaticBattleFrame)
    ->ArgName("type")
    ->Arg(BATTLE_TYPE_STAGE)
    ->Arg(BATTLE_TYPE_ARENA)
    ->Arg(BATTLE_TYPE_DRAGONRAID)
    ->Arg(BATTLE_TYPE_HELL)
    ->Arg(BATTLE_TYPE_CAVE)
    ->Arg(BATTLE_TYPE_INFINITETOWER)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
