// The end of a battle: the values that the HUD's end controller and the result screens read, by
// battle kind, when the end phase reaches 4 (won, scored, or a player opponent still standing at
// the time-out) or 7 (lost), when the hero's fall has been counted out, and when the clock runs
// out during the exchange.
#include <cstdint>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/GameManager.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/EaseExponentialOut.h"
#include "engine/director/actions/FadeOut.h"
#include "engine/director/actions/MoveTo.h"
#include "engine/director/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "skeleton/SkeletonAnimation.h"

using battlecombat::playScaled;

namespace {

// The tower's starting HP: the World tower's in the cross-server town, else the guild tower's.
double towerHp() { return GameManager::getInstance()->lobbyMode == 1 ? 3500000000.0 : 2500000000.0; }

// Needs both halves: hp left before the clock has run out does not count, and a time-out with
// hp[1] at 0 still goes down as a win. The results that test this turn from 1 to 2 when it holds.
bool enemyStands(BattleScene& b) { return b.savedata.gettimeover() == 1 && b.hp[1] > 0; }

// The doll's damage replaces its starting HP once: later ticks of the same end leave it.
void writeDollDamage(BattleScene& b) {
    // The guard matters because the next assignment reads and overwrites the same field. With 1000
    // HP at the start and 400 left, the field becomes 600; a second pass would make it 200. All
    // three ends of a battle share this flag.
    if (b.dolldamagewritten) return;
    b.dolldamagewritten = true;
    GameManager* gm = GameManager::getInstance();
    // The subtraction is done in double because the HP left is mixed in, and the cast back drops
    // any fraction.
    gm->worldGuildOpponentDollHp = static_cast<int64_t>(static_cast<double>(gm->worldGuildOpponentDollHp) - b.hp[1]);
}

// Puts both fighters and their overlays at rest. The dragon and tower branches of the time-out
// don't use it and put only the hero's pair to idle.
void idleFour(BattleScene& b) {
    playScaled(b.heroskeleton, "idle", 1.f);
    playScaled(b.herooverlay, "idle", 1.f);
    playScaled(b.sangdeskeleton, "idle", 1.f);
    playScaled(b.sangdeoverlay, "idle", 1.f);
}

// The time-over banner of tower defence: a text flying in where names are texts, else the title
// skeleton's "end".
void towerTimeOverBanner(BattleScene& b) {
    GameManager* gm = GameManager::getInstance();
    // For a language outside this list the skeleton animation is the whole banner, and a scene
    // without a title skeleton shows nothing.
    if (!battlecombat::isOneOf(gm->language, {2, 4, 5, 7, 11, 21, 23, 24})) {
        if (b.titleskeleton) b.titleskeleton->setAnimation(0, "end", false);
        return;
    }
    engine::Label* label =
        engine::Label::createWithTTF(gm->getLanguageString("globalstr1409"), gm->getLanguageString3(), 55.f);
    if (!label) return;
    label->enableShadow(engine::Color4B(153, 122, 0, 255), engine::Size(2.f, -2.f));
    label->setTextColor(engine::Color4B(245, 245, 245, 255));
    label->enableOutline(engine::Color4B(225, 224, 0, 255), 5);
    label->setPosition(1500.f, 350.f);
    // The text slides from x 1500 to 650 in one second, slowing as it arrives, holds for half a
    // second and fades in another half, two seconds in all. The closing nullptr ends the argument
    // list and has to stay last.
    label->runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(1.f, engine::Vec2(650.f, 350.f))),
        engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f), nullptr));
    b.addChild(label, 99999);
}

}  // namespace

namespace battlecombat {

// Apart from the doll's damage, each value is set outright rather than added to, so running this
// again with the same battle state writes the same results.
void endPhaseStep(BattleScene& b) {
    SaveData& sd = b.savedata;
    // Leaving MOTION_SWINGING also keeps the first half of timeOutStep from starting after the
    // battle has ended.
    b.motionstate = MOTION_FINISHED;
    switch (b.battletype) {
        case BATTLE_TYPE_ARENA:
            sd.setgameovercnt(1);
            sd.setsenddrahellcode(3);
            // The win values above are the default and are overwritten here. An opponent still
            // standing at the time-out gives 5 and 2, the same pair that heroDownEnd writes when
            // the hero falls.
            if (enemyStands(b)) {
                sd.setsenddrahellcode(5);
                sd.setgameovercnt(2);
            }
            // Arena, hell and pure arena share this fight code, so the code sent with it tells
            // them apart: 3 or 5 for arena, 2 for hell, 4 or 6 for pure arena.
            sd.setwhatfightcnt(FIGHT_END_VSHELLPURE);
            break;
        case BATTLE_TYPE_GUILDVS:
            sd.setgameovercnt(enemyStands(b) ? 2 : 1);
            sd.setwhatfightcnt(FIGHT_END_GUILDVS);
            break;
        case BATTLE_TYPE_DRAGONRAID:
            sd.setgameovercnt(1);
            // Here the field carries the dragon's level, not a fixed code for the kind of battle.
            sd.setsenddrahellcode(b.dragonlevel);
            sd.setwhatfightcnt(FIGHT_END_DRAGONRAID);
            // The score is the damage dealt: a dragon that began with 1,000,000 HP and has 250,000
            // left gives 750,000.
            sd.setdrahellnowvalue(b.dragonhp - b.hp[1]);
            break;
        case BATTLE_TYPE_MIRROR:
            sd.setgameovercnt(1);
            sd.setwhatfightcnt(FIGHT_END_MIRROR);
            break;
        case BATTLE_TYPE_HELL:
            sd.setdrahellnowvalue(b.hellscore);
            sd.setgameovercnt(1);
            sd.setsenddrahellcode(2);
            sd.setwhatfightcnt(FIGHT_END_VSHELLPURE);
            break;
        case BATTLE_TYPE_PUREARENA:
            sd.setgameovercnt(1);
            sd.setsenddrahellcode(4);
            if (enemyStands(b)) {
                sd.setsenddrahellcode(6);
                sd.setgameovercnt(2);
            }
            sd.setwhatfightcnt(FIGHT_END_VSHELLPURE);
            break;
        case BATTLE_TYPE_TOWERDEFENCE:
            sd.setgameovercnt(1);
            sd.setsenddrahellcode(1);
            sd.setwhatfightcnt(FIGHT_END_TOWERDEFENCE);
            // Damage is the starting HP less what remains, so 2,400,000,000 left of the guild
            // tower's 2,500,000,000 gives 100,000,000. It holds only if hp[1] began at the figure
            // towerHp returns for the current lobby mode.
            sd.setserverTowerDamage(towerHp() - b.hp[1]);
            break;
        case BATTLE_TYPE_ILLUSION:
            sd.setgameovercnt(1);
            sd.setwhatfightcnt(FIGHT_END_ILLUSION);
            break;
        case BATTLE_TYPE_GUILDDOLL:
            sd.setgameovercnt(enemyStands(b) ? 2 : 1);
            writeDollDamage(b);
            sd.setwhatfightcnt(FIGHT_END_GUILDDOLL);
            break;
        case BATTLE_TYPE_INFINITETOWER:
            sd.setgameovercnt(enemyStands(b) ? 2 : 1);
            sd.setwhatfightcnt(FIGHT_END_INFINITETOWER);
            break;
        case BATTLE_TYPE_STAGE:
            sd.setgameovercnt(1);
            sd.setwhatfightcnt(FIGHT_END_STAGE);
            break;
        case BATTLE_TYPE_CAVE:
            sd.setgameovercnt(1);
            sd.setwhatfightcnt(FIGHT_END_CAVE);
            break;
        // Other kinds only have their motion finished; their result values stay as they were.
        default:
            break;
    }
}

// Works off swingcount, which must pass through the exact values tested here, as a count that
// jumps over one would miss that step. The wait is 180 for raid and tower, 160 for illusion and
// 100 for the rest.
void heroDownEnd(BattleScene& b) {
    SaveData& sd = b.savedata;
    if (b.battletype == BATTLE_TYPE_DRAGONRAID || b.battletype == BATTLE_TYPE_TOWERDEFENCE) {
        if (b.swingcount != 180) return;
        b.motionstate = MOTION_FINISHED;
        b.swingcount = 0;
        // These two kinds are scored by damage, so the hero's fall still gives 1 and not the 2 of
        // a loss.
        sd.setgameovercnt(1);
        sd.setsenddrahellcode(b.dragonlevel);
        if (b.battletype == BATTLE_TYPE_TOWERDEFENCE) {
            sd.setwhatfightcnt(FIGHT_END_TOWERDEFENCE);
            sd.setserverTowerDamage(towerHp() - b.hp[1]);
        } else {
            sd.setwhatfightcnt(FIGHT_END_DRAGONRAID);
            sd.setdrahellnowvalue(b.dragonhp - b.hp[1]);
        }
        return;
    }
    if (b.battletype == BATTLE_TYPE_ILLUSION) {
        // Illusion acts at two moments: the box and the saved step at the first count, the result
        // at 160. Step 10 divides by 5, so it opens the box and saves 11; step 12 does neither.
        if (b.swingcount == 1) {
            sd.setrealtempvalue11(1);
            if (b.illusionstep % 5 == 0) {
                b.getboxFunction();
                sd.setillusionStep(b.illusionstep + 1);
            }
        }
        if (b.swingcount == 160) {
            b.motionstate = MOTION_FINISHED;
            b.swingcount = 0;
            sd.setgameovercnt(1);
            sd.setwhatfightcnt(FIGHT_END_ILLUSION);
        }
        return;
    }
    if (b.swingcount != 100) return;
    b.motionstate = MOTION_FINISHED;
    b.swingcount = 0;
    switch (b.battletype) {
        case BATTLE_TYPE_ARENA:
            sd.setsenddrahellcode(5);
            sd.setgameovercnt(2);
            sd.setwhatfightcnt(FIGHT_END_VSHELLPURE);
            break;
        case BATTLE_TYPE_GUILDVS:
            sd.setgameovercnt(2);
            sd.setwhatfightcnt(FIGHT_END_GUILDVS);
            break;
        case BATTLE_TYPE_HELL:  // the run is over and scored
            sd.setdrahellnowvalue(b.hellscore);
            sd.setgameovercnt(1);
            sd.setsenddrahellcode(2);
            sd.setwhatfightcnt(FIGHT_END_VSHELLPURE);
            break;
        case BATTLE_TYPE_MIRROR:
            sd.setgameovercnt(2);
            sd.setwhatfightcnt(FIGHT_END_MIRROR);
            break;
        case BATTLE_TYPE_PUREARENA:
            sd.setgameovercnt(2);
            sd.setsenddrahellcode(6);
            sd.setwhatfightcnt(FIGHT_END_VSHELLPURE);
            break;
        case BATTLE_TYPE_GUILDDOLL:
            sd.setgameovercnt(2);
            writeDollDamage(b);
            sd.setwhatfightcnt(FIGHT_END_GUILDDOLL);
            break;
        case BATTLE_TYPE_INFINITETOWER:
            sd.setgameovercnt(2);
            sd.setwhatfightcnt(FIGHT_END_INFINITETOWER);
            break;
        case BATTLE_TYPE_STAGE:
            sd.setgameovercnt(2);
            sd.setwhatfightcnt(FIGHT_END_STAGE);
            break;
        case BATTLE_TYPE_CAVE:
            sd.setgameovercnt(2);
            sd.setwhatfightcnt(FIGHT_END_CAVE);
            break;
        // Unlike endPhaseStep, an unlisted kind still gets the loss result here, with the fight
        // code untouched.
        default:
            sd.setgameovercnt(2);
            break;
    }
}

void timeOutStep(BattleScene& b) {
    SaveData& sd = b.savedata;
    // The motion state is the latch: the next line changes it, so this half runs once although the
    // time-over flag stays set.
    if (sd.gettimeover() == 1 && b.motionstate == MOTION_SWINGING) {
        b.motionstate = MOTION_FINISHED;
        // The record is tested first, so the dragon check is made only when there is one. Such a
        // dragon takes the branch below whatever the battle type, with 6 unless it is the raid.
        const bool dragonRecord = b.monsterinfo && b.getCheckDragonType();
        if (b.battletype == BATTLE_TYPE_DRAGONRAID || dragonRecord) {
            sd.setrealtempvalue11(b.battletype == BATTLE_TYPE_DRAGONRAID ? 5 : 6);
            playScaled(b.heroskeleton, "idle", 1.f);
            playScaled(b.herooverlay, "idle", 1.f);
            play(b.bossskeleton, "breath_end");
            expireEffects(b, 0);
        } else if (isOneOf(b.battletype, {1, 2, 5})) {
            sd.setrealtempvalue11(5);
            idleFour(b);
            expireEffects(b, 0);
            expireEffects(b, 1);
        } else if (b.battletype == BATTLE_TYPE_PUREARENA) {
            sd.setrealtempvalue11(5);
            idleFour(b);
        } else if (b.battletype == BATTLE_TYPE_TOWERDEFENCE) {
            sd.setrealtempvalue11(5);
            play(b.heroskeleton, "idle");
            play(b.herooverlay, "idle");
            towerTimeOverBanner(b);
            // The fight can leave the hero's skeletons at the attack speed's time scale, as the
            // enemy's passive 25 does, and idle would keep that pace without this reset.
            setTimeScale(b.heroskeleton, 1.f);
            setTimeScale(b.herooverlay, 1.f);
            expireEffects(b, 0);
        } else if (b.battletype == BATTLE_TYPE_ILLUSION) {
            sd.setrealtempvalue11(1);
            idleFour(b);
            expireEffects(b, 0);
            if (b.illusionstep % 5 == 0) {
                b.getboxFunction();
                sd.setillusionStep(b.illusionstep + 1);
            }
        } else {
            sd.setrealtempvalue11(6);
            idleFour(b);
            expireEffects(b, 0);
            expireEffects(b, 1);
        }
        if (b.battletype != BATTLE_TYPE_PUREARENA) b.bufficonFunction();
    }

    // None of the branches above writes 7 directly, so this half waits for the value to be moved
    // there, usually on a later call.
    if (sd.getrealtempvalue11() != 7) return;
    // Replacing the 7 consumes it; otherwise each later call would write the loss again.
    sd.setrealtempvalue11(9999);
    b.motionstate = MOTION_FINISHED;
    sd.setgameovercnt(2);
    switch (b.battletype) {
        case BATTLE_TYPE_MIRROR:
            sd.setwhatfightcnt(FIGHT_END_MIRROR);
            break;
        case BATTLE_TYPE_GUILDDOLL:
            writeDollDamage(b);
            sd.setwhatfightcnt(FIGHT_END_GUILDDOLL);
            break;
        case BATTLE_TYPE_INFINITETOWER:
            sd.setwhatfightcnt(FIGHT_END_INFINITETOWER);
            break;
        case BATTLE_TYPE_STAGE:
            sd.setwhatfightcnt(FIGHT_END_STAGE);
            break;
        case BATTLE_TYPE_CAVE:
            sd.setwhatfightcnt(FIGHT_END_CAVE);
            break;
        default:
            break;
    }
}

}  // namespace battlecombat
