#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BattleTestFixture.h"
#include "battle/BattleScene.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace battle_test {

// A battle fought out frame by frame: the texts the combat rules show, and the moves a test makes
// in place of the figures' animation events.
class CombatTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // What the HUD's set-up clears before a battle's first tick.
        savedata.setgameovercnt(0);
        savedata.setwhatfightcnt(0);
        savedata.setskillmovestoponoff(0);
        gm()->illusionStepReached = 0;
        text("globalstr172", "Score %s", "Punkte %s");
        text("globalstr1187", "Double", "Doppelt");
        text("globalstr1188", "Armour break", "Rüstungsbruch");
        text("globalstr1189", "Iron skin", "Eisenhaut");
        text("globalstr1409", "Time over", "Zeit vorbei");
        for (int shown = 1; shown <= 3; ++shown) {
            for (int count = 1; count <= 3; ++count) {
                const std::string n = std::to_string(shown) + "-" + std::to_string(count);
                text("globalstr" + n, "Wave " + n, "Welle " + n);
            }
        }
    }

    static void text(const std::string& key, const std::string& en, const std::string& de) {
        gm()->textTable[key]["en"] = en;
        gm()->textTable[key]["de"] = de;
    }

    static std::string animationOf(const skeleton::SkeletonAnimation* figure) {
        const skeleton::TrackEntry* entry = figure ? figure->getCurrent(0) : nullptr;
        return entry ? entry->getAnimation().getName() : std::string();
    }

    static std::string pictureOf(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }

    // Frames stepped until the predicate holds (checked before each frame), at most `limit`.
    int stepUntil(const std::function<bool()>& done, int limit = 3000) {
        int frames = 0;
        while (!done() && frames < limit) {
            harness->step();
            ++frames;
        }
        return frames;
    }

    int stepUntilState(BattleScene* b, int state, int limit = 3000) {
        return stepUntil([&] { return b->motionstate == state; }, limit);
    }

    // The figures stand still: no animation event of theirs swings, dies or breathes. The tests
    // then raise the events' flags themselves.
    static void holdFigures(BattleScene* b) {
        for (engine::Node* figure : {static_cast<engine::Node*>(b->heroskeleton), static_cast<engine::Node*>(b->herooverlay),
                                     static_cast<engine::Node*>(b->sangdeskeleton),
                                     static_cast<engine::Node*>(b->sangdeoverlay), static_cast<engine::Node*>(b->bossskeleton)}) {
            if (figure) figure->pause();
        }
    }

    // The battle without its HUD: no clock, no automatic casting, no end hand-off. The combat
    // rules then run alone, as the tests of one rule want them.
    static void removeHud(BattleScene* b) {
        std::vector<engine::Node*> huds;
        for (engine::Node* child : b->getChildren()) {
            if (std::string(child->getTypeName()) == "SkillButtonPopup") huds.push_back(child);
        }
        for (engine::Node* hud : huds) hud->removeFromParent();
    }

    // A battle of the kind, its figures held, stepped into the exchange of swings.
    BattleScene* exchange(BATTLE_TYPE type) {
        BattleScene* b = start(type);
        holdFigures(b);
        stepUntilState(b, MOTION_SWINGING);
        return b;
    }

    // The hero's animation event: one swing of his on the next tick.
    void heroHit() {
        savedata.setanimationcnt1(1);
        harness->step();
    }
    void enemyHit() {
        savedata.setanimationcnt2(1);
        harness->step();
    }
    // Swings that bring the other side down at once.
    void fatalHeroHit(BattleScene* b) {
        b->attack[0] = 1000000000;
        heroHit();
    }
    void fatalEnemyHit(BattleScene* b) {
        b->attack[1] = 1000000000;
        enemyHit();
    }

    // A monster table of one infinite-tower floor (12), one record per wave.
    static void towerFloor(const std::vector<std::string>& records) {
        std::string list;
        for (const std::string& r : records) list += (list.empty() ? "" : ",") + r;
        BattleMonsterManager::getInstance()->settingTestMonster(R"({"MonsterList":[{"monster":[)" + list + "]}]}");
    }
    static std::string towerRecord(int wave, const std::string& monster, int dragonType, double hp, int pet = 0) {
        return R"({"nKind":1,"nStage":12,"nWave":)" + std::to_string(wave) + R"(,"strMonster":")" + monster +
               R"(","nAtt":1000,"nDef":100,"dHp":)" + std::to_string(static_cast<long long>(hp)) +
               R"(,"fSpd":1.0,"nCri":0,"nLevel":30,"nHelmet":)" + (pet ? "0" : "6") +
               R"(,"nDress":6,"nWepon":6,"nAcc1":0,"nAcc2":0,"nPet":)" + std::to_string(pet) +
               R"(,"nCristal1":0,"nCristal2":0,"nCristal3":0,"nSkillLevel1":0,"nSkillLevel2":0,"nSkillLevel3":0,)"
               R"("nSkillLevel4":0,"nSkillLevel5":0,"nSkillLunLevel1":0,"nSkillLunLevel2":0,"nSkillLunLevel3":0,)"
               R"("nSkillLunLevel4":0,"nSkillLunLevel5":0,"nSkillUpLevel1":0,"nSkillUpLevel2":0,"nSkillUpLevel3":0,)"
               R"("nSkillUpLevel4":0,"nSkillUpLevel5":0,"nTimer":0,"nDragonType":)" +
               std::to_string(dragonType) + "}";
    }
};

}  // namespace battle_test
