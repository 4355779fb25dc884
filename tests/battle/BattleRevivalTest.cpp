// Falls that are not the end: the revivals of both sides from their gear sets and skills, and hell
// training, whose enemy always comes back.
#include "CombatTestFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace battle_test;

namespace {

// Brings a side down with fatalEnemyHit or fatalHeroHit, then steps the running battle and follows
// motionstate through the revival. Here the tick stays on, so the step counts are part of what is
// checked, and an added step shifts the ones after it. The charges in myrevival and sangderevival
// choose the kind of revival: 2 means the skill comes first and leaves 1 for the gear set, and a
// hero with 0 stays down. Tests that loop over rows call sharedState() before each new battle.
class BattleRevival : public CombatTest {
protected:
    // The skill revival's own sequence (an active-skill rule) stands the hero up after its time.
    static void skillRevivalEnds(BattleScene* b) {
        b->motionstate = MOTION_FIGHT;
        b->swingcount = 0;
        // HP must be back before the fight goes on; a hero handed back at 0 falls again, as in the
        // tower defence test.
        b->hp[0] = b->maxhp[0];
    }
};

TEST_F(BattleRevival, AHeroWithTwoChargesRisesBySkillThenByHisSetAndThenFalls) {
    BattleScene* b = exchange(BATTLE_TYPE_ARENA);
    b->myrevival = 2;
    b->myrevivalheal = 40;
    fatalEnemyHit(b);
    EXPECT_EQ(b->motionstate, MOTION_HEROREVIVESKILL);
    EXPECT_EQ(b->myrevival, 1);
    // The hit itself sets the state and takes the charge; the animations are checked one step
    // later.
    harness->step();
    EXPECT_EQ(animationOf(b->heroskeleton), "dead");
    EXPECT_EQ(animationOf(b->sangdeskeleton), "idle");
    EXPECT_EQ(b->swingcount, 1);

    skillRevivalEnds(b);
    stepUntilState(b, MOTION_SWINGING);
    fatalEnemyHit(b);
    EXPECT_EQ(b->motionstate, MOTION_HEROREVIVEGEAR);
    EXPECT_EQ(b->myrevival, 0);
    harness->step(59);
    EXPECT_EQ(b->mypassiveon[14], 0);
    harness->step();  // the 60th tick: the picture and the heal
    EXPECT_EQ(b->mypassiveon[14], 1);
    // The heal is cut to a whole number, and the label shows the same one: a maximum of 1001 would
    // give 400, not 400.4.
    EXPECT_DOUBLE_EQ(b->hp[0], static_cast<int>(b->maxhp[0] * 0.4));
    EXPECT_EQ(b->mypassivenumberlabel[5]->getString(), std::to_string(static_cast<int>(b->maxhp[0] * 0.4)));
    EXPECT_TRUE(b->mypassivenumberlabel[5]->isVisible());
    EXPECT_EQ(b->mypassivenumberlabel[5]->getPosition(), engine::Vec2(540, 400));
    // Twelve steps of six ticks, then 108 ticks of standing up hand the fight back.
    EXPECT_EQ(stepUntilState(b, MOTION_FIGHT), 72 + 108 - 1);
    // The slot must be free again by the time the fight resumes, and the swing count starts from
    // 0.
    EXPECT_EQ(b->mypassiveon[14], 0);
    EXPECT_EQ(b->swingcount, 0);

    stepUntilState(b, MOTION_SWINGING);
    fatalEnemyHit(b);
    EXPECT_EQ(b->motionstate, MOTION_HERODOWN) << "no charge left";
}

// The mark picks the picture, and with it the scale and the running time; the heal is a separate
// percentage of the maximum HP.
struct PictureCase {
    int mark;  // gear passive 34 in the set
    int heal;
    const char* picture;
    float scale;
    int pictureTicks;
};

TEST_F(BattleRevival, TheHerosSetChoosesTheRevivalPictureAndTheHeal) {
    const PictureCase rows[] = {{1, 75, "Effect/34.png", 1.f, 48}, {0, 30, "Effect/29.png", 2.f, 72}};
    for (const PictureCase& r : rows) {
        SCOPED_TRACE(r.picture);
        sharedState();
        BattleScene* b = exchange(BATTLE_TYPE_ARENA);
        b->myrevival = 1;
        b->revivalmark[0] = r.mark;
        b->myrevivalheal = r.heal;
        fatalEnemyHit(b);
        harness->step(60);
        engine::Sprite* effect = b->mypassivesprite[14];
        EXPECT_EQ(pictureOf(effect), r.picture);
        EXPECT_FLOAT_EQ(effect->getScale(), r.scale);
        EXPECT_TRUE(effect->isVisible());
        // Dividing by 100.0 keeps the fraction; 75 / 100 in whole numbers would be 0.
        EXPECT_DOUBLE_EQ(b->hp[0], static_cast<int>(b->maxhp[0] * (r.heal / 100.0)));
        int ticks = stepUntil([&] { return !effect->isVisible(); });
        // The step that showed the picture was already its first tick, so 47 more are needed for
        // 48, and 71 for 72.
        EXPECT_EQ(ticks, r.pictureTicks - 1);
        EXPECT_EQ(b->mypassivestep[14], 4);
        // The hero stands up only after the picture has gone: 20 steps later he is rising, and 36
        // after that he is idle.
        harness->step(20);
        EXPECT_EQ(animationOf(b->heroskeleton), "revival");
        harness->step(36);
        EXPECT_EQ(animationOf(b->heroskeleton), "idle");
    }
}

// The charge is spent and the picture plays, but HP stays at 0, so the rise does not save him.
TEST_F(BattleRevival, ADefendedTowersHeroRisesWithoutHpAndFallsAgain) {
    BattleScene* b = exchange(BATTLE_TYPE_TOWERDEFENCE);
    b->myrevival = 1;
    b->myrevivalheal = 50;
    fatalEnemyHit(b);
    ASSERT_EQ(b->motionstate, MOTION_HEROREVIVEGEAR);
    harness->step(60);
    EXPECT_TRUE(b->mypassivesprite[14]->isVisible()) << "the picture plays";
    EXPECT_DOUBLE_EQ(b->hp[0], 0.0) << "no HP comes back";
    EXPECT_FALSE(b->mypassivenumberlabel[5]->isVisible());
    // Waits only for the revival to let go; one step later the 0 HP must have brought him down.
    stepUntil([&] { return b->motionstate != MOTION_HEROREVIVEGEAR; });
    harness->step();
    EXPECT_EQ(b->motionstate, MOTION_HERODOWN);
}

// Campaign rows take their heal from fraction, chosen by chapter and stage, and leave heal at 0.
// Arena rows take it from heal, in percent, and their fraction only states the same share.
struct EnemyRevivalCase {
    const char* what;
    BATTLE_TYPE type;
    int chapter;
    int stage;
    int mark;
    int heal;
    double fraction;
    const char* picture;
};

TEST_F(BattleRevival, AnEnemyRevivesWithTheHealOfItsKind) {
    const EnemyRevivalCase rows[] = {
        {"the campaign's last boss", BATTLE_TYPE_STAGE, 7, 8, 0, 0, 0.9, "Effect/34.png"},
        {"any other campaign enemy", BATTLE_TYPE_STAGE, 2, 4, 0, 0, 0.6, "Effect/29.png"},
        {"an arena opponent with passive 34", BATTLE_TYPE_ARENA, 2, 4, 1, 45, 0.45, "Effect/34.png"},
        {"an opponent healed above its maximum", BATTLE_TYPE_ARENA, 2, 4, 0, 150, 1.5, "Effect/29.png"},
    };
    for (const EnemyRevivalCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        // Chapter and stage are written before the battle is built, so that it starts with them.
        savedata.setrealtempvalue8(r.chapter);
        savedata.setrealtempvalue9(r.stage);
        BattleScene* b = exchange(r.type);
        b->sangderevival = 1;
        b->revivalmark[1] = r.mark;
        b->sangderevivalheal = r.heal;
        // Read before the hit, because a heal above the maximum raises maxhp during the revival.
        const double maximum = b->maxhp[1];
        fatalHeroHit(b);
        harness->step();
        EXPECT_EQ(b->motionstate, MOTION_ENEMYREVIVEGEAR);
        EXPECT_EQ(animationOf(b->sangdeskeleton), "dead");
        harness->step(59);
        EXPECT_EQ(b->motionstate, MOTION_ENEMYREVIVALEFFECT);
        EXPECT_EQ(b->sangderevival, 0);
        // The campaign branch divides by ten before multiplying: a maximum of 7500 gives 9 x 750 =
        // 6750 for the last boss. Both branches are cut to whole numbers.
        const int heal = static_cast<int>(r.type == BATTLE_TYPE_STAGE ? (r.fraction * 10) * (maximum / 10)
                                                                      : maximum * (r.heal / 100.0));
        EXPECT_DOUBLE_EQ(b->hp[1], heal);
        // With a heal of 150 %, a maximum of 1000 would become 1500 along with the HP; a smaller
        // heal leaves the maximum alone.
        EXPECT_DOUBLE_EQ(b->maxhp[1], std::max<double>(maximum, heal));
        EXPECT_EQ(pictureOf(b->sangdepassivesprite[14]), r.picture);
        EXPECT_EQ(b->sangdepassivenumberlabel[5]->getString(), std::to_string(heal));
        EXPECT_EQ(b->sangdepassivenumberlabel[5]->getPosition(), engine::Vec2(740, 400));
        stepUntilState(b, MOTION_FIGHT, 400);
        EXPECT_EQ(b->motionstate, MOTION_FIGHT);
        EXPECT_EQ(b->sangdepassiveon[14], 0);
    }
}

// Charges 3 and 2 both start the skill revival but leave different remains: 3 leaves nothing,
// while 2 leaves the 1 that the set revival uses.
TEST_F(BattleRevival, AnOpponentsSkillChargeComesBeforeItsSetCharge) {
    const struct {
        int charge;
        int left;
    } rows[] = {{3, 0}, {2, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "charge " << r.charge);
        sharedState();
        BattleScene* b = exchange(BATTLE_TYPE_ARENA);
        b->sangderevival = r.charge;
        fatalHeroHit(b);
        harness->step();
        EXPECT_EQ(b->motionstate, MOTION_ENEMYREVIVESKILL);
        EXPECT_EQ(b->sangderevival, r.left);
        // The state comes with the first step after the hit, the animations and the swing count
        // are checked after the second.
        harness->step();
        EXPECT_EQ(b->swingcount, 1);
        EXPECT_EQ(animationOf(b->sangdeskeleton), "dead");
        EXPECT_EQ(animationOf(b->heroskeleton), "idle");
    }
}

TEST_F(BattleRevival, HellTrainingScoresEachKillAndBringsTheEnemyBackAtFullStrength) {
    text("globalstr172", "Score %s", "Punkte %s");
    BattleScene* b = exchange(BATTLE_TYPE_HELL);
    // The kill adds battlepoint to the score: 1000 + 1234567 = 1235567, which the label shows with
    // separators.
    b->battlepoint = 1234567.0;
    b->hellscore = 1000.0;
    // Attack and defence are lowered on purpose; otherwise the return to the base values could not
    // be seen.
    b->attack[1] = b->baseattack[1] / 2;
    b->defence[1] = 0;
    fatalHeroHit(b);
    harness->step();
    EXPECT_EQ(b->motionstate, MOTION_HELLRETURN);
    EXPECT_DOUBLE_EQ(b->hellscore, 1235567.0);
    EXPECT_EQ(b->hellscorelabel->getString(), "Score 1,235,567");
    // The label pops to 1.3 and shrinks from the kill's own tick on: exactly 1.0 on the seventh.
    EXPECT_GT(b->hellscorescale, 1.f);
    // The exact comparison needs the scale to end on 1 itself; a value that only came close would
    // never end the wait.
    EXPECT_EQ(stepUntil([&] { return b->hellscorescale == 1.f; }), 6);
    EXPECT_FLOAT_EQ(b->hellscorelabel->getScale(), 1.f);

    // Seven steps have passed since the hit, one for the kill and six for the label, so this
    // brings the count to 140.
    harness->step(140 - 7);
    EXPECT_EQ(b->hellreturntick, 140);
    EXPECT_EQ(animationOf(b->sangdeskeleton), "revival");
    EXPECT_DOUBLE_EQ(b->hp[1], b->maxhp[1]);
    EXPECT_EQ(b->attack[1], b->baseattack[1]);
    EXPECT_EQ(b->defence[1], b->basedefence[1]);
    harness->step(38);
    EXPECT_EQ(animationOf(b->sangdeskeleton), "idle");
    b->motionstate = MOTION_FIGHT;  // a revival handing the fight back early does not end the return
    harness->step();
    EXPECT_EQ(b->motionstate, MOTION_HELLRETURN);
    stepUntilState(b, MOTION_FIGHT);
    // The counter is back at 0, ready for the next kill to count from the start.
    EXPECT_EQ(b->hellreturntick, 0);
    EXPECT_EQ(stepUntilState(b, MOTION_SWINGING), 30) << "the fight goes on";
}

}  // namespace
