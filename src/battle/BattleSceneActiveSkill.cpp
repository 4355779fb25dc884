// The casting of the five active skills of either side: the set-up tick that stills the field,
// lays the dark cover over it and starts the skill figure's motion; the values of the cast's
// hits; the active-buff names; and the end of a cast, which gives the field back. The staged
// effects of the skills live in their own unit.
#include <algorithm>
#include <cstdlib>

#include "battle/BattleCast.h"
#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

using battlecast::Cast;

namespace {

// Like the two helpers after it, this skips a null pointer, so the set-up and the end of a cast
// can name the figures without first asking which of them the battle has.
void pauseNode(engine::Node* node) {
    if (node) node->pause();
}

void resumeNode(engine::Node* node) {
    if (node) node->resume();
}

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The double of a side stands beside it while its passive 9 or 24 is timed.
bool doubleOnShow(const int* seconds) { return seconds[1] > 0 || seconds[10] >= 1; }

// One hit's base damage: attack against the target's defence, spread by up to a tenth either way,
// at least 1.
float baseDamage(const BattleScene& b, int side) {
    // A negative defence counts as 0, so it can't raise the damage above the attack.
    int base = b.attack[side] - std::max(b.defence[1 - side], 0);
    const int r = std::rand();
    // The parity of one roll picks the direction and a second roll the amount. With attack 150 and
    // defence 50 the base is 100: an even roll gives 100 to 109, an odd one 91 to 100. Below 10
    // the spread is left out, because base / 10 would be 0 and the remainder by 0 is undefined.
    if (r % 2 == 0 && base >= 10) {
        base += std::rand() % (base / 10);
    } else if (r % 2 != 0 && base >= 10) {
        base -= std::rand() % (base / 10);
    }
    return static_cast<float>(std::max(base, 1));
}

// The cast to int drops the fraction: 150 percent of 33 is 49.5 and gives 49.
int percentOf(int percent, float value) { return static_cast<int>(static_cast<float>(percent) / 100.f * value); }

// Fills the values for the skill number held in savedata. castSetup reaches this through
// activeskillvalueFuction or its twin before it calls prepareSkill, which builds the damage
// numbers from these arrays. In the other order the numbers would show the values of an earlier
// cast.
void skillValues(Cast c) {
    BattleScene& b = c.b;
    const int s = c.side;
    switch (b.savedata.getskillusecnt()) {
        case 1:
            for (int i = 0; i < 2; ++i) {
                // Rolled inside the loop, so the two hits of one cast can differ.
                const float f = baseDamage(b, s);
                b.skillhitvalue[s][i] = percentOf(c.damagepersent(1), f);
                if (c.own()) {
                    // The extra is a share of the hit as already cut to a whole number, not of the
                    // base damage. A hit of 49 with 50 percent gives 24.
                    b.skillextravalue[s][i] = percentOf(c.tierpersent(1, 3), static_cast<float>(b.skillhitvalue[s][i]));
                    b.skillhitvalue[s][i] = std::max(b.skillhitvalue[s][i], 0);
                    b.skillextravalue[s][i] = std::max(b.skillextravalue[s][i], 0);
                } else {
                    b.skillextravalue[s][i] = (c.tierpersent(1, 3) * b.skillhitvalue[s][i]) / 100;
                }
            }
            break;
        case 2: {
            // A single roll serves both values, so the second stays in proportion to the first.
            const float f = baseDamage(b, s);
            b.skillhitvalue[s][0] = percentOf(c.damagepersent(2), f);
            if (c.tier(2, 3)) b.skillhitvalue[s][1] = percentOf(c.tierpersent(2, 3), f);
            break;
        }
        case 3:
            for (int i = 0; i < 9; ++i) {
                const float f = baseDamage(b, s);
                b.skillhitvalue[s][i] = percentOf(c.damagepersent(3), f);
                // The nine hits each get their own roll, but the blast and the heal are worked out
                // once, on the first pass. The blast therefore shares the roll of hit 0, while the
                // heal is a percentage of the caster's maximum hp and doesn't depend on a roll.
                if (i != 0) continue;
                if (c.tier(3, 3)) b.skillblastvalue[s] = percentOf(c.tierpersent(3, 3), f);
                if (c.tier(3, 5)) {
                    b.skillhealafter[s] =
                        static_cast<int>(b.maxhp[s] * static_cast<double>(c.tierpersent(3, 5)) / 100.0);
                }
            }
            break;
        default:
            break;  // skills 4 and 5 take their values from the set-up
    }
}

// The places of a cast's damage numbers: over the enemy for the own cast (with the large enemy's
// extra x, and lower in the dragon layout), over the hero at fixed places for the enemy's.
struct NumberPlace {
    float x;
    float signx;
    float y;
};

// The sign's x is 8 less than the number's own. An extra number lies 20 px further right and 30 px
// lower than a hit, which keeps the pair apart. An own hit with jitter 5 and offset 0 outside the
// dragon layout gets x 775, sign 767 and y 400.
NumberPlace numberPlace(const Cast& c, int jitter, bool extra) {
    const float j = static_cast<float>(jitter);
    if (!c.own()) return extra ? NumberPlace{j + 530.f, 522.f + j, 370.f} : NumberPlace{j + 510.f, 502.f + j, 400.f};
    const float e = battlecast::offset(c);
    if (battlecast::dragon(c)) {
        return extra ? NumberPlace{j + e + 825.f, 817.f + j + e, 320.f} : NumberPlace{j + e + 805.f, 797.f + j + e, 350.f};
    }
    return extra ? NumberPlace{j + e + 790.f, 782.f + j + e, 370.f} : NumberPlace{j + e + 770.f, 762.f + j + e, 400.f};
}

void prepare(const Cast& c, int i, int value, int jitter, bool extra, int z) {
    const NumberPlace p = numberPlace(c, jitter, extra);
    battlecast::prepareNumber(c, i, value, jitter, p.x, p.signx, p.y, z);
}

// Resets the side's frame and stage counters, then starts the figure's animation and lays out the
// numbers or the first effect picture of the chosen skill. It reads the hit values, so they must
// be filled before.
void prepareSkill(const Cast& c) {
    BattleScene& b = c.b;
    const int s = c.side;
    const int skill = b.savedata.getskillusecnt();
    b.skillframeticks[s] = 0;
    b.skillframe[s] = 0;
    b.skillstage[s] = 0;
    b.skillhealrunning[s] = 0;
    if (skill == 4 || skill == 5) b.skillhealticks[s] = 0;
    if (skill >= 1 && skill <= 3) {
        b.skilleventstep[s] = 0;
        c.setactivecnt(0);
    }
    engine::Sprite* effect = c.effect();
    // The effect goes just below the numbers of skills 1 and 3, whose orders start at 1000007.
    // Skill 5 is left out here because it sets its own lower order further down.
    if (skill >= 1 && skill <= 4 && effect) effect->setLocalZOrder(1000006);
    const bool dragon = battlecast::dragon(c);

    switch (skill) {
        case 1:
            battlecombat::play(c.figure(), "skill2");
            for (int i = 0; i < 2; ++i) prepare(c, i, b.skillhitvalue[s][i], std::rand() % 20, false, 1000017 - i);
            if (c.tier(1, 3)) {
                // The extras use slots 2 and 3 and take the jitter held for slots 0 and 1 instead
                // of a new roll, so each stays lined up with its hit. Their orders, 1000015 and
                // 1000014, put them behind the hits at 1000017 and 1000016.
                for (int i = 0; i < 2; ++i) {
                    prepare(c, i + 2, b.skillextravalue[s][i], b.numberjitter[s][i], true, 1000015 - i);
                }
                battlecombat::play(c.shade(), "skill2");
                show(c.shade(), true);
            }
            break;
        case 2:
            battlecombat::play(c.figure(), "skill1");
            b.playEffectSound("active32");
            show(effect, false);
            prepare(c, 0, b.skillhitvalue[s][0], 0, false, 0);
            break;
        case 3:
            battlecombat::play(c.figure(), "skill4");
            if (c.own()) {
                b.gugdeallocationFunction();
            } else {
                b.gugdeallocationFunction2();
            }
            // The orders rise with the index, from 1000007 to 1000015, so a later hit's number
            // covers an earlier one. The sparks start hidden.
            for (int i = 0; i < 9; ++i) {
                prepare(c, i, b.skillhitvalue[s][i], std::rand() % 20, false, 1000007 + i);
                show(c.spark(i), false);
            }
            break;
        case 4: {
            battlecombat::play(c.figure(), "healing");
            b.playEffectSound("active34");
            b.numberopacity[s][0] = 255;
            const float x = !c.own() ? 780.f : dragon ? 535.f : 500.f;
            battlecast::showFrame(effect, "Effect/34-3.png", engine::Rect(0.f, 0.f, 211.f, 408.f), 1.f, false);
            if (effect) effect->setPosition(x, !c.own() ? 390.f : dragon ? 340.f : 390.f);
            const float signx = !c.own() ? 770.f : dragon ? 525.f : 490.f;
            battlecast::prepareHealNumber(c, 0, static_cast<int>(c.healamount()), x, signx, dragon ? 350.f : 400.f);
            break;
        }
        case 5: {
            battlecombat::play(c.figure(), "buff");
            b.playEffectSound("active35");
            b.numberjitter[s][0] = 0;
            b.numberrise[s][0] = 0;
            // One above the 1000001 that castSetup gives the raised opponent, so the buff picture
            // is drawn over that figure.
            if (effect) effect->setLocalZOrder(1000002);
            battlecast::showFrame(effect, "Effect/35-1.png", engine::Rect(0.f, 0.f, 399.f, 144.f), 1.f, false);
            if (effect) {
                if (!c.own()) {
                    effect->setPosition(795.f, 250.f);
                } else if (dragon) {
                    effect->setPosition(520.f, 200.f);
                } else {
                    effect->setPosition(485.f, 250.f);
                }
            }
            break;
        }
        default:
            break;
    }
    battlecast::waitFromNow(c);
}

// Runs once at the start of a cast: values first, then the field is paused, the caster's figure is
// swapped for its skill double, and prepareSkill starts the motion. The mark left in skilluseonoff
// is 2 for the own side and 4 for the enemy, and activeEndFunction sets it back to 0.
void castSetup(Cast c) {
    BattleScene& b = c.b;
    if (c.own()) {
        b.activeskillvalueFuction();
        b.savedata.setskilluseonoff(2);
    } else {
        b.activeskillvalueFuction2();
        b.savedata.setskilluseonoff(4);
    }

    const bool dragon = battlecombat::dragonLayout(b);
    pauseNode(b.heroskeleton);
    pauseNode(b.sangdeskeleton);
    pauseNode(b.herooverlay);
    pauseNode(b.sangdeoverlay);
    pauseNode(b.mypetskeleton);
    pauseNode(b.sangdepetskeleton);
    // Only an own cast pauses the stage pet and, in the dragon layout, the boss; during an enemy
    // cast they are not paused here.
    if (c.own()) {
        pauseNode(b.stagepetskeleton);
        if (dragon) pauseNode(b.bossskeleton);
    }

    // The caster's figure and overlay give way to the skill double, while the opponent is lifted
    // to 1000001. In the dragon layout the boss is the opponent to lift.
    if (c.own()) {
        if (doubleOnShow(b.mypassivetime)) show(b.herooverlay, false);
        show(b.heroskeleton, false);
        show(b.heroskilldouble, true);
        show(b.blackcover, true);
        if (dragon) {
            if (b.bossskeleton) b.bossskeleton->setLocalZOrder(1000001);
        } else if (b.sangdeskeleton) {
            b.sangdeskeleton->setLocalZOrder(1000001);
        }
    } else {
        if (doubleOnShow(b.sangdepassivetime)) show(b.sangdeoverlay, false);
        // Must be read before the next line hides the figure. It is true only if the cast itself
        // made the enemy disappear, so an enemy that was already invisible is not brought back on
        // account of this flag.
        b.sangdehiddenbycast = b.sangdeskeleton && b.sangdeskeleton->isVisible();
        show(b.sangdeskeleton, false);
        show(b.sangdeskilldouble, true);
        show(b.blackcover, true);
        if (b.heroskeleton) b.heroskeleton->setLocalZOrder(1000001);
    }

    prepareSkill(c);
    b.skilltick[c.side] = 0;
}

// One active-buff name slot's tick: it grows to full size, climbs 80 px and, from its 70th tick,
// fades out.
void nameTick(Cast c) {
    GameManager* gm = GameManager::getInstance();
    const bool texts = battlecombat::isOneOf(gm->language, {2, 4, 5, 7, 11, 21, 23, 24});
    const bool dragon = battlecast::dragon(c);
    for (int i = 0; i < 3; ++i) {
        if (c.namerunning(i) != 1) continue;
        const int before = c.nameticks(i);
        // The count from before the step is used for the fade test, so the fade begins on tick 70.
        // From an opacity of 255 it takes 13 steps of 20, which ends the slot on tick 82.
        c.nameticks(i) += 1;
        if (c.namescale(i) < 1.f) c.namescale(i) += 0.1f;
        if (before >= 69) c.nameopacity(i) -= 20;
        // The slot has both a label and a picture; the language decides which of them is moved,
        // and the other is left untouched.
        engine::Node* node =
            texts ? static_cast<engine::Node*>(c.namelabel(i)) : static_cast<engine::Node*>(c.namepicture(i));
        // Clearing the running mark makes later ticks skip this slot until it is started again.
        if (c.nameopacity(i) <= 0) {
            c.nameopacity(i) = 0;
            c.namerunning(i) = 0;
            show(node, false);
        }
        // The usual height is written before the rise grows and the dragon one after it, replacing
        // the first. Starting from rise 0, slot 0 goes from 454 to 530, or from 404 to 480 in the
        // dragon layout, over 20 ticks; each further slot sits 37 px higher.
        if (c.namerise(i) < 80) {
            if (node) node->setPositionY(static_cast<float>(454 + 37 * i + c.namerise(i)));
            c.namerise(i) += 4;
            if (dragon && node) node->setPositionY(static_cast<float>(400 + 37 * i + c.namerise(i)));
        }
        if (node) {
            node->setOpacity(static_cast<uint8_t>(std::clamp(c.nameopacity(i), 0, 255)));
            node->setScale(c.namescale(i));
        }
    }
}

}  // namespace

void BattleScene::activeFunction() { castSetup(Cast(*this, 0)); }

void BattleScene::activeFunction2() { castSetup(Cast(*this, 1)); }

void BattleScene::activeskillvalueFuction() { skillValues(Cast(*this, 0)); }

void BattleScene::activeskillvalueFuction2() { skillValues(Cast(*this, 1)); }

void BattleScene::charactivebuffFunction() { nameTick(Cast(*this, 0)); }

void BattleScene::charactivebuffFunction2() { nameTick(Cast(*this, 1)); }

// Ends a cast of either side, so it undoes both set-ups without asking who cast. While stopcnt is
// 2 it returns before changing anything, and the cast stays marked as running until a later call.
void BattleScene::activeEndFunction() {
    if (savedata.getstopcnt() == 2) return;
    savedata.setskilluseonoff(0);
    savedata.setskillusecnt(0);
    const bool dragon = battlecombat::dragonLayout(*this);
    // Takes back the 1000001 of an own cast. The dragon layout raised the boss instead, which gets
    // its order back near the end.
    if (!dragon && sangdeskeleton) sangdeskeleton->setLocalZOrder(4);
    if (battletype == BATTLE_TYPE_ARENA || battletype == BATTLE_TYPE_GUILDVS ||
        (monsterinfo && monsterinfo->nHelmet >= 1)) {
        // With the enemy at 4, an order of 5 draws the hero in front of it.
        if (heroskeleton) heroskeleton->setLocalZOrder(5);
        show(sangdeskeleton, true);
    }
    // The enemy's own cast hid its figure: whatever the enemy is, it stands again.
    if (sangdehiddenbycast) show(sangdeskeleton, true);
    sangdehiddenbycast = false;

    show(blackcover, false);
    show(heroskeleton, true);
    // The timers are asked again instead of remembering what was hidden: an overlay whose seconds
    // have run out by now is not shown.
    if (doubleOnShow(mypassivetime)) show(herooverlay, true);
    if (doubleOnShow(sangdepassivetime)) show(sangdeoverlay, true);

    resumeNode(heroskeleton);
    resumeNode(herooverlay);
    // In these two battle types the enemy skeleton stays paused after the cast.
    if (battletype != BATTLE_TYPE_DRAGONRAID && battletype != BATTLE_TYPE_TOWERDEFENCE) resumeNode(sangdeskeleton);
    resumeNode(mypetskeleton);
    resumeNode(sangdeoverlay);
    resumeNode(sangdepetskeleton);
    resumeNode(stagepetskeleton);
    if (dragon && bossskeleton) {
        bossskeleton->resume();
        bossskeleton->setLocalZOrder(900);
    }
    show(heroskilldouble, false);
    show(sangdeskilldouble, false);
}

// Turns the index of a passive's time record into the id of its buff icon. The ids follow no
// formula, hence the table: record 1 gives 9 and record 19 gives 340. buffdelayFunction uses the
// result to find the icon to cover.
int BattleScene::getskilltimecntFunction(int record) {
    struct RecordIcon {
        int record;
        int icon;
    };
    static constexpr RecordIcon kIcons[] = {
        {0, 5},    {1, 9},    {2, 10},   {6, 17},   {7, 20},   {9, 22},   {10, 24},
        {11, 25},  {13, 27},  {15, 30},  {19, 340}, {20, 310}, {21, 320}, {22, 330},
        {23, 350}, {24, 31},  {25, 32},  {26, 34},  {27, 35},
    };
    for (const RecordIcon& r : kIcons) {
        if (r.record == record) return r.icon;
    }
    // Nine of the records 0 to 27, such as 3 and 8, have no entry. Since 0 is not an icon id in
    // the table, callers can take it as "no icon" and skip the record.
    return 0;
}
