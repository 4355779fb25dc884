// The per-tick state machine of the fight: the approach (or the boss's wait), the attack cycle,
// the falls, the move-on walk and the bringing-in of the next enemy, wave or illusion step. The
// revivals and the end of the battle are steps of the same tick that live in their own units.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/BattleCombat.h"
#include "battle/BattleScene.h"
#include "core/BattleMonsterManager.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/MoveTo.h"
#include "engine/director/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

using battlecombat::isOneOf;
using battlecombat::play;
using battlecombat::playScaled;
using battlecombat::setTimeScale;

namespace {

// Pairs with the hero's start at -100. Both move 5 a tick, so when the hero has covered the 580 to
// x 480, an enemy that walks in stands at 1380 - 580 = 800.
constexpr int kEnemyStartX = 1380;

bool walksIn(int type) { return isOneOf(type, {1, 2, 4, 5, 6, 10}); }

// Family A of the enemy's fall: these enemies may revive, and their fall may bring the next one.
bool fallsWithRevival(const BattleScene& b) { return isOneOf(b.battletype, {1, 2, 6, 10, 77}) || b.monsterinfo; }

void setX(engine::Node* node, int x) {
    if (node) node->setPositionX(static_cast<float>(x));
}

// sangdex is the position that counts, and the nodes are set from it. Anything that moves the
// enemy must change sangdex too, or the next step puts it back.
void walkEnemy(BattleScene& b) {
    b.sangdex -= 5;
    setX(b.sangdeskeleton, b.sangdex);
    setX(b.sangdeshadow, b.sangdex - 6);
}

// Only arms the fade. The value 1 is what lets shadowFade, later in the same tick, begin to count.
void armShadowFade(BattleScene& b) {
    b.sangdeshadowopacity = 255;
    b.sangdeshadowfade = 1;
}

// The campaign's difficulty 3 keeps the bosses of stages 1, 3, 5, 7 and 10 standing.
bool stageBossStands(BattleScene& b) {
    return b.savedata.getnormalstrongcnt() == 3 && isOneOf(b.savedata.getrealtempvalue9(), {1, 3, 5, 7, 10});
}

void playBoth(skeleton::SkeletonAnimation* a, skeleton::SkeletonAnimation* c, const char* animation) {
    play(a, animation);
    play(c, animation);
}

// Two ways lead to the fight: in the dragon layout a count of ticks, otherwise the hero's arrival
// at x 480. The hero is not moved here in the dragon layout.
void approach(BattleScene& b) {
    if (battlecombat::dragonLayout(b)) {
        b.sangdewait += 1;
        const int wait = b.battletype == BATTLE_TYPE_TOWERDEFENCE ? 80 : 150;
        // An exact match, so the count has to start below the limit. enemyWalksIn sets it back to
        // 0 for each enemy it brings; a count already past 80 or 150 would leave the battle in the
        // approach.
        if (b.sangdewait == wait) b.motionstate = MOTION_FIGHT;
        return;
    }
    b.herox += 5;
    setX(b.heroskeleton, b.herox);
    setX(b.heroshadow, b.herox + 6);
    if (walksIn(b.battletype)) {
        walkEnemy(b);
    } else if (b.monsterinfo) {
        // An enemy with its own strMonster does not walk. It is put on its fixed spot again at
        // every tick while the hero comes closer.
        if (!b.monsterinfo->strMonster.empty()) {
            if (b.sangdeskeleton) {
                b.sangdeskeleton->setScale(0.95f);
                b.sangdeskeleton->setPosition(static_cast<float>(b.sangdexoffset + 775), 227.f);
            }
            if (b.sangdeshadow) b.sangdeshadow->setPosition(static_cast<float>(b.sangdexoffset + 772), 241.f);
        } else {
            walkEnemy(b);
        }
    }
    // From a start at -100 this is reached on the 116th tick, since 580 / 5 = 116. The state
    // changes before motionFunction tests for the fight, so the first fight step belongs to this
    // same tick.
    if (b.herox >= 480) {
        b.playEffectSound("walk");
        playBoth(b.heroskeleton, b.herooverlay, "idle");
        playBoth(b.sangdeskeleton, b.sangdeoverlay, "idle");
        b.motionstate = MOTION_FIGHT;
    }
}

// Picks the animations of one exchange of blows. The damage is not dealt here but in hits, once
// the animation counters are raised.
void startSwing(BattleScene& b) {
    if (const char* own = battlecombat::attackSetOfCode(b.mygear[2])) {
        playScaled(b.heroskeleton, own, b.attackspeed[0]);
        playScaled(b.herooverlay, own, b.attackspeed[0]);
    }
    if (battlecombat::dragonLayout(b)) return;  // the boss attacks by its own events
    skeleton::SkeletonAnimation* enemy = b.sangdeskeleton;
    skeleton::SkeletonAnimation* overlay = b.sangdeoverlay;
    const float speed = b.attackspeed[1];
    if (b.battletype == BATTLE_TYPE_STAGE || b.monsterinfo) {
        if (b.sangdetier == 0) {
            play(enemy, "attack");
        } else if (const char* set = battlecombat::attackSetOfTier(b.sparktier)) {
            playBoth(enemy, overlay, set);
        }
        // These tests come after the attack has been chosen, because the later play replaces the
        // earlier one on the enemy's skeleton. Moved above it, the enemy would swing after all.
        if (b.battletype == BATTLE_TYPE_STAGE && stageBossStands(b)) {
            play(enemy, "idle");
        } else if (b.getCheckPetType()) {
            play(enemy, "idle");  // the stand-alone companion fights in its place
        }
        setTimeScale(enemy, speed);
        setTimeScale(overlay, speed);
    } else if (isOneOf(b.battletype, {1, 2, 6, 10})) {
        if (const char* set = battlecombat::attackSetOfCode(b.sangdegear[2])) playBoth(enemy, overlay, set);
        setTimeScale(enemy, speed);
        setTimeScale(overlay, speed);
    } else if (b.battletype == BATTLE_TYPE_CAVE) {
        play(enemy, "attack");
        setTimeScale(enemy, speed);
    } else {
        if (const char* set = battlecombat::attackSetOfTier(b.sparktier)) play(enemy, set);
        setTimeScale(enemy, speed);
    }
}

// Counts 30 ticks between exchanges, then hands over to hits by way of MOTION_SWINGING. The hero's
// hp is looked at before the count, so a hero at 0 starts no further swing.
void fight(BattleScene& b) {
    if (b.battletype == BATTLE_TYPE_HELL && b.hellreturntick >= 1) {
        b.motionstate = MOTION_HELLRETURN;  // no swing before the enemy has come back
        return;
    }
    if (b.hp[0] <= 0) {
        b.hp[0] = 0;
        // heroDown does its one-time work only at count 0, so a half-run wait must not be carried
        // into the fall.
        b.swingcount = 0;
        battlecombat::heroFalls(b);
        return;
    }
    b.swingcount += 1;
    if (b.swingcount == 30) {
        b.motionstate = MOTION_SWINGING;
        b.swingcount = 0;
        startSwing(b);
    }
}

// The opacity must lie between 0 and 255, as the cast would wrap any other value. advance passes
// 57 to 255. The stand-alone companion joins in only when there is a monster record.
void setEnemyOpacity(BattleScene& b, int opacity) {
    const auto o = static_cast<uint8_t>(opacity);
    if (b.sangdeskeleton) b.sangdeskeleton->setOpacity(o);
    if (b.sangdepetskeleton) b.sangdepetskeleton->setOpacity(o);
    if (b.sangdeshadow) b.sangdeshadow->setOpacity(o);
    if (b.monsterinfo && b.stagepetskeleton) b.stagepetskeleton->setOpacity(o);
}

// The enemy fades out over 100 ticks; then the hero is sent on and the next enemy waits, hidden,
// at the right edge.
void advance(BattleScene& b) {
    b.swingcount += 1;
    // The wrap to 0 does two things: it brings the opacity back to 255 for the next enemy, and it
    // lets the steps below run once. Before that, count 50 gives 155 and count 99 gives 57.
    if (b.swingcount == 100) b.swingcount = 0;
    setEnemyOpacity(b, 255 - 2 * b.swingcount);
    if (b.swingcount != 0) return;
    // moveOn reads this mark later in the same tick and leaves MOTION_ENEMYDOWN. Were the state
    // kept, the next tick would find count 0 again and repeat the first steps of the fall.
    b.savedata.setwhatfightcnt(FIGHT_END_MOVEON);
    if (b.sangdeskeleton) {
        b.sangdeskeleton->setVisible(false);
        play(b.sangdeskeleton, "walk");
    }
    b.sangdex = kEnemyStartX;
    b.savedata.settimeover(0);
    setX(b.sangdeskeleton, kEnemyStartX);
    if (b.sangdeshadow) {
        b.sangdeshadow->setVisible(false);
        setX(b.sangdeshadow, kEnemyStartX);
    }
    if (b.monsterinfo) {
        if (b.getCheckDragonType() && b.bossskeleton) {
            playScaled(b.bossskeleton, "breath_end", 1.f);
            b.bossskeleton->setVisible(false);
        }
        if (b.stagepetskeleton) {
            b.stagepetskeleton->removeFromParent();
            // The pointer is tested in many places, so it must not outlast the node's removal.
            // rebuildStagePet makes a new companion when the next wave has one.
            b.stagepetskeleton = nullptr;
        }
    }
}

// Only an untouched 255 starts the fade, so calling this on several ticks does not restart it. 254
// is the highest value that companionFade takes up.
void startCompanionFade(BattleScene& b) {
    if (b.stagepetopacity != 255) return;
    b.stagepetopacity = 254;
    if (b.stagepetskeleton) b.stagepetskeleton->setOpacity(254);
}

// Work that must happen once is held behind count 0, because battles with another enemy to come
// pass through here on every tick of the 100-tick fade.
void enemyStaysDown(BattleScene& b) {
    SaveData& sd = b.savedata;
    if (b.swingcount == 0) {
        armShadowFade(b);
        battlecombat::expireEffects(b, 0);
        battlecombat::expireEffects(b, 1);
        playScaled(b.heroskeleton, "idle", 1.f);
        playScaled(b.herooverlay, "idle", 1.f);
        playScaled(b.sangdeskeleton, "dead", 1.f);
        playScaled(b.sangdeoverlay, "dead", 1.f);
        if (b.battletype == BATTLE_TYPE_ILLUSION) {
            // 6 is the value deathEvent looks for at the end of the tick; in this battle type it
            // plays the fall animation there.
            sd.setanimationcnt2(6);
            sd.setrealtempvalue11(8);
            b.getboxFunction();
        }
    }
    // The default outcome. The branches that still need the fade set MOTION_ENEMYDOWN again, since
    // motionFunction calls enemyDown in that state only.
    b.motionstate = MOTION_FINISHED;
    switch (b.battletype) {
        case BATTLE_TYPE_ARENA:
        case BATTLE_TYPE_GUILDVS:
            sd.setrealtempvalue11(5);
            sd.setskillmovestoponoff(1);
            return;
        case BATTLE_TYPE_PUREARENA:
            sd.setrealtempvalue11(5);
            return;
        case BATTLE_TYPE_ILLUSION: {
            b.motionstate = MOTION_ENEMYDOWN;
            // Steps count on through groups of five, and the remainder is the place within the
            // group. Step 7 gives 7 % 5 + 1 = 3, and step 9 gives 5, the last one.
            GameManager::getInstance()->illusionStepReached = b.illusionstep % 5 + 1;
            if (b.illusionstep % 5 == 4) {
                // Below difficulty 3 the step first falls back to the start of that difficulty's
                // group. With difficulty 1, step 9 becomes 5 and 10 is saved. From difficulty 3
                // on, 5 is added to the step just fought, so 19 saves 24.
                if (b.illusiondifficulty < 3) b.illusionstep = b.illusiondifficulty * 5;
                sd.setillusionStep(b.illusionstep + 5);
                b.motionstate = MOTION_FINISHED;
                b.getboxFunction();
                sd.setrealtempvalue11(1);
                sd.setskillmovestoponoff(1);
            } else {
                advance(b);
            }
            return;
        }
        case BATTLE_TYPE_STAGE:
            b.getboxFunction();
            startCompanionFade(b);
            // Earlier waves leave this value as it is; only the last one, or a count already
            // beyond it, sets it to 1.
            if (b.wave >= b.wavecount) sd.setrealtempvalue11(1);
            sd.setskillmovestoponoff(1);
            return;
        default:
            break;
    }
    // illusionstep does not change during the fade, so this gives the same answer on each of its
    // ticks as long as the records and the floor stay the same. It is raised only in
    // nextTowerWave.
    if (b.getCheckNextWave()) {
        b.motionstate = MOTION_ENEMYDOWN;
        advance(b);
        return;
    }
    if (b.swingcount == 0) {
        if (b.getCheckDragonType()) playScaled(b.bossskeleton, "breath_end", 1.f);
        if (b.getCheckPetType()) startCompanionFade(b);
    }
    b.getboxFunction();
    sd.setskillmovestoponoff(1);
    sd.setrealtempvalue11(1);
}

// The enemies that never revive: the dragon, the mirror, hell training's copy, the tower, the cave.
void bossOrCopyDown(BattleScene& b) {
    SaveData& sd = b.savedata;
    switch (b.battletype) {
        case BATTLE_TYPE_DRAGONRAID:
            b.motionstate = MOTION_FINISHED;
            sd.setrealtempvalue11(5);
            playScaled(b.heroskeleton, "idle", 1.f);
            playScaled(b.herooverlay, "idle", 1.f);
            play(b.bossskeleton, "breath_end");
            battlecombat::expireEffects(b, 0);
            b.bufficonFunction();
            break;
        case BATTLE_TYPE_MIRROR:
        case BATTLE_TYPE_CAVE:
            // As in enemyStaysDown, count 0 marks the first tick of the fall.
            if (b.swingcount == 0) {
                armShadowFade(b);
                battlecombat::expireEffects(b, 0);
                if (b.battletype == BATTLE_TYPE_CAVE) battlecombat::expireEffects(b, 1);
                playScaled(b.heroskeleton, "idle", 1.f);
                playScaled(b.herooverlay, "idle", 1.f);
                playScaled(b.sangdeskeleton, "dead", 1.f);
            }
            b.motionstate = MOTION_FINISHED;
            b.getboxFunction();
            sd.setrealtempvalue11(1);
            sd.setskillmovestoponoff(1);
            break;
        case BATTLE_TYPE_HELL:
            battlecombat::hellKill(b, true);
            break;
        case BATTLE_TYPE_TOWERDEFENCE:
            // The tower has fallen: the time-out step of this same tick ends the battle.
            b.motionstate = MOTION_SWINGING;
            sd.settimeover(1);
            sd.setautoonoff(0);
            playScaled(b.heroskeleton, "idle", 1.f);
            playScaled(b.herooverlay, "idle", 1.f);
            battlecombat::expireEffects(b, 0);
            b.bufficonFunction();
            break;
        default:
            break;
    }
}

// Sorts the fall by sangderevival: 1 goes to the gear revival, 0 to the final fall. Battle types
// outside the revival family do not look at the charge.
void enemyDown(BattleScene& b) {
    if (!fallsWithRevival(b)) {
        bossOrCopyDown(b);
        return;
    }
    if (b.sangderevival == 1) {
        b.motionstate = MOTION_ENEMYREVIVEGEAR;
        b.swingcount = 0;
        battlecombat::enterEnemyRevival(b);
    } else if (b.sangderevival == 0) {
        enemyStaysDown(b);
    }
    // Charges 2 and 3 are the skill revival's: the next step of the tick takes them.
}

void enemySkillRevivalChoice(BattleScene& b) {
    // enemyDown has just run and may have changed the state, for instance to the gear revival.
    // Without this test one fall could be given two outcomes.
    if (b.motionstate != MOTION_ENEMYDOWN) return;
    if (!(b.battletype == BATTLE_TYPE_ARENA || b.battletype == BATTLE_TYPE_GUILDVS || b.monsterinfo)) return;
    if (b.sangderevival == 3) {
        b.motionstate = MOTION_ENEMYREVIVESKILL;
        b.swingcount = 0;
        b.sangderevival = 0;
    } else if (b.sangderevival == 2) {
        b.motionstate = MOTION_ENEMYREVIVESKILL;
        b.swingcount = 0;
        // Charge 2 holds two revivals: the skill's now, and a 1 left over that sends the next fall
        // to the gear revival. Charge 3 holds the skill's alone and leaves 0.
        b.sangderevival = 1;
    }
}

// Runs only between 1 and 254, so both 255 (not started) and 0 (done) are at rest.
void companionFade(BattleScene& b) {
    if (b.stagepetopacity < 1 || b.stagepetopacity > 254) return;
    b.stagepetopacity -= 10;
    // Steps of 10 from 254 end on 4, which is taken straight to 0. The whole fade lasts 25 ticks,
    // and the value does not drop below zero.
    if (b.stagepetopacity == 4) b.stagepetopacity = 0;
    if (b.stagepetskeleton) b.stagepetskeleton->setOpacity(static_cast<uint8_t>(b.stagepetopacity));
}

// The first tick, at count 0, stops the effects of both sides and sets the poses. Later ticks only
// count on and let heroDownEnd decide.
void heroDown(BattleScene& b) {
    if (b.swingcount == 0) {
        b.savedata.setskillmovestoponoff(1);
        battlecombat::expireEffects(b, 0);
        battlecombat::expireEffects(b, 1);
        playScaled(b.heroskeleton, "dead", 1.f);
        playScaled(b.herooverlay, "dead", 1.f);
        if (isOneOf(b.battletype, {1, 2, 6, 10, 77})) {
            if (b.battletype == BATTLE_TYPE_ARENA || b.battletype == BATTLE_TYPE_GUILDVS) b.bufficonFunction();
            playScaled(b.sangdeskeleton, "idle", 1.f);
            playScaled(b.sangdeoverlay, "idle", 1.f);
        } else if (battlecombat::dragonLayout(b)) {
            play(b.bossskeleton, "breath_end");
        } else if (isOneOf(b.battletype, {4, 5, 99})) {
            playScaled(b.sangdeskeleton, "idle", 1.f);
            if (b.battletype == BATTLE_TYPE_HELL) {
                b.savedata.setanimationcnt1(0);
                b.savedata.setanimationcnt2(0);
            }
        } else {
            playScaled(b.sangdeskeleton, "idle", 1.f);
            playScaled(b.sangdeoverlay, "idle", 1.f);
        }
    }
    // Raised before heroDownEnd, which therefore sees 1 on the first tick, and the one-time block
    // above stays shut on the next.
    b.swingcount += 1;
    battlecombat::heroDownEnd(b);
}

void moveOn(BattleScene& b) {
    // Cleared first so that the move-on is started once. Left standing, it would restart the walk
    // animation at every tick.
    b.savedata.setwhatfightcnt(FIGHT_END_NONE);
    play(b.heroskeleton, "walk");
    play(b.herooverlay, "walk");
    b.motionstate = MOTION_MOVEON;
    b.savedata.setskillmovestoponoff(3);
}

void heroBackToStart(BattleScene& b) {
    b.herox = -100;
    setX(b.heroskeleton, -100);
    // Keeps the shadow 6 to the right of the hero, the same distance approach and walkOff use.
    setX(b.heroshadow, -94);
}

// Undoes the hiding done in advance, which has already brought the opacity back to full.
void showEnemy(BattleScene& b) {
    if (b.sangdeskeleton) b.sangdeskeleton->setVisible(true);
    if (b.sangdeshadow) b.sangdeshadow->setVisible(true);
}

// A new enemy walks in from the right edge; a boss among them waits its full time again.
void enemyWalksIn(BattleScene& b) {
    play(b.sangdeskeleton, "walk");
    b.sangdex = kEnemyStartX;
    b.savedata.settimeover(0);
    setX(b.sangdeskeleton, kEnemyStartX);
    b.motionstate = MOTION_APPROACH;
    // approach compares this count for equality, so it has to begin from 0 again.
    b.sangdewait = 0;
    heroBackToStart(b);
    showEnemy(b);
    play(b.heroskeleton, "walk");
}

// The result may be null, and both callers test it before they touch it.
skeleton::SkeletonAnimation* makePet() {
    return skeleton::SkeletonAnimation::createWithJsonFile("MainScene/pet.json", "MainScene/pet.atlas", 1.f);
}

// The stand-alone companion, as the set-up builds it: mirrored at (795, 240), scale 1.5, hidden.
void rebuildStagePet(BattleScene& b) {
    if (b.stagepetskeleton) {
        b.stagepetskeleton->removeFromParent();
        b.stagepetskeleton = nullptr;
    }
    skeleton::SkeletonAnimation* pet = makePet();
    if (!pet) return;
    pet->setPosition(795.f, 240.f);
    pet->setScale(-1.5f, 1.5f);
    pet->setVisible(false);
    b.addChild(pet, 0);
    b.stagepetskeleton = pet;
}

// The enemy's revival charges from its gear sets; a charge found here replaces a skill charge.
// The heal is this enemy's own: a passive 34 alone does not add to the last enemy's heal.
void scanEnemyRevival(BattleScene& b) {
    // Kept apart from the heal, because a passive with value 0 still grants the revival.
    bool found = false;
    int heal = 0;
    for (const auto& p : b.sangdegearpassive) {
        if (p.code == 29) {
            found = true;
            heal = p.value;
            break;
        }
    }
    for (const auto& p : b.sangdegearpassive) {
        if (p.code == 34) {
            found = true;
            b.revivalmark[1] = 1;
            // Adds to the heal of passive 29 if there was one. A 29 with 20 and a 34 with 10 give
            // 30; the 34 alone gives 10. Only the first entry of each code counts.
            heal += p.value;
            break;
        }
    }
    // With neither passive, the charge and heal set earlier stay as they are.
    if (!found) return;
    b.sangderevival = 1;
    b.sangderevivalheal = heal;
}

// An empty slot 5 only hides the old pet. Otherwise a new one is built as a child of the enemy's
// skeleton, so it moves with the enemy and its position is relative to it.
void rebuildEnemyPet(BattleScene& b) {
    if (b.sangdegear[5] == 0) {
        if (b.sangdepetskeleton) b.sangdepetskeleton->setVisible(false);
        return;
    }
    if (b.sangdepetskeleton) {
        b.sangdepetskeleton->removeFromParent();
        b.sangdepetskeleton = nullptr;
    }
    if (!b.sangdeskeleton) return;
    skeleton::SkeletonAnimation* pet = makePet();
    if (!pet) return;
    pet->setScaleX(-1.f);
    pet->setPosition(-200.f, 170.f);
    pet->setTag(222);
    b.sangdeskeleton->addChild(pet);
    b.sangdepetskeleton = pet;
}

// Called after enemyWalksIn, whose results it partly overrides: the enemy just shown is hidden
// again, and the hero comes in by a two-second action instead of approach's steps.
void dragonEntrance(BattleScene& b) {
    if (b.sangdeskeleton) b.sangdeskeleton->setVisible(false);
    if (b.heroshadow) {
        b.heroshadow->setPosition(521.f, 197.f);
        b.heroshadow->setLocalZOrder(0);
    }
    if (b.heroskeleton) {
        skeleton::SkeletonAnimation* hero = b.heroskeleton;
        hero->runAction(engine::Sequence::create(engine::MoveTo::create(2.f, engine::Vec2(515.f, 170.f)),
                                                 engine::CallFunc::create([hero] { play(hero, "idle"); }), nullptr));
        hero->setLocalZOrder(3);
    }
    if (b.heroskilldouble) b.heroskilldouble->setPosition(515.f, 170.f);
    if (b.heroskillshade) b.heroskillshade->setPosition(415.f, 170.f);

    // Level 100 has its own skeleton name: dragonRaid100/phoenix.json, where level 3 would load
    // dragonRaid3/dragon.json.
    const bool phoenix = b.dragonlevel == 100;
    char json[96];
    char atlas[96];
    const char* name = phoenix ? "phoenix" : "dragon";
    const int level = phoenix ? 100 : b.dragonlevel;
    std::snprintf(json, sizeof json, "MainScene/dragon/dragonRaid%d/%s.json", level, name);
    std::snprintf(atlas, sizeof atlas, "MainScene/dragon/dragonRaid%d/%s.atlas", level, name);
    skeleton::SkeletonAnimation* boss = skeleton::SkeletonAnimation::createWithJsonFile(json, atlas, 1.f);
    if (!boss) return;
    if (GameManager::getInstance()->wideScreenFlag == 0) {
        boss->setPosition(1080.f, 30.f);
    } else {
        boss->setScale(1.1f);
        boss->setPosition(1200.f, 30.f);
    }
    // Has to follow the screen-width choice, because both setPosition calls above would overwrite
    // this height.
    if (phoenix) boss->setPositionY(-140.f);
    BattleScene* battle = &b;
    // The listener keeps a plain pointer to the scene, so the scene must still exist whenever the
    // boss sends an event. Adding the boss as its child below ties the two together.
    boss->setEventListener([battle](int track, const skeleton::Event& event) {
        battle->bosseventFunction(track, event.getName().c_str());
    });
    play(boss, "breath_start");
    b.addChild(boss, 900);
    b.bossskeleton = boss;  // an earlier boss stays in the scene, hidden
}

// illusionstep serves here as the wave number that getCheckNextWave compares. The order matters:
// raise the wave, clear the old enemy's values, load the new ones, then build what depends on
// them.
void nextTowerWave(BattleScene& b) {
    if (b.getCheckPetType()) rebuildStagePet(b);
    b.illusionstep += 1;
    b.savedata.setrealtempvalue11(0);
    // Cleared before the new enemy is loaded, so that a 29 or 34 left from the last one is not
    // found by scanEnemyRevival.
    for (auto& p : b.sangdegearpassive) p = {};
    b.sangdeservervalueFunction();
    b.InitSkillSetting();
    b.starthostileFunction();
    enemyWalksIn(b);
    b.characterinformationFunction2();
    // Comes after the loading calls because it reads the new gear passives and may replace the
    // charge set before it.
    scanEnemyRevival(b);
    rebuildEnemyPet(b);
    if (b.getCheckDragonType()) dragonEntrance(b);
    b.petwhatFunction();
    b.myhpFunction();
    b.sangdehpFunction();
}

void nextIllusionStep(BattleScene& b) {
    SaveData& sd = b.savedata;
    b.illusionstep += 1;
    sd.setstopcnt(3);
    sd.setrealtempvalue11(0);
    sd.setillusionStep(b.illusionstep);
    char text[16];
    // Shows the place within the group of five: step 7 reads "3/5".
    std::snprintf(text, sizeof text, "%d/5", b.illusionstep % 5 + 1);
    battlecombat::setOutlinedText(b.illusionsteplabel, text, 27.f);
    enemyWalksIn(b);
    b.sangdeservervalueFunction();
    b.characterinformationFunction2();
    scanEnemyRevival(b);
    b.hostilewearFunction();
    rebuildEnemyPet(b);
    b.petwhatFunction();
    b.myhpFunction();
    b.sangdehpFunction();
    b.decoDraw();
}

// Unlike enemyWalksIn, this leaves sangdex, the boss wait and the time-over mark alone, so they
// must already be right when the hero walks off.
void nextStageWave(BattleScene& b) {
    b.motionstate = MOTION_APPROACH;
    heroBackToStart(b);
    showEnemy(b);
    play(b.heroskeleton, "walk");
    b.sangdeservervalueFunction();
    b.myhpFunction();
    if (b.battletype == BATTLE_TYPE_STAGE) b.waveFunction();
    b.sangdehpFunction();
    if (b.battletype == BATTLE_TYPE_STAGE) b.storybackgroundchangeFunction();
}

void walkOff(BattleScene& b) {
    b.herox += 6;
    setX(b.heroskeleton, b.herox);
    setX(b.heroshadow, b.herox + 6);
    // From x 480 this takes 170 ticks at 6 each. The set-ups below put herox back to -100 and the
    // state to MOTION_APPROACH, which keeps them from running again on the next tick.
    if (b.herox < 1500) return;
    if (b.monsterinfo) {
        if (b.getCheckNextWave()) nextTowerWave(b);  // else the hero walks on and the end comes
    } else if (b.battletype == BATTLE_TYPE_ILLUSION) {
        nextIllusionStep(b);
    } else {
        nextStageWave(b);
    }
}

// Answers the value 5 in the enemy's animation counter and then clears it, so one event gives one
// breath.
void bossBreath(BattleScene& b) {
    if (b.savedata.getanimationcnt2() != 5 || !battlecombat::dragonLayout(b)) return;
    b.playEffectSound("passive26");
    if (b.bossskeleton) playScaled(b.bossskeleton, "breath", b.attackspeed[1]);
    b.savedata.setanimationcnt2(0);
}

void hits(BattleScene& b) {
    SaveData& sd = b.savedata;
    if (sd.getfightcnt() != 1) sd.setfightcnt(1);
    // The two counters are separate, so both blows can land in one tick, the hero's first. Each is
    // cleared after its attack; otherwise the same blow would land again on the next tick.
    if (sd.getanimationcnt1() == 1) {
        b.myattackFunction();
        sd.setanimationcnt1(0);
    }
    if (sd.getanimationcnt2() == 1) {
        b.sangdeattackFunction();
        sd.setanimationcnt2(0);
    }
}

void shadowFade(BattleScene& b) {
    if (b.sangdeshadowfade < 1) return;
    const int before = b.sangdeshadowfade;
    b.sangdeshadowfade += 1;
    // The shadow stays at full opacity for 44 ticks, then loses 10 a tick. 25 steps bring it from
    // 255 to 5, and the 26th goes below zero, hides it and resets both values for the next fall.
    if (before >= 45) {
        b.sangdeshadowopacity -= 10;
        if (b.sangdeshadowopacity < 0) {
            if (b.sangdeshadow) b.sangdeshadow->setVisible(false);
            b.sangdeshadowopacity = 255;
            b.sangdeshadowfade = 0;
        }
    }
    if (b.sangdeshadow) b.sangdeshadow->setOpacity(static_cast<uint8_t>(b.sangdeshadowopacity));
}

// The illusion's enemy plays its fall, while others are hidden and set to idle, to be shown again
// by showEnemy.
void deathEvent(BattleScene& b) {
    if (b.savedata.getanimationcnt2() != 6) return;
    b.savedata.setanimationcnt2(0);
    if (b.battletype == BATTLE_TYPE_ILLUSION) {
        play(b.sangdeskeleton, "dead");
    } else if (b.sangdeskeleton) {
        b.sangdeskeleton->setVisible(false);
        play(b.sangdeskeleton, "idle");
    }
    play(b.sangdeoverlay, "idle");
}

}  // namespace

// One tick of the fight. The steps are separate tests and not a switch, so a state set by one step
// is acted on by a later one in the same tick. For example, the end of advance leads through
// moveOn to the first step of walkOff without a pause. Reordering the calls changes which tick
// such a change takes effect in.
void BattleScene::motionFunction() {
    if (motionstate == MOTION_APPROACH) approach(*this);
    if (motionstate == MOTION_FIGHT) fight(*this);
    if (motionstate == MOTION_ENEMYDOWN) {
        enemyDown(*this);
        enemySkillRevivalChoice(*this);
    }
    battlecombat::hellStep(*this);
    if (savedata.getrealtempvalue11() == 4) battlecombat::endPhaseStep(*this);
    companionFade(*this);
    if (motionstate == MOTION_HERODOWN) heroDown(*this);
    if (savedata.getwhatfightcnt() == FIGHT_END_MOVEON) moveOn(*this);
    if (motionstate == MOTION_MOVEON) walkOff(*this);
    battlecombat::heroRevivalStep(*this);
    // bossBreath, hits and deathEvent share the enemy's animation counter and each takes a
    // different value: 5, 1 and 6. A new event needs a value of its own.
    bossBreath(*this);
    battlecombat::enemyRevivalStep(*this);
    battlecombat::timeOutStep(*this);
    if (motionstate == MOTION_SWINGING) hits(*this);
    shadowFade(*this);
    deathEvent(*this);
}

// True if the current floor has a kind 1 record with a wave above illusionstep. With records for
// waves 1 to 3, step 2 gives true and step 3 gives false. Null records are skipped.
bool BattleScene::getCheckNextWave() {
    if (battletype == BATTLE_TYPE_GUILDDOLL) return false;
    const int floor = savedata.getMuhanStage();
    for (const ObjBattleMonsterInfo* record : BattleMonsterManager::getInstance()->getMonsterArray()) {
        if (record && record->nKind == 1 && record->nStage == floor && record->nWave > illusionstep) return true;
    }
    return false;
}

void BattleScene::waveFunction() {
    const int before = wave;
    wave = before + 1;
    // The count goes up on every call, but the text stops at the last wave. With 5 waves, a count
    // of 2 shows 3 of 5, while a count of 5 becomes 6 and still shows 5.
    const int shown = before < wavecount ? before + 1 : before;
    char key[48];
    std::snprintf(key, sizeof key, "globalstr%i-%i", shown, wavecount);
    // Tested after the count has been raised, because the end of the stage depends on wave even
    // when there is no label.
    if (!wavelabel) return;
    const std::string text = GameManager::getInstance()->getLanguageString(key);
    const std::string font = GameManager::getInstance()->getLanguageString3();
    // The label shrinks until it fits its 160 px; a size of 1 is the floor.
    float size = 28.f;
    wavelabel->initWithTTF(text, font, size);
    // The width is only known after the text has been laid out, so each smaller size needs a new
    // init, at most 27 of them from 28 down to 1.
    while (wavelabel->getContentSize().width > 160.f && size > 1.f) {
        size -= 1.f;
        wavelabel->initWithTTF(text, font, size);
    }
}

// Changes the scenery between waves: two sprites are mirrored on every odd call and turned back on
// every even one, and the third gets a new picture.
void BattleScene::storybackgroundchangeFunction() {
    storycount += 1;
    const bool flipped = storycount % 2 != 0;
    for (int i = 0; i < 2; ++i) {
        if (!backgroundsprite[i]) continue;
        backgroundsprite[i]->setFlippedX(flipped);
        if (!flipped) backgroundsprite[i]->setVisible(true);
    }
    int n = 0;
    do {
        // Gives 2 to 5 and draws again while it equals the last picture. After 3, only 2, 4 or 5
        // can follow.
        n = std::rand() % 4 + 2;
    } while (n == storylast);
    storylast = n;
    if (backgroundsprite[2]) {
        char file[40];
        std::snprintf(file, sizeof file, "MainScene/story%i.png", n);
        backgroundsprite[2]->initWithFile(file);
        backgroundsprite[2]->setAnchorPoint(engine::Vec2(0.f, 1.f));
    }
}
