// The enemy's passives, tried after each of its swings: one pair (passive id, chance) per call,
// each of the eighteen passive ids rolled in turn. A passive that starts puts its picture on the
// field, its icon on the row of the side it acts on and its change on that side's values; the
// effect resolver carries it on and gives the change back.
#include <algorithm>
#include <cstdlib>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

enum class Look { AsBuilt, One, Two, OneInCave, Flipped };

// What blocks a passive: its record's seconds, its record's state, or both.
enum Block { kBySeconds = 1, kByState = 2 };

struct EnemyPassive {
    int id;
    int record;
    int block;
    int alsoRecord;  // a second record blocking by its seconds, or -1
    const char* sound;
    const char* picture;
    float width;
    float height;
    Look look;
    int iconList;  // -1: no icon
    int nameSide;  // -1: no name
    int nameId;
};

// In the order in which each call rolls them.
constexpr EnemyPassive kPassives[] = {
    {5, 0, kBySeconds | kByState, -1, "passive5", "Effect/5.png", 156.f, 74.f, Look::One, 0, 0, 5},
    {9, 1, kBySeconds, 10, "passive9", "Effect/9.png", 256.f, 256.f, Look::AsBuilt, -1, 1, 9},
    {10, 2, kBySeconds, -1, "passive10", "Effect/10.png", 160.f, 258.f, Look::AsBuilt, 0, 0, 10},
    {14, 3, kByState, -1, "passiveheal", "Effect/14.png", 256.f, 256.f, Look::AsBuilt, -1, -1, 0},
    {15, 4, kByState, -1, nullptr, "Effect/15.png", 373.f, 124.f, Look::Flipped, -1, -1, 0},
    {16, 5, kByState, -1, "passive16", "Effect/16.png", 136.f, 166.f, Look::Two, -1, -1, 0},
    {17, 6, kBySeconds, -1, "passive17", "Effect/17.png", 224.f, 220.f, Look::AsBuilt, 1, 1, 17},
    {20, 7, kBySeconds, -1, "passive20", "Effect/20.png", 312.f, 180.f, Look::OneInCave, 0, 0, 10},
    {21, 8, kByState, -1, "passive21", "Effect/21.png", 198.f, 422.f, Look::AsBuilt, -1, -1, 0},
    {22, 9, kBySeconds, -1, "passive17", "Effect/22.png", 234.f, 236.f, Look::AsBuilt, 1, 1, 17},
    {24, 10, kBySeconds, 1, "passive9", "Effect/9.png", 256.f, 256.f, Look::AsBuilt, -1, 1, 24},
    {25, 11, kBySeconds, -1, "passive25", "Effect/25.png", 275.f, 127.f, Look::OneInCave, 0, 0, 25},
    {26, 12, kByState, -1, "passive26", "Effect/26.png", 493.f, 350.f, Look::Flipped, -1, -1, 0},
    {27, 13, kBySeconds, -1, "passive27", "Effect/27.png", 210.5f, 240.f, Look::Two, 1, 1, 17},
    {30, 15, kBySeconds, -1, "passive30", "Effect/30.png", 332.f, 224.f, Look::AsBuilt, 0, 0, 10},
    {31, 24, kBySeconds | kByState, -1, "passive26", "Effect/31.png", 526.f, 554.f, Look::Flipped, -1, -1, 0},
    {32, 25, kBySeconds, -1, "passive27", "Effect/32.png", 481.f, 454.f, Look::One, 1, 1, 17},
    {35, 27, kBySeconds, -1, "passive30", "Effect/35.png", 511.f, 432.f, Look::AsBuilt, 0, 0, 10},
};

// The sheets of several rows start from their first row.
bool resetsRow(int id) { return battlecombat::isOneOf(id, {15, 25, 26, 30, 31, 32, 35}); }

bool isFree(const BattleScene& b, const EnemyPassive& p) {
    if ((p.block & kBySeconds) && b.sangdepassivetime[p.record] != 0) return false;
    if ((p.block & kByState) && b.sangdepassiveon[p.record] != 0) return false;
    if (p.alsoRecord >= 0 && b.sangdepassivetime[p.alsoRecord] != 0) return false;
    return true;
}

int pct(const BattleScene& b, int id) { return b.valuedata.specialpersentvalue(id); }

// The hero's defence falls, and the enemy's rises, by tenths of the base, each division dropping
// its remainder.
void lowerHeroDefence(BattleScene& b, int id) { b.defence[0] -= (pct(b, id) / 10) * (b.basedefence[0] / 10); }
void raiseEnemyDefence(BattleScene& b, int id) { b.defence[1] += (pct(b, id) / 10) * (b.basedefence[1] / 10); }

void restartText(BattleScene& b, int text) {
    b.sangdepulseopacity[text] = 255;
    b.sangdepulsephase[text] = 0;
    b.sangdepulsehold[text] = 0;
}

void start(BattleScene& b, const EnemyPassive& p) {
    b.makePool(BattleScene::POOL_PASSIVE_EFFECTS);
    if (p.sound) b.playEffectSound(p.sound);
    const int k = p.record;
    const int seconds = b.valuedata.specialsecond(p.id);
    if (seconds > 0) b.sangdepassivetime[k] = seconds;
    b.sangdepassiveelapsed[k] = 0.f;
    b.sangdepassiveframe[k] = 0;
    b.sangdepassivetick[k] = 0;
    if (resetsRow(p.id)) b.sangdepassivestep[k] = 0;
    b.sangdepassiveon[k] = 1;

    b.topz += 1;
    if (engine::Sprite* sprite = b.sangdepassivesprite[k]) {
        sprite->setLocalZOrder(b.topz);
        sprite->initWithFile(p.picture, engine::Rect(0.f, 0.f, p.width, p.height));
        sprite->setVisible(true);
        switch (p.look) {
            case Look::One: sprite->setScale(1.f); break;
            case Look::Two: sprite->setScale(2.f); break;
            case Look::OneInCave:
                if (b.battletype == BATTLE_TYPE_CAVE) sprite->setScale(1.f);
                break;
            case Look::Flipped: sprite->setFlippedX(true); break;
            case Look::AsBuilt: break;
        }
    }

    switch (p.id) {
        case 5:
            battlecombat::playScaled(b.heroskeleton, "stun", 1.f);
            battlecombat::playScaled(b.herooverlay, "stun", 1.f);
            break;
        case 14: {
            const int heal = static_cast<int>((b.maxhp[1] / 100.0) * pct(b, 14));
            battlecombat::startNumber(b, 1, 0, "Ingame/healnumber.png", 24, 30, heal, 2.5f, 780.f, 770.f, 370.f, true);
            if (b.hp[1] < b.maxhp[1]) b.hp[1] = std::min(b.hp[1] + heal, b.maxhp[1]);
            b.sangdehpFunction();
            break;
        }
        case 15:
            // The heal of the enemy's last swing waits, hidden, for the effect's step.
            battlecombat::startNumber(b, 1, 1, "Ingame/healnumber.png", 24, 30, b.lastdamage[1], 2.5f, 780.f, 770.f,
                                      400.f, false);
            break;
        case 17: restartText(b, 0); break;
        case 22: restartText(b, 1); break;
        case 27:
        case 32: restartText(b, 2); break;
        default: break;
    }

    if (p.iconList >= 0) {
        battlecombat::pushIcon(b, p.iconList, 1000 + p.id);
        b.bufficonFunction();
    }
    if (p.nameSide >= 0) b.charfirstbuffFunction(p.nameSide, p.nameId);

    switch (p.id) {
        case 10:
        case 20:
        case 30:
        case 35: lowerHeroDefence(b, p.id); break;
        case 17:
        case 22:
        case 27:
        case 32: raiseEnemyDefence(b, p.id); break;
        case 25:
            b.attackspeed[0] += (b.baseattackspeed[0] / -10.f) * static_cast<float>(pct(b, 25) / 10);
            if (b.hp[0] > 0) {
                battlecombat::setTimeScale(b.heroskeleton, b.attackspeed[0]);
                battlecombat::setTimeScale(b.herooverlay, b.attackspeed[0]);
            }
            break;
        default: break;
    }
}

}  // namespace

void BattleScene::hostilepassiveskillFunctionLoof(int slot) {
    if (slot < 0 || slot > 3) return;
    // A fighter with a build, and every monster record, brings its four pairs; the campaign's and
    // the cave's monsters have the one passive that their set-up put first.
    const bool pairs = battlecombat::isOneOf(battletype, {1, 2, 6, 10}) || monsterinfo;
    const sGearPassive pair = pairs ? sangdegearpassive[slot] : sangdegearpassive[0];
    for (const EnemyPassive& p : kPassives) {
        const int r = std::rand() % 100;
        if (pair.code == p.id && r < pair.value && isFree(*this, p)) start(*this, p);
    }
}
