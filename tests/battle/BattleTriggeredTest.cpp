// Skill 4's triggered effects of both sides over frames: the heal after every 300 ticks of the
// exchange, and the revival of a fallen side that waits for it, with hell training's close.
#include <string>

#include "SkillTestFixture.h"
#include "engine/render/Texture2D.h"

using namespace battle_test;

namespace {

// The tests give one side a triggered effect of skill 4 through the helpers here, then step the
// battle tick by tick and check pictures, numbers, HP and motion states at exact ticks. Heal and
// revival share the same arrays per side, with the heal at index 0 and the revival at index 1 of
// the pictures, numbers and switches. The heal runs on a counter that advances during the
// exchange, while the revival is set off by a fatal hit and passes through motion states of its
// own. The tick counts add up along a sequence, so changing one duration moves the checks that
// follow it.
class Triggered : public SkillTest {
protected:
    // The amount sits one place further on than its switch: switch 0 goes with value 1. Clearing
    // the counter makes the next heal fall exactly 300 exchange ticks away.
    static void ownHeal(BattleScene* b, int side, float amount) {
        (side == 0 ? b->myskill4up : b->sangdeskill4up)[0] = 1;
        (side == 0 ? b->myskill4heal : b->sangdeskill4heal)[1] = amount;
        (side == 0 ? b->myhealtick : b->sangdehealtick)[0] = 0;
    }
    // The switch is at 1 and the HP at 2. Nothing is counted here, as the revival waits for a
    // fall.
    static void ownRevival(BattleScene* b, int side, float hp) {
        (side == 0 ? b->myskill4up : b->sangdeskill4up)[1] = 1;
        (side == 0 ? b->myskill4heal : b->sangdeskill4heal)[2] = hp;
    }
};

struct HealCase {
    const char* what;
    int side;
    BATTLE_TYPE type;
    engine::Vec2 picture;
    engine::Vec2 number;
    // It lies 10 left of the number's x, and half the number's width is then taken off, so the
    // plus keeps its distance for longer numbers. With 500 and a number 40 wide it stands at 480.
    float plusx;  // before half the number's width
};

TEST_F(Triggered, TheHealComesAfterEvery300TicksOfTheExchange) {
    const HealCase rows[] = {
        {"the hero", 0, BATTLE_TYPE_ARENA, {510, 560}, {510, 500}, 500},
        {"the hero before the dragon", 0, BATTLE_TYPE_DRAGONRAID, {545, 510}, {545, 450}, 535},
        {"the enemy", 1, BATTLE_TYPE_ARENA, {770, 560}, {770, 500}, 760},
    };
    for (const HealCase& r : rows) {
        SCOPED_TRACE(r.what);
        sharedState();
        BattleScene* b = field(r.type);
        // The fraction .9 tells cutting from rounding: both the label and the HP must use 2500,
        // not 2501.
        ownHeal(b, r.side, 2500.9f);
        engine::Sprite* picture = (r.side == 0 ? b->myhealsprite : b->sangdehealsprite)[0];
        engine::Label* number = (r.side == 0 ? b->myhealnumber : b->sangdehealnumber)[0];
        engine::Sprite* plus = (r.side == 0 ? b->myhealplus : b->sangdehealplus)[0];
        harness->step(299);
        EXPECT_FALSE(picture->isVisible());
        EXPECT_DOUBLE_EQ(b->hp[r.side], 100000);
        harness->step();
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(pictureOf(picture), "Effect/34-1.png");
        EXPECT_FLOAT_EQ(picture->getScale(), 2.f);
        EXPECT_EQ(picture->getPosition(), r.picture);
        EXPECT_EQ(number->getString(), "2500");
        EXPECT_EQ(number->getPosition(), r.number);
        EXPECT_FLOAT_EQ(plus->getPositionX(), r.plusx - number->getContentSize().width / 2.f);
        EXPECT_TRUE(plus->isVisible());
        EXPECT_DOUBLE_EQ(b->hp[r.side], 102500) << "the amount is added cut to a whole number";
        // Before the dragon the hero's picture is lifted to 900 or above, and in the other rows it
        // stays below that.
        EXPECT_EQ(picture->getLocalZOrder() >= 900, r.type == BATTLE_TYPE_DRAGONRAID && r.side == 0);
        if (r.side == 0) {
            EXPECT_GT(picture->getLocalZOrder(), 30);
            EXPECT_GT(number->getLocalZOrder(), picture->getLocalZOrder()) << "each node started on top";
        }

        // Twelve frames of six ticks; the number holds 34 ticks and fades in 13.
        int shown = 0;
        // The limit of 200 ends the loop if the picture never goes away.
        while (picture->isVisible() && shown < 200) {
            harness->step();
            ++shown;
        }
        // Twelve frames of six ticks make 72, and the first of them was the tick that showed the
        // picture. The number is gone by then, after 34 + 13 = 47 ticks.
        EXPECT_EQ(shown, 71);
        EXPECT_FALSE(number->isVisible());
        EXPECT_EQ((r.side == 0 ? b->myhealnumberstate : b->sangdehealnumberstate)[0], 999);
        // The counter starts again: the next heal comes 300 exchange ticks later.
        harness->step(299);
        EXPECT_DOUBLE_EQ(b->hp[r.side], 102500);
        harness->step();
        EXPECT_DOUBLE_EQ(b->hp[r.side], 105000);
    }
}

TEST_F(Triggered, TheHealCountsOnlyTheExchangeAndStopsAtTheMaximum) {
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    ownHeal(b, 0, 1000.f);
    b->motionstate = MOTION_FIGHT;
    b->swingcount = -100000;  // the fight waits: no swing begins
    harness->step(400);
    EXPECT_EQ(b->myhealtick[0], 0) << "outside the exchange the heal does not count";
    b->motionstate = MOTION_SWINGING;
    // There is room for 10 HP while the heal is worth 1000, so the result has to be cut to the
    // maximum.
    b->hp[0] = b->maxhp[0] - 10;
    harness->step(300);
    EXPECT_DOUBLE_EQ(b->hp[0], b->maxhp[0]);
    EXPECT_EQ(b->myhealnumber[0]->getString(), "1000") << "the number shows the full amount";
    // The picture needs 71 of these ticks to finish, and the other 29 already count towards the
    // next heal. That heal therefore comes 271 ticks into the next 300, and its picture is still
    // up at the end of them.
    harness->step(100);
    b->hp[0] = b->maxhp[0];
    harness->step(300);
    EXPECT_DOUBLE_EQ(b->hp[0], b->maxhp[0]);
    EXPECT_TRUE(b->myhealsprite[0]->isVisible()) << "a heal on full HP still plays";
}

TEST_F(Triggered, AHeroWithTheSkillRevivalWaitsRisesToItsHpAndFightsOn) {
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    ownRevival(b, 0, 33333.7f);
    b->myrevival = 3;
    // Little HP is left, so that the hit brings the hero down.
    b->hp[0] = 10;
    fatalEnemyHit(b);
    ASSERT_EQ(b->motionstate, MOTION_HEROREVIVESKILL);
    // The revival is used up at the fall itself, before any HP comes back.
    EXPECT_EQ(b->myrevival, 0);
    engine::Sprite* picture = b->myhealsprite[1];
    engine::Label* number = b->myhealnumber[1];
    const int started = stepUntil([&] { return picture->isVisible(); }, 100);
    EXPECT_EQ(started, 30 - 1) << "the picture starts after 30 ticks in state 6, the first one the fall's";
    EXPECT_EQ(pictureOf(picture), "Effect/34-2.png");
    EXPECT_EQ(picture->getPosition(), engine::Vec2(590, 430));
    EXPECT_FALSE(picture->isFlippedX());
    EXPECT_FALSE(number->isVisible());
    EXPECT_EQ(number->getString(), "33333");
    EXPECT_DOUBLE_EQ(b->hp[0], 0);

    const int restored = stepUntil([&] { return b->hp[0] > 0; }, 100);
    EXPECT_EQ(restored, 30) << "the HP comes back at the fifth frame change";
    EXPECT_DOUBLE_EQ(b->hp[0], 33333) << "set, not added";
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->getPosition(), engine::Vec2(540, 430));

    const int pictureEnd = stepUntil([&] { return !picture->isVisible(); }, 200);
    // Together with the 30 ticks up to the return of the HP this makes 78, which is 13 times 6.
    EXPECT_EQ(pictureEnd, 48) << "thirteen frames of six ticks in all";
    const int revival = stepUntil([&] { return animationOf(b->heroskeleton) == "revival"; }, 100);
    EXPECT_EQ(revival, 19);
    EXPECT_EQ(animationOf(b->herooverlay), "revival");
    bool named = false;
    // The title may land in any of the three places, so one match is enough.
    for (int i = 0; i < 3; ++i) named = named || b->bufftitleon[0][i] == 1;
    EXPECT_TRUE(named);
    EXPECT_EQ(stepUntil([&] { return animationOf(b->heroskeleton) == "idle"; }, 100), 38);
    // From the hit to the fight it takes 29 + 30 + 48 + 19 + 38 + 52 = 216 steps, so limits on the
    // whole sequence must lie above that.
    EXPECT_EQ(stepUntilState(b, MOTION_FIGHT, 100), 52);
    EXPECT_EQ(b->myhealon[1], 0);
    EXPECT_DOUBLE_EQ(b->hp[0], 33333);
}

TEST_F(Triggered, AnEnemyWithTheSkillRevivalRisesInState66) {
    BattleScene* b = field(BATTLE_TYPE_ARENA);
    ownRevival(b, 1, 40000.f);
    b->sangderevival = 3;
    fatalHeroHit(b);
    // The enemy's fall needs one more tick to reach its state, whereas the hero's is reached
    // within the hit helper.
    harness->step();
    ASSERT_EQ(b->motionstate, MOTION_ENEMYREVIVESKILL);
    engine::Sprite* picture = b->sangdehealsprite[1];
    stepUntil([&] { return picture->isVisible(); }, 100);
    EXPECT_TRUE(picture->isFlippedX()) << "the enemy's picture is mirrored";
    // The enemy's places mirror the hero's about x = 640: 690 against 590 for the picture, 740
    // against 540 for the number.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(690, 430));
    stepUntil([&] { return b->hp[1] > 0; }, 100);
    EXPECT_DOUBLE_EQ(b->hp[1], 40000);
    EXPECT_EQ(b->sangdehealnumber[1]->getPosition(), engine::Vec2(740, 430));
    // Checked again after several frame changes, since swapping the picture must not undo the
    // mirroring.
    EXPECT_TRUE(picture->isFlippedX());
    stepUntilState(b, MOTION_FIGHT, 300);
    EXPECT_EQ(b->motionstate, MOTION_FIGHT);
    EXPECT_EQ(animationOf(b->sangdeskeleton), "idle");
}

TEST_F(Triggered, InHellAnEnemyDownAtTheEndOfTheHerosRevivalClosesTheRound) {
    text("globalstr172", "Score %s", "Punkte %s");
    BattleScene* b = field(BATTLE_TYPE_HELL);
    ownRevival(b, 0, 5000.f);
    b->myrevival = 3;
    b->battlepoint = 1234;
    const double score = b->hellscore;
    fatalEnemyHit(b);
    ASSERT_EQ(b->motionstate, MOTION_HEROREVIVESKILL);
    stepUntil([&] { return b->hp[0] > 0; }, 100);
    // The timing matters: the hero has his HP back but his revival has not ended, and it is at its
    // end that the enemy's HP decides between the next fight and the close of the round.
    b->hp[1] = 0;  // the enemy went down while the hero waited
    b->mypassiveon[2] = 1;
    // The effect has 100 to run, so an elapsed time of 99999 is far past its end.
    b->mypassivetime[2] = 100;
    stepUntilState(b, MOTION_HELLRETURN, 300);
    ASSERT_EQ(b->motionstate, MOTION_HELLRETURN);
    // The round adds the hero's battle power to the score. 1234 is long enough to show the
    // thousands separator in the label.
    EXPECT_DOUBLE_EQ(b->hellscore, score + 1234);
    EXPECT_EQ(b->hellscorelabel->getString(), "Score 1,234");
    EXPECT_FLOAT_EQ(b->hellscorelabel->getScale(), 1.3f);
    EXPECT_EQ(animationOf(b->heroskeleton), "idle");
    EXPECT_EQ(animationOf(b->sangdeskeleton), "dead");
    EXPECT_FLOAT_EQ(b->mypassiveelapsed[2], 99999.f) << "the hero's running effects are made to end";
    EXPECT_EQ(savedata.getanimationcnt1(), 0);
    EXPECT_EQ(savedata.getanimationcnt2(), 0);
}

}  // namespace
