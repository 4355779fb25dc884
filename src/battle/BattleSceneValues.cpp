// Combat values of both sides: the own build, the enemy of each battle kind, the completion of
// fighter-shaped sides by skills, accessories, gear sets, crystals, level and guild buffs, and the
// revival charges that the gear sets give.
#include <new>

#include "battle/BattleScene.h"
#include "core/BattleMonsterManager.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/base/Log.h"

namespace {

// Works out hit points, defence, attack, critical and speed of the own side (index 0) and the
// enemy (index 1) in two passes. servervalueFunction and sangdeservervalueFunction set base values
// from gear, records or tables; characterinformationFunction and characterinformationFunction2
// gather bonuses in a BonusSums and scale those values in place, so repeating the second pass
// alone scales twice. Several enemy kinds copy index 0, which must be ready before them.
// settingEnemyInfo unpacks a monster record into the enemy's fields. InitPassive reads the
// gear-set entries left by the second pass and so has to follow it.
bool isPlayerOpponent(int type) {
    return type == BATTLE_TYPE_ARENA || type == BATTLE_TYPE_GUILDVS || type == BATTLE_TYPE_PUREARENA;
}

// Item number 1..5 of a code: 1 HP, 2 defence, 3 attack, 4 critical, 5 speed.
int itemNumber(int code) {
    // Codes 6 and 11 give 1, and code 15 gives 5. Code 0 gives 5 too, so an empty accessory slot
    // goes to the speed sum with whatever gearvaule4 returns for it.
    const int n = code % 5;
    return n == 0 ? 5 : n;
}

// The five bonus sums of a side that is being completed, in percent (critical in points).
struct BonusSums {
    float hp = 0.f;
    float defence = 0.f;
    float attack = 0.f;
    float critical = 0.f;
    float speed = 0.f;

    void addAccessory(int item, int amount) {
        switch (item) {
            case 1: hp += static_cast<float>(amount); break;
            case 2: defence += static_cast<float>(amount); break;
            case 3: attack += static_cast<float>(amount); break;
            case 4: critical += static_cast<float>(amount); break;
            default: speed += static_cast<float>(amount); break;
        }
    }
};

// Skill levels, runes and tiers of the five skills of one side.
struct SkillBuild {
    int level[5] = {};
    int runes[5] = {};
    int tier[5] = {};
};

// Each skillpersentvalue function goes with the skill of its number, so function 4 takes index 3.
// Skill 4 feeds hit points, skill 5 defence and attack, skill 1 attack, skill 2 critical and skill
// 3 speed. The calls with 6 as third argument pass 0 runes, so the rune count does not change
// them.
void addSkillBonuses(const ValueData& v, const SkillBuild& s, BonusSums& sums) {
    sums.hp += v.skillpersentvalue4(s.level[3], s.runes[3], 2, s.tier[3]) +
               v.skillpersentvalue4(s.level[3], s.runes[3], 4, s.tier[3]) +
               v.skillpersentvalue4(s.level[3], 0, 6, s.tier[3]);
    sums.defence += v.skillpersentvalue5(s.level[4], s.runes[4], 2, s.tier[4]) +
                    v.skillpersentvalue5(s.level[4], 0, 6, s.tier[4]);
    sums.attack += v.skillpersentvalue5(s.level[4], s.runes[4], 4, s.tier[4]) +
                   v.skillpersentvalue1(s.level[0], 0, 6, s.tier[0]);
    sums.critical += v.skillpersentvalue2(s.level[1], 0, 6, s.tier[1]);
    sums.speed += v.skillpersentvalue3(s.level[2], 0, 6, s.tier[2]);
}

// The set slots 1, 2, 3 and 6 grouped by equal code: each group sits at the position of its first
// slot with the number of its slots; later members leave their positions empty.
void applyGearSet(const ValueData& v, const int (&gear)[11], BonusSums& sums,
                  BattleScene::sGearPassive (&passives)[4]) {
    // Codes 7, 7, 3, 7 give entry 0 the code 7 with a count of 3 and entry 2 the code 3 with a
    // count of 1; entries 1 and 3 stay empty.
    const int codes[4] = {gear[0], gear[1], gear[2], gear[5]};
    // The array belongs to the battle and outlives the call, so entries of an earlier call are
    // wiped before the groups are written.
    for (auto& passive : passives) passive = {};
    for (int p = 0; p < 4; ++p) {
        bool later = false;
        for (int q = 0; q < p; ++q) later = later || codes[q] == codes[p];
        if (later) continue;
        int count = 0;
        for (int q = p; q < 4; ++q) count += codes[q] == codes[p] ? 1 : 0;
        const int code = codes[p];
        const int bonus = v.specialvalue(code, count);
        const float amount = static_cast<float>(bonus);
        // At most one of these four tests holds for a code. Defence and attack stop at code 12,
        // speed takes 3, 13 and 33 alike, and hit points take only 4 and 19. Codes 29 and 34 add
        // to no sum; InitPassive finds them in the passives.
        if (code <= 12 && code % 5 == 2) sums.defence += amount;
        if (code <= 12 && code % 5 == 1) sums.attack += amount;
        if (code == 4 || code == 19) sums.hp += amount;
        if (code % 5 == 3) sums.speed += amount;
        passives[p] = {code, bonus};
    }
}

// Crystal kinds 1..3 always, 4 and 5 only against player opponents and only when worn.
void addCrystals(const int (&gear)[11], const int (&levels)[11], bool playerBattle, BonusSums& sums) {
    CristalManager* crystals = CristalManager::getInstance();
    auto increase = [&](CRISTAL_KIND kind) {
        const int slot = 6 + (kind - 1);
        return static_cast<float>(crystals->getIncreaseData(kind, gear[slot], levels[slot]));
    };
    sums.hp += increase(CRISTAL_KIND1);
    sums.defence += increase(CRISTAL_KIND2);
    sums.attack += increase(CRISTAL_KIND3);
    if (playerBattle) {
        if (gear[9] != 0) sums.defence += increase(CRISTAL_KIND4);
        if (gear[10] != 0) sums.attack += increase(CRISTAL_KIND5);
    }
}

// Each value grows by (bonus + level term) percent, times the guild factor, in single precision.
void scaleSide(const BonusSums& sums, int levelTerm, const float (&factor)[3], double& hp, int& defence,
               int& attack) {
    // The gain is value * (sum + level term) / 100 * factor: attack 1000 with sum 20, term 10 and
    // factor 1.5 gains 3 * 1.5 * 100 = 450 and becomes 1450. The guild factor touches the gain
    // alone, not the base. Defence and attack drop their fraction while hit points keep it, so
    // regrouping the divisions can shift a result by one through rounding.
    const float lt = static_cast<float>(levelTerm);
    defence = static_cast<int>((sums.defence + lt) / 10.f * factor[1] * (static_cast<float>(defence) / 10.f) +
                               static_cast<float>(defence));
    hp += (sums.hp + lt) / 10.f * factor[0] * static_cast<float>(hp / 10.0);
    attack = static_cast<int>((sums.attack + lt) / 10.f * factor[2] * (static_cast<float>(attack) / 10.f) +
                              static_cast<float>(attack));
}

// The +level of an own slot 1..11: the illusion trial's chosen levels for slots 1..6.
int ownGearLevel(const SaveData& savedata, BATTLE_TYPE type, int slot) {
    // The slot counts from 1, but getserverganghwa counts from 0. Slots 7 to 11, the crystals, use
    // the worn levels in the illusion trial as well.
    if (type == BATTLE_TYPE_ILLUSION && slot <= 6) return savedata.getillusionSelectgangwha(slot);
    return savedata.getserverganghwa(slot - 1);
}

}  // namespace

// Sets the own side's base values. Skill numbers run from 1 in savedata and from 0 in the battle's
// arrays, and the rune count of a skill lies between 0 and 6.
void BattleScene::servervalueFunction() {
    for (int k = 1; k <= 5; ++k) {
        myskilllv[k - 1] = savedata.getskilllv(k);
        int on = 0;
        for (int j = 0; j < 6; ++j) on += savedata.getskilllunonoff(k, j) != 0 ? 1 : 0;
        mylunon[k - 1] = on;
    }

    const int worn[11] = {savedata.getwhatitemgearing1(),  savedata.getwhatitemgearing2(),
                          savedata.getwhatitemgearing3(),  savedata.getwhatitemgearing4(),
                          savedata.getwhatitemgearing5(),  savedata.getwhatitemgearing6(),
                          savedata.getwhatitemgearing7(),  savedata.getwhatitemgearing8(),
                          savedata.getwhatitemgearing9(),  savedata.getwhatitemgearing10(),
                          savedata.getwhatitemgearing11()};
    // Emptied first because the loop appends; otherwise a repeated call would leave the old gear
    // in the first eleven places.
    mygearlist.clear();
    for (int n = 0; n < 11; ++n) {
        const bool crystal45 = n >= 9;
        mygearlist.push_back(crystal45 && !isPlayerOpponent(battletype) ? 0 : worn[n]);
        mygear[n] = mygearlist.back();
    }
    if (battletype == BATTLE_TYPE_ILLUSION) {
        GameManager* gm = GameManager::getInstance();
        for (int n = 0; n < 6; ++n) {
            // A chosen entry replaces the worn piece, while 0 or less keeps it. This has to happen
            // before the lookups below, which read mygear.
            if (gm->illusionEntry[n] > 0) {
                mygearlist[n] = gm->illusionEntry[n];
                mygear[n] = gm->illusionEntry[n];
            }
        }
    }

    // Hit points come from slots 1 and 6 together, defence from slot 2 and attack from slot 3.
    // Slots 4 and 5 give bonuses only and are left to characterinformationFunction.
    hp[0] = static_cast<double>(valuedata.gearvaule1(mygear[0], ownGearLevel(savedata, battletype, 1)) +
                                valuedata.gearvaule5(mygear[5], ownGearLevel(savedata, battletype, 6)));
    defence[0] = valuedata.gearvaule2(mygear[1], ownGearLevel(savedata, battletype, 2));
    attack[0] = valuedata.gearvaule3(mygear[2], ownGearLevel(savedata, battletype, 3));
}

void BattleScene::characterinformationFunction() {
    BonusSums sums;
    // In the pure arena the own skills add nothing here; gear, crystals, level and guild buffs
    // still count.
    if (battletype != BATTLE_TYPE_PUREARENA) {
        SkillBuild build;
        for (int i = 0; i < 5; ++i) {
            build.level[i] = myskilllv[i];
            build.runes[i] = mylunon[i];
            build.tier[i] = savedata.getserverskillupcnt(i);
        }
        addSkillBonuses(valuedata, build, sums);
    }
    int levels[11];
    for (int slot = 1; slot <= 11; ++slot) levels[slot - 1] = ownGearLevel(savedata, battletype, slot);
    for (int slot = 4; slot <= 5; ++slot) {
        const int code = mygear[slot - 1];
        sums.addAccessory(itemNumber(code), valuedata.gearvaule4(code, levels[slot - 1]));
    }
    applyGearSet(valuedata, mygear, sums, mygearpassive);

    // The bases are 10 points of critical and a speed of 1, so a speed sum of 25 gives 1.25. The
    // crystals added afterwards feed neither of the two sums.
    critical[0] = static_cast<int>(sums.critical + 10.f);
    attackspeed[0] = (sums.speed + 100.f) / 100.f;

    addCrystals(mygear, levels, isPlayerOpponent(battletype), sums);

    GameManager* gm = GameManager::getInstance();
    const float factor[3] = {1.f + static_cast<float>(gm->myGuildBuff[0]) / 100.f,
                             1.f + static_cast<float>(gm->myGuildBuff[1]) / 100.f,
                             1.f + static_cast<float>(gm->myGuildBuff[2]) / 100.f};
    // The level term is a third of the main level without its fraction: level 50 adds 16 points to
    // each of the three percentages.
    scaleSide(sums, savedata.getmainlv() / 3, factor, hp[0], defence[0], attack[0]);
}

void BattleScene::sangdeservervalueFunction() {
    // Reads sangdegear, so a case has to fill the gear before calling this.
    auto fromBuild = [this]() {
        hp[1] = static_cast<double>(valuedata.gearvaule1(sangdegear[0], savedata.getserversangdeganghwa(0)) +
                                    valuedata.gearvaule5(sangdegear[5], savedata.getserversangdeganghwa(5)));
        defence[1] = valuedata.gearvaule2(sangdegear[1], savedata.getserversangdeganghwa(1));
        attack[1] = valuedata.gearvaule3(sangdegear[2], savedata.getserversangdeganghwa(2));
    };

    switch (battletype) {
        case BATTLE_TYPE_ARENA:
        case BATTLE_TYPE_GUILDVS:
            for (int i = 0; i < 5; ++i) {
                sangdeskilllv[i] = savedata.getrecskill(i);
                int on = 0;
                for (int j = 0; j < 6; ++j) on += savedata.getrecsangdelun(i, j) != 0 ? 1 : 0;
                // A skill level above 5 sets the rune count to 0, whatever runes are switched on.
                sangdelunon[i] = sangdeskilllv[i] > 5 ? 0 : on;
            }
            for (int n = 0; n < 11; ++n) sangdegear[n] = savedata.getrecsangdegear(n);
            fromBuild();
            break;
        case BATTLE_TYPE_PUREARENA:
            // The opponent fights with the own skill levels here; only the gear and its levels are
            // the opponent's.
            for (int i = 0; i < 5; ++i) sangdeskilllv[i] = savedata.getskilllv(i + 1);
            for (int n = 0; n < 11; ++n) sangdegear[n] = savedata.getrecsangdegear(n);
            fromBuild();
            break;
        case BATTLE_TYPE_DRAGONRAID:
            attack[1] = valuedata.dragonattackpowervalue(dragonlevel, dragonrage);
            defence[1] = 1;
            attackspeed[1] = 1.f;
            hp[1] = dragonhp;
            critical[1] = critical[0];
            break;
        case BATTLE_TYPE_MIRROR:
            // Copies index 0 as it stands at this moment. Critical and speed of the own side come
            // from characterinformationFunction, so that must have run already.
            critical[1] = critical[0];
            defence[1] = defence[0];
            hp[1] = hp[0] * 0.7;
            attackspeed[1] = static_cast<float>(attackspeed[0] * 1.2);
            attack[1] = static_cast<int>(attack[0] * 0.7);
            sangdegear[5] = savedata.getwhatitemgearing6();
            break;
        case BATTLE_TYPE_HELL:
            defence[1] = defence[0];
            attackspeed[1] = attackspeed[0];
            critical[1] = critical[0];
            attack[1] = static_cast<int>(attack[0] * 1.3);
            hp[1] = hp[0] * 1.3;
            break;
        case BATTLE_TYPE_TOWERDEFENCE:
            defence[1] = 1;
            // Both totals are larger than a 32-bit int can hold; a double keeps them exactly.
            hp[1] = GameManager::getInstance()->lobbyMode == 1 ? 3500000000.0 : 2500000000.0;
            attackspeed[1] = 1.f;
            critical[1] = critical[0];
            break;
        case BATTLE_TYPE_ILLUSION: {
            // A step outside 0 to 14 falls back to the first entry of both tables.
            const int step = (illusionstep >= 0 && illusionstep < 15) ? illusionstep : 0;
            const int m = illusionmonster[step];
            sangdetier = m;
            // With one code in all six slots, applyGearSet later sees a full group of four.
            for (int n = 0; n < 6; ++n) sangdegear[n] = m;
            hp[1] = static_cast<double>(valuedata.gearvaule1(m, 0) + valuedata.gearvaule5(m, 0));
            defence[1] = valuedata.gearvaule2(m, 0);
            attack[1] = valuedata.gearvaule3(m, 0);
            const float s = illusionscale[step];
            hp[1] *= s;
            defence[1] = static_cast<int>(s * static_cast<float>(defence[1]));
            attack[1] = static_cast<int>(s * static_cast<float>(attack[1]));
            break;
        }
        case BATTLE_TYPE_GUILDDOLL: {
            GameManager* gm = GameManager::getInstance();
            auto* doll = new (std::nothrow) ObjBattleMonsterInfo();
            if (!doll) break;
            doll->nKind = 4;
            doll->nStage = 1;
            doll->nWave = 1;
            // The matched guild's doll, as the war pairing (160) left it in the world-guild block.
            doll->strMonster = valuedata.getIndexMonster(gm->worldGuildOpponentDoll);
            doll->nAtt = gm->worldGuildOpponentAttack;
            doll->nDef = gm->worldGuildOpponentDefence;
            doll->dHp = static_cast<double>(gm->worldGuildOpponentDollHp);
            doll->fSpd = 1.f;
            doll->nTimer = 90;
            // The battle's hold on the previous record ends here. The new one must be in
            // monsterinfo before settingEnemyInfo reads it.
            if (monsterinfo) monsterinfo->release();
            monsterinfo = doll;  // made with the one reference the battle holds
            settingEnemyInfo();
            break;
        }
        case BATTLE_TYPE_INFINITETOWER: {
            // Without a record the tower begins at wave 1; afterwards illusionstep tells which
            // wave to look up.
            if (!monsterinfo) illusionstep = 1;
            const int floor = savedata.getMuhanStage();
            ObjBattleMonsterInfo* found = nullptr;
            for (ObjBattleMonsterInfo* record : BattleMonsterManager::getInstance()->getMonsterArray()) {
                if (record && record->nKind == 1 && record->nStage == floor && record->nWave == illusionstep) {
                    found = record;
                    break;
                }
            }
            if (found) {
                // Held, not borrowed: the table may be loaded anew while the battle runs.
                found->retain();
                // The release comes after the retain because found may be the very record already
                // held, which could otherwise be destroyed here.
                if (monsterinfo) monsterinfo->release();
                monsterinfo = found;
            } else {
                engine::log("!!!! infinite tower: no monster for floor %d wave %d", floor, illusionstep);
            }
            // When no record matches, one held from before is applied again; with none at all the
            // enemy's values stay as they were.
            if (monsterinfo) settingEnemyInfo();
            break;
        }
        case BATTLE_TYPE_STAGE: {
            // Tenths by wave: the third wave multiplies by 13 / 10, so a table value of 200
            // becomes 260. Waves after the third use 10 again.
            const int f = wave == 0 ? 10 : wave == 1 ? 11 : wave == 2 ? 13 : 10;
            const int chapter = savedata.getrealtempvalue8();
            const int stage = savedata.getrealtempvalue9();
            const int difficulty = savedata.getnormalstrongcnt();
            auto tv = [&](int p) { return valuedata.trainingvalue(chapter, stage, p, difficulty); };
            attack[1] = static_cast<int>(static_cast<float>(f) * tv(1) / 10.f);
            defence[1] = static_cast<int>(static_cast<float>(f) * tv(2) / 10.f);
            hp[1] = static_cast<float>(f) * tv(3) / 10.f;
            critical[1] = 10;
            attackspeed[1] = tv(4) / 100.f;
            break;
        }
        case BATTLE_TYPE_CAVE: {
            const int kind = savedata.getrealtempvalue7();
            auto cv = [&](int p) { return valuedata.cavehostilevalue(kind, p); };
            attack[1] = static_cast<int>(cv(1));
            defence[1] = static_cast<int>(cv(2));
            hp[1] = cv(3);
            critical[1] = 10;
            attackspeed[1] = cv(4) / 100.f;
            break;
        }
        default:
            break;
    }

    // Written for every battle kind, so the maximum and the bases are valid even before the
    // bonuses. characterinformationFunction2 writes them again after scaling.
    maxhp[1] = hp[1];
    basedefence[1] = defence[1];
    baseattack[1] = attack[1];
    baseattackspeed[1] = attackspeed[1];
}

void BattleScene::characterinformationFunction2() {
    BonusSums sums;
    // A held record counts as a skilled fighter, because settingEnemyInfo has filled the skill
    // levels, runes and tiers from it.
    if (battletype == BATTLE_TYPE_ARENA || battletype == BATTLE_TYPE_GUILDVS || monsterinfo) {
        SkillBuild build;
        for (int i = 0; i < 5; ++i) {
            build.level[i] = sangdeskilllv[i];
            build.runes[i] = sangdelunon[i];
            build.tier[i] = savedata.getserversangdeskillupcnt(i);
        }
        addSkillBonuses(valuedata, build, sums);
    } else if (battletype == BATTLE_TYPE_ILLUSION) {
        SkillBuild build;
        for (int i = 0; i < 5; ++i) {
            build.level[i] = 6;
            build.runes[i] = 6;
            build.tier[i] = 2;
        }
        addSkillBonuses(valuedata, build, sums);
    }

    int levels[11];
    for (int n = 0; n < 11; ++n) levels[n] = savedata.getserversangdeganghwa(n);
    if (battletype != BATTLE_TYPE_ILLUSION) {
        for (int slot = 4; slot <= 5; ++slot) {
            const int code = sangdegear[slot - 1];
            sums.addAccessory(itemNumber(code), valuedata.gearvaule4(code, levels[slot - 1]));
        }
    }
    applyGearSet(valuedata, sangdegear, sums, sangdegearpassive);

    // Named monsters, companion creatures and dragons keep the record's values as they are.
    if (getCheckMonsterType() || getCheckPetType() || getCheckDragonType()) {
        // applyGearSet has already written its groups; wiping them keeps InitPassive from giving
        // such an enemy a revival.
        for (auto& passive : sangdegearpassive) passive = {};
    } else {
        critical[1] = static_cast<int>(sums.critical + 10.f);
        attackspeed[1] = (sums.speed + 100.f) / 100.f;

        addCrystals(sangdegear, levels, isPlayerOpponent(battletype), sums);

        if (battletype == BATTLE_TYPE_ILLUSION) {
            // A flat tenth takes the place of scaleSide, so 1000 becomes 1100. In this battle the
            // sums reach only critical and speed.
            hp[1] += hp[1] / 10.0;
            defence[1] = static_cast<int>(static_cast<float>(defence[1]) / 10.f + static_cast<float>(defence[1]));
            attack[1] = static_cast<int>(static_cast<float>(attack[1]) / 10.f + static_cast<float>(attack[1]));
        } else {
            float factor[3] = {1.f, 1.f, 1.f};
            if (isPlayerOpponent(battletype)) {
                GameManager* gm = GameManager::getInstance();
                for (int i = 0; i < 3; ++i) factor[i] = 1.f + static_cast<float>(gm->shownGuildBuff[i]) / 100.f;
            }
            // When the enemy comes from a record, this level is the record's nLevel, stored by
            // settingEnemyInfo.
            scaleSide(sums, savedata.gettempranklv() / 3, factor, hp[1], defence[1], attack[1]);
        }
    }

    basedefence[1] = defence[1];
    maxhp[1] = hp[1];
    baseattack[1] = attack[1];
    baseattackspeed[1] = attackspeed[1];
}

// Overwrites the enemy's skills, gear and base values from the held record; without a record
// nothing changes. The skill tiers and the level go through savedata, where
// characterinformationFunction2 picks them up.
void BattleScene::settingEnemyInfo() {
    if (!monsterinfo) return;
    const ObjBattleMonsterInfo& m = *monsterinfo;
    savedata.settempranklv(m.nLevel);
    const int levels[5] = {m.nSkillLevel1, m.nSkillLevel2, m.nSkillLevel3, m.nSkillLevel4, m.nSkillLevel5};
    const int runes[5] = {m.nSkillLunLevel1, m.nSkillLunLevel2, m.nSkillLunLevel3, m.nSkillLunLevel4,
                          m.nSkillLunLevel5};
    const int tiers[5] = {m.nSkillUpLevel1, m.nSkillUpLevel2, m.nSkillUpLevel3, m.nSkillUpLevel4, m.nSkillUpLevel5};
    for (int i = 0; i < 5; ++i) {
        sangdeskilllv[i] = levels[i];
        sangdelunon[i] = runes[i];
        savedata.setserversangdeskillupcnt(i, tiers[i]);
    }
    const int gear[9] = {m.nHelmet, m.nDress, m.nWepon, m.nAcc1, m.nAcc2, m.nPet, m.nCristal1, m.nCristal2, m.nCristal3};
    // Indexes 9 and 10 keep their old codes; addCrystals reads them only against player opponents.
    for (int n = 0; n < 9; ++n) sangdegear[n] = gear[n];
    dragonlevel = m.nDragonType;
    if (dragonlevel >= 1) dragonhp = m.dHp;
    // A dressed fighter's look follows its weapon's class; other weapon codes keep the last look.
    if (!m.strMonster.empty()) {
        sangdetier = 0;
    } else if (m.nWepon >= 1 && m.nWepon <= 10) {
        sangdetier = 1;
    } else if (m.nWepon >= 11 && m.nWepon <= 20) {
        sangdetier = 3;
    } else if (m.nWepon >= 21 && m.nWepon <= 35) {
        sangdetier = 5;
    }
    // These are the record's plain values. For a dressed fighter, characterinformationFunction2
    // later replaces critical and speed and scales the other three.
    hp[1] = m.dHp;
    defence[1] = m.nDef;
    attackspeed[1] = m.fSpd;
    attack[1] = m.nAtt;
    critical[1] = m.nCri;
}

void BattleScene::InitPassive() {
    // Looks for codes 29 and 34 in one side's set entries; either one grants the revival, and 34
    // also sets the mark. Nothing is cleared here, so fields without a matching code keep what
    // they hold.
    auto derive = [](const sGearPassive (&passives)[4], int& revival, int& heal, int& mark) {
        for (const auto& p : passives) {
            if (p.code == 29) {
                revival = 1;
                heal = p.value;
            }
        }
        // A second loop, because code 29 assigns the heal and code 34 adds to it. In a single loop
        // a 34 standing before a 29 would be overwritten; this way values of 20 and 30 give 50 in
        // either order.
        for (const auto& p : passives) {
            if (p.code == 34) {
                revival = 1;
                mark = 1;
                heal += p.value;
            }
        }
    };
    derive(mygearpassive, myrevival, myrevivalheal, revivalmark[0]);
    derive(sangdegearpassive, sangderevival, sangderevivalheal, revivalmark[1]);
}
