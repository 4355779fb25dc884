// Skill values of both sides and the objects their effects show: heal slots, buff titles and the
// skill-buff names. The objects are made once per battle; a new enemy only renews the values.
#include <string>

#include "battle/BattleNodesAhead.h"
#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

// The skill members of one side, so that both sides share one rule.
struct SkillSide {
    // Each entry points at a single int for skills 1 to 3, while up and upvalue point at arrays of
    // three: slot i holds the flag and the amount that level 3 + i unlocks.
    int* value[3];
    int* up[3];
    int* upvalue[3];
    // Three amounts already turned into hit points: the base heal, then the extra ones of level 3
    // and level 5. heal4up has only two flags, so flag i belongs to heal[i + 1].
    float* heal;
    int* heal4up;
    float* value5;
    int* up5;
    int* time5;
    int* step5;
    int* revival;
};

// Skills are counted from 1 here although the arrays of the callers start at 0. A number outside 1
// to 4 falls through to skill 5.
float percent(const ValueData& v, int skill, int level, int runes, int parameter, int tier) {
    switch (skill) {
        case 1: return v.skillpersentvalue1(level, runes, parameter, tier);
        case 2: return v.skillpersentvalue2(level, runes, parameter, tier);
        case 3: return v.skillpersentvalue3(level, runes, parameter, tier);
        case 4: return v.skillpersentvalue4(level, runes, parameter, tier);
        default: return v.skillpersentvalue5(level, runes, parameter, tier);
    }
}

// Writes one side's values through the pointers in side, so the caller's members change directly.
// The flags and amounts are cleared before they are set, because a new enemy reuses the same
// arrays and a lower level would otherwise keep the last enemy's unlocks. The revival field is
// read as well as written, so it must hold its starting state before the call.
void fillSkills(const ValueData& v, SaveData& savedata, const int (&level)[5], const int (&runes)[5],
                const int (&tier)[5], double maxhp, bool own, SkillSide side) {
    for (int k = 0; k < 3; ++k) {
        const int l = level[k];
        const int r = runes[k];
        const int skill = k + 1;
        for (int i = 0; i < 3; ++i) side.up[k][i] = side.upvalue[k][i] = 0;
        *side.value[k] = static_cast<int>(percent(v, skill, l, r, 1, tier[k]));
        // The level 2 bonus is added to a base that has already lost its fraction, and the sum is
        // cut again. A base of 10.6 and a bonus of 2.5 give 10, then 12.5, stored as 12, where
        // adding first would give 13.
        if (l >= 2) *side.value[k] = static_cast<int>(percent(v, skill, l, r, 2, tier[k]) + *side.value[k]);
        // Parameter and level run together: level 4 fills slots 0 and 1 from parameters 3 and 4
        // and leaves slot 2 at zero.
        for (int i = 0; i < 3; ++i) {
            if (l >= 3 + i) {
                side.up[k][i] = 1;
                side.upvalue[k][i] = static_cast<int>(percent(v, skill, l, r, 3 + i, tier[k]));
            }
        }
    }

    const int l4 = level[3];
    const int r4 = runes[3];
    for (int i = 0; i < 3; ++i) side.heal[i] = 0.f;
    side.heal4up[0] = side.heal4up[1] = 0;
    // The percentage is taken of maxhp in double and narrowed only at the end. With maxhp 2000 and
    // 15 percent the heal is 300. There is no level check, so the base heal is worked out at every
    // level.
    side.heal[0] = static_cast<float>(maxhp * percent(v, 4, l4, r4, 1, tier[3]) / 100.0);
    if (l4 >= 3) {
        side.heal4up[0] = 1;
        side.heal[1] = static_cast<float>(maxhp * percent(v, 4, l4, r4, 3, tier[3]) / 100.0);
    }
    // Level 5 also moves the revival state: 0 becomes 3 and 1 becomes 2. A state of 2 or 3 passes
    // through unchanged.
    if (l4 >= 5) {
        side.heal4up[1] = 1;
        side.heal[2] = static_cast<float>(maxhp * percent(v, 4, l4, r4, 5, tier[3]) / 100.0);
        // The skill's own revival comes first, then the gear passive's.
        if (*side.revival == 0) {
            *side.revival = 3;
        } else if (*side.revival == 1) {
            *side.revival = 2;
        }
    }

    const int l5 = level[4];
    const int r5 = runes[4];
    for (int i = 0; i < 3; ++i) {
        side.up5[i] = 0;
        side.value5[i] = 0.f;
    }
    // Rows must stay in rising level order, because the loop below stops at the first row the
    // level does not reach.
    const struct {
        int level, parameter, time;
    } kSteps[3] = {{1, 1, 40}, {3, 3, 60}, {5, 5, 80}};
    // The last row reached decides the step and the time. Level 4 passes the rows for 1 and 3, so
    // step5 ends at 2, time5 at 60 and up5 at 1, 1, 0.
    for (int i = 0; i < 3; ++i) {
        if (l5 < kSteps[i].level) break;
        *side.step5 = i + 1;
        side.up5[i] = 1;
        side.value5[i] = percent(v, 5, l5, r5, kSteps[i].parameter, tier[4]);
        *side.time5 = kSteps[i].time;
        // Runs once per step reached, with rising numbers, so level 4 passes 1 and then 2. The
        // enemy's pass skips it, since this count in the save data belongs to the own side.
        if (own) savedata.setrealbufftouchcnt(i + 1);
    }
}

}  // namespace

// Values are refilled on every call, the nodes are made only on the first. Levels, runes and maxhp
// are read here and must be set before, since the heals are shares of maxhp.
void BattleScene::InitSkillSetting() {
    const bool ownSkills = battletype != BATTLE_TYPE_PUREARENA;
    // Outside the arena and guild battles the enemy has skills only when monsterinfo is set.
    const bool enemySkills = battletype == BATTLE_TYPE_ARENA || battletype == BATTLE_TYPE_GUILDVS || monsterinfo;

    if (ownSkills) {
        int tier[5];
        for (int i = 0; i < 5; ++i) tier[i] = savedata.getserverskillupcnt(i);
        fillSkills(valuedata, savedata, myskilllv, mylunon, tier, maxhp[0], true,
                   {{&myskill1value, &myskill2value, &myskill3value},
                    {myskill1up, myskill2up, myskill3up},
                    {myskill1upvalue, myskill2upvalue, myskill3upvalue},
                    myskill4heal, myskill4up, myskill5value, myskill5up, &myskill5time, &skill5step[0], &myrevival});
    }
    // In the arrays shared by both sides, such as maxhp and skill5step, index 0 is the own side
    // and index 1 the enemy.
    if (enemySkills) {
        int tier[5];
        for (int i = 0; i < 5; ++i) tier[i] = savedata.getserversangdeskillupcnt(i);
        fillSkills(valuedata, savedata, sangdeskilllv, sangdelunon, tier, maxhp[1], false,
                   {{&sangdeskill1value, &sangdeskill2value, &sangdeskill3value},
                    {sangdeskill1up, sangdeskill2up, sangdeskill3up},
                    {sangdeskill1upvalue, sangdeskill2upvalue, sangdeskill3upvalue},
                    sangdeskill4heal, sangdeskill4up, sangdeskill5value, sangdeskill5up, &sangdeskill5time,
                    &skill5step[1], &sangderevival});
    }

    // The objects below are pooled: a second call (a new enemy) finds them made.
    if (bufftitlelabel[0][0] || bufftitlesprite[0][0]) return;

    // The array references let one body serve both sides. The depths 40, 41 and 42 keep the plus
    // sign above the heal sprite and the number above both.
    auto healSlots = [this](engine::Sprite* (&sprite)[2], engine::Sprite* (&plus)[2], engine::Label* (&number)[2],
                            int (&tick)[2], int (&on)[2]) {
        for (int i = 0; i < 2; ++i) {
            sprite[i] = engine::Sprite::create();
            sprite[i]->setVisible(false);
            addChild(sprite[i], 40);
            plus[i] = BattleNodesAhead::sprite("Ingame/healplus.png");
            plus[i]->setVisible(false);
            addChild(plus[i], 41);
            number[i] = makeDigitLabel("Ingame/healnumber.png");
            number[i]->setVisible(false);
            addChild(number[i], 42);
            tick[i] = 0;
            on[i] = 0;
        }
    };
    healSlots(myhealsprite, myhealplus, myhealnumber, myhealtick, myhealon);
    // Without enemy skills the enemy's heal nodes are not made and their pointers are not set
    // here.
    if (enemySkills) healSlots(sangdehealsprite, sangdehealplus, sangdehealnumber, sangdehealtick, sangdehealon);

    GameManager* gm = GameManager::getInstance();
    const bool texts = isTextLanguage();
    const std::string font = gm->getLanguageString3();
    const bool boss = battletype == BATTLE_TYPE_DRAGONRAID || battletype == BATTLE_TYPE_TOWERDEFENCE ||
                      getCheckDragonType();
    // Outside boss battles the second title follows sangdexoffset: an offset of 20 puts it at x
    // 800. The offset is read only when the titles are made.
    const engine::Vec2 titlePlace[2] = {boss ? engine::Vec2(555.f, 470.f) : engine::Vec2(520.f, 520.f),
                                        boss ? engine::Vec2(815.f, 520.f)
                                             : engine::Vec2(static_cast<float>(780 + sangdexoffset), 520.f)};
    for (int s = 0; s < 2; ++s) {
        bufftitleindex[s] = 0;
        bufftitlez[s] = 30000;
        for (int i = 0; i < 3; ++i) {
            bufftitleon[s][i] = bufftitleopacity[s][i] = bufftitletick[s][i] = 0;
            bufftitlerise[s][i] = bufftitlestack[s][i] = 0;
            bufftitlescale[s][i] = 0.f;
            engine::Node* title = nullptr;
            // Only one of the two pointers is set, by language, which is why the check for
            // existing objects tests both label and sprite.
            if (texts) {
                bufftitlelabel[s][i] = makeTtfLabel("", font, 32.f);
                bufftitlelabel[s][i]->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
                title = bufftitlelabel[s][i];
            } else {
                bufftitlesprite[s][i] = engine::Sprite::create();
                title = bufftitlesprite[s][i];
            }
            title->setVisible(false);
            title->setPosition(640.f, 645.f);
            addChild(title, 30000);
            title->setPosition(titlePlace[s]);
        }
    }

    const engine::Vec2 ownName = boss ? engine::Vec2(515.f, 470.f) : engine::Vec2(480.f, 520.f);
    for (int i = 0; i < 3; ++i) {
        myskillbufftick[i] = myskillbuffon[i] = 0;
        sangdeskillbufftick[i] = sangdeskillbuffon[i] = 0;
        // Unlike the titles, the names get labels in addition to sprites: the sprites below are
        // made in every language, the labels only in text languages.
        if (texts) {
            myskillbufflabel[i] = makeTtfLabel("", font, 32.f);
            myskillbufflabel[i]->setPosition(480.f, 520.f);
            myskillbufflabel[i]->setVisible(false);
            addChild(myskillbufflabel[i], 1000030 + i);
            sangdeskillbufflabel[i] = makeTtfLabel("", font, 32.f);
            sangdeskillbufflabel[i]->setPosition(800.f, 520.f);
            sangdeskillbufflabel[i]->setVisible(false);
            addChild(sangdeskillbufflabel[i], 1000030 + i);
        }
        myskillbuffsprite[i] = engine::Sprite::create();
        myskillbuffsprite[i]->setPosition(ownName);
        myskillbuffsprite[i]->setVisible(false);
        // The index in the depth gives each name its own layer, 1000030 to 1000032, so a later
        // slot draws over an earlier one and all of them over the titles at 30000.
        addChild(myskillbuffsprite[i], 1000030 + i);
        sangdeskillbuffsprite[i] = engine::Sprite::create();
        sangdeskillbuffsprite[i]->setPosition(800.f, 520.f);
        sangdeskillbuffsprite[i]->setVisible(false);
        addChild(sangdeskillbuffsprite[i], 1000030 + i);
    }
}
