// The fight frame by frame: the approach and the boss's wait, the swing animations, the enemy's
// fall with its fades, the move-on and the next wave, illusion step or tower wave.
#include "CombatTestFixture.h"
#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace battle_test;

namespace {

// Drives a whole battle tick by tick and checks the state, positions, opacities and animations
// after counted steps. The states run from MOTION_APPROACH through MOTION_FIGHT to
// MOTION_SWINGING, then MOTION_ENEMYDOWN on a kill, and from there to MOTION_FINISHED or through
// MOTION_MOVEON back to MOTION_APPROACH. Tests about the opening call start() and see the
// approach; those about a kill call exchange(), after which the fight already swings. The tick
// counts are exact, so an extra harness step before a check shifts every number after it. Index 0
// of hp, maxhp and attackspeed is the hero, index 1 the enemy.
class BattleMotion : public CombatTest {};

// Both fighters cover 580 units at 5 a tick: the hero from -100 to 480, the opponent from 1380 to
// 800, which gives 580 / 5 = 116 ticks.
TEST_F(BattleMotion, AnArenaPairMeetsOnTick116AndSwings29TicksLater) {
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    ASSERT_EQ(b->herox, -100) << "the battle ticks from the frame after its scene runs";
    int tick = stepUntil([&] { return b->motionstate != MOTION_APPROACH; });
    EXPECT_EQ(tick, 116);
    EXPECT_EQ(b->motionstate, MOTION_FIGHT);
    EXPECT_EQ(b->swingcount, 1) << "the arrival tick counts as the first fight tick";
    EXPECT_EQ(b->herox, 480);
    EXPECT_EQ(b->sangdex, 800);
    EXPECT_EQ(b->heroskeleton->getPositionX(), 480.f);
    // The shadows stand 6 units inward of their figures, the hero's at 480 + 6 and the opponent's
    // at 800 - 6.
    EXPECT_EQ(b->heroshadow->getPositionX(), 486.f);
    EXPECT_EQ(b->sangdeskeleton->getPositionX(), 800.f);
    EXPECT_EQ(b->sangdeshadow->getPositionX(), 794.f);
    EXPECT_EQ(animationOf(b->heroskeleton), "idle");
    EXPECT_EQ(animationOf(b->sangdeskeleton), "idle");

    tick = stepUntilState(b, MOTION_SWINGING);
    // The arrival tick left swingcount at 1, so 29 more ticks make the thirtieth fight tick, on
    // which the swing starts and the counter returns to 0.
    EXPECT_EQ(tick, 29);
    EXPECT_EQ(b->swingcount, 0);
    // Own weapon code 6, the opponent's 16.
    EXPECT_EQ(animationOf(b->heroskeleton), "attackset1");
    EXPECT_EQ(animationOf(b->herooverlay), "attackset1");
    EXPECT_EQ(animationOf(b->sangdeskeleton), "attackset2");
    EXPECT_FLOAT_EQ(b->heroskeleton->getTimeScale(), b->attackspeed[0]);
    EXPECT_FLOAT_EQ(b->sangdeskeleton->getTimeScale(), b->attackspeed[1]);

    // From here the animations' own hit events swing.
    const double enemyHp = b->hp[1];
    const double heroHp = b->hp[0];
    // The wait ends only when both sides have lost health. If 120 ticks pass first it simply
    // returns, so the two checks below tell a hit from a timeout.
    stepUntil([&] { return b->hp[1] < enemyHp && b->hp[0] < heroHp; }, 120);
    EXPECT_LT(b->hp[1], enemyHp);
    EXPECT_LT(b->hp[0], heroHp);
    EXPECT_EQ(savedata.getfightcnt(), 1);
}

struct BossWait {
    BATTLE_TYPE type;
    // Length of the approach state in ticks; the boss's wait counter ends on the same number.
    int ticks;
    bool answers;  // the boss's own events hit the hero
};

TEST_F(BattleMotion, ABossWaitsItsTimeAndThenAnswersOnlyByItsOwnEvents) {
    const BossWait rows[] = {{BATTLE_TYPE_DRAGONRAID, 150, true}, {BATTLE_TYPE_TOWERDEFENCE, 80, false}};
    for (const BossWait& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type));
        sharedState();
        BattleScene* b = start(r.type);
        // Health and its maximum are raised together, so the hero's health stays within its bound
        // while the test waits for a blow.
        b->hp[0] = b->maxhp[0] = 1e12;  // the hero outlasts the boss's first blows
        const engine::Vec2 hero = b->heroskeleton->getPosition();
        const int herox = b->herox;
        const int tick = stepUntil([&] { return b->motionstate != MOTION_APPROACH; });
        EXPECT_EQ(tick, r.ticks);
        EXPECT_EQ(b->sangdewait, r.ticks);
        EXPECT_EQ(b->herox, herox) << "nobody moves while the boss waits";
        EXPECT_EQ(b->heroskeleton->getPosition(), hero);
        EXPECT_EQ(stepUntilState(b, MOTION_SWINGING), 29);
        EXPECT_EQ(animationOf(b->heroskeleton), "attackset1");

        const double heroHp = b->hp[0];
        // For the tower this condition is expected never to hold, so the full 600 ticks run out
        // and show that nothing hits the hero. For the dragon it ends at the first blow.
        stepUntil([&] { return b->hp[0] < heroHp; }, 600);
        EXPECT_EQ(b->hp[0] < heroHp, r.answers);
        if (r.answers) {
            EXPECT_EQ(animationOf(b->bossskeleton), "breath");
        }
    }
}

struct SwingCase {
    const char* what;
    BATTLE_TYPE type;
    int ownWeapon;
    // The sentinel is -1 because 0 is a real value here: it means no weapon, and that figure stays
    // idle.
    int enemyWeapon;  // -1: as set up
    int tier;         // -1: as set up
    int difficulty;
    int stage;
    const char* hero;
    const char* enemy;
};

// Across the rows, weapon 6 gives attackset1, 15 and 16 give attackset2, and 21 and 30 give
// attackset3. A campaign enemy goes by its tier instead: 0 plays attack and 5 plays attackset3,
// except at difficulty 3 stage 5, where it stands idle with the same tier.
TEST_F(BattleMotion, TheWeaponOrTheTierChoosesTheSwing) {
    const SwingCase rows[] = {
        {"a hero's weapon 15", BATTLE_TYPE_ARENA, 15, -1, -1, 1, 5, "attackset2", "attackset2"},
        {"an opponent's weapon 21", BATTLE_TYPE_ARENA, 6, 21, -1, 1, 5, "attackset1", "attackset3"},
        {"no weapon keeps standing", BATTLE_TYPE_ARENA, 0, 0, -1, 1, 5, "idle", "idle"},
        {"a named campaign monster", BATTLE_TYPE_STAGE, 6, -1, 0, 1, 3, "attackset1", "attack"},
        {"a campaign fighter of tier 5", BATTLE_TYPE_STAGE, 6, -1, 5, 1, 4, "attackset1", "attackset3"},
        {"difficulty 3 stage 5 stands", BATTLE_TYPE_STAGE, 6, -1, 5, 3, 5, "attackset1", "idle"},
        {"the cave's monster", BATTLE_TYPE_CAVE, 30, -1, -1, 1, 5, "attackset3", "attack"},
    };
    for (const SwingCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        // Difficulty and stage go in after sharedState() and before start(), so the battle is
        // built with the row's values.
        savedata.setnormalstrongcnt(r.difficulty);
        savedata.setrealtempvalue9(r.stage);
        BattleScene* b = start(r.type);
        holdFigures(b);
        // Gear and tier are changed on the running battle, before its first swing. The rows
        // therefore pass only if the swing reads them when it begins, not when the scene is built.
        b->mygear[2] = r.ownWeapon;
        if (r.enemyWeapon >= 0) b->sangdegear[2] = r.enemyWeapon;
        if (r.tier >= 0) {
            b->sangdetier = r.tier;
            b->sparktier = r.tier;
        }
        stepUntilState(b, MOTION_SWINGING);
        EXPECT_EQ(animationOf(b->heroskeleton), r.hero);
        EXPECT_EQ(animationOf(b->sangdeskeleton), r.enemy);
    }
}

// Each pass kills one wave. The first two then go through the move-on and the approach and end
// swinging again, which the assertion at the top of the next pass relies on; the third breaks out
// once the win is recorded.
TEST_F(BattleMotion, AThreeWaveStageBringsEachWaveAfterTheMoveOnAndEndsWithTheThird) {
    savedata.setrealtempvalue8(2);
    savedata.setrealtempvalue9(3);  // stages 1, 3, 5, 7: three waves after chapter 1
    savedata.setnormalstrongcnt(1);
    BattleScene* b = exchange(BATTLE_TYPE_STAGE);
    ASSERT_EQ(b->wavecount, 3);
    EXPECT_EQ(b->wavelabel->getString(), "Wave 1-3");
    int lastStory = b->storylast;
    for (int wave = 1; wave <= 3; ++wave) {
        SCOPED_TRACE(testing::Message() << "wave " << wave);
        ASSERT_EQ(b->motionstate, MOTION_SWINGING);
        fatalHeroHit(b);
        EXPECT_EQ(b->motionstate, MOTION_ENEMYDOWN);
        harness->step();
        EXPECT_EQ(b->motionstate, MOTION_FINISHED);
        EXPECT_EQ(savedata.getskillmovestoponoff(), 1);
        if (wave == 3) {
            EXPECT_EQ(savedata.getrealtempvalue11(), 1) << "the last wave is won";
            break;
        }
        EXPECT_EQ(savedata.getrealtempvalue11(), 0) << "an earlier wave ends without an end phase";
        // Ten idle ticks show that a finished wave doesn't move on by itself; it needs the request
        // set below.
        harness->step(10);
        EXPECT_EQ(b->motionstate, MOTION_FINISHED) << "the state waits for the move-on";

        savedata.setwhatfightcnt(FIGHT_END_MOVEON);  // the HUD's next button
        harness->step();
        EXPECT_EQ(b->motionstate, MOTION_MOVEON);
        // The tick that starts the move-on also clears the request, so one press can't carry over
        // to the next wave.
        EXPECT_EQ(savedata.getwhatfightcnt(), 0);
        EXPECT_EQ(savedata.getskillmovestoponoff(), 3);
        EXPECT_EQ(animationOf(b->heroskeleton), "walk");
        stepUntil([&] { return b->motionstate != MOTION_MOVEON; });
        EXPECT_EQ(b->motionstate, MOTION_APPROACH);
        EXPECT_EQ(b->herox, -100);
        EXPECT_EQ(b->heroskeleton->getPositionX(), -100.f);
        EXPECT_EQ(b->heroshadow->getPositionX(), -94.f);
        EXPECT_TRUE(b->sangdeskeleton->isVisible());
        EXPECT_EQ(b->hp[1], b->maxhp[1]) << "the next wave comes with its own values";
        EXPECT_EQ(b->wavelabel->getString(), "Wave " + std::to_string(wave + 1) + "-3");
        EXPECT_NE(b->storylast, lastStory) << "a different story picture";
        EXPECT_GE(b->storylast, 2);
        EXPECT_LE(b->storylast, 5);
        // The background is mirrored on every other wave: flipped after wave 1, back again after
        // wave 2.
        EXPECT_EQ(b->backgroundsprite[0]->isFlippedX(), wave % 2 == 1);
        lastStory = b->storylast;
        stepUntilState(b, MOTION_SWINGING);
    }
}

// The fade takes 2 from the opacity each tick: 253 after the first, 255 - 99 x 2 = 57 after the
// ninety-ninth. The hundredth restores 255 and starts the move-on, so the next enemy doesn't come
// in half transparent.
TEST_F(BattleMotion, TheIllusionGroupOfFiveFadesEachOfTheFirstFourForOneHundredTicks) {
    gm()->guildSecondArg = 0;  // difficulty 0: steps 0 to 4, none of them wearing a revival
    BattleScene* b = exchange(BATTLE_TYPE_ILLUSION);
    ASSERT_EQ(b->illusionstep, 0);
    for (int place = 1; place <= 5; ++place) {
        SCOPED_TRACE(testing::Message() << "enemy " << place << " of the group");
        ASSERT_EQ(b->motionstate, MOTION_SWINGING);
        fatalHeroHit(b);
        harness->step();
        EXPECT_EQ(gm()->illusionStepReached, place);
        if (place == 5) {
            EXPECT_EQ(b->motionstate, MOTION_FINISHED);
            EXPECT_EQ(savedata.getrealtempvalue11(), 1);
            EXPECT_EQ(savedata.getillusionStep(), 5) << "difficulty x 5 + 5";
            break;
        }
        // The value is 8 while one of the first four falls, 0 once the next enemy is in place, and
        // 1 only when the whole group is beaten.
        EXPECT_EQ(savedata.getrealtempvalue11(), 8);
        EXPECT_EQ(b->motionstate, MOTION_ENEMYDOWN);
        EXPECT_EQ(b->sangdeskeleton->getOpacity(), 253);
        harness->step(98);
        EXPECT_EQ(b->sangdeskeleton->getOpacity(), 57);
        EXPECT_EQ(b->sangdeshadow->getOpacity(), 57);
        harness->step();
        // The hundredth tick sends the hero on; the next enemy waits, hidden, at the right edge.
        EXPECT_EQ(b->sangdeskeleton->getOpacity(), 255);
        EXPECT_EQ(b->motionstate, MOTION_MOVEON);
        EXPECT_FALSE(b->sangdeskeleton->isVisible());
        EXPECT_EQ(b->sangdex, 1380);
        stepUntil([&] { return b->motionstate != MOTION_MOVEON; });
        EXPECT_EQ(b->illusionstep, place);
        EXPECT_EQ(savedata.getillusionStep(), place);
        EXPECT_EQ(savedata.getrealtempvalue11(), 0);
        // illusionstep counts from 0 and the label from 1, so after the first kill step 1 reads
        // 2/5.
        EXPECT_EQ(b->illusionsteplabel->getString(), std::to_string(place + 1) + "/5");
        EXPECT_TRUE(b->illusionmarker[place]->isVisible());
        EXPECT_FALSE(b->illusionmarker[place - 1]->isVisible());
        EXPECT_TRUE(b->sangdeskeleton->isVisible());
        stepUntilState(b, MOTION_SWINGING);
        holdFigures(b);
    }
}

TEST_F(BattleMotion, AnInfiniteTowerFloorBringsItsNextWavesAndEndsAtOnceAfterTheLast) {
    towerFloor({towerRecord(1, "", 0, 50000), towerRecord(2, "3_2", 0, 90000), towerRecord(3, "", 0, 70000)});
    BattleScene* b = exchange(BATTLE_TYPE_INFINITETOWER);
    for (int wave = 1; wave <= 3; ++wave) {
        SCOPED_TRACE(testing::Message() << "wave " << wave);
        // In the tower illusionstep counts waves from 1, unlike the illusion trial, where it
        // starts at 0.
        ASSERT_EQ(b->illusionstep, wave);
        fatalHeroHit(b);
        harness->step();
        if (wave == 3) {
            EXPECT_EQ(b->motionstate, MOTION_FINISHED);
            EXPECT_EQ(savedata.getrealtempvalue11(), 1);
            break;
        }
        EXPECT_EQ(b->motionstate, MOTION_ENEMYDOWN);
        // With the step above this makes 100 ticks, the same length as the fall in the illusion
        // trial, and here too no button is needed to go on.
        harness->step(99);
        EXPECT_EQ(b->motionstate, MOTION_MOVEON);
        stepUntil([&] { return b->motionstate != MOTION_MOVEON; });
        EXPECT_EQ(b->motionstate, MOTION_APPROACH);
        EXPECT_EQ(b->sangdex, 1380);
        ASSERT_NE(b->monsterinfo, nullptr);
        EXPECT_EQ(b->monsterinfo->nWave, wave + 1);
        EXPECT_DOUBLE_EQ(b->hp[1], b->maxhp[1]);
        stepUntilState(b, MOTION_SWINGING);
        holdFigures(b);
    }
}

// The first boss leaves the wait counter at 150. It has to be back at 0 when the second approach
// begins, or the second boss would not wait its own 150 ticks.
TEST_F(BattleMotion, ASecondWaitingBossWaitsItsTimeAgainAndFights) {
    towerFloor({towerRecord(1, "", 2, 50000), towerRecord(2, "", 3, 60000)});
    BattleScene* b = exchange(BATTLE_TYPE_INFINITETOWER);
    EXPECT_EQ(b->sangdewait, 150);
    b->hp[0] = b->maxhp[0] = 1e12;
    fatalHeroHit(b);
    stepUntilState(b, MOTION_MOVEON);
    stepUntil([&] { return b->motionstate != MOTION_MOVEON; });
    ASSERT_EQ(b->illusionstep, 2);
    ASSERT_EQ(b->motionstate, MOTION_APPROACH);
    EXPECT_EQ(b->sangdewait, 0);
    // The body is exchanged along with the record: the second wave shows its own dragon, not the
    // first one's.
    EXPECT_EQ(jsonOf(b->bossskeleton), "MainScene/dragon/dragonRaid3/dragon.json");
    EXPECT_EQ(stepUntil([&] { return b->motionstate != MOTION_APPROACH; }, 400), 150);
    EXPECT_EQ(stepUntilState(b, MOTION_SWINGING, 100), 29);
}

// The shadow loses 10 a tick from tick 45 on: 245 there, and 255 - 25 x 10 = 5 on tick 69. Tick 70
// hides it and sets the fade counter to 0.
TEST_F(BattleMotion, AFallenEnemysShadowStays44TicksFadesOver25AndHidesOnThe70th) {
    BattleScene* b = exchange(BATTLE_TYPE_MIRROR);
    fatalHeroHit(b);
    harness->step();  // the fall arms the fade: the first tick
    int tick = 1;
    // The kill's own step was tick 1, so this loop adds 43 steps and stops at 44, the last tick at
    // full opacity.
    for (; tick < 44; ++tick) harness->step();
    EXPECT_EQ(b->sangdeshadow->getOpacity(), 255);
    harness->step();  // 45
    EXPECT_EQ(b->sangdeshadow->getOpacity(), 245);
    harness->step(24);  // 69
    EXPECT_EQ(b->sangdeshadow->getOpacity(), 5);
    EXPECT_TRUE(b->sangdeshadow->isVisible());
    harness->step();  // 70
    EXPECT_FALSE(b->sangdeshadow->isVisible());
    EXPECT_EQ(b->sangdeshadowfade, 0);
}

// The event is put in by hand, without a kill, so only its handling is tested. The illusion trial
// has to keep the body visible because its fall fades that same skeleton.
TEST_F(BattleMotion, TheEnemysDeathEventHidesItExceptInTheIllusionTrial) {
    const struct {
        BATTLE_TYPE type;
        bool shown;
        const char* animation;
    } rows[] = {{BATTLE_TYPE_ARENA, false, "idle"}, {BATTLE_TYPE_ILLUSION, true, "dead"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type));
        sharedState();
        BattleScene* b = exchange(r.type);
        savedata.setanimationcnt2(6);  // the "dead" event
        harness->step();
        EXPECT_EQ(savedata.getanimationcnt2(), 0);
        EXPECT_EQ(b->sangdeskeleton->isVisible(), r.shown);
        EXPECT_EQ(animationOf(b->sangdeskeleton), r.animation);
    }
}

// The opacity falls by 10 a tick: 254 to 244 on the first, 244 - 230 = 14 after 23 more, and on
// the twenty-fifth the remaining 4 is cut to 0. The extra steps at the end check that it stays
// there and never goes below.
TEST_F(BattleMotion, AFallenStandAloneCompanionFadesOutOver25Ticks) {
    savedata.setnormalstrongcnt(3);
    savedata.setrealtempvalue9(1);  // at difficulty 3 the enemy of stage 1 is a companion creature
    BattleScene* b = exchange(BATTLE_TYPE_STAGE);
    ASSERT_NE(b->stagepetskeleton, nullptr);
    ASSERT_EQ(b->stagepetopacity, 255);
    fatalHeroHit(b);
    harness->step();
    EXPECT_EQ(b->stagepetopacity, 244) << "armed at 254, and the fall's own tick fades";
    harness->step(23);
    EXPECT_EQ(b->stagepetopacity, 14);
    harness->step();
    EXPECT_EQ(b->stagepetopacity, 0) << "4 becomes 0";
    EXPECT_EQ(b->stagepetskeleton->getOpacity(), 0);
    harness->step(5);
    EXPECT_EQ(b->stagepetopacity, 0);
}

// A single step after the fatal hit must show the finished state, the time-out flag and the end
// value together. That value is 5 here, where the stage, illusion and tower-floor wins above
// record 1.
TEST_F(BattleMotion, ADestroyedTowerEndsTheBattleThroughTheTimeOutOfTheSameTick) {
    BattleScene* b = exchange(BATTLE_TYPE_TOWERDEFENCE);
    b->hp[1] = 100;
    fatalHeroHit(b);
    harness->step();
    EXPECT_EQ(b->motionstate, MOTION_FINISHED);
    EXPECT_EQ(savedata.gettimeover(), 1);
    EXPECT_EQ(savedata.getautoonoff(), 0);
    EXPECT_EQ(savedata.getrealtempvalue11(), 5);
}

}  // namespace
