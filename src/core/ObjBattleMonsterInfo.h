#pragma once

#include <string>

#include "engine/base/Ref.h"

// One row of the monster table: an enemy of one tower floor and wave.
class ObjBattleMonsterInfo final : public engine::Ref {
public:
    ObjBattleMonsterInfo() = default;
    ~ObjBattleMonsterInfo() override;
    virtual bool init() { return true; }

    int nKind = 0;  // 1: an infinite-tower enemy
    int nStage = 0;
    int nWave = 0;
    std::string strMonster;  // skeleton name; empty for a dressed character
    int nAtt = 0;
    int nDef = 0;
    double dHp = 0.0;
    float fSpd = 0.f;
    int nCri = 0;
    int nLevel = 0;
    int nHelmet = 0;
    int nDress = 0;
    int nWepon = 0;
    int nAcc1 = 0;
    int nAcc2 = 0;
    int nPet = 0;
    int nCristal1 = 0;
    int nCristal2 = 0;
    int nCristal3 = 0;
    int nSkillLevel1 = 0;
    int nSkillLevel2 = 0;
    int nSkillLevel3 = 0;
    int nSkillLevel4 = 0;
    int nSkillLevel5 = 0;
    int nSkillLunLevel1 = 0;
    int nSkillLunLevel2 = 0;
    int nSkillLunLevel3 = 0;
    int nSkillLunLevel4 = 0;
    int nSkillLunLevel5 = 0;
    int nSkillUpLevel1 = 0;
    int nSkillUpLevel2 = 0;
    int nSkillUpLevel3 = 0;
    int nSkillUpLevel4 = 0;
    int nSkillUpLevel5 = 0;
    int nTimer = 0;       // battle time limit in seconds; 0 or less keeps the battle's clock
    int nDragonType = 0;  // above 0: a dragon boss of that kind
};
