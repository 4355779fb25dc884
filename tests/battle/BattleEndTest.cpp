// The end of a battle as its end controller reads it: the phase each kind of end takes, and the
// outcome, end code, result code and score left in the shared state.
#include "CombatTestFixture.h"
#include "battle/BattleHandoff.h"
#include "core/GameManager.h"
#include "engine/scene/Label.h"

using namespace battle_test;

namespace {

// Ends battles by a hit, by the clock or by a phase written by hand, then checks what the battle
// scene leaves in savedata. A test gets its battle from start() or exchange(), changes HP or the
// clock flag, and steps the harness. The end runs through a phase number in realtempvalue11: the
// battle sets the first one, the HUD moves it on, and phases 4 and 7 write the result. Tests write
// later phases themselves to skip the HUD's wait. Loops call sharedState() before every new
// battle, because savedata and gm() outlive a row; what a row plants must come after that call.
class BattleEnd : public CombatTest {
protected:
    // What the battle leaves when the end phase reaches 4, written afresh every tick of it.
    BattleHandoff phaseFour(BattleScene* b) {
        savedata.setrealtempvalue11(4);  // the HUD moves the phase on
        // The write happens inside this tick, so the handoff must be read after the step; read
        // earlier it would still hold the values from before phase 4.
        harness->step();
        EXPECT_EQ(b->motionstate, MOTION_FINISHED);
        return BattleHandoff::read();
    }
};

// A marker that no row expects as a real code. It is planted before the end runs, so finding -7
// afterwards proves that the kind left the field alone, which a 0 could not prove.
constexpr int kUnchanged = -7;

// The first three fields set the battle up, the last three are what must be found in the handoff
// after one tick of phase 4.
struct PhaseFourCase {
    BATTLE_TYPE type;
    bool timeOut;
    // False sets the enemy's HP to 0; true leaves the HP the battle gave it.
    bool enemyStands;
    int gameovercnt;
    // The numbers are the plain values of the FIGHT_END_ constants used in other tests: 1001 is
    // FIGHT_END_VSHELLPURE, 1005 FIGHT_END_TOWERDEFENCE and 1010 FIGHT_END_GUILDDOLL.
    int whatfightcnt;
    int senddrahellcode;  // kUnchanged: not written
};

// A timed-out clock alone does not lose an arena: with the enemy at 0 HP the row expects outcome 1
// and code 3, with the enemy standing 2 and 5. Raid, hell, tower defence and illusion expect 1
// even with the time up and the enemy on its feet.
TEST_F(BattleEnd, PhaseFourWritesTheOutcomeOfEachKind) {
    const PhaseFourCase rows[] = {
        {BATTLE_TYPE_ARENA, false, false, 1, 1001, 3},
        {BATTLE_TYPE_ARENA, true, true, 2, 1001, 5},
        {BATTLE_TYPE_ARENA, true, false, 1, 1001, 3},
        {BATTLE_TYPE_GUILDVS, false, false, 1, 1008, kUnchanged},
        {BATTLE_TYPE_GUILDVS, true, true, 2, 1008, kUnchanged},
        {BATTLE_TYPE_PUREARENA, false, false, 1, 1001, 4},
        {BATTLE_TYPE_PUREARENA, true, true, 2, 1001, 6},
        {BATTLE_TYPE_DRAGONRAID, true, true, 1, 1006, 2},
        {BATTLE_TYPE_MIRROR, false, false, 1, 1002, kUnchanged},
        {BATTLE_TYPE_HELL, true, true, 1, 1001, 2},
        {BATTLE_TYPE_TOWERDEFENCE, true, true, 1, 1005, 1},
        {BATTLE_TYPE_ILLUSION, true, true, 1, 1003, kUnchanged},
        {BATTLE_TYPE_GUILDDOLL, false, false, 1, 1010, kUnchanged},
        {BATTLE_TYPE_GUILDDOLL, true, true, 2, 1010, kUnchanged},
        {BATTLE_TYPE_INFINITETOWER, false, false, 1, 1007, kUnchanged},
        {BATTLE_TYPE_INFINITETOWER, true, true, 2, 1007, kUnchanged},
        {BATTLE_TYPE_STAGE, false, false, 1, 999, kUnchanged},
        {BATTLE_TYPE_CAVE, false, false, 1, 1000, kUnchanged},
    };
    for (const PhaseFourCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type) << (r.timeOut ? ", timed out" : ""));
        sharedState();
        BattleScene* b = start(r.type);
        holdFigures(b);
        // Planted after start(), so nothing written while the battle is set up can replace the
        // marker.
        savedata.setsenddrahellcode(kUnchanged);
        savedata.settimeover(r.timeOut ? 1 : 0);
        if (!r.enemyStands) b->hp[1] = 0;
        b->hp[0] = b->hp[1] + 1e6;  // more HP left than the enemy does not win a timed-out arena
        const BattleHandoff h = phaseFour(b);
        EXPECT_EQ(h.gameovercnt, r.gameovercnt);
        EXPECT_EQ(h.whatfightcnt, r.whatfightcnt);
        EXPECT_EQ(h.senddrahellcode, r.senddrahellcode);
        savedata.setwhatfightcnt(0);  // the end controller takes the code
        harness->step();
        // Clearing the code does not end phase 4. The next tick puts the same code back, so
        // whoever takes it must also leave the phase or the battle, or it will see the code a
        // second time.
        EXPECT_EQ(savedata.getwhatfightcnt(), r.whatfightcnt) << "the phase stays and writes again";
    }
}

// The hero has full HP and the enemy a single point, the clearest lead short of a kill, and the
// result is still a loss: what counts is whether the enemy stands, not who has more HP.
TEST_F(BattleEnd, AnArenaWhoseClockRunsOutWithTheEnemyStandingIsLost) {
    BattleScene* b = exchange(BATTLE_TYPE_ARENA);
    b->hp[0] = b->maxhp[0];
    b->hp[1] = 1.0;
    savedata.settimeover(1);  // the HUD's clock
    harness->step();
    EXPECT_EQ(b->motionstate, MOTION_FINISHED);
    EXPECT_EQ(savedata.getrealtempvalue11(), 5);
    // Both figures drop to idle in the same tick that notices the clock, so no swing goes on
    // behind the time-out.
    EXPECT_EQ(animationOf(b->heroskeleton), "idle");
    EXPECT_EQ(animationOf(b->sangdeskeleton), "idle");
    harness->step(119);  // the HUD moves phase 5 on at its 120th tick
    EXPECT_EQ(savedata.getgameovercnt(), 0) << "nothing is written before phase 4";
    const BattleHandoff h = phaseFour(b);
    EXPECT_EQ(h.senddrahellcode, 5);
    EXPECT_EQ(h.gameovercnt, 2);
    EXPECT_EQ(h.whatfightcnt, FIGHT_END_VSHELLPURE);
}

TEST_F(BattleEnd, ADragonRaidReportsItsLevelAndTheDamageDealt) {
    BattleScene* b = exchange(BATTLE_TYPE_DRAGONRAID);
    // The 2 expected in senddrahellcode below is this level, not a fixed code. An ASSERT stops the
    // test here if the level differs, since the later check would then mean nothing.
    ASSERT_EQ(b->dragonlevel, 2);
    const double start = b->dragonhp;
    // The damage is the dragon's starting HP less what is left: start - (start - 123456) = 123456,
    // the value expected in drahellnowvalue.
    b->hp[1] = start - 123456.0;
    savedata.settimeover(1);
    harness->step();
    EXPECT_EQ(savedata.getrealtempvalue11(), 5);
    const BattleHandoff h = phaseFour(b);
    EXPECT_EQ(h.senddrahellcode, 2);
    EXPECT_DOUBLE_EQ(h.drahellnowvalue, 123456.0);
    // A raid that runs out of time with the dragon alive still hands on outcome 1.
    EXPECT_EQ(h.gameovercnt, 1);
}

struct TowerCase {
    int lobbyMode;
    bool destroyed;
    // HP left on the tower when the clock ends the battle. The destroyed rows do not read it;
    // their tower falls to a hit.
    double left;
    // Unsigned on purpose of range: 3500000000 is above 2147483647, the largest signed 32-bit
    // value, and would turn negative in an int.
    uint32_t damage;
};

// Damage is the tower's full HP less what is left, and the full HP depends on the lobby mode. In
// mode 1 it is 3500000000, so 1000000000 left gives 2500000000; in mode 0 it is 2500000000, and
// the same remainder gives 1500000000.
TEST_F(BattleEnd, TowerDefenceReportsTheDamageDealtToItsTower) {
    const TowerCase rows[] = {
        {1, true, 0.0, 3500000000u},
        {1, false, 1000000000.0, 2500000000u},
        {0, true, 0.0, 2500000000u},
        {0, false, 1000000000.0, 1500000000u},
    };
    for (const TowerCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "lobby mode " << r.lobbyMode << (r.destroyed ? ", destroyed" : ", timed out"));
        sharedState();
        // Set before the battle is built, because the amount the tower reports differs between the
        // modes.
        gm()->lobbyMode = r.lobbyMode;
        BattleScene* b = exchange(BATTLE_TYPE_TOWERDEFENCE);
        if (r.destroyed) {
            // The HP is cut to 10 before the last hit, yet the row expects the full 3500000000 or
            // 2500000000. The report therefore rests on the tower's full HP, not on the size of
            // the hits.
            b->hp[1] = 10;
            fatalHeroHit(b);
        } else {
            b->hp[1] = r.left;
            savedata.settimeover(1);
        }
        harness->step();
        EXPECT_EQ(savedata.getrealtempvalue11(), 5);
        const BattleHandoff h = phaseFour(b);
        EXPECT_EQ(h.serverTowerDamage, r.damage);
        // The code is 1 whether the tower fell or the time ran out. A fallen hero leaves 0
        // instead, as the table of falls further down expects.
        EXPECT_EQ(h.senddrahellcode, 1);
        EXPECT_EQ(h.whatfightcnt, FIGHT_END_TOWERDEFENCE);
    }
}

enum class DollEnd { Destroyed, TimeOut, HeroFalls };

// worldGuildOpponentDollHp carries the doll's HP in and the damage out, so the subtraction may run
// once only. With 3000000 left the first pass gives 5000000 - 3000000 = 2000000; a second pass
// would start from that result and give -1000000.
TEST_F(BattleEnd, TheDollsDamageIsComputedOnceWhateverEndsTheBattle) {
    const struct {
        DollEnd end;
        int64_t damage;
        int gameovercnt;
    } rows[] = {{DollEnd::Destroyed, 5000000, 1}, {DollEnd::TimeOut, 2000000, 2}, {DollEnd::HeroFalls, 2000000, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "end " << static_cast<int>(r.end));
        sharedState();
        // Must be written before exchange(), which fills hp[1] from it; the ASSERT below confirms
        // that the doll took the value.
        gm()->worldGuildOpponentDollHp = 5000000;
        BattleScene* b = exchange(BATTLE_TYPE_GUILDDOLL);
        ASSERT_DOUBLE_EQ(b->hp[1], 5000000.0);
        switch (r.end) {
            case DollEnd::Destroyed:
                fatalHeroHit(b);
                harness->step();
                EXPECT_EQ(savedata.getrealtempvalue11(), 1);
                phaseFour(b);
                break;
            case DollEnd::TimeOut:
                b->hp[1] = 3000000.0;
                savedata.settimeover(1);
                harness->step();
                EXPECT_EQ(savedata.getrealtempvalue11(), 6);
                // Written by hand to skip the HUD's 120 ticks. Phase 7 is consumed in one tick and
                // leaves 9999 behind.
                savedata.setrealtempvalue11(7);  // the HUD, 120 ticks later
                harness->step();
                EXPECT_EQ(savedata.getrealtempvalue11(), 9999);
                break;
            case DollEnd::HeroFalls:
                b->hp[1] = 3000000.0;
                // With no revival left the fatal hit ends the battle instead of bringing the hero
                // back.
                b->myrevival = 0;
                fatalEnemyHit(b);
                EXPECT_EQ(stepUntilState(b, MOTION_FINISHED), 100);
                break;
        }
        // The values the end hands on, read before the guild hub (the town meanwhile) takes over.
        harness->stepUntil([&] { return savedata.getgameovercnt() != 0; }, 10);
        EXPECT_EQ(gm()->worldGuildOpponentDollHp, r.damage);
        // Only the destroyed doll gives outcome 1; the clock and the hero's fall both give 2,
        // though 2000000 damage was done.
        EXPECT_EQ(savedata.getgameovercnt(), r.gameovercnt);
        EXPECT_EQ(savedata.getwhatfightcnt(), FIGHT_END_GUILDDOLL);
    }
}

TEST_F(BattleEnd, HellTrainingAlwaysEndsWithTheOutcomeOneAndItsScore) {
    const bool byTime[] = {true, false};
    for (bool timeOut : byTime) {
        SCOPED_TRACE(timeOut ? "time out" : "hero falls");
        sharedState();
        BattleScene* b = exchange(BATTLE_TYPE_HELL);
        // A score planted by hand, so the 98765 read at the end can come from no other source than
        // hellscore.
        b->hellscore = 98765.0;
        if (timeOut) {
            savedata.settimeover(1);
            harness->step();
            EXPECT_EQ(savedata.getrealtempvalue11(), 5);
            phaseFour(b);
        } else {
            b->myrevival = 0;
            fatalEnemyHit(b);
            // This way no phase is written by the test: once the count of 100 ticks reaches
            // MOTION_FINISHED, the values must already be in savedata.
            EXPECT_EQ(stepUntilState(b, MOTION_FINISHED), 100);
        }
        EXPECT_EQ(savedata.getgameovercnt(), 1);
        EXPECT_EQ(savedata.getsenddrahellcode(), 2);
        EXPECT_DOUBLE_EQ(savedata.getdrahellnowvalue(), 98765.0);
        EXPECT_EQ(savedata.getwhatfightcnt(), FIGHT_END_VSHELLPURE);
    }
}

struct FallCase {
    BATTLE_TYPE type;
    // Ticks from the fatal hit to MOTION_FINISHED, the first tick of the fall included.
    int ticks;
    int gameovercnt;
    int whatfightcnt;
    int senddrahellcode;
};

// Kinds that count 100 ticks report a loss, 2. Raid and tower defence take 180 and illusion 160,
// and these three report 1, since the hero's fall is their normal way to end.
TEST_F(BattleEnd, TheHerosFallIsCountedOutByKind) {
    const FallCase rows[] = {
        {BATTLE_TYPE_ARENA, 100, 2, 1001, 5},       {BATTLE_TYPE_GUILDVS, 100, 2, 1008, kUnchanged},
        {BATTLE_TYPE_MIRROR, 100, 2, 1002, kUnchanged}, {BATTLE_TYPE_PUREARENA, 100, 2, 1001, 6},
        {BATTLE_TYPE_GUILDDOLL, 100, 2, 1010, kUnchanged}, {BATTLE_TYPE_INFINITETOWER, 100, 2, 1007, kUnchanged},
        {BATTLE_TYPE_STAGE, 100, 2, 999, kUnchanged}, {BATTLE_TYPE_CAVE, 100, 2, 1000, kUnchanged},
        {BATTLE_TYPE_DRAGONRAID, 180, 1, 1006, 2},   {BATTLE_TYPE_TOWERDEFENCE, 180, 1, 1005, 0},
        {BATTLE_TYPE_ILLUSION, 160, 1, 1003, kUnchanged},
    };
    for (const FallCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type));
        sharedState();
        BattleScene* b = exchange(r.type);
        savedata.setsenddrahellcode(kUnchanged);
        b->myrevival = 0;
        fatalEnemyHit(b);
        ASSERT_EQ(b->motionstate, MOTION_HERODOWN);
        harness->step();
        EXPECT_EQ(animationOf(b->heroskeleton), "dead");
        EXPECT_EQ(savedata.getskillmovestoponoff(), 1);
        if (r.type == BATTLE_TYPE_ILLUSION) {
            EXPECT_EQ(savedata.getrealtempvalue11(), 1) << "the run is recorded at once";
            EXPECT_EQ(savedata.getillusionStep(), 1) << "the first enemy of the group";
        }
        // One tick was already spent on the step that showed the dead animation, so a count of 100
        // has 99 left here.
        EXPECT_EQ(stepUntilState(b, MOTION_FINISHED), r.ticks - 1);
        EXPECT_EQ(savedata.getgameovercnt(), r.gameovercnt);
        EXPECT_EQ(savedata.getwhatfightcnt(), r.whatfightcnt);
        EXPECT_EQ(savedata.getsenddrahellcode(), r.senddrahellcode);
    }
}

struct TimeOutCase {
    BATTLE_TYPE type;
    int phase;
    // False means that the enemy's animation is not checked for this kind, not that it must differ
    // from idle.
    bool enemyIdles;
};

// Three ways out: phase 5 for the kinds whose result is still to be written in phase 4, phase 1
// for illusion, and phase 6 for the kinds that go on to the loss of phase 7.
TEST_F(BattleEnd, TheClockRunningOutTakesThePhaseOfTheKind) {
    const TimeOutCase rows[] = {
        {BATTLE_TYPE_ARENA, 5, true},        {BATTLE_TYPE_GUILDVS, 5, true},   {BATTLE_TYPE_HELL, 5, true},
        {BATTLE_TYPE_PUREARENA, 5, true},    {BATTLE_TYPE_DRAGONRAID, 5, false}, {BATTLE_TYPE_TOWERDEFENCE, 5, false},
        {BATTLE_TYPE_ILLUSION, 1, true},     {BATTLE_TYPE_MIRROR, 6, true},    {BATTLE_TYPE_GUILDDOLL, 6, true},
        {BATTLE_TYPE_INFINITETOWER, 6, true}, {BATTLE_TYPE_STAGE, 6, true},    {BATTLE_TYPE_CAVE, 6, true},
    };
    for (const TimeOutCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type));
        sharedState();
        BattleScene* b = exchange(r.type);
        // HP far beyond any hit in this test, so the hero cannot fall before the clock is read and
        // take the other ending.
        b->hp[0] = b->maxhp[0] = 1e12;
        savedata.settimeover(1);
        harness->step();
        EXPECT_EQ(b->motionstate, MOTION_FINISHED);
        EXPECT_EQ(savedata.getrealtempvalue11(), r.phase);
        EXPECT_EQ(animationOf(b->heroskeleton), "idle");
        if (r.enemyIdles) {
            EXPECT_EQ(animationOf(b->sangdeskeleton), "idle");
        }
    }
}

TEST_F(BattleEnd, ATowersTimeOverFliesInAsATextWhereTitlesAreTexts) {
    gm()->language = 4;  // German
    BattleScene* b = exchange(BATTLE_TYPE_TOWERDEFENCE);
    savedata.settimeover(1);
    harness->step();
    engine::Label* banner = nullptr;
    // The banner is looked up by its text, so a changed German wording fails at the ASSERT below
    // and not at the layout checks.
    for (engine::Label* label : harness->findAllOf<engine::Label>()) {
        if (label->getString() == "Zeit vorbei") banner = label;
    }
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), b);
    EXPECT_EQ(banner->getLocalZOrder(), 99999);
    EXPECT_FLOAT_EQ(banner->getFontSize(), 55.f);
    EXPECT_EQ(banner->getOutlineSize(), 5);
    EXPECT_TRUE(banner->isShadowEnabled());
    EXPECT_EQ(banner->getPosition(), engine::Vec2(1500, 350));
    harness->step(59);
    // In 59 ticks it slides 850 px left, from 1500 to 650, at an unchanged height, and is still
    // fully opaque; the next 59 fade it to 0.
    EXPECT_EQ(banner->getPosition(), engine::Vec2(650, 350));
    EXPECT_EQ(banner->getOpacity(), 255);
    harness->step(59);
    EXPECT_EQ(banner->getOpacity(), 0);
}

TEST_F(BattleEnd, ADragonRecordsTimeOutIsLost) {
    towerFloor({towerRecord(1, "", 2, 50000)});
    BattleScene* b = exchange(BATTLE_TYPE_INFINITETOWER);
    b->hp[0] = b->maxhp[0] = 1e12;
    savedata.settimeover(1);
    harness->step();
    EXPECT_EQ(savedata.getrealtempvalue11(), 6);
    // The dragon is drawn by bossskeleton, so its closing animation is checked there instead of on
    // sangdeskeleton.
    EXPECT_EQ(animationOf(b->bossskeleton), "breath_end");
}

// Writes phase 7 straight away, without clock or phase 6, to show that this phase alone produces
// the loss. The five rows are the kinds that a time-out sends to phase 6.
TEST_F(BattleEnd, TheLostPhaseSevenWritesTheLoss) {
    const struct {
        BATTLE_TYPE type;
        int whatfightcnt;
    } rows[] = {{BATTLE_TYPE_MIRROR, 1002},
                {BATTLE_TYPE_GUILDDOLL, 1010},
                {BATTLE_TYPE_INFINITETOWER, 1007},
                {BATTLE_TYPE_STAGE, 999},
                {BATTLE_TYPE_CAVE, 1000}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type));
        sharedState();
        BattleScene* b = exchange(r.type);
        savedata.setrealtempvalue11(7);
        harness->step();
        EXPECT_EQ(b->motionstate, MOTION_FINISHED);
        // Unlike phase 4, which stays and writes every tick, phase 7 replaces itself with 9999.
        EXPECT_EQ(savedata.getrealtempvalue11(), 9999);
        EXPECT_EQ(savedata.getgameovercnt(), 2);
        EXPECT_EQ(savedata.getwhatfightcnt(), r.whatfightcnt);
    }
}

TEST_F(BattleEnd, AnArenaStartedLostWritesTheLossOnItsFirstTick) {
    // Set before start(), so the battle finds it on its first tick. No clock, hit or phase is
    // needed, and the result equals a timed-out arena's loss: 2 and 5.
    gm()->endBattleAtStart = 1;
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    harness->step();
    EXPECT_EQ(b->motionstate, MOTION_FINISHED);
    const BattleHandoff h = BattleHandoff::read();
    EXPECT_EQ(h.gameovercnt, 2);
    EXPECT_EQ(h.senddrahellcode, 5);
    EXPECT_EQ(h.whatfightcnt, FIGHT_END_VSHELLPURE);
}

}  // namespace
