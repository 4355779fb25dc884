// Skill 4's triggered effects of either side: the heal that comes after every 300 ticks of the
// exchange of blows, and the revival of a fallen side that waits for it (the hero in state 6,
// the enemy in state 66), which hands the fight back once its picture and motions have played.
#include <algorithm>
#include <cstdint>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

// Moves both triggered effects of one side on by one tick with each call of activepassiveFunction
// (hero) or activepassiveFunction2 (enemy). The call builds a Triggered, a view onto that side's
// battle fields, and hands it to healStep and then revivalStep, each only if its flag is on. All
// progress between calls lives in the battle's own counters. A heal counts its wait during
// MOTION_SWINGING and then plays on in whatever motion state, while a revival moves only in its
// waiting state and ends by setting MOTION_FIGHT.
constexpr int kHeal = 0;
constexpr int kRevival = 1;

// The heal and revival fields of one side.
struct Triggered {
    BattleScene& b;
    int side;
    // The flags and the two amounts are copies taken when the object is built. The pointers and
    // the reference below reach into the battle itself, so a step changes the battle through them
    // although it receives a const Triggered.
    bool on[2];
    float regenamount;
    float revivalhp;
    engine::Sprite** effect;
    engine::Sprite** plus;
    engine::Label** number;
    // Indexed by kHeal and kRevival, like the arrays above. ticks first counts the wait and then,
    // once running is 1, the ticks of the current picture frame.
    int* ticks;
    int* running;
    int* column;
    int* row;
    int* numberopacity;
    int* numberticks;
    int* numberstate;
    int& revivalticks;

    Triggered(BattleScene& battle, int s)
        : b(battle),
          side(s),
          on{(s == 0 ? battle.myskill4up : battle.sangdeskill4up)[0] == 1,
             (s == 0 ? battle.myskill4up : battle.sangdeskill4up)[1] == 1},
          regenamount((s == 0 ? battle.myskill4heal : battle.sangdeskill4heal)[1]),
          revivalhp((s == 0 ? battle.myskill4heal : battle.sangdeskill4heal)[2]),
          effect(s == 0 ? battle.myhealsprite : battle.sangdehealsprite),
          plus(s == 0 ? battle.myhealplus : battle.sangdehealplus),
          number(s == 0 ? battle.myhealnumber : battle.sangdehealnumber),
          ticks(s == 0 ? battle.myhealtick : battle.sangdehealtick),
          running(s == 0 ? battle.myhealon : battle.sangdehealon),
          column(s == 0 ? battle.myhealcolumn : battle.sangdehealcolumn),
          row(s == 0 ? battle.myhealrow : battle.sangdehealrow),
          numberopacity(s == 0 ? battle.myhealnumberopacity : battle.sangdehealnumberopacity),
          numberticks(s == 0 ? battle.myhealnumbertick : battle.sangdehealnumbertick),
          numberstate(s == 0 ? battle.myhealnumberstate : battle.sangdehealnumberstate),
          revivalticks(s == 0 ? battle.myrevivaltick : battle.sangderevivaltick) {}

    bool hero() const { return side == 0; }
    bool dragon() const { return hero() && battlecombat::dragonLayout(b); }

    void redrawHp() const {
        if (hero()) {
            b.myhpFunction();
        } else {
            b.sangdehpFunction();
        }
    }

    // A node started is drawn over every effect before it.
    void toFront(engine::Node* node) const {
        b.topz += 1;
        if (node) node->setLocalZOrder(dragon() ? b.topz + 900 : b.topz);
    }
};

struct Place {
    float x;
    float y;
};

struct Places {
    Place picture;
    Place number;
    float plusx;
};

// Heal: the hero's in the dragon layout and elsewhere, then the enemy's.
constexpr Places kHealPlaces[3] = {
    {{545.f, 510.f}, {545.f, 450.f}, 535.f}, {{510.f, 560.f}, {510.f, 500.f}, 500.f}, {{770.f, 560.f}, {770.f, 500.f}, 760.f}};
// Hero and enemy stand mirrored around x 640, as 590 and 690 do, and the dragon layout shifts the
// hero's places by 35 in x and -50 in y. The plus x is 10 less than the number's on both sides,
// because the sign stands before the digits.
constexpr Places kRevivalPlaces[3] = {
    {{625.f, 380.f}, {575.f, 380.f}, 565.f}, {{590.f, 430.f}, {540.f, 430.f}, 530.f}, {{690.f, 430.f}, {740.f, 430.f}, 730.f}};

const Places& placesOf(const Triggered& t, const Places (&table)[3]) {
    if (!t.hero()) return table[2];
    return t.dragon() ? table[0] : table[1];
}

// Picture, number and plus sign of effect k: the number shows the amount with the heal digits.
void startPicture(const Triggered& t, int k, const char* file, float width, float height, int amount, bool numberShown) {
    const Places& places = placesOf(t, k == kHeal ? kHealPlaces : kRevivalPlaces);
    engine::Sprite* picture = t.effect[k];
    t.toFront(picture);
    if (picture) {
        picture->initWithFile(file, engine::Rect(0.f, 0.f, width, height));
        picture->setScale(2.f);
        if (!t.hero() && k == kRevival) picture->setFlippedX(true);
        picture->setPosition(places.picture.x, places.picture.y);
        picture->setVisible(true);
    }
    engine::Label* number = t.number[k];
    t.toFront(number);
    float w = 0.f;
    if (number) {
        battlecombat::setDigits(number, "Ingame/healnumber.png", 24, 30, amount, -3.f);
        // A revival starts with its number hidden and at opacity 0; revivalStep shows it when the
        // hit points return.
        number->setVisible(numberShown);
        number->setOpacity(numberShown ? 255 : 0);
        number->setPosition(places.number.x, places.number.y);
        w = number->getContentSize().width;
    }
    engine::Sprite* plus = t.plus[k];
    t.toFront(plus);
    if (plus) {
        plus->initWithFile("Ingame/healplus.png");
        plus->setOpacity(numberShown ? 255 : 0);
        plus->setVisible(numberShown);
        // Half the number's width is taken off so that the sign makes room for longer numbers: at
        // the enemy's heal a width of 60 gives 760 - 30 = 730. The width is known only after
        // setDigits.
        plus->setPosition(places.plusx - w / 2.f, places.number.y);
    }
}

// The number holds for 34 ticks and fades out in 13.
void fadeNumber(const Triggered& t, int k) {
    // Opacity 0 means that no number is on show, so the counter stands still until a start sets
    // 255.
    if (t.numberopacity[k] <= 0) return;
    const int before = t.numberticks[k];
    t.numberticks[k] += 1;
    // The first 34 calls only count. From 255, twelve steps of 20 leave 15, and the thirteenth
    // sets 0 and hides both nodes.
    if (before >= 34) {
        const int opacity = t.numberopacity[k];
        t.numberopacity[k] -= 20;
        if (opacity <= 20) {
            t.numberopacity[k] = 0;
            t.numberstate[k] = 999;
            if (t.number[k]) t.number[k]->setVisible(false);
            if (t.plus[k]) t.plus[k]->setVisible(false);
        }
    }
    const auto o = static_cast<uint8_t>(std::clamp(t.numberopacity[k], 0, 255));
    if (t.number[k]) t.number[k]->setOpacity(o);
    if (t.plus[k]) t.plus[k]->setOpacity(o);
}

// Waits for 300 swinging ticks, then plays twelve frames of six ticks. Wait and frames share one
// counter, so swings during the picture do not count towards the next heal.
void healStep(const Triggered& t) {
    BattleScene& b = t.b;
    const int s = t.side;
    if (t.running[kHeal] == 0) {
        if (b.motionstate == MOTION_SWINGING) t.ticks[kHeal] += 1;
        if (t.ticks[kHeal] > 299) {
            b.playEffectSound("passiveheal");
            t.ticks[kHeal] = 0;
            t.column[kHeal] = 0;
            t.row[kHeal] = 0;
            t.numberstate[kHeal] = 0;
            t.numberticks[kHeal] = 0;
            t.running[kHeal] = 1;
            t.numberopacity[kHeal] = 255;
            const int amount = static_cast<int>(t.regenamount);
            startPicture(t, kHeal, "Effect/34-1.png", 204.5f, 149.5f, amount, true);
            // The number shows the full amount even when the cap cuts it: 950 of 1000 with a heal
            // of 80 ends at 1000. Hit points at or above the maximum stay as they are.
            if (b.hp[s] < b.maxhp[s]) b.hp[s] = std::min(b.hp[s] + amount, b.maxhp[s]);
            t.redrawHp();
        }
    }
    // Not an else: the call that starts the picture also counts as its first tick.
    if (t.running[kHeal] == 1) {
        t.ticks[kHeal] += 1;
        if (t.ticks[kHeal] == 6) {
            t.column[kHeal] += 1;
            if (t.column[kHeal] == 6) {
                t.column[kHeal] = 0;
                if (t.row[kHeal] < 2) t.row[kHeal] += 1;
            }
            if (engine::Sprite* picture = t.effect[kHeal]) {
                picture->setTextureRect(engine::Rect(static_cast<float>(t.column[kHeal]) * 204.5f,
                                                     static_cast<float>(t.row[kHeal]) * 149.5f, 204.5f, 149.5f));
                picture->setScale(2.f);
            }
            t.ticks[kHeal] = 0;
        }
        // Row 2 is the end mark, not a row to show: the picture is hidden in the same call that
        // reaches it.
        if (t.row[kHeal] == 2) {
            t.running[kHeal] = 0;
            if (t.effect[kHeal]) t.effect[kHeal]->setVisible(false);
        }
    }
    fadeNumber(t, kHeal);
}

void revivalStep(const Triggered& t) {
    BattleScene& b = t.b;
    const int s = t.side;
    const int waiting = t.hero() ? MOTION_HEROREVIVESKILL : MOTION_ENEMYREVIVESKILL;
    // Outside the waiting state nothing of the revival moves, the fading of its number included.
    if (b.motionstate != waiting) return;

    const int before = t.ticks[kRevival];
    t.ticks[kRevival] += 1;
    // From a counter of 0, the thirtieth waiting tick starts the picture.
    if (before > 28 && t.running[kRevival] == 0) {
        t.ticks[kRevival] = 0;
        t.column[kRevival] = 0;
        t.row[kRevival] = 0;
        t.numberstate[kRevival] = 0;
        t.numberopacity[kRevival] = 0;
        t.numberticks[kRevival] = 0;
        t.revivalticks = 0;
        t.running[kRevival] = 1;
        startPicture(t, kRevival, "Effect/34-2.png", 210.f, 230.5f, static_cast<int>(t.revivalhp), false);
    }

    if (t.running[kRevival] == 1 && t.ticks[kRevival] == 6 && t.row[kRevival] < 3) {
        t.column[kRevival] += 1;
        // The sixth frame, 30 ticks after the start, brings the hit points back. They are set to
        // the revival amount, not added to what is left.
        if (t.row[kRevival] == 0 && t.column[kRevival] == 5) {
            if (t.number[kRevival]) t.number[kRevival]->setVisible(true);
            if (t.plus[kRevival]) t.plus[kRevival]->setVisible(true);
            t.numberopacity[kRevival] = 255;
            b.hp[s] = static_cast<int>(t.revivalhp);
            t.redrawHp();
        }
        if (t.row[kRevival] == 0 && t.column[kRevival] == 6) {
            b.playEffectSound("active34d2");
            t.row[kRevival] = 1;
            t.column[kRevival] = 0;
        }
        // Row 1 has seven frames, one more than row 0. The jump to row 3 marks the end and also
        // stops the frame block above, so the picture takes 13 * 6 = 78 ticks.
        if (t.row[kRevival] == 1 && t.column[kRevival] == 7) {
            t.row[kRevival] = 3;
            t.column[kRevival] = 0;
        }
        if (engine::Sprite* picture = t.effect[kRevival]) {
            picture->setTextureRect(engine::Rect(static_cast<float>(t.column[kRevival]) * 210.f,
                                                 static_cast<float>(t.row[kRevival]) * 230.5f, 210.f, 230.5f));
            picture->setScale(2.f);
            if (!t.hero()) picture->setFlippedX(true);
        }
        t.ticks[kRevival] = 0;
    }

    if (t.row[kRevival] == 3 && t.effect[kRevival]) t.effect[kRevival]->setVisible(false);
    // Counted from the call in which the picture ends; the side stays in its waiting state until
    // tick 110.
    if (t.row[kRevival] > 2) {
        t.revivalticks += 1;
        skeleton::SkeletonAnimation* figure = battlecombat::skeletonOf(b, s);
        skeleton::SkeletonAnimation* overlay = battlecombat::overlayOf(b, s);
        if (t.revivalticks == 20) {
            b.playEffectSound("revival");
            battlecombat::play(figure, "revival");
            battlecombat::play(overlay, "revival");
            b.charfirstbuffFunction(s, 34);
        } else if (t.revivalticks == 58) {
            battlecombat::play(figure, "idle");
            battlecombat::play(overlay, "idle");
        } else if (t.revivalticks == 110) {
            t.running[kRevival] = 0;
            b.motionstate = MOTION_FIGHT;
            // Settles the kill when the enemy has no hit points left either. It follows the state
            // change, so a state that hellKill may set is not overwritten here.
            if (t.hero() && b.battletype == BATTLE_TYPE_HELL && b.hp[1] <= 0) battlecombat::hellKill(b, true);
        }
    }
    fadeNumber(t, kRevival);
}

void triggeredStep(BattleScene& b, int side) {
    const Triggered t(b, side);
    if (t.on[kHeal]) healStep(t);
    if (t.on[kRevival]) revivalStep(t);
}

}  // namespace

void BattleScene::activepassiveFunction() { triggeredStep(*this, 0); }

void BattleScene::activepassiveFunction2() { triggeredStep(*this, 1); }
