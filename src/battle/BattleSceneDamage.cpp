// A normal attack of either side is one swing: the damage from both sides' values, the target's
// HP and fall, the pooled damage number over the target, the swinging side's passives and a hit
// spark. The two swings are one rule with the sides exchanged.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

// Passive 9 or 24 of a side counts for its swings while it is in its second phase with its time
// set (effect slots 1 and 10).
constexpr int kDoubleSlots[2] = {1, 10};
// Read in step with kDoubleSlots: index 0 pairs slot 1 with code 9, index 1 pairs slot 10 with
// code 24, so a change to one array needs the same change in the other.
constexpr int kDoubleCodes[2] = {9, 24};

struct SparkStrip {
    // Width and height are those of one cell, not of the whole picture; attackeffectFunction
    // reaches the next cell by moving the rectangle right by one width.
    const char* file;
    float width;
    float height;
};

constexpr SparkStrip kSparkStrips[3] = {
    {"Effect/a1.png", 408.f, 62.f},
    {"Effect/a2.png", 410.f, 90.f},
    {"Effect/a3.png", 447.f, 98.f},
};

// A code outside 1 to 35, such as 0, gives null, and the callers then leave the spark's present
// picture alone.
const SparkStrip* stripOfCode(int code) {
    if (code >= 1 && code <= 10) return &kSparkStrips[0];
    if (code >= 11 && code <= 20) return &kSparkStrips[1];
    if (code >= 21 && code <= 35) return &kSparkStrips[2];
    return nullptr;
}

const SparkStrip* stripOfTier(int tier) {
    if (tier == 1 || tier == 2) return &kSparkStrips[0];
    if (tier == 3 || tier == 4) return &kSparkStrips[1];
    if (tier >= 5 && tier <= 7) return &kSparkStrips[2];
    return nullptr;
}

const int* passiveOn(const BattleScene& b, int side) { return side == 0 ? b.mypassiveon : b.sangdepassiveon; }
const int* passiveTime(const BattleScene& b, int side) { return side == 0 ? b.mypassivetime : b.sangdepassivetime; }

// Both conditions are needed: the phase becomes 2 once the opening picture has played, and the
// time goes back to 0 when the effect ends.
bool doubleInForce(const BattleScene& b, int side, int k) {
    const int slot = kDoubleSlots[k];
    return passiveOn(b, side)[slot] == 2 && passiveTime(b, side)[slot] != 0;
}

// Looser than doubleInForce: a set time is enough, so this is already true while the opening
// picture still plays.
bool doubleTimed(const BattleScene& b, int side) {
    return passiveTime(b, side)[kDoubleSlots[0]] != 0 || passiveTime(b, side)[kDoubleSlots[1]] != 0;
}

// The number belongs to the side that was hit, so each array here is indexed with the side
// opposite the attacker. The slot is filled and switched on here; damageFunction then moves it,
// fades it and frees it.
void showDamageNumber(BattleScene& b, int attacker, int damage, bool critical, bool bonus, int extra) {
    b.makePool(BattleScene::POOL_DAMAGE_NUMBERS);
    const int s = 1 - attacker;
    const bool dragon = battlecombat::dragonLayout(b);
    // Ten slots per side are used in a ring, index 9 being followed by 0. An eleventh number takes
    // the oldest slot again, even if that one is still rising.
    b.damageindex[s] = (b.damageindex[s] + 1) % 10;
    const int i = b.damageindex[s];
    engine::Label* label = b.damagelabel[s][i];
    engine::Sprite* minus = b.damageminus[s][i];
    engine::Label* second = b.bonuslabel[s][i];
    engine::Sprite* secondMinus = b.bonusminus[s][i];

    // The order grows with each number, so a newer one lies over the older ones, and the second
    // number goes one below its main number.
    b.damagez[s] += 1;
    if (label) label->setLocalZOrder(b.damagez[s]);
    if (second && doubleTimed(b, attacker)) second->setLocalZOrder(b.damagez[s] - 1);

    const char* minusFile = critical ? "Ingame/cridamageminus.png" : "Ingame/damageminus.png";
    const char* font = critical ? "Ingame/cridamagenumber.png" : "Ingame/damagenumber.png";
    const int gw = critical ? 26 : 24;
    const int gh = critical ? 33 : 30;
    if (minus) minus->initWithFile(minusFile);
    battlecombat::setDigits(label, font, gw, gh, damage, critical ? -4.f : -3.f);

    // The hero shows the enemy's extra damage only in some battles; it is taken in all of them.
    const bool secondShown = bonus && (s == 1 || (!dragon && battlecombat::isOneOf(b.battletype, {1, 2, 6, 55, 77, 99})));
    if (secondShown) {
        b.bonuson[s][i] = 1;
        if (secondMinus) secondMinus->initWithFile(minusFile);
        battlecombat::setDigits(second, font, gw, gh, extra, -3.f);
    }
    // The opacity is the slot's stored value. damageFunction puts it back to the full 205 or 255
    // when the slot is freed, ready for this read.
    const auto opacity = static_cast<uint8_t>(b.damageopacity[s][i]);
    if (b.bonuson[s][i] == 1) {
        if (second) {
            second->setOpacity(opacity);
            second->setVisible(true);
        }
        if (secondMinus) secondMinus->setVisible(true);
    }
    if (label) {
        label->setOpacity(opacity);
        label->setVisible(true);
    }
    if (minus) minus->setVisible(true);
    b.damageon[s][i] = 1;

    // The stored x leaves out the enemy's offset. damageFunction adds it on each tick, so the
    // number stays with an enemy that moves.
    const int base = s == 1 ? (dragon ? 795 : 760) : (dragon ? 515 : 480);
    b.damagex[s][i] = base + std::rand() % 30;
    b.damagey[s][i] = 400;
}

void startSpark(BattleScene& b, int attacker) {
    b.makePool(BattleScene::POOL_SPARKS);
    const bool dragon = battlecombat::dragonLayout(b);
    // The spark slots form a ring of twenty per side. The index is moved on before the null test
    // further down, so a slot without a sprite does not hold up the next swing.
    const int k = b.sparkindex[attacker];
    engine::Sprite* spark = b.attackspark[attacker][k];
    b.sparkindex[attacker] = (k + 1) % 20;
    b.topz += 1;
    const SparkStrip* strip = nullptr;
    if (attacker == 0) {
        strip = stripOfCode(b.mygear[2]);
    } else if (battlecombat::isOneOf(b.battletype, {1, 2, 6})) {
        strip = stripOfCode(b.sangdegear[2]);
    } else {
        strip = stripOfTier(b.sparktier);
    }
    // Gives -30 to 29 degrees.
    const int rotation = std::rand() % 60 - 30;
    int x = 0;
    int y = 0;
    if (attacker == 0) {
        x = b.sangdexoffset + (dragon ? 795 : 760) + std::rand() % 20;
        y = (dragon ? 220 : 270) + std::rand() % 130;
    } else {
        x = 520 - std::rand() % 20;
        y = 270 + std::rand() % 130;
    }
    // Set before the test for a null sprite: attackeffectFunction then still counts the slot
    // through its steps and frees it.
    b.sparkon[attacker][k] = 1;
    if (!spark) return;
    spark->setLocalZOrder(attacker == 0 && dragon ? b.topz + 900 : b.topz);
    if (strip) spark->initWithFile(strip->file, engine::Rect(0.f, 0.f, strip->width, strip->height));
    spark->setVisible(true);
    spark->setRotation(static_cast<float>(rotation));
    spark->setPosition(static_cast<float>(x), static_cast<float>(y));
}

// Side a strikes side t. The order matters: HP falls first, then a side at 0 or below changes the
// motion state, then number and bar are drawn from the settled HP, and the passives come after
// lastdamage is stored.
void swing(BattleScene& b, int a) {
    const int t = 1 - a;
    b.playEffectSound(a == 0 ? "sword1" : "sword2");

    // Attack and defence grow from the server's values: the swing is worked out wide and kept in
    // the int range, so that no hostile value overflows it.
    int base = Saturate::subtract(b.attack[a], std::max(b.defence[t], 0));
    const int r = std::rand() % 2;
    // The spread is just under a tenth either way: a base of 57 moves by 0 to 4 and ends between
    // 53 and 61. Below 10 the tenth would be 0, and the remainder by it would divide by zero.
    if (base >= 10) {
        if (r == 0) {
            base = Saturate::add(base, std::rand() % (base / 10));
        } else {
            base -= std::rand() % (base / 10);
        }
    }
    // The roll is 0 to 99, so a critical value of 0 gives no critical hit and 100 or more gives
    // one on each swing.
    const bool critical = std::rand() % 100 < b.critical[a];
    if (critical) base = Saturate::multiply(base, 2);
    // However high the defence, a swing of a standing side takes at least 1.
    int damage = std::max(base, 1);
    const bool strikesWhileDown = a == 1 && b.battletype == BATTLE_TYPE_HELL;
    // A side that is already down still goes through the swing, but with damage 0. The enemy in
    // the hell battle is exempt.
    if (b.hp[a] <= 0 && !strikesWhileDown) damage = 0;

    // The white bar keeps the HP from before the hit, so this must come before the subtraction.
    b.whitehp[t] = static_cast<int64_t>(b.hp[t]);
    b.hp[t] -= damage;

    bool bonus = false;
    int extra = 0;
    for (int k = 0; k < 2; ++k) {
        if (!doubleInForce(b, a, k)) continue;
        bonus = true;
        // Both factors are cut to whole tens first: damage 1234 with a value of 50 gives 123 * 5 =
        // 615, and damage below 10 gives no extra.
        extra = Saturate::multiply(damage / 10, b.valuedata.specialpersentvalue(kDoubleCodes[k]) / 10);
        b.hp[t] -= extra;
    }
    // One twentieth of the whole loss, extra included: from 1000 down to 880 the step is 6. It is
    // taken before HP is lifted to 0 below, so damage beyond the last HP counts too.
    b.whitestep[t] = static_cast<float>((static_cast<double>(b.whitehp[t]) - b.hp[t]) / 20.0);

    if (a == 0) {
        if (b.hp[1] <= 0 && b.motionstate != MOTION_FINISHED) {
            b.hp[1] = 0;
            b.motionstate = MOTION_ENEMYDOWN;
            b.swingcount = 0;
        }
    } else if (b.hp[0] <= 0) {
        b.swingcount = 0;
        b.hp[0] = 0;
        // While a revival is under way the hero's HP is held at 0, but the fall is not started a
        // second time.
        if (b.motionstate != MOTION_HEROREVIVEGEAR && b.motionstate != MOTION_HEROREVIVESKILL) {
            battlecombat::heroFalls(b);
        }
    }

    showDamageNumber(b, a, damage, critical, bonus, extra);
    if (a == 0) {
        b.sangdehpFunction();
    } else {
        b.myhpFunction();
    }
    // The heal of slot 4 gives back this amount. A striker that is down stores 0.
    b.lastdamage[a] = b.hp[a] > 0 ? damage : 0;

    if (a == 0) {
        b.passiveskillFunction();
    } else {
        if (battlecombat::dragonLayout(b)) return;  // a boss's swing starts no passive and no spark
        // The mirror and hell battles skip the enemy's four passives but still get the spark.
        if (b.battletype != BATTLE_TYPE_MIRROR && b.battletype != BATTLE_TYPE_HELL) {
            for (int slot = 0; slot < 4; ++slot) b.hostilepassiveskillFunctionLoof(slot);
        }
    }
    startSpark(b, a);
}

}  // namespace

void BattleScene::myattackFunction() { swing(*this, 0); }

void BattleScene::sangdeattackFunction() { swing(*this, 1); }

// One tick for each number that is on. It climbs 2 a tick, and from tick 35 on 7 a tick while
// fading by 20. From 400 it stands at 468 after 34 ticks and passes 550 on tick 46; in the dragon
// layout it passes 500 on tick 39.
void BattleScene::damageFunction() {
    const bool dragon = battlecombat::dragonLayout(*this);
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 10; ++i) {
            if (damageon[s][i] != 1) continue;
            engine::Label* label = damagelabel[s][i];
            engine::Sprite* minus = damageminus[s][i];
            engine::Label* second = bonuslabel[s][i];
            engine::Sprite* secondMinus = bonusminus[s][i];
            const bool withSecond = bonuson[s][i] == 1;

            damagetick[s][i] += 1;
            damagey[s][i] += 2;
            if (damagescale[s][i] > 1.f) {
                // From 2.5 the scale reaches 1 in eight ticks; the max stops the last step at 1
                // instead of 0.9.
                damagescale[s][i] = std::max(damagescale[s][i] - 0.2f, 1.f);
                if (label) label->setScale(damagescale[s][i]);
                if (withSecond && second) second->setScale(damagescale[s][i]);
            }
            if (damagetick[s][i] >= 35) {
                damagey[s][i] += 5;
                damageopacity[s][i] = std::max(damageopacity[s][i] - 20, 0);
                const auto o = static_cast<uint8_t>(damageopacity[s][i]);
                if (label) label->setOpacity(o);
                if (minus) minus->setOpacity(o);
                if (withSecond) {
                    if (second) second->setOpacity(o);
                    if (secondMinus) secondMinus->setOpacity(o);
                }
            }

            const float width = label ? label->getContentSize().width : 0.f;
            const float x = static_cast<float>(damagex[s][i] + (s == 1 ? sangdexoffset : 0));
            const float y = static_cast<float>(damagey[s][i]);
            if (label) label->setPosition(x, y);
            if (minus) minus->setPosition(x - 5.f - width / 2.f, y);
            if (withSecond) {
                if (second) second->setPosition(x + 20.f, y - 30.f);
                if (secondMinus) secondMinus->setPosition(x - 5.f - width / 2.f + 20.f, y - 30.f);
            }

            // The slot is reset here for its next use, because showDamageNumber sets neither
            // scale, tick nor stored opacity.
            if (damagey[s][i] >= (dragon ? 500 : 550)) {
                damagescale[s][i] = 2.5f;
                damageopacity[s][i] = dragon ? 205 : 255;
                damagetick[s][i] = 0;
                if (label) label->setVisible(false);
                if (minus) minus->setVisible(false);
                damageon[s][i] = 0;
                if (withSecond) {
                    bonuson[s][i] = 0;
                    if (second) second->setVisible(false);
                    if (secondMinus) secondMinus->setVisible(false);
                }
            }
        }
    }
}

void BattleScene::attackeffectFunction() {
    const SparkStrip* strip = stripOfCode(mygear[2]);
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 20; ++k) {
            if (sparkon[s][k] != 1) continue;
            const int before = sparktick[s][k];
            sparktick[s][k] += 1;
            // Five ticks pass and the sixth takes the step, so the cell changes every six ticks
            // and a spark lasts 24.
            if (before < 5) continue;
            sparkframe[s][k] += 1;
            engine::Sprite* spark = attackspark[s][k];
            // The fourth step ends the spark. With the frame back at 0, the code below cuts the
            // first cell again on the hidden sprite.
            if (sparkframe[s][k] == 4) {
                sparkframe[s][k] = 0;
                sparktick[s][k] = 0;
                sparkon[s][k] = 0;
                if (spark) spark->setVisible(false);
            }
            sparktick[s][k] = 0;
            if (spark && strip) {
                const float w = strip->width;
                spark->initWithFile(strip->file,
                                    engine::Rect(static_cast<float>(sparkframe[s][k]) * w, 0.f, w, strip->height));
            }
        }
    }
}
