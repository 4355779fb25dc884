// A normal swing of either side: the damage from attack, defence, variance and criticals, the
// extra damage of the doubles, the falls, the pooled damage numbers and the hit sparks.
#include <cstdlib>

#include "CombatTestFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace battle_test;

namespace {

// Calls the swing functions of both sides directly and checks the HP they take and what they show:
// pooled numbers, bonus numbers and sparks. exchange() gives a battle ready for swings; the test
// then writes attack, defence, critical and HP itself and seeds std::rand where the result depends
// on draws. Index 0 is the hero and 1 the opponent, and a number is stored under the side that was
// hit while a spark is stored under the side that swung. Tests that follow an animation unschedule
// scheduleFunction first, so that each call of its tick function counts as one tick.
class BattleDamage : public CombatTest {
protected:
    // Attacker 0 swings as the hero, any other value as the opponent; the target is 1 - attacker.
    void swing(BattleScene* b, int attacker) {
        if (attacker == 0) {
            b->myattackFunction();
        } else {
            b->sangdeattackFunction();
        }
    }
};

// attackerDown sets the attacker's own HP to 0 before the swing, and critical is 0 or 100 so that
// no row leaves the critical to chance. criticalPictures expects the wider digits and their own
// minus sign.
struct DamageCase {
    const char* what;
    BATTLE_TYPE type;
    int attacker;
    int attack;
    int defence;
    int critical;
    bool attackerDown;
    int damage;
    bool criticalPictures;
};

TEST_F(BattleDamage, TheDamageOfASwing) {
    // The order of the steps shows in the numbers. Attack minus defence, with defence at least 0,
    // is the base; a critical doubles it, and only then is the damage raised to at least 1: 100 -
    // 100 = 0, doubled still 0, then 1. The spread is rand() % (base / 10), so a base of 10 draws
    // % 1, which is 0, and a base of 9 must skip it, as 9 / 10 would divide by 0.
    const DamageCase rows[] = {
        {"100 against 100", BATTLE_TYPE_ARENA, 0, 100, 100, 0, false, 1, false},
        {"100 against 100, critical: doubled before the floor", BATTLE_TYPE_ARENA, 0, 100, 100, 100, false, 1, true},
        {"a negative defence counts as 0", BATTLE_TYPE_ARENA, 0, 9, -30, 0, false, 9, false},
        {"base 9 is not varied", BATTLE_TYPE_ARENA, 0, 19, 10, 0, false, 9, false},
        {"base 9, critical", BATTLE_TYPE_ARENA, 0, 9, 0, 100, false, 18, true},
        {"base 10 varies by rand() % 1", BATTLE_TYPE_ARENA, 0, 10, 0, 0, false, 10, false},
        {"base 10, critical", BATTLE_TYPE_ARENA, 0, 10, 0, 100, false, 20, true},
        {"a downed hero takes nothing", BATTLE_TYPE_ARENA, 0, 500, 0, 0, true, 0, false},
        {"the enemy's swing", BATTLE_TYPE_ARENA, 1, 7, -1, 0, false, 7, false},
        {"a downed enemy takes nothing", BATTLE_TYPE_ARENA, 1, 7, 0, 0, true, 0, false},
        {"hell training's downed enemy still hits", BATTLE_TYPE_HELL, 1, 7, 0, 0, true, 7, false},
    };
    for (const DamageCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = exchange(r.type);
        const int a = r.attacker;
        const int t = 1 - a;
        b->attack[a] = r.attack;
        b->defence[t] = r.defence;
        b->critical[a] = r.critical;
        if (r.attackerDown) b->hp[a] = 0;
        // The half shows which values keep a fraction: the HP does, while whitehp takes the whole
        // part of the HP before the swing.
        b->hp[t] = 1000000.5;
        std::srand(7);
        swing(b, a);
        EXPECT_DOUBLE_EQ(b->hp[t], 1000000.5 - r.damage);
        EXPECT_EQ(b->whitehp[t], 1000000);
        // The white bar covers the way down to the new HP in 20 steps. For a damage of 9 that is
        // (1000000 - 999991.5) / 20 = 0.425.
        EXPECT_FLOAT_EQ(b->whitestep[t], static_cast<float>((1000000 - (1000000.5 - r.damage)) / 20.0));
        // A downed attacker records 0 here even in hell training, where its swing still takes 7.
        EXPECT_EQ(b->lastdamage[a], r.attackerDown ? 0 : r.damage);
        engine::Label* number = b->damagelabel[t][1];
        // The index moves on before it is used, so slot 0 is not the first but the tenth.
        EXPECT_EQ(number->getString(), std::to_string(r.damage)) << "the first swing uses slot 1";
        EXPECT_TRUE(number->isVisible());
        EXPECT_EQ(number->getCharMapItemWidth(), r.criticalPictures ? 26 : 24);
        EXPECT_FLOAT_EQ(number->getAdditionalKerning(), r.criticalPictures ? -4.f : -3.f);
        EXPECT_EQ(pictureOf(b->damageminus[t][1]),
                  r.criticalPictures ? "Ingame/cridamageminus.png" : "Ingame/damageminus.png");
        EXPECT_EQ(b->damageon[t][1], 1);
        EXPECT_EQ(b->damagey[t][1], 400);
        // A number starts at 760 over the enemy or 480 over the hero, plus a random 0 to 29.
        const int x = b->damagex[t][1] - (t == 1 ? 760 : 480);
        EXPECT_TRUE(x >= 0 && x < 30) << b->damagex[t][1];
    }
}

// Attack and defence grow from a hostile server's values: the swing, its spread, its critical
// doubling and a double's extra are worked out wide and kept in the int range (the sanitizer
// build stops at any overflow).
TEST_F(BattleDamage, TheLargestValuesSaturateTheSwing) {
    struct Row {
        const char* what;
        int attack;
        int defence;
        int critical;
        double lost;
    };
    // In the last row the base is far below 0 and is raised to 1 at the end, as above. The attack
    // is written as -2147483647 - 1 because 2147483648 does not fit an int before the minus is
    // applied.
    const Row rows[] = {
        {"the largest attack, critical", 2147483647, 0, 100, 2147483647.0},
        {"the largest attack, spread upwards", 2147483647, -5, 0, 2147483647.0},
        {"the smallest attack against the largest defence", -2147483647 - 1, 2147483647, 100, 2.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = exchange(BATTLE_TYPE_ARENA);
        b->attack[0] = r.attack;
        b->defence[1] = r.defence;
        b->critical[0] = r.critical;
        // Far more than three of the largest swings can take, about 6.4e9 in all, so no swing is
        // cut short by a fall and each difference stays exact in a double.
        b->hp[1] = 1e12;
        for (int seed : {1, 7, 42}) {
            std::srand(static_cast<unsigned>(seed));
            const double before = b->hp[1];
            swing(b, 0);
            // An upper bound and not an exact value, because the spread may also lower the damage,
            // depending on the seed.
            EXPECT_LE(before - b->hp[1], r.lost);
            EXPECT_GT(before - b->hp[1], 0.0);
        }
    }
}

TEST_F(BattleDamage, ABaseOfTenOrMoreVariesByAFifthOfItsTenthEitherWay) {
    BattleScene* b = exchange(BATTLE_TYPE_ARENA);
    b->attack[0] = 1000;
    b->defence[1] = 0;
    b->critical[0] = 0;
    bool above = false;
    bool below = false;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::srand(seed);
        // Repeats the swing's first two draws in their order: the direction, then the amount below
        // 1000 / 10 = 100. The results run from 901 to 1099. A new draw placed before these two in
        // the swing would break this test.
        const int r = std::rand() % 2;
        const int v = std::rand() % 100;
        const int expected = r == 0 ? 1000 + v : 1000 - v;
        b->hp[1] = 1e9;
        // Seeding again makes the swing meet the same draws that the expected value was worked out
        // from.
        std::srand(seed);
        b->myattackFunction();
        EXPECT_DOUBLE_EQ(1e9 - b->hp[1], expected) << "seed " << seed;
        above = above || expected > 1000;
        below = below || expected < 1000;
    }
    // Guards the test itself: the 60 seeds must have covered both directions.
    EXPECT_TRUE(above && below);
}

// The seed whose draws leave a base of 1234 unvaried.
unsigned unvariedSeed() {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        // The first draw only picks the direction and is dropped; the second is the amount, taken
        // modulo 1234 / 10 = 123, and has to be 0.
        std::rand();
        if (std::rand() % 123 == 0) return seed;
    }
}

struct DoubleCase {
    const char* what;
    BATTLE_TYPE type;
    int attacker;
    int slot;  // effect slot 1 (passive 9) or 10 (passive 24)
    int extra;
    bool secondShown;
};

TEST_F(BattleDamage, ADoubleInForceAddsItsExtraDamage) {
    // The extras are whole multiples of the tenth of the base, 123: 615 is five times and 1476
    // twelve times that.
    const DoubleCase rows[] = {
        {"the hero's passive 9", BATTLE_TYPE_ARENA, 0, 1, 615, true},
        {"the hero's passive 24", BATTLE_TYPE_ARENA, 0, 10, 1476, true},
        {"the opponent's passive 9", BATTLE_TYPE_ARENA, 1, 1, 615, true},
        {"the mirror's passive 9: taken without a second number", BATTLE_TYPE_MIRROR, 1, 1, 615, false},
    };
    const unsigned seed = unvariedSeed();
    for (const DoubleCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = exchange(r.type);
        const int a = r.attacker;
        const int t = 1 - a;
        b->attack[a] = 1234;
        b->defence[t] = 0;
        b->critical[a] = 0;
        b->hp[t] = 1e7;
        int* on = a == 0 ? b->mypassiveon : b->sangdepassiveon;
        int* time = a == 0 ? b->mypassivetime : b->sangdepassivetime;
        // State 2 is the phase in which the double counts; the end of the loop sets 1 and expects
        // the plain 1234.
        on[r.slot] = 2;
        time[r.slot] = 5;
        std::srand(seed);
        swing(b, a);
        EXPECT_DOUBLE_EQ(1e7 - b->hp[t], 1234 + r.extra);
        // The main number leaves out the extra, though the HP loses both: 1234 + 615 = 1849 in the
        // first row. The extra has its own label in the same slot, one depth behind.
        EXPECT_EQ(b->damagelabel[t][1]->getString(), "1234");
        EXPECT_EQ(b->bonuslabel[t][1]->getString(), r.secondShown ? std::to_string(r.extra) : "");
        EXPECT_EQ(b->bonuslabel[t][1]->isVisible(), r.secondShown);
        EXPECT_EQ(b->bonuson[t][1], r.secondShown ? 1 : 0);
        EXPECT_EQ(b->bonuslabel[t][1]->getLocalZOrder(), b->damagez[t] - 1);

        // Out of its second phase the double adds nothing.
        on[r.slot] = 1;
        b->hp[t] = 1e7;
        std::srand(seed);
        swing(b, a);
        EXPECT_DOUBLE_EQ(1e7 - b->hp[t], 1234);
    }
}

TEST_F(BattleDamage, AFatalSwingDecidesTheFall) {
    BattleScene* b = exchange(BATTLE_TYPE_ARENA);
    b->attack[0] = 100000;
    b->hp[1] = 10;
    // Once the fight is finished a swing still takes HP but no longer sets it back to 0 or changes
    // the state, so the end is not decided twice.
    b->motionstate = MOTION_FINISHED;
    b->myattackFunction();
    EXPECT_LT(b->hp[1], 0) << "after the end the HP stays below 0";
    EXPECT_EQ(b->motionstate, MOTION_FINISHED);

    b->motionstate = MOTION_SWINGING;
    b->swingcount = 7;
    b->hp[1] = 10;
    b->myattackFunction();
    EXPECT_DOUBLE_EQ(b->hp[1], 0);
    EXPECT_EQ(b->motionstate, MOTION_ENEMYDOWN);
    EXPECT_EQ(b->swingcount, 0);

    // What a charge count leads to: 0 means down, 1 the gear's revival, 2 and 3 the skill's. From
    // 2 one charge is left, so the next fall uses the gear; from 3 none is left. A hero already in
    // a revival spends nothing, and a count outside 0 to 3 leaves state and charges alone,
    // although HP and swing count are still set to 0.
    const struct {
        int state;
        int charges;
        int nextState;
        int left;
    } heroFalls[] = {{MOTION_SWINGING, 0, MOTION_HERODOWN, 0},       {MOTION_SWINGING, 1, MOTION_HEROREVIVEGEAR, 0},
                     {MOTION_SWINGING, 2, MOTION_HEROREVIVESKILL, 1}, {MOTION_SWINGING, 3, MOTION_HEROREVIVESKILL, 0},
                     {MOTION_HEROREVIVEGEAR, 3, MOTION_HEROREVIVEGEAR, 3}, {MOTION_HEROREVIVESKILL, 1, MOTION_HEROREVIVESKILL, 1},
                     {MOTION_SWINGING, 9, MOTION_SWINGING, 9}};
    // All rows share one battle, so each writes every value that the row before may have changed.
    for (const auto& f : heroFalls) {
        SCOPED_TRACE(testing::Message() << "state " << f.state << ", charges " << f.charges);
        b->motionstate = f.state;
        b->myrevival = f.charges;
        b->swingcount = 5;
        // The opponent was left at 0 HP above, and a downed attacker deals no damage here, so it
        // has to be brought back before it can fell the hero.
        b->hp[1] = 1e9;
        b->attack[1] = 100000;
        b->hp[0] = 3;
        b->sangdeattackFunction();
        EXPECT_DOUBLE_EQ(b->hp[0], 0);
        EXPECT_EQ(b->swingcount, 0);
        EXPECT_EQ(b->motionstate, f.nextState);
        EXPECT_EQ(b->myrevival, f.left);
    }
}

TEST_F(BattleDamage, ANumberPopsRisesFadesAndEndsOnItsFortySixthTick) {
    const struct {
        BATTLE_TYPE type;
        int lastTick;
        int lastY;
        int reused;
    } rows[] = {{BATTLE_TYPE_ARENA, 46, 552, 255}, {BATTLE_TYPE_DRAGONRAID, 39, 503, 205}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type));
        sharedState();
        BattleScene* b = exchange(r.type);
        b->unschedule(&BattleScene::scheduleFunction);  // the test turns the number itself
        b->myattackFunction();
        engine::Label* number = b->damagelabel[1][1];
        // The first tick already moves the number: 2 up from 400 and down to scale 2.3.
        b->damageFunction();
        EXPECT_FLOAT_EQ(b->damagescale[1][1], 2.3f);
        EXPECT_FLOAT_EQ(number->getScale(), 2.3f);
        EXPECT_EQ(b->damagey[1][1], 402);
        // Through tick 34 the number rises 2 a tick, 400 + 34 * 2 = 468, and stays opaque.
        for (int tick = 2; tick <= 34; ++tick) b->damageFunction();
        EXPECT_FLOAT_EQ(b->damagescale[1][1], 1.f);
        EXPECT_EQ(b->damagey[1][1], 468);
        EXPECT_EQ(number->getOpacity(), 255);
        EXPECT_EQ(number->getPosition(),
                  engine::Vec2(static_cast<float>(b->damagex[1][1] + b->sangdexoffset), 468.f));
        // From tick 35 it rises 7 a tick and fades by 20. In the arena the eleven ticks up to the
        // 46th give 475 + 77 = 552; in the dragon raid the four up to the 39th give 475 + 28 =
        // 503.
        b->damageFunction();
        EXPECT_EQ(b->damagey[1][1], 475);
        EXPECT_EQ(number->getOpacity(), 235);
        // Stops one tick short of the end, so that the number is seen visible before the last tick
        // hides it.
        for (int tick = 36; tick < r.lastTick; ++tick) b->damageFunction();
        EXPECT_TRUE(number->isVisible());
        b->damageFunction();
        EXPECT_FALSE(number->isVisible());
        EXPECT_FALSE(b->damageminus[1][1]->isVisible());
        EXPECT_EQ(b->damageon[1][1], 0);
        EXPECT_EQ(b->damagey[1][1], r.lastY);
        EXPECT_EQ(b->damageopacity[1][1], r.reused) << "the value the slot's next number starts with";
    }
}

TEST_F(BattleDamage, TenNumbersTakeTheirSlotsInTurn) {
    BattleScene* b = exchange(BATTLE_TYPE_ARENA);
    b->unschedule(&BattleScene::scheduleFunction);
    const int z = b->damagez[1];
    for (int n = 1; n <= 11; ++n) b->myattackFunction();
    EXPECT_EQ(b->damageindex[1], 1) << "slots 1 to 9, 0, then 1 again";
    // The depth grows with each number, so a newer one lies in front, and a slot that is used
    // again takes the new depth too.
    EXPECT_EQ(b->damagez[1], z + 11);
    EXPECT_EQ(b->damagelabel[1][1]->getLocalZOrder(), z + 11);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b->damageon[1][i], 1);
}

// width is that of one frame in the picture strip; 0 marks the row without a picture, where no
// frame position is checked.
struct SparkCase {
    const char* what;
    BATTLE_TYPE type;
    int attacker;
    int ownWeapon;
    int enemyWeapon;
    const char* picture;
    float width;
};

TEST_F(BattleDamage, ASparkShowsFourFramesOfItsStripAndHidesOnItsTwentyFourthCall) {
    // In the third row picture and frame width come from different sides: the picture follows the
    // opponent's weapon 16, the width of 410 the hero's weapon 12.
    const SparkCase rows[] = {
        {"the hero's weapon 6", BATTLE_TYPE_ARENA, 0, 6, 16, "Effect/a1.png", 408.f},
        {"the hero's weapon 33", BATTLE_TYPE_ARENA, 0, 33, 16, "Effect/a3.png", 447.f},
        {"the opponent's weapon 16, framed by the hero's weapon 12", BATTLE_TYPE_ARENA, 1, 12, 16, "Effect/a2.png", 410.f},
        {"no weapon: an empty spark", BATTLE_TYPE_ARENA, 0, 0, 16, "", 0.f},
    };
    for (const SparkCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = exchange(r.type);
        b->unschedule(&BattleScene::scheduleFunction);
        // Index 2 of the gear is the weapon that the spark is chosen by, so it is set before the
        // swing.
        b->mygear[2] = r.ownWeapon;
        b->sangdegear[2] = r.enemyWeapon;
        const int topz = b->topz;
        std::srand(3);
        if (r.attacker == 0) {
            b->myattackFunction();
        } else {
            b->sangdeattackFunction();
        }
        engine::Sprite* spark = b->attackspark[r.attacker][0];
        // Unlike the numbers, a spark uses its slot first and moves the index afterwards, so the
        // first one is in slot 0.
        EXPECT_EQ(b->sparkindex[r.attacker], 1);
        EXPECT_EQ(b->sparkon[r.attacker][0], 1);
        EXPECT_TRUE(spark->isVisible());
        // The spark takes a new top depth, which puts it in front of what was placed up to topz
        // before.
        EXPECT_GT(b->topz, topz);
        EXPECT_EQ(spark->getLocalZOrder(), b->topz);
        EXPECT_EQ(pictureOf(spark), r.picture);
        const float rotation = spark->getRotation();
        EXPECT_TRUE(rotation >= -30.f && rotation < 30.f);
        const float y = spark->getPositionY();
        EXPECT_TRUE(y >= 270.f && y < 400.f);
        int frame = 0;
        for (int call = 1; call <= 23; ++call) {
            b->attackeffectFunction();
            // Frame 0 lasts five calls and the others six: calls 6 to 11 show frame 1, 12 to 17
            // frame 2, and 18 to 23 frame 3.
            const int expected = call <= 5 ? 0 : (call - 6) / 6 + 1;
            // The strip is only compared on the call that changes the frame; its left edge then
            // stands at frame times width, for instance 2 * 408 = 816.
            if (expected != frame && r.width > 0.f) {
                EXPECT_FLOAT_EQ(spark->getTextureRect().origin.x, expected * r.width) << "call " << call;
            }
            frame = b->sparkframe[r.attacker][0];
            EXPECT_EQ(frame, expected) << "call " << call;
        }
        EXPECT_TRUE(spark->isVisible());
        b->attackeffectFunction();
        EXPECT_FALSE(spark->isVisible());
        EXPECT_EQ(b->sparkon[r.attacker][0], 0);
    }
}

struct CommaCase {
    double value;
    const char* text;
};

TEST_F(BattleDamage, NumbersAreWrittenWholeWithThousandsSeparators) {
    BattleScene* b = start(BATTLE_TYPE_ARENA);
    // The fraction is cut off and not rounded, so 0.99 gives 0, and a negative value is written as
    // 0. 2500000000 lies beyond the int range and must not pass through an int.
    const CommaCase rows[] = {{1234567.9, "1,234,567"}, {-5, "0"}, {999, "999"}, {1000, "1,000"},
                              {2500000000.0, "2,500,000,000"}, {0.99, "0"}};
    for (const CommaCase& r : rows) {
        b->numbercommaFunction(r.value);
        // numbertext belongs to the scene and holds the latest result, so it is read before the
        // next call.
        EXPECT_STREQ(b->numbertext, r.text) << r.value;
    }
}

// The number pools come while the battle opens out of black; a swing before then makes the
// pools it shows from, once: 20 signs and 20 numbers of the two sides at the numbers' depths,
// the one shown a depth above the rest.
TEST_F(BattleDamage, ASwingBeforeTheOpeningHasMadeItsPoolsShowsItsNumberAndSpark) {
    // Counts the battle's direct children at depths 1000 to 1010, the range the number pools use
    // here.
    auto numberNodes = [](BattleScene* b) {
        std::size_t n = 0;
        for (engine::Node* child : b->getChildren()) {
            const int z = child->getLocalZOrder();
            n += z >= 1000 && z <= 1010 ? 1 : 0;
        }
        return n;
    };
    for (int attacker : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "attacker " << attacker);
        sharedState();
        // start() and not exchange(), because the swing has to come before the pools exist; the
        // count of 0 below confirms it.
        BattleScene* b = start(BATTLE_TYPE_ARENA);
        EXPECT_EQ(numberNodes(b), 0u);
        swing(b, attacker);
        const int s = 1 - attacker;
        engine::Label* label = b->damagelabel[s][b->damageindex[s]];
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getLocalZOrder(), 1001);
        ASSERT_NE(b->attackspark[attacker][0], nullptr);
        EXPECT_TRUE(b->attackspark[attacker][0]->isVisible());
        // Two sides with ten slots each, and a sign and a number in every slot: 2 * 10 * 2 = 40.
        // The pools of both sides are there after one swing of either.
        EXPECT_EQ(numberNodes(b), 40u);
        harness->step(6);
        EXPECT_EQ(numberNodes(b), 40u);
        // The same label after further frames: the pool was not built anew under a number that is
        // still showing.
        EXPECT_EQ(b->damagelabel[s][b->damageindex[s]], label);
    }
}

}  // namespace
