// The hero's gear passives, tried after each of his swings; the buff icons and buff titles of both
// sides; the illusion trial's step marker; the strike layout of active skill 33.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

// Where an effect sprite goes in the drawing order of a boss battle: nowhere special, 900 higher
// in a dragon raid or against a dragon record, or 900 higher in every boss battle.
enum class BossZ { Never, RaidOrDragon, DragonLayout };

// Scale after the picture is cut: always, or (kCaveOnly) 1 in the cave and none elsewhere.
constexpr float kCaveOnly = -1.f;

// The slot indexes mypassiveon, mypassivetick, mypassivetime, mypassivesprite and the other
// mypassive arrays, so two rows with the same slot would overwrite each other's counters. Slot 14
// is left out of the table because the hero's revival picture runs there.
struct OwnPassive {
    int id;
    int slot;  // effect slot of the passive
    const char* sound;
    const char* picture;
    float width;
    float height;
    float scale;
    BossZ bossZ;
    bool rowReset;  // sheets of several rows start at row 0
};

// In the order in which a swing tries them.
constexpr OwnPassive kOwnPassives[] = {
    {5, 0, "passive5", "Effect/5.png", 156.f, 74.f, kCaveOnly, BossZ::Never, false},
    {9, 1, "passive9", "Effect/9.png", 256.f, 256.f, 1.f, BossZ::RaidOrDragon, false},
    {10, 2, "passive10", "Effect/10.png", 80.f, 129.f, 2.f, BossZ::Never, false},
    {14, 3, "passiveheal", "Effect/14.png", 256.f, 256.f, 1.f, BossZ::DragonLayout, false},
    {15, 4, nullptr, "Effect/15.png", 373.f, 124.f, 1.f, BossZ::DragonLayout, true},
    {16, 5, "passive16", "Effect/16.png", 136.f, 166.f, 2.f, BossZ::DragonLayout, false},
    {17, 6, "passive17", "Effect/17.png", 224.f, 220.f, 1.f, BossZ::Never, false},
    {20, 7, "passive20", "Effect/20.png", 312.f, 180.f, 1.f, BossZ::Never, false},
    {21, 8, "passive21", "Effect/21.png", 198.f, 422.f, 1.f, BossZ::DragonLayout, false},
    {22, 9, "passive17", "Effect/22.png", 234.f, 236.f, 1.f, BossZ::DragonLayout, false},
    {24, 10, "passive9", "Effect/9.png", 256.f, 256.f, 1.f, BossZ::DragonLayout, false},
    {25, 11, "passive25", "Effect/25.png", 275.f, 127.f, 1.f, BossZ::DragonLayout, true},
    {26, 12, "passive26", "Effect/26.png", 493.f, 350.f, 1.f, BossZ::DragonLayout, true},
    {27, 13, "passive27", "Effect/27.png", 210.5f, 240.f, 2.f, BossZ::Never, false},
    {30, 15, "passive30", "Effect/30.png", 332.f, 224.f, kCaveOnly, BossZ::Never, true},
    {31, 24, "passive26", "Effect/31.png", 526.f, 554.f, 1.f, BossZ::DragonLayout, true},
    {32, 25, "passive27", "Effect/32.png", 481.f, 454.f, 1.f, BossZ::Never, true},
    {35, 27, "passive30", "Effect/35.png", 511.f, 432.f, 1.f, BossZ::Never, true},
};

// The stun and the enemy's defence breaks do not act against a boss.
bool testedAgainstBoss(int id) { return !battlecombat::isOneOf(id, {5, 10, 20, 30, 35}); }

// A passive with no duration is free once its effect flag is back to 0. One with a duration is
// free once its countdown is 0, whether or not its picture has ended, except for id 5, which needs
// both. For example, with mypassivetime[10] at 3, passive 9 is refused even though its own slot 1
// stands at 0.
bool isFree(const BattleScene& b, const OwnPassive& p) {
    const int seconds = b.valuedata.specialsecond(p.id);
    if (seconds <= 0) return b.mypassiveon[p.slot] == 0;
    if (b.mypassivetime[p.slot] != 0) return false;
    // The two doubles exclude each other; the stun also waits for its picture.
    if (p.id == 9) return b.mypassivetime[10] == 0;
    if (p.id == 24) return b.mypassivetime[1] == 0;
    if (p.id == 5) return b.mypassiveon[0] == 0;
    return true;
}

// The pulse index is picked in startPassive: 17 takes 0, 22 takes 1, and 27 and 32 share 2, so a
// start of either of those two begins the shared pulse again.
void resetPulse(BattleScene& b, int pulse) {
    b.mypulseopacity[pulse] = 255;
    b.mypulsephase[pulse] = 0;
    b.mypulsehold[pulse] = 0;
}

// The share is taken from basedefence, not from the current defence, so several raises add up
// without compounding. With a base of 200 and a value of 30 the hero gains 20 * 3 = 60.
void raiseOwnDefence(BattleScene& b, int id) {
    b.defence[0] += (b.basedefence[0] / 10) * (b.valuedata.specialpersentvalue(id) / 10);
}

void breakEnemyDefence(BattleScene& b, int id) {
    b.defence[1] -= (b.basedefence[1] / 10) * (b.valuedata.specialpersentvalue(id) / 10);
}

// The icon has to be pushed before bufficonFunction runs, since that call redraws from the stored
// slots. List 0 belongs to the hero and list 1 to the enemy.
void pushAndShow(BattleScene& b, int list, int id) {
    battlecombat::pushIcon(b, list, id);
    b.bufficonFunction();
}

// The floating number shows the whole heal even where the HP gain is cut at the maximum. With
// maxhp 1050 and a value of 10 the heal is 10.5 * 10 = 105; a hero at 1000 HP goes to 1050 while
// the number reads 105.
void passiveHeal(BattleScene& b, bool dragon) {
    const int heal = static_cast<int>((b.maxhp[0] / 100.0) * b.valuedata.specialpersentvalue(14));
    battlecombat::startNumber(b, 0, 0, "Ingame/healnumber.png", 24, 30, heal, 2.5f, dragon ? 535.f : 500.f,
                              dragon ? 525.f : 490.f, dragon ? 320.f : 370.f, true);
    // The test keeps HP that already stands above the maximum; std::min alone would pull it down.
    if (b.hp[0] < b.maxhp[0]) b.hp[0] = std::min(b.hp[0] + heal, b.maxhp[0]);
    b.myhpFunction();
}

// The divisor is negative, so the added term lowers the speed. A base of 1.0 and a value of 20 add
// -0.1 * 2, taking an untouched speed from 1.0 to 0.8. The animation's time scale is then set to
// the new speed so that the movements keep pace with it.
void slowEnemy(BattleScene& b, bool dragon) {
    b.attackspeed[1] += static_cast<float>((b.baseattackspeed[1] / -10.0) * (b.valuedata.specialpersentvalue(25) / 10));
    if (dragon) {
        battlecombat::setTimeScale(b.bossskeleton, b.attackspeed[1]);
    } else if (b.hp[1] > 0) {
        battlecombat::setTimeScale(b.sangdeskeleton, b.attackspeed[1]);
        battlecombat::setTimeScale(b.sangdeoverlay, b.attackspeed[1]);
    }
}

// Sets the slot's running state first, then the picture, then the passive's own consequence by id.
// The pool is asked for at the top because the sprite read further down comes from it, and a
// missing sprite skips the picture but not the consequence.
void startPassive(BattleScene& b, const OwnPassive& p, bool dragon) {
    b.makePool(BattleScene::POOL_PASSIVE_EFFECTS);
    if (p.sound) b.playEffectSound(p.sound);
    b.mypassiveon[p.slot] = 1;
    b.mypassivetick[p.slot] = 0;
    b.mypassiveframe[p.slot] = 0;
    b.mypassiveelapsed[p.slot] = 0.f;
    if (p.rowReset) b.mypassivestep[p.slot] = 0;
    const int seconds = b.valuedata.specialsecond(p.id);
    // This countdown is what isFree tests, so it must be set in the same swing; otherwise a second
    // gear slot with the same code could start the passive again at once and stack its bonus.
    if (seconds > 0) b.mypassivetime[p.slot] = seconds;

    b.topz += 1;
    const bool raidOrDragon =
        b.battletype == BATTLE_TYPE_DRAGONRAID || (b.monsterinfo && b.monsterinfo->nDragonType >= 1);
    const bool higher = (p.bossZ == BossZ::RaidOrDragon && raidOrDragon) || (p.bossZ == BossZ::DragonLayout && dragon);
    if (engine::Sprite* sprite = b.mypassivesprite[p.slot]) {
        // InitSpine adds the dragon at order 900, so the extra 900 lifts the picture in front of
        // it: with topz at 12 the sprite goes to 912 instead of 12, which would lie behind the
        // dragon.
        sprite->setLocalZOrder(higher ? b.topz + 900 : b.topz);
        sprite->setVisible(true);
        sprite->initWithFile(p.picture, engine::Rect(0.f, 0.f, p.width, p.height));
        if (p.scale > 0.f) {
            sprite->setScale(p.scale);
        } else if (p.scale == kCaveOnly && b.battletype == BATTLE_TYPE_CAVE) {
            sprite->setScale(1.f);
        }
    }

    // The cases group ids that share a consequence. Where a group passes one fixed id to
    // charfirstbuffFunction, its passives share that title, while pushAndShow still gets the real
    // id and so keeps separate icons.
    switch (p.id) {
        case 5:
            battlecombat::playScaled(b.sangdeskeleton, "stun", 1.f);
            battlecombat::playScaled(b.sangdeoverlay, "stun", 1.f);
            pushAndShow(b, 1, 5);
            b.charfirstbuffFunction(1, 5);
            break;
        case 9:
        case 24:
            b.charfirstbuffFunction(0, p.id);  // the bonus and its icon come with the second phase
            break;
        case 10:
        case 20:
        case 30:
        case 35:
            breakEnemyDefence(b, p.id);
            pushAndShow(b, 1, p.id);
            b.charfirstbuffFunction(1, 10);
            break;
        case 14:
            passiveHeal(b, dragon);
            break;
        case 15:
            // The heal of the last swing waits, hidden, for the effect's step.
            battlecombat::startNumber(b, 0, 1, "Ingame/healnumber.png", 24, 30, b.lastdamage[0], 2.5f,
                                      dragon ? 535.f : 500.f, dragon ? 525.f : 490.f, dragon ? 350.f : 400.f, false);
            break;
        case 17:
        case 22:
        case 27:
        case 32:
            resetPulse(b, p.id == 17 ? 0 : p.id == 22 ? 1 : 2);
            raiseOwnDefence(b, p.id);
            pushAndShow(b, 0, p.id);
            b.charfirstbuffFunction(0, 17);
            break;
        case 25:
            slowEnemy(b, dragon);
            pushAndShow(b, 1, 25);
            b.charfirstbuffFunction(1, 25);
            break;
        default:  // 16, 21, 26, 31: the effect resolver strikes
            break;
    }
}

struct TitleText {
    int id;
    const char* key;
    uint8_t r, g, b;
};

// Read only for the languages that write titles as text; the others load a picture named after the
// id. Ids 29 and 41 arrive through revivalTitle, and 40 from the enemy's return in hell training.
constexpr TitleText kTitles[] = {
    {5, "globalstr1186", 140, 100, 190},  {9, "globalstr1187", 255, 234, 0},   {10, "globalstr1188", 140, 100, 190},
    {17, "globalstr1189", 255, 234, 0},   {24, "globalstr1190", 255, 234, 0},  {25, "globalstr1191", 140, 100, 190},
    {29, "globalstr1192", 80, 255, 255},  {31, "globalstr1193", 255, 234, 0},  {32, "globalstr1187", 220, 0, 0},
    {34, "globalstr1194", 60, 237, 67},   {35, "globalstr1195", 220, 0, 0},    {36, "globalstr1196", 80, 255, 255},
    {37, "globalstr1197", 80, 255, 255},  {38, "globalstr1198", 80, 255, 255}, {39, "globalstr1199", 80, 255, 255},
    {40, "globalstr1200", 60, 237, 67},   {41, "globalstr1685", 60, 237, 67},
};

const TitleText* titleOf(int id) {
    for (const TitleText& t : kTitles) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

// Revival is shown as the great revival when the side's set holds passive 34.
int revivalTitle(BattleScene& b, int side) {
    const bool fighterEnemy = battlecombat::isOneOf(b.battletype, {1, 2, 6, 10}) || b.monsterinfo;
    if (fighterEnemy) return b.revivalmark[side] == 1 ? 41 : 29;
    if (side == 0 && b.revivalmark[0] == 1) return 41;
    // In the campaign the enemy's revivalmark is not consulted. Chapter 7, stage 8 is the opponent
    // with code 5 * 7 - 1 = 34, and lastCampaignBoss picks the large picture by the same test, so
    // title and picture have to change together.
    if (side == 1 && b.battletype == BATTLE_TYPE_STAGE && b.savedata.getrealtempvalue8() == 7 &&
        b.savedata.getrealtempvalue9() == 8) {
        return 41;
    }
    return 29;
}

// Tilts alternate between 20..29 and -20..-29. Heights start in 300..499, and one within 20 of its
// left neighbour is moved by 40..59, which leaves at least 20 between them. Next to 470, a height
// of 480 with d = 50 would rise to 530, past 500, so it drops to 430.
void layStrikes(int (&height)[9], int (&tilt)[9]) {
    for (int i = 0; i < 9; ++i) tilt[i] = i % 2 == 0 ? 20 + std::rand() % 10 : -20 - (std::rand() % 10);
    for (int i = 0; i < 9; ++i) {
        int h = 300 + std::rand() % 200;
        // The index test comes first so that the first strike does not read height[-1]. The
        // comparison uses the neighbour's final height, stored at the end of the previous round.
        if (i >= 1 && h >= height[i - 1] - 20 && h <= height[i - 1] + 20) {
            const int c = std::rand() % 2;
            const int d = 40 + std::rand() % 20;
            const int down = h - d;
            const int up = h + d;
            if (up > 500) {
                h = down;
            } else if (down < 300) {
                h = up;
            } else {
                h = c == 0 ? up : down;
            }
        }
        height[i] = h;
    }
}

}  // namespace

// Each gear slot is held against the whole table, with a fresh roll per row. A slot value of 15
// succeeds on rolls 0 to 14, or 15 times in 100. isFree is asked at the moment of starting, so a
// passive begun by one gear slot already blocks the same passive in a later one.
void BattleScene::passiveskillFunction() {
    const bool dragon = battlecombat::dragonLayout(*this);
    for (const sGearPassive& slot : mygearpassive) {
        for (const OwnPassive& p : kOwnPassives) {
            if (dragon && !testedAgainstBoss(p.id)) continue;
            const int r = std::rand() % 100;
            if (slot.code == p.id && r < slot.value && isFree(*this, p)) startPassive(*this, p, dragon);
        }
    }
}

void BattleScene::hostilepassiveskillFunction() {
    if (battlecombat::isOneOf(battletype, {3, 4, 5, 8})) return;
    for (int slot = 0; slot < 4; ++slot) hostilepassiveskillFunctionLoof(slot);
}

// Redraws every icon from bufficonslot and keeps no state of its own, so it can be called after
// any change to the slots. Icons are hidden first, which is how an emptied slot loses its picture.
void BattleScene::bufficonFunction() {
    makePool(POOL_BUFF_ICONS);
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 9; ++k) {
            engine::Sprite* icon = bufficonsprite[side][k];
            if (!icon) continue;
            icon->setVisible(false);
            const int id = bufficonslot[side][k];
            if (id < 1) continue;
            char file[32];
            // Ids from 1000 up share the picture of the id 1000 lower: 1005 loads Item/6/5.png.
            std::snprintf(file, sizeof file, "Item/6/%i.png", id >= 1000 ? id - 1000 : id);
            icon->initWithFile(file);
            icon->setAnchorPoint(side == 0 ? engine::Vec2(0.f, 0.f) : engine::Vec2(1.f, 0.f));
            icon->setVisible(true);
        }
    }
}

// Each side has a ring of three titles. The call resets the next place in the ring to scale 0 and
// full opacity, fills it with text or a picture, and decides how high it stands. A fourth title
// takes the first one's place even if that one is still showing.
void BattleScene::charfirstbuffFunction(int side, int id) {
    if (side < 0 || side > 1) return;
    bufftitlez[side] += 1;
    // The swap must come before the text or the file name is chosen, as both are found by id.
    if (id == 29) id = revivalTitle(*this, side);
    const int p = bufftitleindex[side];
    GameManager* gm = GameManager::getInstance();
    const bool text = battlecombat::isOneOf(gm->language, {2, 4, 5, 7, 11, 21, 23, 24});
    engine::Node* node = text ? static_cast<engine::Node*>(bufftitlelabel[side][p])
                              : static_cast<engine::Node*>(bufftitlesprite[side][p]);
    bufftitlerise[side][p] = 0;
    bufftitleon[side][p] = 1;
    bufftitleopacity[side][p] = 255;
    bufftitlescale[side][p] = 0.f;
    bufftitletick[side][p] = 0;
    bufftitlestack[side][p] = 0;
    if (node) {
        node->setLocalZOrder(bufftitlez[side]);
        node->setScale(0.f);
    }
    if (text) {
        if (engine::Label* label = bufftitlelabel[side][p]) {
            const TitleText* t = titleOf(id);
            label->setString(t ? gm->getLanguageString(t->key) : std::string());
            label->setColor(t ? engine::Color3B(t->r, t->g, t->b) : engine::Color3B(0, 0, 0));
            label->setVisible(true);
        }
    } else if (engine::Sprite* sprite = bufftitlesprite[side][p]) {
        char file[24];
        std::snprintf(file, sizeof file, "char%i.png", id);
        sprite->initWithFile(gm->getLanguageString2("Ingame", file));
        sprite->setVisible(true);
    }

    // A title that comes while the last one or two still stand goes above them.
    const int q = p == 0 ? 2 : p - 1;
    const int o = q == 0 ? 2 : q - 1;
    if (bufftitleon[side][q] != 0) {
        if (bufftitlestack[side][q] == 0 && bufftitleopacity[side][q] >= 151) {
            bufftitlestack[side][p] = 37;
        } else if (bufftitlestack[side][q] == 37 && bufftitleopacity[side][o] >= 151) {
            bufftitlestack[side][p] = 74;
        }
    }
    bufftitleindex[side] = (p + 1) % 3;
}

// A step outside 0..14 leaves all the markers hidden.
void BattleScene::decoDraw() {
    for (engine::Sprite* marker : illusionmarker) {
        if (marker) marker->setVisible(false);
    }
    if (illusionstep >= 0 && illusionstep < 15 && illusionmarker[illusionstep]) {
        illusionmarker[illusionstep]->setVisible(true);
    }
}

// Fills the hero's arrays, and the function below the enemy's, so each side has its own random
// layout.
void BattleScene::gugdeallocationFunction() { layStrikes(strikeheight, striketilt); }

void BattleScene::gugdeallocationFunction2() { layStrikes(sangdestrikeheight, sangdestriketilt); }
