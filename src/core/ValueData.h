#pragma once

#include <string>

#include "core/ContentsType.h"
#include "core/SkillGrade.h"
#include "core/SkillType.h"

// The game's formulas over constant tables: prices, limits, stats, rates and needs. It holds no
// state; screens keep one as a plain member and call it freely, every frame if they like. Every
// lookup outside a table answers its documented default and never reads past the table.
class ValueData {
public:
    // Materials of the first bag that one rune needs; filled places come first, 0 marks an empty one.
    struct sLunValue {
        int kind[6] = {0, 0, 0, 0, 0, 0};
        int count[6] = {0, 0, 0, 0, 0, 0};
    };

    // Progression and economy.
    int xpfullvalueFunction(int level) const;
    int todaycontentsprice(ContentsType type, int n) const;
    int vipcntFunction(int points, int mode) const;
    int vipaddbuycnt(int level, ContentsType type) const;
    int contentsbonginlv(int content) const;
    int getGoldChulsucValue(int level) const;
    int getSotangChulsucValue(int level) const;

    // Gear values and combat power; code 1 to 35, level the +level.
    int gearvaule1(int code, int level) const;
    int gearvaule2(int code, int level) const;
    int gearvaule3(int code, int level) const;
    int gearvaule4(int code, int level) const;
    int gearvaule5(int code, int level) const;
    int itempower(int code, int level) const;
    int bojoitempower(int code, int level) const;
    int specialvalue(int code, int n) const;
    int specialsecond(int code) const;
    int specialpersentvalue(int code) const;
    int upgradeGearNeedDia() const;
    int upgradeGearRewardDia(int level) const;

    // +level enhancement.
    int ganghwarandvalue(int level) const;
    int getGanghwaStoneNeddCount(int code, int target) const;
    int ganghwastonevalue(int category, int code, int target, int slot) const;
    int ganghwaminusdiavalue(int star, int level) const;

    // Skills and runes: g grade, r filled rune slots, t effect 1 to 6, u tier 1 to 3.
    float skillpersentvalue1(int g, int r, int t, int u) const;
    float skillpersentvalue2(int g, int r, int t, int u) const;
    float skillpersentvalue3(int g, int r, int t, int u) const;
    float skillpersentvalue4(int g, int r, int t, int u) const;
    float skillpersentvalue5(int g, int r, int t, int u) const;
    int skillpowerFunction(SkillGrade g, int r, int u) const;
    float skillupgradeanivalue(SkillType s, SkillGrade g, int i, int u) const;
    int skillupgradelvvalue(SkillType s, int g, int u) const;
    int getSkillLvUpPrice(SkillGrade g, int u) const;
    int getSkillUpgradePrice(SkillGrade g, int u) const;
    sLunValue lunvalue(SkillType s, SkillGrade g, int slot, int u) const;

    // Enemies, raids, towers and dolls.
    float trainingvalue(int chapter, int stage, int stat, int difficulty) const;
    float normalTranining(int chapter, int stage, int stat) const;
    float hardTranining(int chapter, int stage, int stat) const;
    float petTranining(int chapter, int stage, int stat) const;
    float cavehostilevalue(int grade, int stat) const;
    double dragonHpvalue(int grade) const;
    int dragonattackpowervalue(int grade, int step) const;
    int guildtowerDefendvalue(int step) const;
    int worldtowerDefendvalue(int step) const;
    std::string getIndexMonster(int n) const;

private:
    float skillpersent(int skill, int g, int r, int t, int u) const;
};
