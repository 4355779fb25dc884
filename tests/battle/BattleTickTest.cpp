// The battle over frames: start values per kind, quests, the reward-box draw, the waves of a
// stage, the tower's and the dragon's rises, the pause cycle and a battle that starts lost.
#include "BattleTestFixture.h"
#include "battle/BattleHandoff.h"

using namespace battle_test;

namespace {

// Each test seeds the shared save data and the game manager, starts one battle of a chosen kind
// through the fixture, and checks the save data and the battle's own fields. Seeds that steer the
// set-up are written before start(), while values that the set-up overwrites are written after it.
// Rules that act over time are driven by harness->step(), which runs the given number of ticks, or
// one by default. The table tests call sharedState() at the top of each row, before seeding it, so
// that rows do not build on each other's writes.
class BattleTick : public BattleTest {};

// ---- Start values handed to the HUD, by battle kind.

struct StartValues {
    BATTLE_TYPE type;
    // Taken as an absolute value in every row, unlike the music count below, which can mean
    // "unchanged".
    int vsautocnt;
    int nowmusiccnt;    // -1: left as it was (7 before the battle)
    // A 5 here means the start left the switch alone, because no kind sets 5 itself. 0 and 1 are
    // values the start wrote: the cave ends at 1, the raid at 0.
    int autoonoff;      // with the auto switch 5 and the repeat switch 1 before the battle
    int autoreokonoff;  // 1: repeating offered
};

TEST_F(BattleTick, EachKindStartsWithItsOwnHudValues) {
    const StartValues rows[] = {
        {BATTLE_TYPE_ARENA, 1, -1, 5, 0},      {BATTLE_TYPE_GUILDVS, 1, -1, 5, 0},
        {BATTLE_TYPE_DRAGONRAID, 0, 2, 0, 0},  {BATTLE_TYPE_MIRROR, 0, 10, 0, 0},
        {BATTLE_TYPE_HELL, 0, 3, 0, 0},        {BATTLE_TYPE_PUREARENA, 2, -1, 5, 0},
        {BATTLE_TYPE_TOWERDEFENCE, 0, -1, 0, 0}, {BATTLE_TYPE_ILLUSION, 0, 10, 0, 0},
        {BATTLE_TYPE_GUILDDOLL, 0, -1, 5, 0},  {BATTLE_TYPE_INFINITETOWER, 0, -1, 0, 0},
        {BATTLE_TYPE_STAGE, 0, 2, 5, 1},       {BATTLE_TYPE_CAVE, 0, -1, 1, 1},
    };
    for (const StartValues& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type));
        sharedState();
        // The seeds differ from the values a start writes, so a field that was skipped shows up. A
        // pause state of 3 or a skill state of 2 left over from an earlier battle has to be back
        // at 0 afterwards.
        savedata.setautoonoff(5);
        savedata.setautoreonoff(1);
        savedata.setautoreokonoff(0);
        savedata.setnowmusiccnt(7);
        savedata.setstopcnt(3);
        savedata.setskilluseonoff(2);
        savedata.setrealtempvalue11(9999);
        savedata.setsendvalue1(0);
        savedata.setdrahellnowvalue(55.5);
        BattleScene* b = start(r.type);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(savedata.getwhatcontentcnt(), r.type);
        EXPECT_EQ(savedata.getvsautocnt(), r.vsautocnt);
        EXPECT_EQ(savedata.getnowmusiccnt(), r.nowmusiccnt < 0 ? 7 : r.nowmusiccnt);
        EXPECT_EQ(savedata.getautoonoff(), r.autoonoff);
        EXPECT_EQ(savedata.getautoreokonoff(), r.autoreokonoff);
        EXPECT_EQ(savedata.getstopcnt(), 0);
        EXPECT_EQ(savedata.getskilluseonoff(), 0);
        EXPECT_EQ(savedata.getrealtempvalue11(), 0);
        // The infinite tower alone writes this field. The seed of 0 shows that the other kinds in
        // the table leave it as it was.
        EXPECT_EQ(savedata.getsendvalue1(), r.type == BATTLE_TYPE_INFINITETOWER ? 106 : 0);
        // The scored kinds clear the score themselves, and the HUD clears it in every battle.
        EXPECT_DOUBLE_EQ(savedata.getdrahellnowvalue(), 0.0);
    }
}

TEST_F(BattleTick, TheTowerStartsInAutoOnlyWithItsOwnRepeatSwitch) {
    // The two repeat switches are set against each other: the tower's own is on and the general
    // one is off. The table above has the general switch on, and there the tower starts with auto
    // at 0, so the general switch has no say.
    gm()->towerAutoRepeat = 1;
    savedata.setautoreonoff(0);
    start(BATTLE_TYPE_INFINITETOWER);
    EXPECT_EQ(savedata.getautoonoff(), 1);
}

TEST_F(BattleTick, TowerDefenceClearsTheStageChapter) {
    savedata.setrealtempvalue8(6);
    start(BATTLE_TYPE_TOWERDEFENCE);
    EXPECT_EQ(savedata.getrealtempvalue8(), 0);
}

// ---- Daily quests.

struct QuestCase {
    BATTLE_TYPE type;
    int lobbyMode;
    // A 0 matches none of the quest numbers checked, so such a row expects every count to stay as
    // it was.
    int quest;      // the quest counted, or 0
    // The red dot depends on the count after this battle. Quest 11 goes from 1 to 2 without a dot
    // and from 2 to 3 with one, while quest 9 gets its dot on going from 4 to 5.
    int before;     // its count before the battle
    // A quest already taken today still counts, so 2 becomes 3, but it lights no dot.
    int takenToday;
    bool redDot;
};

TEST_F(BattleTick, BattlesCountIntoTheirDailyQuest) {
    const QuestCase cases[] = {
        {BATTLE_TYPE_ARENA, 0, 11, 1, 0, false},        {BATTLE_TYPE_ARENA, 0, 11, 2, 0, true},
        {BATTLE_TYPE_ARENA, 0, 11, 2, 1, false},        {BATTLE_TYPE_ARENA, 1, 0, 2, 0, false},
        {BATTLE_TYPE_DRAGONRAID, 0, 13, 0, 0, true},    {BATTLE_TYPE_MIRROR, 1, 12, 0, 0, true},
        {BATTLE_TYPE_HELL, 1, 9, 4, 0, true},           {BATTLE_TYPE_PUREARENA, 0, 16, 0, 0, false},
        {BATTLE_TYPE_PUREARENA, 1, 0, 5, 0, false},     {BATTLE_TYPE_STAGE, 0, 0, 0, 0, false},
    };
    const int quests[] = {9, 11, 12, 13, 16};
    for (const QuestCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type) << " town " << c.lobbyMode
                                        << " count " << c.before);
        sharedState();
        gm()->lobbyMode = c.lobbyMode;
        // All five quests get the same count, so a battle that counted into the wrong one would be
        // caught as well as one that counted into none.
        for (int q : quests) {
            savedata.setquestvalue(q, c.before);
            savedata.setquesttodayonoff(q, c.takenToday);
        }
        // The dot is cleared first, so a 1 found afterwards comes from this start.
        savedata.setnewredonoff(3, 0);
        start(c.type);
        for (int q : quests) EXPECT_EQ(savedata.getquestvalue(q), c.before + (q == c.quest ? 1 : 0)) << "quest " << q;
        EXPECT_EQ(savedata.getnewredonoff(3), c.redDot ? 1 : 0);
    }
}

TEST_F(BattleTick, HellTrainingMeasuresTheHerosBattlePower) {
    // The figure is read without a single tick, so it has to be complete when start() returns. The
    // gear adds up to 1175 and the skills to 1570.
    BattleScene* b = start(BATTLE_TYPE_HELL);
    // Items of slots 1-3 and 6 with their +levels, accessories of slots 4 and 5, five skills:
    // gear 282 + 272 + 272 + 60 + 201 + 88, skills 100 + 190 + 370 + 230 + 680.
    EXPECT_DOUBLE_EQ(b->battlepoint, 2745.0);
}

// ---- Reward boxes.

struct BoxCase {
    BATTLE_TYPE type;
    int draw;  // rand() % 100
    // Boxes already picked up in this run use up its cap. With 9 picked, a draw of 99 worth five
    // boxes is cut to 10 - 9 = 1, and during an event to 9 - 9 = 0. With 6 picked during an event,
    // 9 - 6 = 3 remain.
    int picked;
    // Low progress replaces the draw in both directions. At 1 the top draw still gives one box,
    // and at 6 the lowest draw gives two. At 8 it gives three even with 9 picked during an event,
    // where the cap would leave none.
    int progress;  // nowstage
    // Difficulty and stage work together: stage 4 gives one box at difficulty 2, but the full five
    // for the same draw at difficulty 1.
    int difficulty;
    int stage;
    int event;
    int boxes;
};

TEST_F(BattleTick, RewardBoxesFollowTheDrawTableOfTheBattleKind) {
    const BoxCase cases[] = {
        // Cave: 1 / 2 / 3 boxes at the edges of its bands, and the cave count kept.
        {BATTLE_TYPE_CAVE, 23, 0, 20, 1, 5, 0, 1}, {BATTLE_TYPE_CAVE, 24, 0, 20, 1, 5, 0, 2},
        {BATTLE_TYPE_CAVE, 73, 0, 20, 1, 5, 0, 2}, {BATTLE_TYPE_CAVE, 74, 0, 20, 1, 5, 0, 3},
        // Stage: five bands.
        {BATTLE_TYPE_STAGE, 18, 0, 20, 1, 5, 0, 1}, {BATTLE_TYPE_STAGE, 19, 0, 20, 1, 5, 0, 2},
        {BATTLE_TYPE_STAGE, 48, 0, 20, 1, 5, 0, 2}, {BATTLE_TYPE_STAGE, 49, 0, 20, 1, 5, 0, 3},
        {BATTLE_TYPE_STAGE, 78, 0, 20, 1, 5, 0, 3}, {BATTLE_TYPE_STAGE, 79, 0, 20, 1, 5, 0, 4},
        {BATTLE_TYPE_STAGE, 93, 0, 20, 1, 5, 0, 4}, {BATTLE_TYPE_STAGE, 94, 0, 20, 1, 5, 0, 5},
        // A run capped at 10 boxes, at 9 during a periodic event.
        {BATTLE_TYPE_STAGE, 99, 9, 20, 1, 5, 0, 1}, {BATTLE_TYPE_STAGE, 99, 9, 20, 1, 5, 1, 0},
        {BATTLE_TYPE_STAGE, 99, 6, 20, 1, 5, 1, 3},
        // Early progress and the harder stages force their counts over the caps.
        {BATTLE_TYPE_STAGE, 99, 0, 1, 1, 5, 0, 1}, {BATTLE_TYPE_STAGE, 0, 0, 6, 1, 5, 0, 2},
        {BATTLE_TYPE_STAGE, 0, 9, 8, 1, 5, 1, 3}, {BATTLE_TYPE_STAGE, 99, 0, 20, 2, 4, 0, 1},
        {BATTLE_TYPE_STAGE, 99, 0, 20, 3, 9, 0, 1}, {BATTLE_TYPE_STAGE, 99, 0, 20, 1, 4, 0, 5},
        // A record battle and the doll.
        {BATTLE_TYPE_INFINITETOWER, 0, 0, 20, 1, 5, 0, 0}, {BATTLE_TYPE_GUILDDOLL, 99, 0, 20, 1, 5, 0, 0},
        // Mirror and illusion always one; a duel none.
        {BATTLE_TYPE_MIRROR, 0, 0, 20, 1, 5, 0, 1}, {BATTLE_TYPE_ILLUSION, 99, 0, 20, 1, 5, 0, 1},
        {BATTLE_TYPE_ARENA, 99, 0, 20, 1, 5, 0, 0},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type) << " draw " << c.draw
                                        << " picked " << c.picked << " progress " << c.progress);
        sharedState();
        savedata.setnowstage(c.progress);
        savedata.setnormalstrongcnt(c.difficulty);
        savedata.setrealtempvalue9(c.stage);
        gm()->eventRunning = static_cast<uint8_t>(c.event);
        // The -1 is a marker no draw produces. It has to survive in every kind but the cave, which
        // stores its box count here too.
        savedata.setcaveboxcnt(-1);
        BattleScene* b = start(c.type);
        // The HUD starts every battle's pick-up count at 0; the boxes of earlier waves count.
        savedata.setboxeatcnt(c.picked);
        // The draw depends on the wall clock, so the clock is pinned to a second that yields the
        // wanted number. This is done right before the draw, after the battle has started.
        engine::Clock::setWallOverride(secondDrawing(c.draw));
        b->getboxFunction();
        EXPECT_EQ(savedata.getboxvalue(), c.boxes);
        EXPECT_EQ(savedata.getcaveboxcnt(), c.type == BATTLE_TYPE_CAVE ? c.boxes : -1);
    }
}

// ---- Waves of a stage.

TEST_F(BattleTick, StageWavesFollowStageChapterAndDifficulty) {
    struct WaveCase {
        // The rows show the order of the rules. Odd stages up to 7 have three waves, or two in
        // chapter 1. Even stages and stage 9 have one, and so does difficulty 3 even on odd
        // stages: stage 5 of chapter 2 drops to one. Stages 0 and 11 lie outside the range and
        // have none.
        int chapter, stage, difficulty, waves;
    };
    const WaveCase cases[] = {
        {2, 1, 1, 3}, {2, 3, 2, 3}, {3, 7, 1, 3}, {1, 5, 1, 2}, {1, 1, 2, 2}, {2, 2, 1, 1}, {2, 4, 1, 1},
        {2, 6, 2, 1}, {2, 8, 1, 1}, {2, 9, 1, 1}, {2, 10, 1, 1}, {2, 5, 3, 1}, {1, 3, 3, 1}, {2, 11, 1, 0},
        {2, 0, 1, 0},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << " stage " << c.stage << " difficulty "
                                        << c.difficulty);
        sharedState();
        // Chapter, stage and difficulty must be in place before the start, because the wave count
        // is settled there and read without a tick.
        savedata.setrealtempvalue8(c.chapter);
        savedata.setrealtempvalue9(c.stage);
        savedata.setnormalstrongcnt(c.difficulty);
        BattleScene* b = start(BATTLE_TYPE_STAGE);
        EXPECT_EQ(b->wavecount, c.waves);
    }
}

// ---- Tower defence: a defence rise for every 10 % step of lost tower HP.

TEST_F(BattleTick, TheTowersDefenceRisesOnItsFirstFightingTick) {
    BattleScene* b = start(BATTLE_TYPE_TOWERDEFENCE);
    harness->step(5);
    EXPECT_EQ(b->towerstep, 0) << "no rise outside the fight";
    EXPECT_EQ(b->defence[1], 1);
    // This opens the fight. The first step is due at full HP, so the rise comes on the next tick
    // without any damage done.
    savedata.setfightcnt(1);
    harness->step();
    EXPECT_EQ(b->towerstep, 1);
    EXPECT_EQ(b->defence[1], 10);
    // The base value has to rise together with the current one, so both are checked after a rise.
    EXPECT_EQ(b->basedefence[1], 10);
    harness->step(10);
    EXPECT_EQ(b->towerstep, 1) << "one rise per step";
}

TEST_F(BattleTick, OneHitPastSeveralStepsStillRaisesTheTowersDefence) {
    BattleScene* b = start(BATTLE_TYPE_TOWERDEFENCE);
    savedata.setfightcnt(1);
    harness->step();
    // The step due at full HP is used up first, so that the jump below is caused by the blow
    // alone.
    ASSERT_EQ(b->towerstep, 1);
    // One blow takes the tower from full to 65 %: steps 1, 2 and 3 pass at once.
    b->hp[1] = b->maxhp[1] * 0.65;
    harness->step();
    // The counter ends one above the number of 10 % steps lost, as the step at full HP counts too.
    // At 65 % HP, 35 % is lost, which is 3 whole steps, so it reads 4. At 55 % it is 4 steps and
    // reads 5.
    EXPECT_EQ(b->towerstep, 4);
    EXPECT_EQ(b->defence[1], 120000);
    EXPECT_EQ(b->basedefence[1], 120000);
    // The next step comes in order again.
    b->hp[1] = b->maxhp[1] * 0.55;
    harness->step();
    EXPECT_EQ(b->towerstep, 5);
    EXPECT_EQ(b->defence[1], 150000);
}

TEST_F(BattleTick, TheWorldTowerUsesItsOwnDefenceSteps) {
    // The lobby mode picks the table of defence values, so it is set before the battle starts.
    gm()->lobbyMode = 1;
    BattleScene* b = start(BATTLE_TYPE_TOWERDEFENCE);
    savedata.setfightcnt(1);
    // The HP drops before the first fighting tick, so a single tick has to go from 0 to 7 + 1 = 8
    // and take the defence of the last step reached.
    b->hp[1] = b->maxhp[1] * 0.25;  // 7 steps lost
    harness->step();
    EXPECT_EQ(b->towerstep, 8);
    EXPECT_EQ(b->defence[1], 600000);
}

TEST_F(BattleTick, AFallenTowerOrAnEndedClockRaisesNothing) {
    BattleScene* b = start(BATTLE_TYPE_TOWERDEFENCE);
    savedata.setfightcnt(1);
    // The fight is open, so the rise at full HP would be due on the first tick. The ended clock is
    // what holds it back.
    savedata.settimeover(1);
    harness->step(3);
    EXPECT_EQ(b->towerstep, 0);
    EXPECT_EQ(b->defence[1], 1);
}

// ---- Dragon raid: the dragon's attack rises every 450 ticks of the raid.

TEST_F(BattleTick, TheDragonsAttackRisesEvery450TicksAndADueRiseWaitsForTheFight) {
    BattleScene* b = start(BATTLE_TYPE_DRAGONRAID);
    // The start may already have run some raid ticks, so they are subtracted to bring the counter
    // to exactly 450.
    const int ticksSoFar = b->dragonragetick;
    harness->step(450 - ticksSoFar);
    EXPECT_EQ(b->dragonrage, 0) << "ticks outside the fight count, but the rise waits";
    savedata.setfightcnt(1);
    harness->step();
    EXPECT_EQ(b->dragonrage, 1);
    // A dragon of level 2 attacks with 20 000, 30 000, 45 000 ... as its rage rises.
    EXPECT_EQ(b->attack[1], 30000);
    EXPECT_EQ(b->baseattack[1], 30000);
    // The counter restarts at the rise, so the time the due rise spent waiting is not carried
    // over. The next rise comes on the 450th tick from here, and 449 are not enough.
    EXPECT_EQ(b->dragonragetick, 0);
    harness->step(449);
    EXPECT_EQ(b->dragonrage, 1);
    harness->step();
    EXPECT_EQ(b->dragonrage, 2);
    EXPECT_EQ(b->attack[1], 45000);
}

// ---- The pause cycle.

TEST_F(BattleTick, PauseAndResumeReachTheFiguresOfTheBattleKindWithinOneTick) {
    struct PauseCase {
        BATTLE_TYPE type;
        // Where the battle has such a companion but this is false, the companion must keep running
        // through the pause.
        bool enemyPets;  // the enemy's companion is paused too
        bool boss;
    };
    const PauseCase cases[] = {
        {BATTLE_TYPE_ARENA, true, false},
        {BATTLE_TYPE_MIRROR, true, false},
        {BATTLE_TYPE_DRAGONRAID, false, true},
        {BATTLE_TYPE_CAVE, false, false},
        {BATTLE_TYPE_INFINITETOWER, true, false},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type));
        sharedState();
        BattleScene* b = start(c.type);
        // The pause field works as a handshake: 1 asks for a pause, and the battle answers with 2
        // once it holds. 3 asks it to resume, and the battle answers with 0. Each answer takes one
        // tick.
        savedata.setstopcnt(1);
        harness->step();
        EXPECT_EQ(savedata.getstopcnt(), 2);
        EXPECT_TRUE(b->heroskeleton->isPaused());
        EXPECT_TRUE(b->sangdeskeleton->isPaused());
        EXPECT_TRUE(b->herooverlay->isPaused());
        EXPECT_TRUE(b->titleskeleton->isPaused());
        EXPECT_TRUE(b->mypetskeleton->isPaused());
        // Not every kind has an enemy companion, so the pointer is tested before use.
        if (b->sangdepetskeleton) {
            EXPECT_EQ(b->sangdepetskeleton->isPaused(), c.enemyPets);
        }
        if (c.boss) {
            EXPECT_TRUE(b->bossskeleton->isPaused());
        }
        // If the battle node were paused with its figures, it would no longer tick and could not
        // see the 3 that resumes it.
        EXPECT_FALSE(b->isPaused()) << "the battle's own tick goes on";

        savedata.setstopcnt(3);
        harness->step();
        EXPECT_EQ(savedata.getstopcnt(), 0);
        EXPECT_FALSE(b->heroskeleton->isPaused());
        EXPECT_FALSE(b->mypetskeleton->isPaused());
        if (c.boss) {
            EXPECT_FALSE(b->bossskeleton->isPaused());
        }
    }
}

TEST_F(BattleTick, WhiteTrailsShrinkWhilePaused) {
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    savedata.setstopcnt(1);
    // One tick lets the pause take hold before the trail is set up, so the five ticks below all
    // run paused.
    harness->step();
    b->whitehp[1] = static_cast<int64_t>(b->hp[1]);
    b->hp[1] -= 2000.0;
    // The trail starts 2000 above the HP and loses 100 a tick. Five ticks take off 500, well short
    // of the HP, so the end of the trail does not cut the result.
    b->whitestep[1] = 100.f;
    harness->step(5);
    EXPECT_EQ(b->whitehp[1], static_cast<int64_t>(b->maxhp[1]) - 500);
}

// ---- A battle that starts already lost.

TEST_F(BattleTick, ABattleStartedForfeitIsSetUpAndEndsAtOnce) {
    gm()->endBattleAtStart = 1;
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    EXPECT_EQ(gm()->endBattleAtStart, 0) << "the flag is for one battle";
    // The hero is down with a maximum above 0, so his figures were worked out before his HP was
    // taken away.
    EXPECT_DOUBLE_EQ(b->hp[0], 0.0);
    EXPECT_GT(b->maxhp[0], 0.0);
    EXPECT_EQ(savedata.getrealtempvalue11(), 4);
    EXPECT_EQ(savedata.gettimeover(), 1);
    EXPECT_NE(b->hpbar[1], nullptr);
    // What the end controller reads of it.
    const BattleHandoff handoff = BattleHandoff::read();
    EXPECT_EQ(handoff.whatcontentcnt, BATTLE_TYPE_ARENA);
    EXPECT_EQ(handoff.realtempvalue11, 4);
    EXPECT_EQ(handoff.timeover, 1);
    // The forfeit is carried by the result 4 and the ended clock, while the kind of fight end
    // stays at none.
    EXPECT_EQ(handoff.whatfightcnt, FIGHT_END_NONE);
}

// ---- Hit sparks.

TEST_F(BattleTick, SparksAreSizedByTheOwnWeaponAndTheEnemysByThePreset) {
    struct SparkCase {
        BATTLE_TYPE type;
        int weapon;
        float ownScale;
        // The enemy's scale goes with the tier: 2 gives 0.45, 3 gives 0.5, 7 gives 0.8, and both 0
        // and -1 give 1. Without a weapon the hero's sparks stay at 1 whatever the tier.
        float enemyScale;
        int tier;
    };
    const SparkCase cases[] = {
        {BATTLE_TYPE_CAVE, 6, 0.45f, 0.45f, 2},    {BATTLE_TYPE_CAVE, 33, 0.8f, 0.8f, 7},
        {BATTLE_TYPE_CAVE, 0, 1.f, 0.5f, 3},       {BATTLE_TYPE_STAGE, 0, 1.f, 0.45f, 2},
        {BATTLE_TYPE_DRAGONRAID, 0, 1.f, 1.f, -1}, {BATTLE_TYPE_PUREARENA, 0, 1.f, 1.f, 0},
    };
    for (const SparkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type) << " weapon " << c.weapon);
        sharedState();
        // The weapon is set before the start, because the tier is already fixed when start()
        // returns.
        savedata.setwhatitemgearing3(c.weapon);
        BattleScene* b = start(c.type);
        EXPECT_EQ(b->sparktier, c.tier);
        harness->step(6);  // the sparks come while the battle opens
        for (int i = 0; i < 20; ++i) {
            ASSERT_NE(b->attackspark[0][i], nullptr);
            EXPECT_FLOAT_EQ(b->attackspark[0][i]->getScaleY(), c.ownScale);
            EXPECT_FLOAT_EQ(b->attackspark[1][i]->getScaleY(), c.enemyScale);
            EXPECT_FLOAT_EQ(b->attackspark[1][i]->getScaleX(), -c.enemyScale) << "the enemy's sparks face the hero";
            EXPECT_FALSE(b->attackspark[0][i]->isVisible());
        }
    }
}

// ---- The battle's life.

TEST_F(BattleTick, TheLiveBattleIsPublishedUntilItGoes) {
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    EXPECT_EQ(gm()->liveBattleScene, b);
    harness->run(engine::Scene::create());
    // Running another scene replaces the battle, and one more tick passes before the pointer is
    // expected to be cleared.
    harness->step();
    EXPECT_EQ(gm()->liveBattleScene, nullptr);
}

TEST_F(BattleTick, TheTowersRecordsStayWithTheirTableAndTheDollsRecordGoesWithItsBattle) {
    ObjBattleMonsterInfo* record = BattleMonsterManager::getInstance()->getMonsterArray().front();
    // The table's own references are counted first, so the test does not depend on how many there
    // are. The battle must add exactly one and give it back.
    const unsigned references = record->getReferenceCount();
    BattleScene* b = start(BATTLE_TYPE_INFINITETOWER);
    EXPECT_EQ(b->monsterinfo, record);
    EXPECT_EQ(record->getReferenceCount(), references + 1) << "the battle holds the record it fights";
    harness->run(engine::Scene::create());
    harness->step();
    EXPECT_EQ(record->getReferenceCount(), references);
    // Reading the record after the battle has gone is valid because the table still holds it. The
    // doll's record below has no other owner and must not be touched after its battle.
    EXPECT_EQ(record->nStage, 12);

    BattleScene* doll = start(BATTLE_TYPE_GUILDDOLL);
    ASSERT_NE(doll->monsterinfo, nullptr);
    EXPECT_EQ(doll->monsterinfo->getReferenceCount(), 1u) << "the battle holds the doll's one reference";
    EXPECT_EQ(doll->monsterinfo->strMonster, "2_1");
    EXPECT_EQ(doll->monsterinfo->nTimer, 90);
    harness->run(engine::Scene::create());
    harness->step();  // the leak check of the sanitizer build sees the record freed
}

}  // namespace
