// The skill effect resolver over ticks: timed effects and what they give back, the sheets, stuns,
// strikes and their death rules, the bomb, the doubles, heals and pulses, for effects of both
// sides' origin.
#include <cstdlib>

#include "CombatTestFixture.h"
#include "battle/BattleCombat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace battle_test;

namespace {

// The tick lasts one harness frame, so the tick counts in the tests below are counts of harness
// frames.
constexpr float kTick = engine::testkit::Harness::kFrameTime;

// Each test takes a battle from still(), starts an effect with ownPassive() or arm(), and then
// moves it on with run() or runUntil(). ownPassive() goes through the battle's own start code.
// arm() just fills the slot, so a test using it must itself set the animation, icon or changed
// value that a real start would bring.
class BattleEffect : public CombatTest {
protected:
    // A battle in its exchange whose tick the test runs itself, without gear passives.
    BattleScene* still(BATTLE_TYPE type) {
        BattleScene* b = exchange(type);
        // With the battle's own scheduled function off, effects advance only by the effectFunction
        // calls a test makes, which is what makes exact tick counts possible.
        b->unschedule(&BattleScene::scheduleFunction);
        for (auto& p : b->mygearpassive) p = {};
        return b;
    }

    static void run(BattleScene* b, int ticks) {
        for (int i = 0; i < ticks; ++i) b->effectFunction(kTick);
    }

    // Ticks until the condition holds, running the resolver before each test.
    static int runUntil(BattleScene* b, const std::function<bool()>& done, int limit = 2000) {
        // The condition is tested after the tick, so the result is at least 1 even if it held
        // beforehand. If it never holds, the limit comes back, and a caller comparing the count
        // then fails instead of hanging.
        int ticks = 0;
        while (ticks < limit) {
            b->effectFunction(kTick);
            ++ticks;
            if (done()) break;
        }
        return ticks;
    }

    // The hero's passive started as his swing starts it.
    static void ownPassive(BattleScene* b, int id) {
        for (auto& p : b->mygearpassive) p = {};
        b->mygearpassive[0] = {id, 100};
        b->passiveskillFunction();
        // The entry is emptied once the passive has started, so a later call of
        // passiveskillFunction finds nothing here to start a second time.
        b->mygearpassive[0] = {};
    }

    // An effect slot left as its trigger leaves it.
    static void arm(BattleScene* b, int origin, int slot, int seconds) {
        (origin == 0 ? b->mypassiveon : b->sangdepassiveon)[slot] = 1;
        (origin == 0 ? b->mypassivetick : b->sangdepassivetick)[slot] = 0;
        (origin == 0 ? b->mypassiveframe : b->sangdepassiveframe)[slot] = 0;
        (origin == 0 ? b->mypassivestep : b->sangdepassivestep)[slot] = 0;
        (origin == 0 ? b->mypassiveelapsed : b->sangdepassiveelapsed)[slot] = 0.f;
        (origin == 0 ? b->mypassivetime : b->sangdepassivetime)[slot] = seconds;
        (origin == 0 ? b->mypassivesprite : b->sangdepassivesprite)[slot]->setVisible(true);
    }

    // The tick on which summed frame times reach a duration.
    static int ticksOf(int seconds) {
        // The frame times are summed in float, one by one, instead of dividing the seconds by
        // kTick: rounding in the sum can move the end by a tick, and the expectation has to round
        // as a running sum does. The loop body runs before its test, so zero seconds gives 1 tick.
        float elapsed = 0.f;
        int ticks = 0;
        do {
            elapsed += kTick;
            ++ticks;
        } while (elapsed < static_cast<float>(seconds));
        return ticks;
    }
};

// The slot is the index into the mypassive arrays and differs from the passive's id: passive 10
// lives in slot 2, passive 17 in slot 6. iconList is 0 for the hero's row of icons and 1 for the
// enemy's.
struct TimedCase {
    const char* what;
    int id;
    int slot;
    int iconList;
};

TEST_F(BattleEffect, ATimedEffectEndsWithItsSecondsAndGivesItsChangeBack) {
    const TimedCase rows[] = {
        {"passive 10 lowers the enemy's defence", 10, 2, 1},
        {"passive 30 lowers the enemy's defence", 30, 15, 1},
        {"passive 17 raises the hero's defence", 17, 6, 0},
        {"passive 32 raises the hero's defence", 32, 25, 0},
        {"passive 25 slows the enemy", 25, 11, 1},
    };
    for (const TimedCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = still(BATTLE_TYPE_ARENA);
        // Current and base values are set together, and before the passive starts, so its change
        // is made on these numbers. The checks ask for exactly 777 and 1234 at the end, so what is
        // given back must match what was taken to the last point.
        b->defence[0] = b->basedefence[0] = 777;
        b->defence[1] = b->basedefence[1] = 1234;
        b->attackspeed[1] = b->baseattackspeed[1] = 1.2f;
        ownPassive(b, r.id);
        ASSERT_EQ(b->bufficonslot[r.iconList][0], r.id);
        const int seconds = b->mypassivetime[r.slot];
        // The tick count expected below rests on five seconds, so another duration stops the row
        // here with a clear cause.
        ASSERT_EQ(seconds, 5);
        const int ticks = runUntil(b, [&] { return b->mypassiveon[r.slot] == 0; });
        EXPECT_EQ(ticks, ticksOf(5));
        EXPECT_FALSE(b->mypassivesprite[r.slot]->isVisible());
        EXPECT_EQ(b->bufficonslot[r.iconList][0], 0);
        // An ended effect must leave its time and elapsed time at zero as well as its flag.
        EXPECT_EQ(b->mypassivetime[r.slot], 0);
        EXPECT_FLOAT_EQ(b->mypassiveelapsed[r.slot], 0.f);
        EXPECT_EQ(b->defence[0], 777);
        EXPECT_EQ(b->defence[1], 1234);
        EXPECT_NEAR(b->attackspeed[1], 1.2f, 1e-6f);
        if (r.id == 25) {
            EXPECT_NEAR(b->sangdeskeleton->getTimeScale(), 1.2f, 1e-6f) << "the exchange runs: the speed is shown";
        }
    }
}

TEST_F(BattleEffect, AnEnemyStartedEffectGivesBackTheHerosValue) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    b->defence[0] = b->basedefence[0] = 1000;
    arm(b, 1, 2, 1);  // the enemy's passive 10 on the hero
    // arm() changes no stats, so the loss is made by hand: 1000 falls to 700, and the ending
    // effect has to bring back the 300.
    b->defence[0] -= 300;
    // The icon of an enemy's passive is its id plus 1000, here 1000 + 10. The ending effect has to
    // find it in the hero's list under that number.
    battlecombat::pushIcon(*b, 0, 1010);
    EXPECT_EQ(runUntil(b, [&] { return b->sangdepassiveon[2] == 0; }), ticksOf(1));
    EXPECT_EQ(b->defence[0], 1000);
    EXPECT_EQ(b->bufficonslot[0][0], 0);
}

// After one tick the elapsed time has already reached zero seconds. Other tests use this to make a
// stun end, or a bomb go off, in the first tick.
TEST_F(BattleEffect, AnEffectOfNoSecondsEndsInItsFirstTick) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    arm(b, 0, 7, 0);
    b->effectFunction(kTick);
    EXPECT_EQ(b->mypassiveon[7], 0);
}

TEST_F(BattleEffect, RemovingAnEndedEffectsIconLeavesTheOthers) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    // New icons enter at the front of nine places, so this fills the list as 309 down to 301.
    for (int id = 301; id <= 309; ++id) battlecombat::pushIcon(*b, 0, id);
    ownPassive(b, 17);  // pushes 17 in front, dropping 301
    battlecombat::pushIcon(*b, 0, 310);
    battlecombat::pushIcon(*b, 0, 311);  // 17 is now the third
    run(b, ticksOf(5));
    // Before the end the list reads 311, 310, 17, 309 down to 304, as the two late pushes dropped
    // 302 and 303. Taking out 17 moves the six behind it forward and leaves a 0 in the last place.
    const int left[9] = {311, 310, 309, 308, 307, 306, 305, 304, 0};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(b->bufficonslot[0][k], left[k]) << "place " << k;

    // An icon already pushed out of the list takes nothing with it.
    for (int id = 401; id <= 409; ++id) battlecombat::pushIcon(*b, 1, id);
    ownPassive(b, 20);
    // Nine further pushes fill every place, so the icon of passive 20 is gone before its effect
    // ends. The removal must then find no match and leave 418 down to 410 as they are.
    for (int id = 410; id <= 418; ++id) battlecombat::pushIcon(*b, 1, id);
    run(b, ticksOf(5));
    EXPECT_EQ(b->mypassiveon[7], 0);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(b->bufficonslot[1][k], 418 - k);
}

// A row gives the ticks between two steps and the number of columns after which the sheet starts
// again. The pace can differ by side: passive 17 steps every 6 ticks for the hero and every 5 for
// the enemy.
struct SheetCase {
    const char* what;
    int origin;
    int slot;
    int every;
    int columns;
};

TEST_F(BattleEffect, ALoopingSheetStepsThroughItsColumnsAndStartsAgain) {
    const SheetCase rows[] = {
        {"the hero's passive 17", 0, 6, 6, 8},   {"the enemy's passive 17", 1, 6, 5, 8},
        {"the hero's passive 10", 0, 2, 6, 15},  {"the stun", 0, 0, 5, 3},
        {"the skill-2 break", 0, 21, 7, 5},
    };
    for (const SheetCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = still(BATTLE_TYPE_ARENA);
        // A hundred seconds keeps the effect alive through the longest row, which runs 17 steps of
        // 6 ticks, 102 ticks in all.
        arm(b, r.origin, r.slot, 100);
        engine::Sprite* sprite = (r.origin == 0 ? b->mypassivesprite : b->sangdepassivesprite)[r.slot];
        // Two steps past the column count take the sheet through its wrap: with 3 columns the
        // steps show 1, 2, 0, 1, 2.
        for (int step = 1; step <= r.columns + 2; ++step) {
            run(b, r.every - 1);
            // Read one tick before the step is due. Together with the comparison after the next
            // tick, this shows that the picture changes on that very tick.
            const float before = sprite->getTextureRect().origin.x;
            run(b, 1);
            const float width = sprite->getTextureRect().size.width;
            const int column = step % r.columns;
            EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, column * width) << "step " << step;
            EXPECT_NE(sprite->getTextureRect().origin.x, before) << "step " << step;
        }
    }
}

TEST_F(BattleEffect, AStunReleasesItsFigureOnlyWhenTheOtherStunHasEndedToo) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    ownPassive(b, 5);  // one second
    // This slot gets two seconds against the one second of passive 5 in slot 0, so the two stuns
    // end at different times. The stun animation itself comes from passive 5, since arm() plays
    // none.
    arm(b, 0, 23, 2);  // the skill-3 stun
    EXPECT_EQ(animationOf(b->sangdeskeleton), "stun");
    run(b, ticksOf(1));
    EXPECT_EQ(b->mypassiveon[0], 0);
    EXPECT_EQ(animationOf(b->sangdeskeleton), "stun") << "the skill's stun still holds";
    runUntil(b, [&] { return b->mypassiveon[23] == 0; });
    EXPECT_EQ(animationOf(b->sangdeskeleton), "attackset2") << "the opponent's weapon 16";
    // The return to the swing must also restore the enemy's attack speed as the time scale.
    EXPECT_FLOAT_EQ(b->sangdeskeleton->getTimeScale(), b->attackspeed[1]);
}

TEST_F(BattleEffect, AStunEndingAgainstABossLeavesItsAnimation) {
    BattleScene* b = still(BATTLE_TYPE_DRAGONRAID);
    arm(b, 0, 23, 0);
    const std::string before = animationOf(b->sangdeskeleton);
    b->effectFunction(kTick);
    EXPECT_EQ(b->mypassiveon[23], 0);
    EXPECT_EQ(animationOf(b->sangdeskeleton), before);
}

TEST_F(BattleEffect, AnEnemysStunOnTheHeroEndsInHisOwnSwing) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    // arm() fills slots without touching the skeleton, so the stun has to be played by hand for
    // there to be something to release.
    battlecombat::playScaled(b->heroskeleton, "stun", 1.f);
    arm(b, 1, 0, 1);
    // Slot 23 ends in the first tick while slot 0 still has a second to run, the reverse of the
    // order in the test of the enemy's stuns.
    arm(b, 1, 23, 0);
    b->effectFunction(kTick);
    EXPECT_EQ(animationOf(b->heroskeleton), "stun") << "the enemy's other stun still has its time";
    run(b, ticksOf(1));
    EXPECT_EQ(animationOf(b->heroskeleton), "attackset1");
    EXPECT_FLOAT_EQ(b->heroskeleton->getTimeScale(), b->attackspeed[0]);
}

// Both tick counts start at the passive's start, so passive 16 strikes on tick 10 and ends on tick
// 45. number is the index of the label and sign that show the damage, and several passives can
// share one: 26 and 31 both use 4.
struct StrikeCase {
    int id;
    int slot;
    int ticksToStrike;
    int ticksToEnd;
    int number;
    int damage;  // base 9
    engine::Vec2 label;
};

TEST_F(BattleEffect, AStrikeHitsAtItsCellWithTheStrengthOfItsPassive) {
    const StrikeCase rows[] = {
        {16, 5, 10, 45, 2, 18, {775, 400}},
        {21, 8, 30, 55, 3, 27, {780, 350}},
        {26, 12, 18, 48, 4, 89, {780, 400}},
        {31, 24, 32, 48, 4, 125, {780, 400}},
    };
    for (const StrikeCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "passive " << r.id);
        sharedState();
        BattleScene* b = still(BATTLE_TYPE_ARENA);
        b->attack[0] = 9;
        // A negative defence adds nothing to the base: with attack 9 it stays 9, not 13, as
        // passive 16 deals twice 9 = 18 and passive 21 three times 9 = 27.
        b->defence[1] = -4;
        b->hp[1] = 100000.0;
        ownPassive(b, r.id);
        run(b, r.ticksToStrike - 1);
        EXPECT_DOUBLE_EQ(b->hp[1], 100000.0);
        run(b, 1);
        EXPECT_DOUBLE_EQ(b->hp[1], 100000.0 - r.damage);
        // whitehp still holds the HP from before the strike on the tick that takes the damage.
        EXPECT_EQ(b->whitehp[1], 100000);
        engine::Label* number = b->mypassivenumberlabel[r.number];
        EXPECT_EQ(number->getString(), std::to_string(r.damage));
        EXPECT_TRUE(number->isVisible());
        EXPECT_FLOAT_EQ(number->getScale(), r.number == 2 ? 2.5f : 2.f);
        EXPECT_EQ(number->getPosition(), engine::Vec2(r.label.x + b->sangdexoffset, r.label.y));
        EXPECT_TRUE(b->mypassivenumbersign[r.number]->isVisible());
        // The sign stands left of the number by 8 plus half the number's width, so a wider number
        // pushes it further out.
        EXPECT_FLOAT_EQ(b->mypassivenumbersign[r.number]->getPositionX(),
                        r.label.x - 8.f + b->sangdexoffset - number->getContentSize().width / 2.f);
        EXPECT_EQ(b->mypassivenumberphase[r.number], 1);
        // runUntil counts from the strike onwards, so the ticks already run are added: for passive
        // 16, 10 + 35 = 45.
        EXPECT_EQ(runUntil(b, [&] { return b->mypassiveon[r.slot] == 0; }) + r.ticksToStrike, r.ticksToEnd);
    }
}

TEST_F(BattleEffect, AnEnemysStrikeStandsAtItsFixedPlaceOnTheHero) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    // An offset that is not zero would show in the label's x if it were applied; the number must
    // stay at 516 on the hero's side.
    b->sangdexoffset = 40;
    b->attack[1] = 9;
    b->defence[0] = 0;
    b->hp[0] = 5000.0;
    // No seconds are needed here: a strike still lands on its tenth tick, unlike a timed effect,
    // which would end in its first.
    arm(b, 1, 5, 0);
    run(b, 10);
    EXPECT_DOUBLE_EQ(b->hp[0], 5000.0 - 18);
    EXPECT_EQ(b->sangdepassivenumberlabel[2]->getPosition(), engine::Vec2(516, 400)) << "whatever the enemy's size";
}

// before is the motion state when the blow lands and after the state it must leave.
struct DeathCase {
    const char* what;
    BATTLE_TYPE type;
    int id;  // 0: the bomb
    int before;
    int after;
};

TEST_F(BattleEffect, AStrikeBringingTheEnemyDownFollowsTheDeathRuleOfItsKind) {
    const DeathCase rows[] = {
        {"passive 16 in any state", BATTLE_TYPE_ARENA, 16, MOTION_ENEMYREVIVESKILL, MOTION_ENEMYDOWN},
        {"passive 31 leaves an arena enemy's skill revival", BATTLE_TYPE_ARENA, 31, MOTION_ENEMYREVIVESKILL,
         MOTION_ENEMYREVIVESKILL},
        {"passive 31 in the mirror", BATTLE_TYPE_MIRROR, 31, MOTION_ENEMYREVIVESKILL, MOTION_ENEMYDOWN},
        {"passive 31 leaves hell training's hero revival", BATTLE_TYPE_HELL, 31, MOTION_HEROREVIVESKILL,
         MOTION_HEROREVIVESKILL},
        {"nothing in hell training's return", BATTLE_TYPE_HELL, 16, MOTION_HELLRETURN, MOTION_HELLRETURN},
        {"nothing after the end", BATTLE_TYPE_ARENA, 16, MOTION_FINISHED, MOTION_FINISHED},
        {"the bomb leaves the skill revival", BATTLE_TYPE_ARENA, 0, MOTION_ENEMYREVIVESKILL, MOTION_ENEMYREVIVESKILL},
        {"the bomb in the exchange", BATTLE_TYPE_ARENA, 0, MOTION_SWINGING, MOTION_ENEMYDOWN},
    };
    for (const DeathCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = still(r.type);
        // Attack 500 against 1 HP makes the blow fatal wherever damage is taken at all.
        b->attack[0] = 500;
        b->hp[1] = 1.0;
        if (r.id == 0) {
            arm(b, 0, 22, 0);
        } else {
            ownPassive(b, r.id);
        }
        // The state is set after the passive has started, so the start itself takes place in the
        // exchange and just the blow meets the state under test.
        b->motionstate = r.before;
        // A count other than zero makes the reset visible.
        b->swingcount = 9;
        const int slot = r.id == 16 ? 5 : r.id == 31 ? 24 : 22;
        runUntil(b, [&] { return b->mypassiveon[slot] == 0; });
        EXPECT_EQ(b->motionstate, r.after);
        // There are three outcomes. After the end the HP stays at 1. In hell training's return the
        // damage is taken and the HP is left below zero. Otherwise the HP is held at 0 and the
        // swing count is cleared, even in the rows where a revival keeps its motion state.
        if (r.before == MOTION_FINISHED) {
            EXPECT_DOUBLE_EQ(b->hp[1], 1.0) << "no HP is taken after the end";
        } else if (r.before == MOTION_HELLRETURN) {
            EXPECT_LT(b->hp[1], 0.0) << "taken, but no fall";
        } else {
            EXPECT_DOUBLE_EQ(b->hp[1], 0.0);
            EXPECT_EQ(b->swingcount, 0);
        }
    }
}

TEST_F(BattleEffect, AStrikeWhileItsSideIsDownShowsItsNumberAndTakesNothing) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    b->hp[1] = 10000.0;
    // The hero is the one striking, so his own HP of 0 is what stops the damage. The strike still
    // runs its course, and tick 10 is where passive 16 shows its number.
    b->hp[0] = 0.0;
    ownPassive(b, 16);
    run(b, 10);
    EXPECT_DOUBLE_EQ(b->hp[1], 10000.0);
    EXPECT_TRUE(b->mypassivenumberlabel[2]->isVisible());
}

// Slot 22 uses its flag as a phase: 1 while the bomb waits and 2 while it bursts. The burst needs
// both the time to have run out and the side that placed it to have HP.
TEST_F(BattleEffect, TheBombGoesOffAfterItsTimeOnceItsSideStands) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    b->attack[0] = 9;
    b->defence[1] = 0;
    b->hp[1] = 10000.0;
    arm(b, 0, 22, 1);
    battlecombat::pushIcon(*b, 1, 330);
    b->hp[0] = 0.0;
    // Thirty ticks beyond the bomb's second show that it is held back by the fallen hero and not
    // by its time.
    run(b, ticksOf(1) + 30);
    EXPECT_EQ(b->mypassiveon[22], 1) << "waiting while the hero is down";
    EXPECT_EQ(b->bufficonslot[1][0], 0) << "its icon is already gone";
    b->hp[0] = 100.0;
    const int topz = b->topz;
    b->effectFunction(kTick);
    EXPECT_EQ(b->mypassiveon[22], 2);
    engine::Sprite* bomb = b->mypassivesprite[22];
    EXPECT_EQ(pictureOf(bomb), "Effect/32-6.png");
    EXPECT_EQ(bomb->getPosition(), engine::Vec2(775.f + b->sangdexoffset, 314.f));
    EXPECT_EQ(b->topz, topz + 1);
    EXPECT_EQ(bomb->getLocalZOrder(), b->topz);
    // The steps fall 2, 6, 10 and 14 ticks after the change, four ticks apart, with columns 180
    // wide. Column 4, which takes the HP, therefore comes after these 2 ticks and the 12 below.
    run(b, 2);
    EXPECT_FLOAT_EQ(bomb->getTextureRect().origin.x, 180.f) << "the first step two ticks after the change";
    run(b, 12);
    EXPECT_DOUBLE_EQ(b->hp[1], 10000.0 - 27) << "three times the base at column 4";
    EXPECT_EQ(b->mypassivenumberlabel[6]->getString(), "27");
    EXPECT_EQ(b->mypassivenumberlabel[6]->getPosition(), engine::Vec2(795.f + b->sangdexoffset, 370.f));
    // The twelfth step is due 2 + 11 × 4 = 46 ticks after the change. 2 + 12 + 31 = 45 ticks leave
    // the burst running, and one more ends it.
    run(b, 31);
    EXPECT_EQ(b->mypassiveon[22], 2);
    run(b, 1);
    EXPECT_EQ(b->mypassiveon[22], 0) << "the 12th step ends it";
    EXPECT_FALSE(bomb->isVisible());
}

TEST_F(BattleEffect, AnEnemysBombStepsEveryFiveTicksOnTheHero) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    b->attack[1] = 9;
    b->defence[0] = 0;
    b->hp[0] = 10000.0;
    arm(b, 1, 22, 0);
    b->effectFunction(kTick);
    EXPECT_EQ(b->sangdepassiveon[22], 2);
    EXPECT_EQ(b->sangdepassivesprite[22]->getPosition(), engine::Vec2(505, 314));
    // The enemy's bomb takes its first step on the third tick after the change and then one every
    // five, so column 4 with its damage comes at 3 + 3 × 5 = 18 ticks, which is 2 + 1 + 15 here.
    run(b, 2);
    EXPECT_FLOAT_EQ(b->sangdepassivesprite[22]->getTextureRect().origin.x, 0.f);
    run(b, 1);
    EXPECT_FLOAT_EQ(b->sangdepassivesprite[22]->getTextureRect().origin.x, 180.f) << "three ticks after the change";
    run(b, 15);
    EXPECT_DOUBLE_EQ(b->hp[0], 10000.0 - 27);
    EXPECT_EQ(b->sangdepassivenumberlabel[6]->getPosition(), engine::Vec2(485, 370));
}

// herooverlay is shared by passives 9 and 24, in slots 1 and 10. Each has a first phase with its
// own sprite and a second one in which the overlay shows, so the one that ends first must not hide
// it while the other is in its second phase.
TEST_F(BattleEffect, TheDoublesKeepTheHerosDoubleUntilTheLastOfThemEnds) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    ownPassive(b, 9);
    EXPECT_FALSE(b->herooverlay->isVisible());
    EXPECT_EQ(runUntil(b, [&] { return b->mypassiveon[1] == 2; }), 27) << "nine steps of three ticks";
    EXPECT_FALSE(b->mypassivesprite[1]->isVisible());
    EXPECT_EQ(b->bufficonslot[0][0], 9);
    EXPECT_TRUE(b->herooverlay->isVisible());
    b->effectFunction(kTick);
    EXPECT_EQ(b->herooverlay->getOpacity(), 170);

    // Passive 24 in its second phase beside it, with a longer time.
    b->mypassiveon[10] = 2;
    b->mypassivetime[10] = 8;
    b->mypassiveelapsed[10] = 0.f;
    // Icon 24 goes in front of 9. When passive 9 ends, its icon is taken from the second place and
    // 24 stays in the first.
    battlecombat::pushIcon(*b, 0, 24);
    runUntil(b, [&] { return b->mypassiveon[1] == 0; });
    EXPECT_TRUE(b->herooverlay->isVisible()) << "passive 24 still runs";
    EXPECT_EQ(b->bufficonslot[0][0], 24);
    EXPECT_EQ(b->bufficonslot[0][1], 0);
    runUntil(b, [&] { return b->mypassiveon[10] == 0; });
    EXPECT_FALSE(b->herooverlay->isVisible());
    EXPECT_EQ(b->bufficonslot[0][0], 0);
}

// Passives 27, 32 and 35 use slots 13, 25 and 27 but one common pulse. Each lowers it by 2 in turn
// and gives its sprite the value it has just reached, so one tick yields 253, 251 and 249.
// Changing the slot order or the number of running effects changes what each sprite shows.
TEST_F(BattleEffect, EffectsSharingAPulseStepItOnceEach) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    ownPassive(b, 27);
    ownPassive(b, 32);
    ownPassive(b, 35);
    EXPECT_EQ(b->mypulseopacity[2], 255);
    b->effectFunction(kTick);
    EXPECT_EQ(b->mypulseopacity[2], 249);
    EXPECT_EQ(b->mypassivesprite[13]->getOpacity(), 253);
    EXPECT_EQ(b->mypassivesprite[25]->getOpacity(), 251);
    EXPECT_EQ(b->mypassivesprite[27]->getOpacity(), 249);
}

TEST_F(BattleEffect, APulseHoldsAtItsBoundsAndTurns) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    ownPassive(b, 17);  // pulse 0: 170 to 255
    // The effect must outlast the 200 ticks below, as the pulse is watched through passive 17's
    // sprite.
    b->mypassivetime[6] = 1000;
    // low starts at the top and high at the bottom, so the first reading replaces both.
    int low = 255, high = 0, atLow = 0, atHigh = 0;
    // 200 ticks cover a fall, the wait at 170, the rise, the wait at 255 and part of the next
    // fall. A longer run could reach the low bound again and add to atLow.
    for (int t = 0; t < 200; ++t) {
        b->effectFunction(kTick);
        const int o = b->mypulseopacity[0];
        low = std::min(low, o);
        high = std::max(high, o);
        atLow += o == 170 ? 1 : 0;
        atHigh += o == 255 ? 1 : 0;
        EXPECT_EQ(b->mypassivesprite[6]->getOpacity(), o);
    }
    EXPECT_EQ(low, 170);
    EXPECT_EQ(high, 255);
    // The 35th step at the low bound already rises; the 50th at the high one only turns.
    EXPECT_EQ(atLow, 34);
    EXPECT_EQ(atHigh, 50);
    EXPECT_EQ(b->mypulsephase[0], 2) << "falling again";
}

// The amount healed is lastdamage. 1000 + 500 gives 1500, 99800 + 500 stops at the maximum of
// 100000, and a hero at 0 HP is not raised but has his lastdamage cleared to 0, where the other
// rows keep 500.
TEST_F(BattleEffect, Passive15HealsTheLastSwingsDamageAfterItsSeventhStep) {
    const struct {
        double hp;
        double healed;
        int lastdamage;
    } rows[] = {{1000.0, 1500.0, 500}, {0.0, 0.0, 0}, {99800.0, 100000.0, 500}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "HP " << r.hp);
        sharedState();
        BattleScene* b = still(BATTLE_TYPE_ARENA);
        b->maxhp[0] = 100000.0;
        b->hp[0] = r.hp;
        // This has to be set before the passive starts, because the label's text is already
        // written then, though the label stays hidden until the heal.
        b->lastdamage[0] = 500;
        ownPassive(b, 15);
        engine::Label* number = b->mypassivenumberlabel[1];
        EXPECT_FALSE(number->isVisible());
        EXPECT_EQ(number->getString(), "500");
        // Nothing may change through tick 48. The heal and its number come on tick 49, and the
        // effect ends 21 ticks later, on tick 70.
        run(b, 48);
        EXPECT_DOUBLE_EQ(b->hp[0], r.hp);
        run(b, 1);
        EXPECT_DOUBLE_EQ(b->hp[0], r.healed);
        EXPECT_EQ(b->lastdamage[0], r.lastdamage);
        EXPECT_TRUE(number->isVisible());
        EXPECT_FLOAT_EQ(number->getScale(), 2.f);
        EXPECT_EQ(runUntil(b, [&] { return b->mypassiveon[4] == 0; }), 21) << "the step showing (4, 1) ends it";
    }
}

}  // namespace
