// The enemy's passives after its swings: which pair a call rolls, the eighteen draws of each call,
// what each passive starts (record, picture, icon, name, value) and what blocks it.
#include <cstdlib>

#include "CombatTestFixture.h"
#include "battle/BattleCombat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace battle_test;

namespace {

// Calls the enemy's passive function by hand on a halted battle and checks what one call starts,
// draws or refuses. still() supplies that battle with both sides' passives cleared and round
// figures; a test then plants an {id, chance} pair in sangdegearpassive and calls
// hostilepassiveskillFunctionLoof with a slot. Results are read from parallel arrays indexed by a
// record number that differs from the passive's id. Time passes just where a test calls
// effectFunction itself. The last test uses a running battle instead, to see whether a real swing
// reaches the function.
class EnemyPassive : public CombatTest {
protected:
    // A battle in its exchange whose tick the test runs itself, with no passive on either side.
    BattleScene* still(BATTLE_TYPE type) {
        BattleScene* b = exchange(type);
        removeHud(b);
        // With the scheduled tick gone, no swing, countdown or random draw of the battle's own can
        // come between a test's call and its checks.
        b->unschedule(&BattleScene::scheduleFunction);
        for (auto& p : b->mygearpassive) p = {};
        for (auto& p : b->sangdegearpassive) p = {};
        for (int s = 0; s < 2; ++s) {
            // The base is set along with the current value, because changes are checked against
            // it. A round 1000 makes shares easy to read: 700 is 30 % less, 3300 is 230 % more.
            b->defence[s] = b->basedefence[s] = 1000;
            b->attackspeed[s] = b->baseattackspeed[s] = 1.f;
        }
        return b;
    }
    // A name may land in any of the side's three places, so the test asks whether one of them is
    // lit and not which.
    static bool titled(BattleScene* b, int side) {
        for (int i = 0; i < 3; ++i) {
            if (b->bufftitleon[side][i] == 1) return true;
        }
        return false;
    }
};

struct PassiveCase {
    int id;
    // Index into the sangdepassive arrays. It cannot be worked out from the id: passive 24 uses
    // record 10, while passive 31 uses record 24.
    int record;
    // Running time set at the start. A 0 goes with a passive that has no lasting effect; its
    // record is switched on all the same.
    int seconds;
    const char* picture;
    int iconList;  // -1: none
    // 0 puts the name on the hero's side, 1 on the enemy's.
    int titleSide;  // -1: none
    int heroDefence;
    int enemyDefence;
    bool flipped;
};

// Where there is an icon, its list matches the side of the name. Passives 9 and 24 show a name but
// no icon, and 24 borrows the picture of 9.
TEST_F(EnemyPassive, EachPassiveStartsItsRecordPictureIconNameAndChange) {
    const PassiveCase rows[] = {
        {5, 0, 1, "Effect/5.png", 0, 0, 1000, 1000, false},     {9, 1, 5, "Effect/9.png", -1, 1, 1000, 1000, false},
        {10, 2, 5, "Effect/10.png", 0, 0, 700, 1000, false},    {14, 3, 0, "Effect/14.png", -1, -1, 1000, 1000, false},
        {15, 4, 0, "Effect/15.png", -1, -1, 1000, 1000, true},  {16, 5, 0, "Effect/16.png", -1, -1, 1000, 1000, false},
        {17, 6, 5, "Effect/17.png", 1, 1, 1000, 1500, false},   {20, 7, 5, "Effect/20.png", 0, 0, 500, 1000, false},
        {21, 8, 0, "Effect/21.png", -1, -1, 1000, 1000, false}, {22, 9, 5, "Effect/22.png", 1, 1, 1000, 1600, false},
        {24, 10, 5, "Effect/9.png", -1, 1, 1000, 1000, false},  {25, 11, 5, "Effect/25.png", 0, 0, 1000, 1000, false},
        {26, 12, 0, "Effect/26.png", -1, -1, 1000, 1000, true}, {27, 13, 5, "Effect/27.png", 1, 1, 1000, 1700, false},
        {30, 15, 5, "Effect/30.png", 0, 0, 300, 1000, false},   {31, 24, 0, "Effect/31.png", -1, -1, 1000, 1000, true},
        {32, 25, 5, "Effect/32.png", 1, 1, 1000, 3300, false},  {35, 27, 5, "Effect/35.png", 0, 0, 100, 1000, false},
    };
    for (const PassiveCase& r : rows) {
        SCOPED_TRACE(testing::Message() << "passive " << r.id);
        sharedState();
        BattleScene* b = still(BATTLE_TYPE_ARENA);
        // A chance of 100 makes the roll certain, so a failing row points at the passive and not
        // at luck. The slot called must be the slot filled.
        b->sangdegearpassive[3] = {r.id, 100};
        const int topz = b->topz;
        b->hostilepassiveskillFunctionLoof(3);
        EXPECT_EQ(b->sangdepassiveon[r.record], 1);
        EXPECT_EQ(b->sangdepassivetime[r.record], r.seconds);
        EXPECT_FLOAT_EQ(b->sangdepassiveelapsed[r.record], 0.f);
        engine::Sprite* effect = b->sangdepassivesprite[r.record];
        EXPECT_TRUE(effect->isVisible());
        EXPECT_EQ(pictureOf(effect), r.picture);
        EXPECT_EQ(effect->isFlippedX(), r.flipped);
        // A start raises topz by one and gives the new value to the effect, which puts the newest
        // picture above the earlier ones.
        EXPECT_EQ(b->topz, topz + 1);
        EXPECT_EQ(effect->getLocalZOrder(), b->topz);
        for (int list = 0; list < 2; ++list) {
            // Icons are stored as 1000 plus the id: passive 17 puts 1017 into list 1 and leaves
            // list 0 at 0.
            EXPECT_EQ(b->bufficonslot[list][0], list == r.iconList ? 1000 + r.id : 0) << "list " << list;
        }
        for (int side = 0; side < 2; ++side) EXPECT_EQ(titled(b, side), side == r.titleSide) << "title " << side;
        EXPECT_EQ(b->defence[0], r.heroDefence);
        EXPECT_EQ(b->defence[1], r.enemyDefence);
    }
}

// The tenth is taken in whole numbers before it is multiplied. For 95 and passive 10 that is 95 /
// 10 = 9, times 3 = 27, leaving 68; multiplying first would give 285 / 10 = 28 and leave 67.
TEST_F(EnemyPassive, DefenceChangesDivideBeforeTheyMultiplyAndGoWithTheirSeconds) {
    const struct {
        int id;
        int record;
        int base;
        int hero;
    } rows[] = {{10, 2, 95, 95 - 3 * 9}, {35, 27, 95, 95 - 9 * 9}, {20, 7, 1234, 1234 - 5 * 123}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        sharedState();
        BattleScene* b = still(BATTLE_TYPE_ARENA);
        b->defence[0] = b->basedefence[0] = r.base;
        b->sangdegearpassive[0] = {r.id, 100};
        b->hostilepassiveskillFunctionLoof(0);
        EXPECT_EQ(b->defence[0], r.hero);
        // The effect's seconds are run by hand, one tick of 1/59 s at a time. The limit of 400
        // ticks is about 6.8 s, enough for the 5 seconds and still an end if the record stays on.
        for (int i = 0; i < 400 && b->sangdepassiveon[r.record] != 0; ++i) b->effectFunction(1.f / 59.f);
        // The defence must return to the exact base, so the rounding of the cut leaves no
        // remainder behind.
        EXPECT_EQ(b->defence[0], r.base);
        EXPECT_EQ(b->bufficonslot[0][0], 0);
    }
}

TEST_F(EnemyPassive, TheStunTheSlowAndTheHealActOnTheirFigures) {
    BattleScene* b = still(BATTLE_TYPE_ARENA);
    b->sangdegearpassive[0] = {5, 100};
    b->hostilepassiveskillFunctionLoof(0);
    EXPECT_EQ(animationOf(b->heroskeleton), "stun");
    EXPECT_EQ(animationOf(b->herooverlay), "stun");
    EXPECT_FLOAT_EQ(b->heroskeleton->getTimeScale(), 1.f);

    b->sangdegearpassive[0] = {25, 100};
    b->hostilepassiveskillFunctionLoof(0);
    // Three tenths of the base speed of 1 are taken off, leaving 0.7, and the figure's animation
    // slows to the same pace.
    EXPECT_FLOAT_EQ(b->attackspeed[0], 1.f - 0.1f * 3.f);
    EXPECT_FLOAT_EQ(b->heroskeleton->getTimeScale(), b->attackspeed[0]);

    // A fallen hero is slowed without his figures taking the pace.
    b->sangdepassivetime[11] = 0;
    // Seconds and state are both cleared so that passive 25 can start a second time. The time
    // scale is put back to 1 below, so that a wrongly applied 0.7 would show.
    b->sangdepassiveon[11] = 0;
    b->hp[0] = 0;
    b->heroskeleton->setTimeScale(1.f);
    b->hostilepassiveskillFunctionLoof(0);
    EXPECT_FLOAT_EQ(b->heroskeleton->getTimeScale(), 1.f);

    b->maxhp[1] = 250000;
    b->hp[1] = 100000;
    b->sangdegearpassive[0] = {14, 100};
    b->hostilepassiveskillFunctionLoof(0);
    // 250000 / 100 = 2500 is added to the 100000 the enemy has; the share comes from the maximum,
    // not from the HP left.
    EXPECT_DOUBLE_EQ(b->hp[1], 102500) << "1 % of the maximum";
    EXPECT_EQ(b->sangdepassivenumberlabel[0]->getString(), "2500");
    EXPECT_EQ(b->sangdepassivenumberlabel[0]->getPosition(), engine::Vec2(780, 370));
    EXPECT_TRUE(b->sangdepassivenumberlabel[0]->isVisible());
    EXPECT_FLOAT_EQ(b->sangdepassivenumberscale[0], 2.5f);

    // Passive 15 takes its number from the last damage on side 1, so 321 must appear in the label
    // unchanged.
    b->lastdamage[1] = 321;
    b->sangdegearpassive[0] = {15, 100};
    b->hostilepassiveskillFunctionLoof(0);
    EXPECT_EQ(b->sangdepassivenumberlabel[1]->getString(), "321");
    EXPECT_FALSE(b->sangdepassivenumberlabel[1]->isVisible()) << "its number waits for the effect's step";
}

// The count must not depend on what the pair holds, or every later roll from the same seed would
// shift. After one call the next number must be the nineteenth of the seeded row.
TEST_F(EnemyPassive, EveryCallDrawsEighteenNumbersWhateverThePairHolds) {
    const struct {
        const char* what;
        int id;
        int chance;
    } rows[] = {{"a passive that starts", 10, 100}, {"a chance of 0", 10, 0}, {"an id of no passive", 12, 100}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = still(BATTLE_TYPE_ARENA);
        b->sangdegearpassive[1] = {r.id, r.chance};
        // Seeded after the battle is set up, so that draws made during the set-up are not counted
        // with the call's.
        std::srand(23);
        b->hostilepassiveskillFunctionLoof(1);
        const int next = std::rand();
        std::srand(23);
        for (int i = 0; i < 18; ++i) std::rand();
        EXPECT_EQ(next, std::rand());
    }
}

// Slots 0 and 2 hold different passives and slot 2 is called. Kinds with four pairs start passive
// 17, seen in record 6; monsters fall back on slot 0 and start passive 10, seen in record 2.
TEST_F(EnemyPassive, WhichPairACallRolls) {
    const struct {
        const char* what;
        BATTLE_TYPE type;
        bool fourPairs;
    } rows[] = {
        {"an arena fighter rolls the pair of the slot", BATTLE_TYPE_ARENA, true},
        {"an illusion fighter too", BATTLE_TYPE_ILLUSION, true},
        {"a tower record too", BATTLE_TYPE_INFINITETOWER, true},
        {"a stage monster rolls its one passive in every slot", BATTLE_TYPE_STAGE, false},
        {"a cave monster too", BATTLE_TYPE_CAVE, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = still(r.type);
        b->sangdegearpassive[0] = {10, 100};
        b->sangdegearpassive[2] = {17, 100};
        b->hostilepassiveskillFunctionLoof(2);
        EXPECT_EQ(b->sangdepassiveon[6], r.fourPairs ? 1 : 0) << "passive 17 of slot 2";
        EXPECT_EQ(b->sangdepassiveon[2], r.fourPairs ? 0 : 1) << "passive 10 of slot 0";
    }
}

// Seconds and state are planted one at a time, to show which of the two a passive looks at.
// Passives 9 and 24 also watch each other's record: 9 is held back by seconds in record 10, 24 by
// seconds in record 1.
TEST_F(EnemyPassive, RunningRecordsBlockTheirPassives) {
    const struct {
        const char* what;
        int id;
        int record;
        int blockSeconds;  // a record whose seconds block, or -1
        int blockState;    // a record whose state blocks, or -1
        bool starts;
    } rows[] = {
        {"9 waits for 24's double", 9, 1, 10, -1, false},
        {"24 waits for 9's double", 24, 10, 1, -1, false},
        {"the stun waits for its seconds", 5, 0, 0, -1, false},
        {"the stun waits for its picture", 5, 0, -1, 0, false},
        {"31 waits for its seconds", 31, 24, 24, -1, false},
        {"31 waits for its strike", 31, 24, -1, 24, false},
        {"10 minds only its seconds", 10, 2, -1, 2, true},
        {"14 minds only its state", 14, 3, 3, -1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = still(BATTLE_TYPE_ARENA);
        if (r.blockSeconds >= 0) b->sangdepassivetime[r.blockSeconds] = 3;
        if (r.blockState >= 0) b->sangdepassiveon[r.blockState] = 1;
        b->sangdegearpassive[0] = {r.id, 100};
        const int topz = b->topz;
        b->hostilepassiveskillFunctionLoof(0);
        // topz is the sign of a start, because the record's own state or seconds may be the very
        // thing the row planted.
        EXPECT_EQ(b->topz != topz, r.starts);
    }
}

TEST_F(EnemyPassive, TheEnemysSwingRollsItsFourSlotsExceptAgainstCopiesAndBosses) {
    const struct {
        BATTLE_TYPE type;
        bool rolled;
    } rows[] = {{BATTLE_TYPE_ARENA, true}, {BATTLE_TYPE_INFINITETOWER, true}, {BATTLE_TYPE_STAGE, true},
                {BATTLE_TYPE_MIRROR, false}, {BATTLE_TYPE_HELL, false}, {BATTLE_TYPE_DRAGONRAID, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(r.type));
        sharedState();
        BattleScene* b = exchange(r.type);
        removeHud(b);
        // Cleared after exchange(), which may have filled both sides from their gear, so that
        // record 2 can be switched on by the planted passive 10 alone.
        for (auto& p : b->mygearpassive) p = {};
        for (auto& p : b->sangdegearpassive) p = {};
        b->sangdegearpassive[0] = {10, 100};
        b->sangdegearpassive[3] = {17, 100};
        enemyHit();
        EXPECT_EQ(b->sangdepassiveon[2] == 1, r.rolled);
    }
}

}  // namespace
