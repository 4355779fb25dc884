// The skill effect resolver: every running effect of both sides is carried forward by one tick.
// Timed effects end with their seconds and give their stat back; sheets step through their cells;
// one-shots strike, heal or end at fixed cells; the revival hands the fight back when its picture
// has played. The effects that the hero started and those that the enemy started are one set of
// rules with the sides exchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

using battlecombat::isOneOf;
using battlecombat::play;

namespace {

// The slots of one origin side: the side that started the effects ("self") and the one across.
struct Origin {
    // An Origin is built anew for each side on each tick and owns nothing. Its pointers lead into
    // the battle's own arrays, so a write through a const Origin still changes the battle.
    BattleScene& b;
    int self;
    int other;
    float dt;
    // 0 is off and 1 is running. Slots 1, 10 and 22 also have 2, their second phase.
    int* on;
    int* tick;
    // The column of the cell in the sheet, with step as its row. In slot 14 a step of 4 means that
    // the picture has played.
    int* frame;
    int* step;
    // Length of the effect in whole seconds, 0 when none is set; elapsed adds up dt against it.
    int* time;
    float* elapsed;
    engine::Sprite** sprite;
    // The three pulse arrays are indexed by the pulse number that stepPulse picks, not by the
    // slot.
    int* pulseopacity;
    int* pulsephase;
    int* pulsehold;

    Origin(BattleScene& battle, int side, float delta)
        : b(battle),
          self(side),
          other(1 - side),
          dt(delta),
          on(side == 0 ? battle.mypassiveon : battle.sangdepassiveon),
          tick(side == 0 ? battle.mypassivetick : battle.sangdepassivetick),
          frame(side == 0 ? battle.mypassiveframe : battle.sangdepassiveframe),
          step(side == 0 ? battle.mypassivestep : battle.sangdepassivestep),
          time(side == 0 ? battle.mypassivetime : battle.sangdepassivetime),
          elapsed(side == 0 ? battle.mypassiveelapsed : battle.sangdepassiveelapsed),
          sprite(side == 0 ? battle.mypassivesprite : battle.sangdepassivesprite),
          pulseopacity(side == 0 ? battle.mypulseopacity : battle.sangdepulseopacity),
          pulsephase(side == 0 ? battle.mypulsephase : battle.sangdepulsephase),
          pulsehold(side == 0 ? battle.mypulsehold : battle.sangdepulsehold) {}

    bool own() const { return self == 0; }
    void redrawHp(int side) const {
        if (side == 0) {
            b.myhpFunction();
        } else {
            b.sangdehpFunction();
        }
    }
};

// A picture cut into cells and what each step does after showing a cell.
struct Look {
    const char* file;
    float width;
    float height;
    int every;          // ticks per step
    float scale = 0.f;  // 0: left as it is
    bool flip = false;
    int opacity = 0;    // 0: left as it is
};

// Gives the sheet, cell size and speed for a slot; these depend on the battle type and on the side
// that started the effect. The second phase makes a difference in slot 22 alone, where the ticking
// bomb and its blast are two pictures.
Look lookOf(const Origin& o, int slot, bool secondPhase) {
    const int type = o.b.battletype;
    const bool cave = type == BATTLE_TYPE_CAVE;
    const bool enemy = !o.own();
    // The enemy's pictures take their scale 1.0 only in the cave.
    const float one = enemy && !cave ? 0.f : 1.f;
    switch (slot) {
        case 0:
            return {"Effect/5.png", 156.f, 74.f, 5, cave ? 1.f : 0.f};
        case 23:
            return {"Effect/5.png", 156.f, 74.f, 5, !enemy && cave ? 1.f : 0.f};
        case 1:
        case 10:
            return {"Effect/9.png", 256.f, 256.f, 3, one};
        case 2:
            if (!enemy && type == BATTLE_TYPE_STAGE) return {"Effect/10.png", 160.f, 258.f, 6};
            return {"Effect/10.png", 80.f, 129.f, 6, enemy || !cave ? 2.f : 0.f};
        case 3:
            return {"Effect/14.png", 256.f, 256.f, 5, one};
        case 4:
            return {"Effect/15.png", 373.f, 124.f, 7, one, enemy};
        case 5:
            if (!enemy && type == BATTLE_TYPE_STAGE) return {"Effect/16.png", 272.f, 332.f, 5};
            return {"Effect/16.png", 136.f, 166.f, 5, 2.f};
        case 6:
            return {"Effect/17.png", 224.f, 220.f, enemy ? 5 : 6, one};
        case 7:
            return {"Effect/20.png", 312.f, 180.f, 5, one};
        case 8:
            return {"Effect/21.png", 198.f, 422.f, 5, one};
        case 9:
            return {"Effect/22.png", 234.f, 236.f, enemy ? 5 : 6, one};
        case 11:
            return {"Effect/25.png", 275.f, 127.f, 5, one};
        case 12:
            return {"Effect/26.png", 493.f, 350.f, 6, 1.f, enemy};
        case 13:
            return {"Effect/27.png", 210.5f, 240.f, 5, 2.f};
        case 15:
            return {"Effect/30.png", 332.f, 224.f, 6, one};
        case 19:
            return {"Effect/35-2.png", 138.f, 36.f, 5, 2.f};
        case 20:
            return {"Effect/31-1.png", 98.5f, 122.f, 5, 2.f, enemy};
        case 21:
            return {"Effect/32-4.png", 151.f, 154.f, 7, !enemy && cave ? 1.f : 0.f};
        case 22:
            if (secondPhase) return {"Effect/32-6.png", 180.f, 208.f, enemy ? 5 : 4, enemy ? 0.f : 1.f};
            return {"Effect/32-5.png", 78.f, 120.f, 5, enemy ? 0.f : 1.f};
        case 24:
            return {"Effect/31.png", 526.f, 554.f, 4, 0.f, enemy, enemy ? 0 : 202};
        case 25:
            return {"Effect/32.png", 481.f, 454.f, 4};
        case 27:
            return {"Effect/35.png", 511.f, 432.f, 4};
        default:
            // Slot 14 does not come through here, since revivalSlot builds its own Look. The step
            // of 1 keeps stepDue working for a slot without a picture.
            return {"", 0.f, 0.f, 1};
    }
}

// Cuts the sprite anew from the sheet. A scale or opacity of 0 leaves the sprite's value, and the
// flip is set but not taken back here. Visibility is left to the callers.
void showCell(const Origin& o, int slot, const Look& look, int column, int row) {
    engine::Sprite* s = o.sprite[slot];
    if (!s) return;
    s->initWithFile(look.file, engine::Rect(static_cast<float>(column) * look.width,
                                            static_cast<float>(row) * look.height, look.width, look.height));
    if (look.scale > 0.f) s->setScale(look.scale);
    if (look.flip) s->setFlippedX(true);
    if (look.opacity > 0) s->setOpacity(static_cast<uint8_t>(look.opacity));
}

void hideSprite(const Origin& o, int slot) {
    if (o.sprite[slot]) o.sprite[slot]->setVisible(false);
}

// A tick of the slot's sheet: true on the ticks that take a step.
bool stepDue(const Origin& o, int slot, int every) {
    o.tick[slot] += 1;
    // The test is for equality, so a counter that already stood above the limit would not match
    // again. Whoever changes to a sheet with a shorter step must set the tick to 0 first, as
    // bombSlot does.
    if (o.tick[slot] != every) return false;
    o.tick[slot] = 0;
    return true;
}

// ---- Looping sheets of the timed effects

// Columns 0..columns-1 of one row, or of rows taking turns, or of rows of their own lengths.
void loopRows(const Origin& o, int slot, const Look& look, const int* rowColumns, int rows) {
    int& column = o.frame[slot];
    int& row = o.step[slot];
    if (rows == 1) row = 0;
    // A row outside the table goes back to 0 before it is used as an index into rowColumns.
    if (row < 0 || row >= rows) row = 0;
    column += 1;
    showCell(o, slot, look, column, row);
    // After the last cell of a row the column is set to -1, so that the next step's increment
    // lands on column 0. With lengths 6, 6 and 5 the third row turns back after column 4, and the
    // loop has 17 steps.
    if (column >= rowColumns[row] - 1) {
        column = -1;
        row = (row + 1) % rows;
    }
}

// Slots 25 and 27: both rows of six, then one step on cell (6, 2), then from the start again.
void loopWithTail(const Origin& o, int slot, const Look& look) {
    // The column stays at 6 when the row becomes 2, and that is what puts cell (6, 2) on show. A
    // full round is 6 + 6 + 1 = 13 steps, or 52 ticks at four ticks a step.
    int& column = o.frame[slot];
    int& row = o.step[slot];
    if (row == 2) {
        row = 0;
        column = 0;
    } else {
        column += 1;
        if (column == 6) {
            if (row == 0) {
                row = 1;
                column = 0;
            } else {
                row = 2;
            }
        }
    }
    showCell(o, slot, look, column, row);
}

void loopStep(const Origin& o, int slot) {
    // Asks for the first-phase picture, which is right for slot 22 as well: bombSlot calls this
    // while the bomb still ticks and steps its blast itself.
    const Look look = lookOf(o, slot, false);
    if (!stepDue(o, slot, look.every)) return;
    static constexpr int three[] = {3};
    static constexpr int five[] = {5};
    static constexpr int six[] = {6};
    static constexpr int eight[] = {8};
    static constexpr int fifteen[] = {15};
    static constexpr int sixSix[] = {6, 6};
    static constexpr int eightEight[] = {8, 8};
    static constexpr int elevenEleven[] = {11, 11};
    static constexpr int thirtyRows[] = {6, 6, 5};
    switch (slot) {
        case 0:
        case 23:
            loopRows(o, slot, look, three, 1);
            break;
        case 2:
            loopRows(o, slot, look, fifteen, 1);
            break;
        case 6:
        case 9:
        case 13:
            loopRows(o, slot, look, eight, 1);
            break;
        case 7:
        case 22:
            loopRows(o, slot, look, six, 1);
            break;
        case 21:
            loopRows(o, slot, look, five, 1);
            break;
        case 11:
            loopRows(o, slot, look, sixSix, 2);
            break;
        case 19:
            loopRows(o, slot, look, eightEight, 2);
            break;
        case 20:
            loopRows(o, slot, look, elevenEleven, 2);
            break;
        case 15:
            loopRows(o, slot, look, thirtyRows, 3);
            break;
        case 25:
        case 27:
            loopWithTail(o, slot, look);
            break;
        default:
            break;
    }
}

// ---- Pulses of the defence-buff pictures

void stepPulse(const Origin& o, int slot) {
    // -1 means that the slot has no pulse. Slots 13, 25 and 27 share entry 2, and with it one
    // opacity, one phase and one hold count.
    int pulse = -1;
    int low = 170, high = 255, holdLow = 35, holdHigh = 50;
    if (slot == 6) pulse = 0;
    if (slot == 9) pulse = 1;
    if (slot == 19) pulse = 3;
    if (slot == 13 || slot == 25 || slot == 27) {
        pulse = 2;
        low = 140;
        high = 205;
        holdLow = 25;
        holdHigh = 35;
    }
    if (pulse < 0) return;
    int& opacity = o.pulseopacity[pulse];
    int& phase = o.pulsephase[pulse];
    int& hold = o.pulsehold[pulse];
    // Pins the opacity to the bound and counts the ticks spent there. With 35 ticks, hold runs
    // from 0 to 34, and the 35th call moves the phase on.
    auto holdAt = [&](int bound, int ticks) {
        opacity = bound;
        if (hold >= ticks - 1) {
            phase += 1;
            hold = 0;
        } else {
            hold += 1;
        }
    };
    // An even phase fades down and an odd one up. From 255 the value falls by 2 to 171; the next
    // tick is within 2 of the low bound 170, so it is pinned there. The pinned value keeps passing
    // this test until the hold is over.
    if (phase % 2 == 0) {
        const int before = opacity;
        opacity -= 2;
        if (before <= low + 2) holdAt(low, holdLow);
    }
    // A separate test, not an else: when the low hold ends above, the phase is odd at once and the
    // rise begins in the same tick, from 170 to 172.
    if (phase % 2 == 1) {
        const int before = opacity;
        opacity += 2;
        if (before >= high - 2) holdAt(high, holdHigh);
    }
    // Clamped before the narrowing, as a value outside 0 to 255 would wrap round in eight bits.
    if (o.sprite[slot]) o.sprite[slot]->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
}

// ---- Timed ends

// The icon an own-origin slot holds, and whether it stands in the list of its own side.
struct SlotIcon {
    int slot;
    int icon;
    // True puts the icon in the list of the side that started the effect, false in the list of the
    // side across that suffers it.
    bool onSelf;
};

// Holds an entry for each slot that runSlot sends to timedSlot. Slots 1, 10 and 22 handle their
// icons in their own functions, so a new timed slot with an icon needs a line here or its icon
// stays up.
constexpr SlotIcon kTimedIcons[] = {
    {0, 5, false},    {2, 10, false},   {6, 17, true},    {7, 20, false},  {9, 22, true},
    {11, 25, false},  {13, 27, true},   {15, 30, false},  {19, 340, true}, {20, 310, true},
    {21, 320, false}, {23, 350, false}, {25, 32, true},   {27, 35, false},
};

const SlotIcon* iconOf(int slot) {
    for (const SlotIcon& s : kTimedIcons) {
        if (s.slot == slot) return &s;
    }
    return nullptr;
}

// The enemy's icons are shifted by 1000, so 17 from the hero and 1017 from the enemy can stand in
// the lists without being mixed up.
int originIcon(const Origin& o, int icon) { return o.own() ? icon : icon + 1000; }

// Takes the plain icon number and adds the shift for the origin itself. The list is the side whose
// icons change, which need not be the origin.
void takeIcon(const Origin& o, int list, int icon) {
    battlecombat::removeIcon(o.b, list, originIcon(o, icon));
    o.b.bufficonFunction();
}

int pct(const Origin& o, int code) { return o.b.valuedata.specialpersentvalue(code); }

// Undoes the stat change of an effect that has run out. The amounts come from the base stats, not
// the present ones, so effects that overlap on one stat can end in any order. They must stay equal
// to what the start of the effect put on.
void giveBack(const Origin& o, int slot) {
    BattleScene& b = o.b;
    const int s = o.self;
    const int t = o.other;
    switch (slot) {
        // These lowered the defence of the side across, so it gets the amount back.
        case 2:
        case 7:
        case 15:
        case 27: {
            const int code = slot == 2 ? 10 : slot == 7 ? 20 : slot == 15 ? 30 : 35;
            // Both factors are cut to tens first: 35 percent of a base of 255 gives 3 * 25 = 75,
            // not 89. Changing the rounding here alone would leave a remainder on the stat after
            // each effect.
            b.defence[t] += (pct(o, code) / 10) * (b.basedefence[t] / 10);
            break;
        }
        // These raised the defence of the side that started them, so the amount comes off again.
        case 6:
        case 9:
        case 13:
        case 25: {
            const int code = slot == 6 ? 17 : slot == 9 ? 22 : slot == 13 ? 27 : 32;
            b.defence[s] -= (pct(o, code) / 10) * (b.basedefence[s] / 10);
            break;
        }
        case 11:
            b.attackspeed[t] += (b.baseattackspeed[t] / 10) * static_cast<float>(pct(o, 25) / 10);
            // The new speed goes to the skeletons at once only during an exchange. In the dragon
            // layout the enemy is the boss skeleton, which is set alone, without an overlay.
            if (b.motionstate == MOTION_SWINGING) {
                if (o.own() && battlecombat::dragonLayout(b)) {
                    battlecombat::setTimeScale(b.bossskeleton, b.attackspeed[t]);
                } else {
                    battlecombat::setTimeScale(battlecombat::skeletonOf(b, t), b.attackspeed[t]);
                    battlecombat::setTimeScale(battlecombat::overlayOf(b, t), b.attackspeed[t]);
                }
            }
            break;
        // Up to three stats go back: attack, critical and attack speed, the last two only if their
        // flag in the up array is 1. The saved on/off mark of the side's buff is cleared first.
        case 19: {
            const float* value = o.own() ? b.myskill5value : b.sangdeskill5value;
            const int* up = o.own() ? b.myskill5up : b.sangdeskill5up;
            if (o.own()) {
                b.savedata.setactiveskillbuffonoff(0);
            } else {
                b.savedata.setactiveskillbuffonoff2(0);
            }
            // Exactly what the buff added goes: the whole attack points and critical points.
            const int gain = static_cast<int>(value[0] * static_cast<float>(b.baseattack[s]) / 100.f);
            // The gain is cut to a whole number: 15 percent of a base attack of 230 is 34.5, so 34
            // comes off.
            if (gain > 0) b.attack[s] -= gain;
            if (up[1] == 1) b.critical[s] -= static_cast<int>(value[1]);
            if (up[2] == 1) {
                b.attackspeed[s] -= b.baseattackspeed[s] * value[2] / 100.f;
                if (b.motionstate == MOTION_SWINGING) {
                    battlecombat::setTimeScale(battlecombat::skeletonOf(b, s), b.attackspeed[s]);
                    battlecombat::setTimeScale(battlecombat::overlayOf(b, s), b.attackspeed[s]);
                }
            }
            break;
        }
        case 20: {
            const int* upvalue = o.own() ? b.myskill1upvalue : b.sangdeskill1upvalue;
            // Unlike the gear passives above, this multiplies before it divides: 12 percent of 255
            // gives 3060 / 100 = 30.
            b.attack[s] -= (upvalue[1] * b.baseattack[s]) / 100;
            break;
        }
        case 21: {
            const int* upvalue = o.own() ? b.myskill2upvalue : b.sangdeskill2upvalue;
            b.defence[t] += (upvalue[1] * b.basedefence[t]) / 100;
            break;
        }
        default:
            break;
    }
}

// A stunned side swings again when no other stun holds it and the exchange still runs.
void stunEnd(const Origin& o, int slot) {
    // Slots 0 and 23 are the two stuns, and the stunned side is the one across. Both stuns on it
    // have the same origin, so looking at the partner slot's time is enough to know whether it is
    // still held.
    BattleScene& b = o.b;
    const int otherStun = slot == 0 ? 23 : 0;
    if (o.time[otherStun] != 0 || b.hp[o.other] <= 0 || b.motionstate != MOTION_SWINGING) return;
    // An effect started by the enemy held the hero, so the hero's figure and overlay swing again.
    // Without an attack set for the weapon code, just their speed is put back.
    if (!o.own()) {
        if (const char* set = battlecombat::attackSetOfCode(b.mygear[2])) {
            battlecombat::playScaled(b.heroskeleton, set, b.attackspeed[0]);
            battlecombat::playScaled(b.herooverlay, set, b.attackspeed[0]);
        } else {
            battlecombat::setTimeScale(b.heroskeleton, b.attackspeed[0]);
            battlecombat::setTimeScale(b.herooverlay, b.attackspeed[0]);
        }
        return;
    }
    // In the dragon layout the end of a stun restarts nothing here.
    if (battlecombat::dragonLayout(b)) return;
    skeleton::SkeletonAnimation* enemy = b.sangdeskeleton;
    skeleton::SkeletonAnimation* overlay = b.sangdeoverlay;
    const float speed = b.attackspeed[1];
    battlecombat::setTimeScale(enemy, speed);
    // Tested before the branches by battle type, so a battle with monster info takes this way
    // whatever its type. The speed is set first, and an animation is started only where a set is
    // found; tier 0 uses the plain attack.
    if (b.battletype == BATTLE_TYPE_STAGE || b.monsterinfo) {
        battlecombat::setTimeScale(overlay, speed);
        if (b.sangdetier == 0) {
            play(enemy, "attack");
        } else if (const char* set = battlecombat::attackSetOfTier(b.sparktier)) {
            play(enemy, set);
            play(overlay, set);
        }
        // Must stay after the attack calls above, because it asks for the idle in place of the
        // attack just started.
        if (b.savedata.getnormalstrongcnt() == 3 && isOneOf(b.savedata.getrealtempvalue9(), {1, 3, 5, 7, 10})) {
            play(enemy, "idle");
        }
    } else if (isOneOf(b.battletype, {1, 2, 6})) {
        battlecombat::setTimeScale(enemy, speed);
        battlecombat::setTimeScale(overlay, speed);
        if (const char* set = battlecombat::attackSetOfCode(b.sangdegear[2])) {
            play(enemy, set);
            play(overlay, set);
        }
    } else if (isOneOf(b.battletype, {4, 5, 10})) {
        battlecombat::setTimeScale(overlay, speed);
        if (const char* set = battlecombat::attackSetOfTier(b.sparktier)) {
            play(enemy, set);
            play(overlay, set);
        }
    } else if (b.battletype == BATTLE_TYPE_CAVE) {
        play(enemy, "attack");
    }
}

// Ends a slot once its seconds are used up; a time of 0 ends it on the first tick. The stat goes
// back and the time is cleared here, so this must run once per effect, which the cleared on mark
// ensures.
void timedEnd(const Origin& o, int slot) {
    o.elapsed[slot] += o.dt;
    if (o.elapsed[slot] < static_cast<float>(o.time[slot])) return;
    o.on[slot] = 0;
    hideSprite(o, slot);
    if (const SlotIcon* icon = iconOf(slot)) takeIcon(o, icon->onSelf ? o.self : o.other, icon->icon);
    o.time[slot] = 0;
    o.elapsed[slot] = 0.f;
    giveBack(o, slot);
    if (slot == 0 || slot == 23) stunEnd(o, slot);
}

// Runs the clock, the sheet and the pulse in that order. In the tick in which the effect ends,
// sheet and pulse still take their turn, on a sprite that is already hidden.
void timedSlot(const Origin& o, int slot) {
    if (o.on[slot] == 1) timedEnd(o, slot);
    loopStep(o, slot);
    stepPulse(o, slot);
}

// ---- Strikes and heals

struct StrikePlace {
    int slot;
    // Index of the number display that startNumber uses. Slots 12 and 24 share number 4.
    int number;
    int code;  // the gear passive whose strength sets the damage; 0 for the bomb
    // Places against the enemy leave out its offset, which strike adds. In each row the sign's x
    // is 8 less than the number's.
    float dragonX, dragonSignX, dragonY;
    float x, signX, y;
    float enemyX, enemySignX, enemyY;  // the enemy's strikes on the hero stand at fixed places
};

constexpr StrikePlace kStrikes[] = {
    {5, 2, 16, 810.f, 802.f, 350.f, 775.f, 767.f, 400.f, 516.f, 508.f, 400.f},
    {8, 3, 21, 815.f, 807.f, 300.f, 780.f, 772.f, 350.f, 500.f, 492.f, 350.f},
    {12, 4, 26, 815.f, 807.f, 350.f, 780.f, 772.f, 400.f, 500.f, 492.f, 400.f},
    {24, 4, 31, 780.f, 772.f, 400.f, 780.f, 772.f, 400.f, 500.f, 492.f, 400.f},
    {22, 6, 0, 830.f, 822.f, 320.f, 795.f, 787.f, 370.f, 485.f, 477.f, 370.f},
};

const StrikePlace& placeOf(int slot) {
    for (const StrikePlace& p : kStrikes) {
        if (p.slot == slot) return p;
    }
    // The five slots that strike, 5, 8, 12, 22 and 24, are all in the table. A new striking slot
    // without a row would take the places and strength of slot 5.
    return kStrikes[0];
}

// Brings the enemy down after a strike by the hero's side. The state is read once at the top, and
// some states are kept so that a revival already under way is not cut off.
void enemyDownByStrike(const Origin& o, int slot) {
    BattleScene& b = o.b;
    const int state = b.motionstate;
    if (b.hp[1] > 0 || state == MOTION_FINISHED) return;
    // This return comes before HP is set to 0, so HP stays as the strike left it.
    if (b.battletype == BATTLE_TYPE_HELL && state == MOTION_HELLRETURN) return;
    b.swingcount = 0;
    b.hp[1] = 0;
    if (slot == 22) {  // the bomb leaves the enemy's skill revival alone
        if (state != MOTION_ENEMYREVIVESKILL) b.motionstate = MOTION_ENEMYDOWN;
    } else if (slot == 24) {
        // In the arena and guild battles, slot 24 holds HP at 0 but lets a running skill revival
        // go on, as the bomb does everywhere.
        if ((b.battletype == BATTLE_TYPE_ARENA || b.battletype == BATTLE_TYPE_GUILDVS) &&
            state == MOTION_ENEMYREVIVESKILL) {
            return;
        }
        if (b.battletype == BATTLE_TYPE_HELL && state == MOTION_HEROREVIVESKILL) return;
        b.motionstate = MOTION_ENEMYDOWN;
    } else {
        b.motionstate = MOTION_ENEMYDOWN;
    }
}

// The same rule as in a normal swing: HP is held at 0, and heroFalls is called only if neither
// revival is running.
void heroDownByStrike(BattleScene& b) {
    if (b.hp[0] > 0 || b.motionstate == MOTION_FINISHED) return;
    b.swingcount = 0;
    b.hp[0] = 0;
    if (b.motionstate == MOTION_HEROREVIVEGEAR || b.motionstate == MOTION_HEROREVIVESKILL) return;
    battlecombat::heroFalls(b);
}

// One hit of a skill from its origin on the side across. It has no critical roll. The number is
// started before HP changes, then the loss is taken, the fall is checked and the bar is redrawn.
void strike(const Origin& o, int slot) {
    BattleScene& b = o.b;
    const int s = o.self;
    const int t = o.other;
    const StrikePlace& place = placeOf(slot);
    const bool bomb = slot == 22;
    if (!bomb) {
        b.playEffectSound("passivehit");
    } else if (o.own()) {
        b.playEffectSound("active32d6");
    }
    int base = b.attack[s] - std::max(b.defence[t], 0);
    const int r = std::rand() % 2;
    // Same spread as a normal swing: under a tenth up or down, and none below 10, where the tenth
    // would be 0.
    if (base >= 10) {
        if (r == 0) {
            base += std::rand() % (base / 10);
        } else {
            base -= std::rand() % (base / 10);
        }
    }
    base = std::max(base, 1);
    // The bomb takes three times the base. The others take their passive's percentage, so 150
    // percent of a base of 200 gives 300.
    const int damage =
        bomb ? 3 * base : static_cast<int>(static_cast<float>(pct(o, place.code)) / 100.f * static_cast<float>(base));

    float x = place.enemyX, signX = place.enemySignX, y = place.enemyY;
    if (o.own()) {
        const bool dragon = battlecombat::dragonLayout(b);
        const float e = static_cast<float>(b.sangdexoffset);
        x = (dragon ? place.dragonX : place.x) + e;
        signX = (dragon ? place.dragonSignX : place.signX) + e;
        y = dragon ? place.dragonY : place.y;
    }
    battlecombat::startNumber(b, s, place.number, "Ingame/passivedamage.png", 26, 35, damage,
                              place.number == 2 ? 2.5f : 2.f, x, signX, y, true);

    // Kept before the loss, so the white bar starts from the old HP.
    b.whitehp[t] = static_cast<int64_t>(b.hp[t]);
    // A strike while its side is down, or after the end, shows its number and takes nothing.
    const int taken = b.hp[s] <= 0 || b.motionstate == MOTION_FINISHED ? 0 : damage;
    b.hp[t] -= taken;
    b.whitestep[t] = static_cast<float>((static_cast<double>(b.whitehp[t]) - b.hp[t]) / 20.0);
    if (o.own()) {
        enemyDownByStrike(o, slot);
    } else {
        heroDownByStrike(b);
    }
    // Comes after the fall checks, so a side that was felled is drawn with the 0 they set and not
    // with a negative value.
    o.redrawHp(t);
}

// Gives the origin side the damage of its own last normal swing, which swing left in lastdamage.
// The number and its sign are started again even if no HP is gained.
void heal(const Origin& o) {
    BattleScene& b = o.b;
    b.makePool(BattleScene::POOL_PASSIVE_NUMBERS);
    const int s = o.self;
    b.playEffectSound("passiveheal");
    const int n = 1;
    (o.own() ? b.mypassivenumberphase : b.sangdepassivenumberphase)[n] = 1;
    (o.own() ? b.mypassivenumberopacity : b.sangdepassivenumberopacity)[n] = 255;
    (o.own() ? b.mypassivenumberscale : b.sangdepassivenumberscale)[n] = 2.f;
    (o.own() ? b.mypassivenumbertick : b.sangdepassivenumbertick)[n] = 0;
    if (engine::Sprite* sign = (o.own() ? b.mypassivenumbersign : b.sangdepassivenumbersign)[n]) {
        sign->setOpacity(255);
        sign->setVisible(true);
    }
    if (engine::Label* label = (o.own() ? b.mypassivenumberlabel : b.sangdepassivenumberlabel)[n]) {
        label->setScale(2.f);
        label->setOpacity(255);
        label->setVisible(true);
    }
    // A side that is down has its amount cleared, so the heal cannot lift it above 0.
    if (b.hp[s] <= 0) b.lastdamage[s] = 0;
    // Stops at the maximum: 900 of 1000 HP with a last damage of 250 becomes 1000, not 1150.
    if (b.hp[s] < b.maxhp[s]) b.hp[s] = std::min(b.hp[s] + b.lastdamage[s], b.maxhp[s]);
    o.redrawHp(s);
}

// Tick, column and row are left as they stand, so whoever starts the slot again must not count on
// zeros from here.
void endOneShot(const Origin& o, int slot) {
    o.on[slot] = 0;
    hideSprite(o, slot);
}

// ---- One-shots

// Columns 1.. of row 0, shown while within `last`; a strike at `strikeAt`; the end at `endAt`.
void oneRow(const Origin& o, int slot, int last, int strikeAt, int endAt) {
    const Look look = lookOf(o, slot, false);
    if (!stepDue(o, slot, look.every)) return;
    int& column = o.frame[slot];
    // For slot 8 cells up to 9 are shown, the strike falls on column 6 and the end on 11. Between
    // last and endAt the last cell simply stays up. A strikeAt of -1 means no strike, as the
    // column only counts upward.
    column += 1;
    if (column <= last) showCell(o, slot, look, column, 0);
    if (column == strikeAt) strike(o, slot);
    if (column == endAt) endOneShot(o, slot);
}

// Row 0 up to its turning column, then row 1, ending at the same column of row 1 (that last cell
// lies outside the picture and is hidden at once); a strike at one cell.
void twoRows(const Origin& o, int slot, int turn, int strikeColumn, int strikeRow) {
    const Look look = lookOf(o, slot, false);
    if (!stepDue(o, slot, look.every)) return;
    int& column = o.frame[slot];
    int& row = o.step[slot];
    column += 1;
    // With a turn of 6, slot 24 changes row on step 6, strikes on step 8 at column 2 of row 1, and
    // ends on step 12. Slot 12 turns at 4, strikes on step 3 and ends on step 8.
    if (row == 0 && column == turn) {
        row = 1;
        column = 0;
    }
    showCell(o, slot, look, column, row);
    if (column == strikeColumn && row == strikeRow) strike(o, slot);
    if (column == turn && row == 1) endOneShot(o, slot);
}

// Slot 4: each step shows its cell first and moves on after; the heal comes after cell (1, 1).
void healSheet(const Origin& o, int slot) {
    const Look look = lookOf(o, slot, false);
    if (!stepDue(o, slot, look.every)) return;
    int& column = o.frame[slot];
    int& row = o.step[slot];
    // From column 0 and row 0, the heal falls on step 7 and the end on step 10, at cell (4, 1).
    // The sound at (1, 0) leads the heal by five steps.
    showCell(o, slot, look, column, row);
    if (column == 1 && row == 0) o.b.playEffectSound("passive15");
    if (column == 1 && row == 1) heal(o);
    if (column == 4 && row == 1) {
        endOneShot(o, slot);
        return;
    }
    column += 1;
    if (column == 5) {
        column = 0;
        row += 1;
    }
}

// Slots 1 and 10: the picture plays once; then the side's double stands beside it for the time of
// the effect. The double stays while either effect still runs.
void doubleSlot(const Origin& o, int slot) {
    BattleScene& b = o.b;
    skeleton::SkeletonAnimation* overlay = battlecombat::overlayOf(b, o.self);
    const int code = slot == 1 ? 9 : 24;
    // The two slots share one overlay figure, so each must look at the other before it hides the
    // figure.
    const int partner = slot == 1 ? 10 : 1;
    if (o.on[slot] == 2) {
        // Seconds are counted only in this phase, so the opening picture takes nothing from the
        // effect's time.
        if (overlay) overlay->setOpacity(170);
        o.elapsed[slot] += o.dt;
        if (o.elapsed[slot] >= static_cast<float>(o.time[slot])) {
            o.on[slot] = 0;
            takeIcon(o, o.self, code);
            // The double goes away only if the partner is not in its own second phase; otherwise
            // the partner hides it when it ends.
            if (overlay && o.on[partner] != 2) overlay->setVisible(false);
            o.time[slot] = 0;
            o.elapsed[slot] = 0.f;
        }
        return;
    }
    const Look look = lookOf(o, slot, false);
    if (!stepDue(o, slot, look.every)) return;
    int& column = o.frame[slot];
    column += 1;
    if (column <= 7) showCell(o, slot, look, column, 0);
    // Cells run to 7, step 8 holds the last one, and step 9 brings the second phase. At three
    // ticks a step that is 27 ticks, and from then on swing counts the extra damage.
    if (column != 9) return;
    o.on[slot] = 2;
    hideSprite(o, slot);
    // pushIcon gets the shifted number, while takeIcon is given the plain one and shifts it
    // itself.
    battlecombat::pushIcon(b, o.self, originIcon(o, code));
    b.bufficonFunction();
    if (overlay) overlay->setVisible(true);
}

// Slot 22: the bomb ticks for its time, then goes off on the side across once its own side stands.
void bombSlot(const Origin& o, int slot) {
    BattleScene& b = o.b;
    if (o.on[slot] == 1) {
        o.elapsed[slot] += o.dt;
        if (o.elapsed[slot] >= static_cast<float>(o.time[slot])) {
            // If the bomb's own side is down, the slot stays in phase 1 with a time of 0. Each
            // later tick then comes back here, and the blast starts as soon as HP is above 0.
            if (b.hp[o.self] > 0) {
                o.on[slot] = 2;
                b.topz += 1;
                const bool dragon = battlecombat::dragonLayout(b);
                if (engine::Sprite* s = o.sprite[slot]) {
                    s->setLocalZOrder(o.own() && dragon ? b.topz + 900 : b.topz);
                    showCell(o, slot, lookOf(o, slot, true), 0, 0);
                    if (!o.own()) {
                        s->setPosition(505.f, 314.f);
                    } else if (dragon) {
                        s->setPosition(static_cast<float>(810 + b.sangdexoffset), 264.f);
                    } else {
                        s->setPosition(static_cast<float>(775 + b.sangdexoffset), 314.f);
                    }
                }
            }
            // The blast is another sheet with its own step length, so column and tick must start
            // from 0, or stepDue could miss its limit.
            o.frame[slot] = 0;
            o.tick[slot] = 0;
            takeIcon(o, o.other, 330);
            o.time[slot] = 0;
            o.elapsed[slot] = 0.f;
        }
        // Both phases count in the tick of the change.
        loopStep(o, slot);
    }
    // Not an else: the tick that starts the blast comes straight here after loopStep, and the
    // shared tick counter moves on twice in it.
    if (o.on[slot] == 2) {
        const Look look = lookOf(o, slot, true);
        if (!stepDue(o, slot, look.every)) return;
        int& column = o.frame[slot];
        column += 1;
        if (column <= 10) showCell(o, slot, look, column, 0);
        // The strike comes at column 4 while the blast is still showing; the slot ends at 12, two
        // steps after the last cell.
        if (column == 4) strike(o, slot);
        if (column == 12) endOneShot(o, slot);
    }
}

// Chooses between the two revival pictures. The hero goes by his own mark. The enemy goes by its
// mark, in the cave also by the hero's mark, and in a stage also by one pair of saved values.
bool largeRevival(const Origin& o) {
    BattleScene& b = o.b;
    if (o.own()) return b.revivalmark[0] == 1;
    return b.revivalmark[1] == 1 || (b.battletype == BATTLE_TYPE_CAVE && b.revivalmark[0] == 1) ||
           (b.battletype == BATTLE_TYPE_STAGE && b.savedata.getrealtempvalue8() == 7 &&
            b.savedata.getrealtempvalue9() == 8);
}

// Slot 14: the revival's picture, then its phase 4, which stands the side up and hands the fight
// back to the state machine.
void revivalSlot(const Origin& o, int slot) {
    BattleScene& b = o.b;
    skeleton::SkeletonAnimation* figure = battlecombat::skeletonOf(b, o.self);
    if (!o.own() && b.monsterinfo && !b.monsterinfo->strMonster.empty() && figure) {
        figure->setVisible(true);
        play(figure, "idle");
    }
    int& column = o.frame[slot];
    int& phase = o.step[slot];  // the row of the picture, 4 once it has played
    o.tick[slot] += 1;
    // Both pictures take twelve steps: two rows of six at 4 ticks make 48 ticks, three rows of
    // four at 6 ticks make 72. The tick is set to 0 on each step, so phase 4 starts its own count
    // from 0.
    if (phase < 4) {
        const bool large = largeRevival(o);
        const int every = large ? 4 : 6;
        if (o.tick[slot] != every) return;
        o.tick[slot] = 0;
        column += 1;
        bool ended = false;
        if (large) {
            if (phase == 0 && column == 6) {
                phase = 1;
                column = 0;
            }
            ended = phase == 1 && column == 6;
            showCell(o, slot, {"Effect/34.png", 530.f, 376.f, every, 1.f}, column, phase);
        } else {
            if (phase == 0 && column == 3) b.playEffectSound("passive29");
            if (phase < 2 && column == 4) {
                phase += 1;
                column = 0;
            }
            ended = phase == 2 && column == 4;
            showCell(o, slot, {"Effect/29.png", 298.f, 191.5f, every, 2.f}, column, phase);
        }
        if (ended) {
            hideSprite(o, slot);
            // The slot stays on after its picture is hidden, because the figure still has to stand
            // up in phase 4.
            phase = 4;
        }
        return;
    }
    // In phase 4 the tick is a plain clock: the figure rises at 20, goes to idle at 56, and the
    // fight goes on at 108. These three must keep their order.
    if (o.tick[slot] == 20) {
        b.playEffectSound("revival");
        play(figure, "revival");
        if (o.own()) play(b.herooverlay, "revival");
        b.charfirstbuffFunction(o.self, 29);
    } else if (o.tick[slot] == 56) {
        play(figure, "idle");
        if (o.own()) play(b.herooverlay, "idle");
    }
    if (o.tick[slot] >= 108) {
        o.tick[slot] = 0;
        // The motion state returns to the fight only here, with the swing count at 0, so a revival
        // slot that stopped early would leave the battle waiting.
        b.motionstate = MOTION_FIGHT;
        b.swingcount = 0;
        o.on[slot] = 0;
    }
}

// Sends a slot to the routine for its kind. Anything not named falls to timedSlot, so a new
// one-shot needs its own case or it would be treated as an effect that ends by seconds.
void runSlot(const Origin& o, int slot) {
    switch (slot) {
        case 1:
        case 10:
            doubleSlot(o, slot);
            break;
        case 3:
            // Slot 3 is just a picture: -1 is a column that is not reached, so it strikes nobody.
            oneRow(o, slot, 7, -1, 8);
            break;
        case 4:
            healSheet(o, slot);
            break;
        case 5:
            oneRow(o, slot, 8, 2, 9);
            break;
        case 8:
            oneRow(o, slot, 9, 6, 11);
            break;
        case 12:
            twoRows(o, slot, 4, 3, 0);
            break;
        case 14:
            revivalSlot(o, slot);
            break;
        case 22:
            bombSlot(o, slot);
            break;
        case 24:
            twoRows(o, slot, 6, 2, 1);
            break;
        default:
            timedSlot(o, slot);
            break;
    }
}

// The order is part of the rules: a strike from a lower slot changes HP and motion state before a
// higher slot of the same side runs. Slots 16, 17, 18 and 26 are not run here.
constexpr int kSlotOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 20, 21, 22, 23, 24, 25, 27};

}  // namespace

void BattleScene::effectFunction(float dt) {
    // The hero's effects go first. If one of them fells the enemy, an enemy strike due in the same
    // tick shows its number but takes no HP.
    for (int side = 0; side < 2; ++side) {
        const Origin origin(*this, side, dt);
        for (int slot : kSlotOrder) {
            // Read just before each slot runs, so a slot switched on by an earlier one is carried
            // forward in the same tick.
            if (origin.on[slot] != 0) runSlot(origin, slot);
        }
    }
}
