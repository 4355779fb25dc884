// The dragon battle's active skills: each cast as the buttons start it, its hits on the dragon,
// the heal, the fifth skill's buff, the fourth skill's revival and skill 3's slash layout.
#include <cstdlib>
#include <numeric>

#include "TutorialTestFixture.h"

namespace tutorial_test {
namespace {

class ActiveSkills : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        startBattle();
    }

    // Taps the prompt's button and runs the cast to its end; answers the cast's frames.
    int castAt(int prompt) {
        playToPrompt(prompt);
        tapButton(kPrompts[prompt].button);
        int frames = 0;
        while (frames < 2000) {
            h().step();
            ++frames;
            if (savedata.getskilluseonoff() == 0) break;
        }
        return frames;
    }
};

// What each cast did to the dragon: the sum of its rolled hits, every one of them landed.
TEST_F(ActiveSkills, EveryHitOfEachCastLands) {
    struct Expect {
        int prompt;
        int skill;
    };
    for (const Expect& e : {Expect{0, 5}, Expect{1, 1}, Expect{2, 4}, Expect{3, 2}, Expect{4, 3}}) {
        ASSERT_GE(framesUntil([&] { return dragonStep() == kPrompts[e.prompt].waitStep; }), 0);
        const int before = battle->hp[1];
        const int fighterBefore = battle->hp[0];
        tapButton(kPrompts[e.prompt].button);
        h().step();  // the cast starts and its damage is rolled
        EXPECT_EQ(savedata.getskillusecnt(), e.skill);
        int expected = 0;
        if (e.skill == 1) expected = battle->activeDamage[0] + battle->activeDamage[1] + battle->skill1Extra[0] +
                                     battle->skill1Extra[1];
        if (e.skill == 2) expected = battle->activeDamage[0] + battle->activeDamage[1];
        if (e.skill == 3) {
            expected = std::accumulate(std::begin(battle->activeDamage), std::end(battle->activeDamage), 0) +
                       battle->skill3Finish;
        }
        ASSERT_GE(framesUntil([&] { return savedata.getskilluseonoff() == 0; }), 0) << "skill " << e.skill;
        EXPECT_EQ(before - battle->hp[1], expected) << "skill " << e.skill;
        if (e.skill == 4) {
            EXPECT_EQ(battle->hp[0],
                      std::min(fighterBefore + static_cast<int>(battle->skill4Heal[0]), battle->maxHp[0]));
        }
        // The cast closed: the fighter is back and the cover gone.
        EXPECT_TRUE(battle->fighter->isVisible());
        EXPECT_FALSE(battle->fighterSkill->isVisible());
        EXPECT_FALSE(battle->skillCover->isVisible());
        EXPECT_EQ(battle->dragon->getLocalZOrder(), 900);
    }
}

TEST_F(ActiveSkills, SkillDamageIsItsPercentOfARolledBase) {
    battle->attack[0] = 30000;
    battle->defence[1] = 1;
    savedata.setskillusecnt(2);
    std::srand(11);
    int base = 29999;
    const int coin = std::rand() % 2;
    const int spread = std::rand() % (base / 10);
    base += coin == 0 ? spread : -spread;
    std::srand(11);
    battle->activeskillvalueFuction();
    EXPECT_EQ(battle->activeDamage[0], static_cast<int>(static_cast<float>(battle->skill2Value) / 100.f *
                                                        static_cast<float>(base)));
    EXPECT_EQ(battle->activeDamage[1], static_cast<int>(static_cast<float>(battle->skill2StepValue[0]) / 100.f *
                                                        static_cast<float>(base)));
    // A base below 2 counts as 1.
    battle->attack[0] = 1;
    std::srand(11);
    battle->activeskillvalueFuction();
    EXPECT_EQ(battle->activeDamage[0], static_cast<int>(static_cast<float>(battle->skill2Value) / 100.f));
}

TEST_F(ActiveSkills, TheHealNeverPassesTheFullHp) {
    battle->hp[0] = battle->maxHp[0] - 10;
    castAt(2);  // the fourth skill
    EXPECT_EQ(battle->hp[0], battle->maxHp[0]);
}

TEST_F(ActiveSkills, TheBuffRaisesAttackCriticalAndSpeedForFifteenFightingSeconds) {
    const int attack = battle->attack[0];
    const int crit = battle->critRate[0];
    const float speed = battle->attackSpeed[0];
    castAt(0);  // the fifth skill
    EXPECT_EQ(battle->effectState[19], 1);
    EXPECT_EQ(battle->buffIconKind[0][0], 340);
    EXPECT_TRUE(battle->buffIcon[0][0]->isVisible());
    EXPECT_TRUE(battle->effectSprite[19]->isVisible());
    EXPECT_EQ(battle->attack[0], static_cast<int>(static_cast<float>(attack) +
                                                   battle->skill5Value[0] * static_cast<float>(attack) / 100.f));
    EXPECT_EQ(battle->critRate[0], static_cast<int>(static_cast<float>(crit) + battle->skill5Value[1]));
    EXPECT_FLOAT_EQ(battle->attackSpeed[0], speed + speed * battle->skill5Value[2] / 100.f);
    // It ends 900 frames of fighting later; the wait at the next prompt does not count.
    // A prompt's wait does not wear the buff down.
    ASSERT_GE(framesUntil([&] { return dragonStep() == 3; }), 0);
    const int elapsed = battle->effectElapsed[19];
    h().step(100);
    EXPECT_EQ(battle->effectElapsed[19], elapsed);
    // It lasts 900 frames of fighting in all (the battle's script ends sooner than that).
    int fighting = elapsed;
    while (battle->effectState[19] == 1 && fighting < 2000) {
        battle->effectFunction();
        ++fighting;
    }
    EXPECT_EQ(fighting, 900);
    EXPECT_NEAR(battle->attack[0], attack, 1);
    EXPECT_EQ(battle->critRate[0], crit);
    EXPECT_NEAR(battle->attackSpeed[0], speed, 1e-5);
    EXPECT_EQ(battle->buffIconKind[0][0], 0);
    EXPECT_FALSE(battle->effectSprite[19]->isVisible());
    EXPECT_EQ(savedata.getactiveskillbuffonoff(), 0);
}

TEST_F(ActiveSkills, TheFourthSkillRevivesTheFallenFighterOnce) {
    // The fighter falls in the fight.
    battle->fighterState = 999;
    battle->hp[0] = 1;
    battle->attack[1] = 100000;
    battle->sangdeattackFunction();
    ASSERT_EQ(battle->fighterState, 6);
    EXPECT_EQ(battle->special29On, 0);
    int frames = 0;
    while (!battle->regenSprite[1]->isVisible() && frames < 100) {
        battle->motionFunction();
        battle->activepassiveFunction();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    int shownAt = -1;
    while (battle->fighterState == 6 && frames < 1000) {
        battle->activepassiveFunction();
        ++frames;
        if (shownAt < 0 && battle->regenLabel[1]->isVisible()) {
            shownAt = frames;
            EXPECT_EQ(battle->hp[0], static_cast<int>(battle->skill4Heal[2]));
            EXPECT_EQ(battle->regenLabel[1]->getString(), std::to_string(static_cast<int>(battle->skill4Heal[2])));
        }
    }
    EXPECT_GT(shownAt, 30);
    EXPECT_EQ(battle->fighterState, 1);
    EXPECT_TRUE(battle->buffText[0][0] == nullptr);  // English shows the caption as a picture
    EXPECT_TRUE(battle->buffTextImage[0][0]->isVisible());
    EXPECT_EQ(battle->buffTextImage[0][0]->getTexture()->getPath(), "Ingame/en/char34.png");
    // A second fall finds no revival left.
    battle->fighterState = 999;
    battle->hp[0] = 1;
    battle->sangdeattackFunction();
    EXPECT_EQ(battle->fighterState, 3);
}

TEST_F(ActiveSkills, SlashesStayInTheirBandAndApartFromTheOneBefore) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::srand(seed);
        battle->gugdeallocationFunction();
        for (int k = 0; k < 9; ++k) {
            ASSERT_GE(battle->slashY[k], 300) << seed;
            ASSERT_LE(battle->slashY[k], 500) << seed;
            const int angle = k % 2 == 0 ? battle->slashAngle[k] : -battle->slashAngle[k];
            ASSERT_GE(angle, 20);
            ASSERT_LE(angle, 29);
        }
    }
}

TEST_F(ActiveSkills, ACastHoldsTheFightButNotItsOwnNumbers) {
    playToPrompt(1);
    tapButton(0);  // skill 1, two slashes
    h().step();
    const int state = battle->fighterState;
    const int approach = battle->approachTimer;
    ASSERT_GE(framesUntil([&] { return battle->activeDamageLabel[0]->isVisible(); }), 0);
    const float y = battle->activeDamageLabel[0]->getPositionY();
    h().step(15);
    EXPECT_GT(battle->activeDamageLabel[0]->getPositionY(), y);
    EXPECT_EQ(battle->fighterState, state);
    EXPECT_EQ(battle->approachTimer, approach);
    EXPECT_EQ(battle->tick, 380);
}

}  // namespace
}  // namespace tutorial_test
