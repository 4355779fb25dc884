// The revivals: the hero's gear revival (state 5) and the first tick of his skill revival (6), the
// enemy's gear revival (7, then 987) and the first tick of its skill revival (66), and hell
// training, whose enemy always comes back (877) while the score grows by the hero's battle power.
// The revival's picture runs in effect slot 14 of its side; the effect resolver ends it.
#include <algorithm>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

using battlecombat::play;
using battlecombat::playScaled;

namespace {

// kOwnPassives goes from slot 13 to 15, so a gear passive of the hero does not disturb a running
// revival picture.
constexpr int kRevivalSlot = 14;
// Number place 5 keeps the revival's heal apart from places 0 and 1, which the gear passives use.
constexpr int kRevivalNumber = 5;

// Effect slot 14 of the side starts, brought to the front, with the large picture (passive 34)
// or the small one.
void startRevivalEffect(BattleScene& b, int side, bool large, int z) {
    b.makePool(BattleScene::POOL_PASSIVE_EFFECTS);
    int* on = side == 0 ? b.mypassiveon : b.sangdepassiveon;
    (side == 0 ? b.mypassivetick : b.sangdepassivetick)[kRevivalSlot] = 0;
    (side == 0 ? b.mypassiveframe : b.sangdepassiveframe)[kRevivalSlot] = 0;
    (side == 0 ? b.mypassivestep : b.sangdepassivestep)[kRevivalSlot] = 0;
    (side == 0 ? b.mypassiveelapsed : b.sangdepassiveelapsed)[kRevivalSlot] = 0.f;
    on[kRevivalSlot] = 1;
    engine::Sprite* sprite = (side == 0 ? b.mypassivesprite : b.sangdepassivesprite)[kRevivalSlot];
    // The counters and the running flag are already set here, so the effect takes its course even
    // when there is no sprite to show it.
    if (!sprite) return;
    sprite->setLocalZOrder(z);
    if (large) {
        sprite->initWithFile("Effect/34.png", engine::Rect(0.f, 0.f, 530.f, 376.f));
        sprite->setScale(1.f);
    } else {
        sprite->initWithFile("Effect/29.png", engine::Rect(0.f, 0.f, 298.f, 191.5f));
        sprite->setScale(2.f);
    }
    sprite->setVisible(true);
}

bool lastCampaignBoss(BattleScene& b) {
    return b.battletype == BATTLE_TYPE_STAGE && b.savedata.getrealtempvalue8() == 7 &&
           b.savedata.getrealtempvalue9() == 8;
}

// Called once per tick. The first tick, with swingcount still 0, ends both sides' effects and lays
// the hero down; the 60th spends the revival and gives the HP. The count goes on past 60, so
// neither part runs twice.
void heroGearRevival(BattleScene& b) {
    if (b.swingcount == 0) {
        battlecombat::expireEffects(b, 0);
        battlecombat::expireEffects(b, 1);
        playScaled(b.heroskeleton, "dead", 1.f);
        playScaled(b.herooverlay, "dead", 1.f);
        playScaled(b.sangdeskeleton, "idle", 1.f);
        playScaled(b.sangdeoverlay, "idle", 1.f);
    }
    b.swingcount += 1;
    if (b.swingcount != 60) return;
    b.playEffectSound("passiveheal");
    b.myrevival = 0;
    b.topz += 1;
    const bool boss = battlecombat::dragonLayout(b);
    startRevivalEffect(b, 0, b.revivalmark[0] == 1, boss ? 900 + b.topz : b.topz);
    // A defended tower's hero gets up without HP: the fight check makes him fall again.
    if (b.battletype == BATTLE_TYPE_TOWERDEFENCE) return;
    // The HP is set to this share, not raised by it: maxhp 2000 and a myrevivalheal of 50 put the
    // hero at 1000.
    const int heal = static_cast<int>(b.maxhp[0] * (b.myrevivalheal / 100.0));
    const bool raid = b.battletype == BATTLE_TYPE_DRAGONRAID || (b.monsterinfo && b.monsterinfo->nDragonType >= 1);
    battlecombat::startNumber(b, 0, kRevivalNumber, "Ingame/healnumber.png", 24, 30, heal, 2.5f, raid ? 575.f : 540.f,
                              530.f, raid ? 350.f : 400.f, true);
    b.hp[0] = heal;
    b.myhpFunction();
    // When the enemy in hell has also fallen, its kill is counted here, once the hero is up.
    // Passing false leaves the hero's animation alone, since he is not to be put into idle from
    // this path.
    if (b.battletype == BATTLE_TYPE_HELL && b.hp[1] <= 0) battlecombat::hellKill(b, false);
}

// Setting swingcount to 1 at the end closes the test at the top, so the fall is started on one
// tick only. In a dragon raid or at a tower the enemy's own body is hidden by InitSpine and gets
// no animation.
void heroSkillRevival(BattleScene& b) {
    if (b.swingcount != 0) return;
    battlecombat::expireEffects(b, 0);
    battlecombat::expireEffects(b, 1);
    playScaled(b.heroskeleton, "dead", 1.f);
    playScaled(b.herooverlay, "dead", 1.f);
    if (b.battletype != BATTLE_TYPE_DRAGONRAID && b.battletype != BATTLE_TYPE_TOWERDEFENCE) {
        playScaled(b.sangdeskeleton, "idle", 1.f);
    }
    if (battlecombat::isOneOf(b.battletype, {1, 2, 6, 10, 77}) || b.monsterinfo) play(b.sangdeoverlay, "idle");
    b.swingcount = 1;  // the skill's own sequence takes it from here
}

void enemySkillRevival(BattleScene& b) {
    if (b.swingcount != 0) return;
    battlecombat::expireEffects(b, 0);
    battlecombat::expireEffects(b, 1);
    playScaled(b.heroskeleton, "idle", 1.f);
    playScaled(b.herooverlay, "idle", 1.f);
    playScaled(b.sangdeskeleton, "dead", 1.f);
    playScaled(b.sangdeoverlay, "dead", 1.f);
    b.swingcount = 1;
}

void enemyFallsForRevival(BattleScene& b) {
    playScaled(b.heroskeleton, "idle", 1.f);
    playScaled(b.herooverlay, "idle", 1.f);
    playScaled(b.sangdeskeleton, "dead", 1.f);
    playScaled(b.sangdeoverlay, "dead", 1.f);
}

}  // namespace

namespace battlecombat {

// The effects are ended before the icons are redrawn, so the redraw shows what is left after that.
// Neither motionstate nor swingcount is set here; the caller has to do that.
void enterEnemyRevival(BattleScene& b) {
    expireEffects(b, 0);
    expireEffects(b, 1);
    b.bufficonFunction();
    enemyFallsForRevival(b);
}

void heroRevivalStep(BattleScene& b) {
    switch (b.motionstate) {
        case MOTION_HEROREVIVEGEAR:
            heroGearRevival(b);
            break;
        case MOTION_HEROREVIVESKILL:
            heroSkillRevival(b);
            break;
        case MOTION_ENEMYREVIVESKILL:
            enemySkillRevival(b);
            break;
        default:
            break;
    }
}

// Lays the enemy down on the first tick and raises it on the 60th. The state then moves on to
// MOTION_ENEMYREVIVALEFFECT with the count back at 0, so the guard at the top ends this sequence.
void enemyRevivalStep(BattleScene& b) {
    if (b.motionstate != MOTION_ENEMYREVIVEGEAR) return;
    if (b.swingcount == 0) enemyFallsForRevival(b);
    b.swingcount += 1;
    if (b.swingcount != 60) return;
    b.playEffectSound("passiveheal");
    b.sangderevival = 0;
    b.motionstate = MOTION_ENEMYREVIVALEFFECT;
    b.swingcount = 0;
    b.topz += 1;
    bool large = false;
    double heal = 0.0;
    if (b.battletype == BATTLE_TYPE_STAGE) {
        large = lastCampaignBoss(b);
        // Campaign opponents come back with fixed tenths of their maximum: out of 1000, the last
        // one gets 900 and the others 600. Elsewhere sangderevivalheal gives the percentage.
        heal = (large ? 9 : 6) * (b.maxhp[1] / 10);
    } else {
        large = b.revivalmark[1] == 1;
        heal = b.maxhp[1] * (b.sangderevivalheal / 100.0);
    }
    startRevivalEffect(b, 1, large, b.topz);
    const int whole = static_cast<int>(heal);
    startNumber(b, 1, kRevivalNumber, "Ingame/healnumber.png", 24, 30, whole, 2.5f, 740.f, 730.f, 400.f, true);
    b.hp[1] = whole;
    // A percentage above 100 lifts the maximum too: 150 percent of 1000 gives 1500 HP and a
    // maximum of 1500. It is done before sangdehpFunction so that HP is not above the maximum when
    // that runs.
    if (b.maxhp[1] < whole) b.maxhp[1] = whole;
    b.sangdehpFunction();
}

// Counts a kill in hell training and starts the enemy's wait for its return. It is reached from
// the enemy's fall or from the end of the hero's gear revival; only the first sends the hero back
// to idle.
void hellKill(BattleScene& b, bool fromEnemyDown) {
    b.sangdeshadowopacity = 255;
    b.sangdeshadowfade = 1;
    expireEffects(b, 0);
    if (fromEnemyDown) {
        playScaled(b.heroskeleton, "idle", 1.f);
        playScaled(b.herooverlay, "idle", 1.f);
    }
    playScaled(b.sangdeskeleton, "dead", 1.f);
    b.motionstate = MOTION_HELLRETURN;
    b.hellscore += b.battlepoint;
    // Must precede fillText, which takes the score from numbertext.
    b.numbercommaFunction(b.hellscore);
    const std::string text = fillText(GameManager::getInstance()->getLanguageString("globalstr172"), b.numbertext);
    setOutlinedText(b.hellscorelabel, text, 27.f);
    b.hellscorescale = 1.3f;
    if (b.hellscorelabel) b.hellscorelabel->setScale(1.3f);
    b.savedata.setanimationcnt1(0);
    b.savedata.setanimationcnt2(0);
}

// The score label shrinks from 1.3 by 0.05 a tick in every state, while the return is counted in
// MOTION_HELLRETURN alone: at 140 the enemy rises, at 178 it stands idle, at 220 the fight goes
// on.
void hellStep(BattleScene& b) {
    if (b.battletype != BATTLE_TYPE_HELL) return;
    if (b.hellscorescale > 1.f) {
        b.hellscorescale = static_cast<float>(std::max(static_cast<double>(b.hellscorescale) - 0.05, 1.0));
        if (b.hellscorelabel) b.hellscorelabel->setScale(b.hellscorescale);
    }
    if (b.motionstate != MOTION_HELLRETURN) return;
    b.hellreturntick += 1;
    if (b.hellreturntick == 140) {
        b.playEffectSound("revival");
        play(b.sangdeskeleton, "revival");
        b.hp[1] = b.maxhp[1];
        // Defence and attack go back to their base values along with the HP, so the breaks
        // suffered by the last enemy do not carry over to the next.
        b.defence[1] = b.basedefence[1];
        b.attack[1] = b.baseattack[1];
        b.sangdehpFunction();
        b.charfirstbuffFunction(1, 40);
    } else if (b.hellreturntick == 178) {
        play(b.sangdeskeleton, "idle");
    } else if (b.hellreturntick == 220) {
        // Cleared here because hellKill does not touch it; the next kill relies on a count that
        // starts from 0.
        b.hellreturntick = 0;
        b.motionstate = MOTION_FIGHT;
    }
}

}  // namespace battlecombat
