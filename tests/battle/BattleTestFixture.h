#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattleScene.h"
#include "core/BattleMonsterManager.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/WornGear.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporaryDirectory.h"

namespace battle_test {

inline std::string fixtures() { return THORNVEIL_FIXTURES; }

// The resource folder of a battle: the game's skeleton paths hold the test skeletons, and the
// texts and the crystal table come from the battle fixtures. Pictures are left missing: they
// come up as placeholders of their own path.
class BattleResources {
public:
    BattleResources() {
        const std::string skeletons = fixtures() + "/skeletons/";
        auto both = [&](const std::string& base, const std::string& fixture, const char* atlasSuffix = ".atlas") {
            link(base + ".json", skeletons + fixture + ".json");
            link(base + atlasSuffix, skeletons + fixture + ".atlas");
        };
        both("MainScene/fighter", "fighter");
        both("MainScene/pet", "pet");
        for (int n = 1; n <= 7; ++n) {
            both("MainScene/monster" + std::to_string(n) + "_1", "monster");
            both("MainScene/monster" + std::to_string(n) + "_2", "monster");
        }
        for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100}) {
            const std::string folder = "MainScene/dragon/dragonRaid" + std::to_string(level) + "/";
            both(folder + "dragon", "dragon");
            both(folder + "phoenix", "dragon");
        }
        both("MainScene/world/spine/world_tower", "tower");
        both("GuildScene/spine/3", "tower");
        for (const char* lang : {"en", "kr", "jp", "cn", "tw"}) {
            const std::string folder = std::string("Ingame/") + lang + "/";
            both(folder + "start", "banner");
            both(folder + "raid", "banner");
            both(folder + "training", "banner");
            both(std::string("GuildScene/spine/") + lang + "/4", "banner", ".atlas.txt");
        }
        both("MainScene/world/spine/kr/4_world_kr", "banner");
        both("MainScene/world/spine/en/4_world_en", "banner");

        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(m_dir.path());
        files.setSearchPaths({fixtures() + "/battle/res"});
        files.purgeCachedEntries();
    }


private:
    // A copy, not a link: the folder's clean-up must not touch the shared fixtures.
    void link(const std::string& name, const std::string& target) {
        const std::filesystem::path path = m_dir.file(name);
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(target, path);
    }

    engine::testkit::TemporaryDirectory m_dir;
};

// A battle driven as the engine drives it: fixed 1/59 s frames, from a fixed shared state of the
// player and of every entry screen's hand-off values.
class BattleTest : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        // The end of a battle goes to the server: never the network in tests.
        engine::HttpClient::getInstance().setTransport(http);
        // The director first: the game state takes the window size from it when it is made.
        harness = std::make_unique<engine::testkit::Harness>();
        m_resources = std::make_unique<BattleResources>();
        engine::Clock::setWallOverride(1700000000);
        gm()->language = 0;  // English
        gm()->cipheredTables = 1;
        CristalManager::getInstance()->createList();
        sharedState();
    }

    void TearDown() override {
        harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        engine::HttpClient::getInstance().setTransport(nullptr);
        engine::Clock::setWallOverride(std::nullopt);
        TempSettingsStore::TearDown();
    }

    static GameManager* gm() { return GameManager::getInstance(); }

    // The player and the opponents every battle kind starts from.
    void sharedState() {
        // A battle still up borrows its enemy's record from the monster table loaded below: it
        // leaves first, so that it never reads a record that the new table has freed.
        if (battle()) {
            harness->run(engine::Scene::create());
            harness->step();
        }
        const int worn[11] = {6, 6, 6, 4, 7, 3, 25, 7, 1, 5, 5};
        wearGear(savedata, worn);
        for (int i = 0; i < 11; ++i) savedata.setserverganghwa(i, i == 0 ? 2 : 0);
        const int grades[5] = {1, 2, 3, 2, 4};
        for (int k = 1; k <= 5; ++k) {
            savedata.setskilllv(k, grades[k - 1]);
            for (int j = 0; j < 6; ++j) savedata.setskilllunonoff(k, j, 0);
            savedata.setserverskillupcnt(k - 1, 1);
        }
        savedata.setskilllunonoff(4, 0, 1);
        savedata.setskilllunonoff(4, 3, 1);
        savedata.setskilllunonoff(5, 5, 1);
        savedata.setmainlv(30);
        gm()->myGuildBuff[0] = 10;
        gm()->myGuildBuff[1] = 20;
        gm()->myGuildBuff[2] = 0;

        // The fetched opponent of the arenas.
        const int rec[11] = {11, 2, 16, 1, 5, 9, 25, 7, 1, 5, 5};
        for (int i = 0; i < 11; ++i) {
            savedata.setrecsangdegear(i, rec[i]);
            savedata.setserversangdeganghwa(i, 0);
        }
        savedata.setserversangdeganghwa(0, 1);
        savedata.setserversangdeganghwa(3, 2);
        const int recskill[5] = {2, 1, 1, 3, 6};
        const int recTier[5] = {1, 1, 1, 2, 1};
        for (int i = 0; i < 5; ++i) {
            savedata.setrecskill(i, recskill[i]);
            savedata.setserversangdeskillupcnt(i, recTier[i]);
            for (int j = 0; j < 6; ++j) savedata.setrecsangdelun(i, j, 0);
        }
        for (int j = 0; j < 3; ++j) savedata.setrecsangdelun(3, j, 1);
        savedata.setrecsangdelun(4, 0, 1);  // grade 6: its runes do not count
        savedata.setrecsangdelun(4, 1, 1);
        savedata.settempranklv(45);
        gm()->shownGuildBuff[0] = 0;
        gm()->shownGuildBuff[1] = 10;
        gm()->shownGuildBuff[2] = 20;

        // The town the battle starts from, the screen, and the flags other screens leave.
        gm()->lobbyMode = 0;
        gm()->wideScreenFlag = 0;
        gm()->endBattleAtStart = 0;
        gm()->eventRunning = 0;
        gm()->towerAutoRepeat = 0;
        gm()->liveBattleScene = nullptr;
        savedata.settimeover(0);  // the HUD's set-up clears it

        // Entry screens' hand-offs.
        gm()->guildSelectIndex = 2;  // dragon level
        gm()->guildSecondArg = 0;    // illusion difficulty
        for (int& code : gm()->illusionEntry) code = 0;
        gm()->illusionEntry[1] = 12;
        for (int slot = 1; slot <= 6; ++slot) savedata.setillusionSelectgangwha(0, slot);
        gm()->worldGuildOpponentDoll = 3;
        gm()->worldGuildOpponentAttack = 5000;
        gm()->worldGuildOpponentDefence = 300;
        gm()->worldGuildOpponentDollHp = 4000000000LL;
        gm()->selectedName = "globalstr2063";
        savedata.setMuhanStage(12);
        savedata.setrealtempvalue8(2);
        savedata.setrealtempvalue9(5);
        savedata.setnormalstrongcnt(1);
        savedata.setrealtempvalue7(3);
        savedata.setnowstage(20);
        savedata.setboxeatcnt(0);
        BattleMonsterManager::getInstance()->settingTestMonster(R"({"MonsterList":[{"monster":[
            {"nKind":1,"nStage":12,"nWave":1,"strMonster":"","nAtt":1000,"nDef":200,"dHp":50000,"fSpd":1.1,
             "nCri":5,"nLevel":30,"nHelmet":6,"nDress":6,"nWepon":6,"nAcc1":4,"nAcc2":0,"nPet":0,
             "nCristal1":0,"nCristal2":0,"nCristal3":0,"nSkillLevel1":0,"nSkillLevel2":0,"nSkillLevel3":0,
             "nSkillLevel4":0,"nSkillLevel5":0,"nSkillLunLevel1":0,"nSkillLunLevel2":0,"nSkillLunLevel3":0,
             "nSkillLunLevel4":0,"nSkillLunLevel5":0,"nSkillUpLevel1":1,"nSkillUpLevel2":1,"nSkillUpLevel3":1,
             "nSkillUpLevel4":1,"nSkillUpLevel5":1,"nTimer":0,"nDragonType":0},
            {"nKind":1,"nStage":12,"nWave":2,"strMonster":"3_2","nAtt":2000,"nDef":300,"dHp":90000,"fSpd":1.0,
             "nCri":8,"nLevel":31,"nHelmet":0,"nDress":0,"nWepon":0,"nAcc1":0,"nAcc2":0,"nPet":7,
             "nCristal1":0,"nCristal2":0,"nCristal3":0,"nSkillLevel1":0,"nSkillLevel2":0,"nSkillLevel3":0,
             "nSkillLevel4":0,"nSkillLevel5":0,"nSkillLunLevel1":0,"nSkillLunLevel2":0,"nSkillLunLevel3":0,
             "nSkillLunLevel4":0,"nSkillLunLevel5":0,"nSkillUpLevel1":0,"nSkillUpLevel2":0,"nSkillUpLevel3":0,
             "nSkillUpLevel4":0,"nSkillUpLevel5":0,"nTimer":0,"nDragonType":0}]}]})");
    }

    // Creates the battle as an entry screen does and runs its first frame.
    BattleScene* start(BATTLE_TYPE type) {
        // The screen an earlier battle's end makes over frames shows first, as it would.
        harness->stepUntil([this] { return !harness->director().isBuildingOverFrames(); }, 30);
        harness->run(BattleScene::createScene(type));
        return battle();
    }

    BattleScene* battle() const {
        engine::Scene* scene = harness->scene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<BattleScene*>(scene->getChildren().front());
    }

    static std::string jsonOf(const skeleton::SkeletonAnimation* s) { return s ? s->getJsonFile() : "(none)"; }
    static bool mirrored(const engine::Node* n) { return n && n->getScaleX() < 0.f; }
    static float width(const engine::Sprite* bar) { return bar ? bar->getTextureRect().size.width : -1.f; }

    // Every node below the battle, counted: pools are made at set-up and reused.
    std::size_t nodeCount() const {
        return harness->findAll([](const engine::Node*) { return true; }).size();
    }

    // The wall-clock second whose seed makes the first rand() % 100 come out as `wanted`.
    static int64_t secondDrawing(int wanted) {
        for (int64_t t = 1700000000;; ++t) {
            std::srand(static_cast<unsigned>(t));
            if (std::rand() % 100 == wanted) return t;
        }
    }

    SaveData savedata;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<BattleResources> m_resources;
    std::unique_ptr<engine::testkit::Harness> harness;
};

}  // namespace battle_test
