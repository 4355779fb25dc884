// The dragon battle's ordinary combat rules: the seeded damage of a normal hit, the downs and
// their revival states, the floating numbers, the thousands separators and the buff icons.
#include <cstdlib>

#include "TutorialTestFixture.h"

namespace tutorial_test {
namespace {

// Fixture that starts each test inside a running battle. In the battle's arrays, index 0 is the
// fighter and index 1 the dragon.
class BattleRules : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        startBattle();
    }

    // The HP the dragon shows, read back from its label.
    int dragonShownHp() const { return parseNumber(battle->hpLabel[1]->getString()); }
    // Drops the separators before converting, so "10,000,000" gives 10000000. Text without a digit
    // makes std::stoi throw.
    static int parseNumber(std::string text) {
        std::string digits;
        for (char c : text) {
            if (c != ',') digits += c;
        }
        return std::stoi(digits);
    }
};

// The attacker's and defender's values for one hit, with the seed that fixes its random draws.
struct HitCase {
    const char* name;
    int attack;
    int defence;
    int critRate;
    unsigned seed;
};

class SeededHit : public BattleRules, public ::testing::WithParamInterface<HitCase> {};

// A hit's damage: attack minus defence, spread by up to a tenth either way by a coin, doubled
// on a critical, at least 1. The draws come from the C generator in this order: the coin, the
// spread (only for a base of 10 or more), the critical roll.
TEST_P(SeededHit, DamageFollowsTheDrawsOfTheGenerator) {
    const HitCase& c = GetParam();
    battle->attack[0] = c.attack;
    battle->defence[1] = c.defence;
    battle->critRate[0] = c.critRate;
    const int before = battle->hp[1];

    // The generator is seeded twice with the same value: here to work out the expected damage, and
    // again just before the attack. Any draw added or removed on either side shifts those after it
    // and breaks the match.
    std::srand(c.seed);
    // A negative defence counts as 0 and does not add damage: attack 9 against -50 gives a base of
    // 9.
    int expected = c.attack - std::max(c.defence, 0);
    const int coin = std::rand() % 2;
    // Below 10 the divisor would be 0, so the draw is skipped and the critical roll becomes the
    // second draw. At exactly 10 the draw is taken modulo 1: the spread is 0, but a number is used
    // up. A base of 29999 spreads by 0 to 2998.
    if (expected >= 10) {
        const int spread = std::rand() % (expected / 10);
        expected += coin == 0 ? spread : -spread;
    }
    // The roll is 0 to 99, so a rate of 0 never crits, and 100 or more always does.
    const bool critical = std::rand() % 100 < c.critRate;
    if (critical) expected *= 2;
    // The floor comes after the doubling, so a critical on a negative base still does 1 and not 2.
    expected = std::max(expected, 1);

    std::srand(c.seed);
    battle->myattackFunction();
    EXPECT_EQ(before - battle->hp[1], expected);
    EXPECT_EQ(dragonShownHp(), battle->hp[1]);
    // The trailing bar still stands at the HP before the hit. Its step is a twentieth of the
    // damage, so it catches up in about twenty calls.
    EXPECT_EQ(battle->whiteHp[1], before);
    EXPECT_FLOAT_EQ(battle->whiteStep[1], static_cast<float>(expected) / 20.f);
    // The number over the dragon, in the picture of its kind.
    engine::Label* number = battle->damageLabel[1][0];
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->getString(), std::to_string(expected));
    EXPECT_EQ(number->getCharMapTexture()->getPath(),
              critical ? "Ingame/cridamagenumber.png" : "Ingame/damagenumber.png");
}

INSTANTIATE_TEST_SUITE_P(
    Hits, SeededHit,
    ::testing::Values(HitCase{"SpreadUp", 30000, 1, 0, 1}, HitCase{"SpreadDown", 30000, 1, 0, 2},
                      HitCase{"SpreadOther", 30000, 1, 0, 7}, HitCase{"AlwaysCritical", 30000, 1, 100, 3},
                      HitCase{"AboveHundredAlwaysCrits", 30000, 1, 250, 4},
                      HitCase{"BaseTenGetsASpread", 11, 1, 0, 5}, HitCase{"BaseNineHasNoSpread", 10, 1, 0, 6},
                      HitCase{"NegativeDefenceCountsNothing", 9, -50, 0, 8}),
    [](const auto& info) { return std::string(info.param.name); });

struct SmallHitCase {
    const char* name;
    int attack;
    int defence;
    int critRate;
    int damage;
};

// Bases below 10, where no spread is drawn and the damage can be written down as a plain number.
class SmallHit : public BattleRules, public ::testing::WithParamInterface<SmallHitCase> {};

TEST_P(SmallHit, WithoutASpreadTheDamageIsExact) {
    const SmallHitCase& c = GetParam();
    battle->attack[0] = c.attack;
    battle->defence[1] = c.defence;
    battle->critRate[0] = c.critRate;
    // The four hits land on the same dragon one after another, so the HP is read again before each
    // one.
    for (unsigned seed : {1u, 2u, 3u, 40u}) {
        const int before = battle->hp[1];
        std::srand(seed);
        battle->myattackFunction();
        EXPECT_EQ(before - battle->hp[1], c.damage) << "seed " << seed;
    }
}

// In the last two cases the base is 5 - 9 = -4. Doubled it is -8, and both end at the minimum of
// 1.
INSTANTIATE_TEST_SUITE_P(Hits, SmallHit,
                         ::testing::Values(SmallHitCase{"BaseNine", 10, 1, 0, 9},
                                           SmallHitCase{"BaseNineCritical", 10, 1, 100, 18},
                                           SmallHitCase{"BaseOne", 2, 1, 0, 1},
                                           SmallHitCase{"BaseOneCritical", 2, 1, 100, 2},
                                           SmallHitCase{"NothingAboveDefence", 5, 9, 0, 1},
                                           SmallHitCase{"NothingAboveDefenceCritical", 5, 9, 100, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleRules, AFallenAttackerDealsNothing) {
    // The dragon is the attacker here, and with 0 HP its attack must leave the fighter's HP alone.
    battle->hp[1] = 0;
    const int before = battle->hp[0];
    battle->sangdeattackFunction();
    EXPECT_EQ(battle->hp[0], before);
    EXPECT_EQ(battle->damageLabel[0][0]->getString(), "0");
}

// The dragon's hit that takes the fighter to 0 or below: the revival charges choose the state.
struct DownCase {
    const char* name;
    int special29On;
    int state;
    int chargesAfter;
};

// Sets up a certain kill and varies only special29On, to see which state the fighter falls into.
class FighterDown : public BattleRules, public ::testing::WithParamInterface<DownCase> {};

TEST_P(FighterDown, RevivalChargesChooseTheFall) {
    // A lethal hit is expected to move the fighter out of state 999. The unknown charge value is
    // recognised by the state staying there.
    battle->fighterState = 999;
    battle->special29On = GetParam().special29On;
    // Adding the defence back makes the base exactly 5000. The spread is at most 499, so the hit
    // does at least 4501, more than the 4000 HP set below.
    battle->attack[1] = 5000 + battle->defence[0];
    battle->critRate[1] = 0;
    battle->hp[0] = 4000;  // every draw does at least 4500
    battle->sangdeattackFunction();
    EXPECT_EQ(battle->fighterState, GetParam().state);
    EXPECT_EQ(battle->special29On, GetParam().chargesAfter);
    EXPECT_EQ(battle->fighterTimer, 0);
    // The bar's redraw lifts the fighter back to 1.
    EXPECT_EQ(battle->hp[0], 1);
    // The label shows 0 while the stored HP is 1, so the label can't be used to read the HP after
    // a fall.
    EXPECT_EQ(battle->hpLabel[0]->getString(), "0");
}

// special29On is a code and not a plain count: 2 gives state 6 and leaves 1, while 3 gives the
// same state and leaves 0. A 1 gives state 5, and 0 gives state 3 with no revival. The value 7
// changes neither itself nor the state.
INSTANTIATE_TEST_SUITE_P(Charges, FighterDown,
                         ::testing::Values(DownCase{"NoneLeft", 0, 3, 0}, DownCase{"SetEffect", 1, 5, 0},
                                           DownCase{"SkillThenSet", 2, 6, 1}, DownCase{"SkillOnly", 3, 6, 0},
                                           DownCase{"Unknown", 7, 999, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleRules, ExactlyZeroHpIsADown) {
    battle->fighterState = 999;
    battle->special29On = 0;
    battle->attack[1] = 5 + battle->defence[0];  // base 5: no spread
    battle->critRate[1] = 0;
    // Damage and HP are both 5, so the HP lands on 0 exactly. A test for "below 0" alone would
    // miss this fall.
    battle->hp[0] = 5;
    battle->sangdeattackFunction();
    EXPECT_EQ(battle->fighterState, 3);
}

TEST_F(BattleRules, TheDragonFallsUnlessTheFightIsOver) {
    battle->fighterState = 999;
    battle->hp[1] = 1;
    battle->myattackFunction();
    EXPECT_EQ(battle->fighterState, 2);
    EXPECT_EQ(battle->hp[1], 0);
    // With 888 the state is kept and the HP is left below 0. In the fall above, the state goes to
    // 2 and the HP is held at 0.
    battle->fighterState = 888;
    battle->hp[1] = 1;
    battle->myattackFunction();
    EXPECT_EQ(battle->fighterState, 888);
    EXPECT_LT(battle->hp[1], 0);
}

// Starting values: the fighter in the look of item 26 with every skill at grade 6.
TEST_F(BattleRules, BothSidesStartFromTheirFixedValues) {
    ValueData values;
    EXPECT_EQ(battle->hp[0], 3000000);
    EXPECT_EQ(battle->maxHp[0], 3000000);
    EXPECT_EQ(battle->hp[1], 10000000);
    EXPECT_EQ(battle->attack[1], 80000);
    EXPECT_EQ(battle->defence[1], 1);
    EXPECT_EQ(battle->critRate[1], battle->critRate[0]);
    // Checked as a lower bound, because the table value of the item is only part of the fighter's
    // attack. The defence is treated alike.
    EXPECT_GE(battle->attack[0], values.gearvaule3(26, 0));
    EXPECT_GE(battle->defence[0], values.gearvaule2(26, 0));
    // The battle opens with code 3, so the first fall leads to state 6 and uses up the revival.
    EXPECT_EQ(battle->special29On, 3);
    EXPECT_EQ(battle->regenOn[1], 1);
    EXPECT_EQ(battle->buffDuration, 80);
    EXPECT_EQ(savedata.getrealbufftouchcnt(), 3);
    EXPECT_EQ(battle->hpLabel[0]->getString(), "3,000,000");
    EXPECT_EQ(battle->hpLabel[1]->getString(), "10,000,000");
    for (int k = 0; k < 3; ++k) EXPECT_EQ(battle->skill1Step[k], 1);
}

TEST_F(BattleRules, TheFighterWearsItemTwentyNineEverywhere) {
    // Three skeletons stand for the same fighter and have to be dressed alike, or the gear would
    // change when one is shown in place of another.
    skeleton::SkeletonAnimation* bodies[3] = {battle->fighter, battle->fighterSkill, battle->fighterGhost};
    for (skeleton::SkeletonAnimation* body : bodies) {
        EXPECT_EQ(body->getAttachmentName("helmet1"), "helmet1_29");
        EXPECT_EQ(body->getAttachmentName("L_leg9"), "L_leg3_29");
        EXPECT_EQ(body->getAttachmentName("R_wing"), "R_shoulder2_29");
        // These slots must hold the blank "alpha" picture; otherwise a cloak or second body piece
        // would show over the outfit.
        EXPECT_EQ(body->getAttachmentName("cloak"), "alpha");
        EXPECT_EQ(body->getAttachmentName("body2"), "alpha");
    }
}

struct CommaCase {
    int value;
    const char* text;
};

class Separators : public BattleRules, public ::testing::WithParamInterface<CommaCase> {};

TEST_P(Separators, NumbersGetAThousandsSeparator) {
    // The function returns its text through numberText, so the next call overwrites it. Copy the
    // text if it is needed longer.
    battle->numbercommaFunction(GetParam().value);
    EXPECT_EQ(battle->numberText, GetParam().text);
}

// Each group after a separator keeps its zeros, as in 1005 to "1,005". There are at most two
// separators, so two billion reads "2000,000,000", and a negative number gets none.
INSTANTIATE_TEST_SUITE_P(Values, Separators,
                         ::testing::Values(CommaCase{0, "0"}, CommaCase{-1234, "-1234"}, CommaCase{999, "999"},
                                           CommaCase{1000, "1,000"}, CommaCase{1005, "1,005"},
                                           CommaCase{10050, "10,050"}, CommaCase{999999, "999,999"},
                                           CommaCase{1000000, "1,000,000"}, CommaCase{1002003, "1,002,003"},
                                           CommaCase{2000000000, "2000,000,000"}));

TEST_F(BattleRules, ADamageNumberRisesShrinksFadesAndIsGoneAfter39Frames) {
    battle->fighterState = 2;  // no attacks of its own meanwhile
    battle->myattackFunction();
    engine::Label* number = battle->damageLabel[1][0];
    int frames = 0;
    // The first rise is measured from the slot's starting height, since the label has not been
    // moved by damageFunction yet.
    float lastY = static_cast<float>(battle->damageY[1][0]);  // where a number starts
    while (number->isVisible() && frames < 100) {
        battle->damageFunction();
        ++frames;
        if (frames == 8) {
            EXPECT_FLOAT_EQ(number->getScale(), 1.f);
        }
        if (frames == 34) {
            EXPECT_EQ(number->getOpacity(), 255);
        }
        // Fading starts on frame 35 and takes 20 off the full 255 in that frame.
        if (frames == 35) {
            EXPECT_EQ(number->getOpacity(), 235);
        }
        if (number->isVisible()) {
            // The number rises 2 a frame up to frame 34 and 7 a frame after that. By frame 38, the
            // last one in which it is visible, it stands 34 * 2 + 4 * 7 = 96 above its start.
            EXPECT_FLOAT_EQ(number->getPositionY() - lastY, frames >= 35 ? 7.f : 2.f) << frames;
            lastY = number->getPositionY();
        }
    }
    EXPECT_EQ(frames, 39);
    // The slot's next number starts at the faded opacity.
    EXPECT_EQ(battle->damageOpacity[1][0], 205);
}

TEST_F(BattleRules, TheEleventhNumberReusesTheFirstSlotWhileItRises) {
    battle->fighterState = 2;
    battle->myattackFunction();
    // Two frames of movement leave the first number partway through its animation, so the reuse
    // below meets a slot that is still busy.
    battle->damageFunction();
    battle->damageFunction();
    const float scale = battle->damageLabel[1][0]->getScale();
    // The first hit took slot 0. Ten more fill slots 1 to 9 and come round to 0. The height starts
    // over at 400, but the scale carries on from the interrupted number.
    for (int n = 0; n < 10; ++n) battle->myattackFunction();
    EXPECT_EQ(battle->damageSlot[1], 0);
    EXPECT_EQ(battle->damageY[1][0], 400);
    EXPECT_FLOAT_EQ(battle->damageLabel[1][0]->getScale(), scale);
    EXPECT_EQ(battle->damageLabel[1][0]->getLocalZOrder(), 1011);
}

TEST_F(BattleRules, AHitFlashShowsFourFramesOfSixTicks) {
    battle->fighterState = 2;
    battle->myattackFunction();
    engine::Sprite* flash = battle->hitEffect[0][1];
    ASSERT_TRUE(flash->isVisible());
    EXPECT_FLOAT_EQ(flash->getScaleX(), 0.7f);
    int frames = 0;
    while (flash->isVisible() && frames < 100) {
        battle->attackeffectFunction();
        ++frames;
        if (flash->isVisible()) {
            // The sheet's pictures are 447 wide, and the whole-number division moves on by one
            // every six calls: calls 6 to 11 show x = 447, calls 18 to 23 show x = 1341.
            EXPECT_FLOAT_EQ(flash->getTextureRect().origin.x, 447.f * static_cast<float>(frames / 6));
        }
    }
    EXPECT_EQ(frames, 24);
}

TEST_F(BattleRules, TheTrailingBarOnlyFallsAndDrawsTheWidthBeforeItsStep) {
    battle->hp[1] = battle->maxHp[1] / 2;
    battle->whiteHp[1] = battle->maxHp[1];
    battle->whiteStep[1] = 1000000.f;
    battle->hpwhiteFunction();
    // The width is drawn before the step is taken, so the bar still shows its full 546 although
    // whiteHp is already a million lower.
    EXPECT_FLOAT_EQ(battle->hpWhiteBar[1]->getTextureRect().size.width, 546.f);
    EXPECT_EQ(battle->whiteHp[1], battle->maxHp[1] - 1000000);
    // From nine million, four calls bring the bar down to the HP of five million. The other
    // sixteen must change nothing.
    for (int n = 0; n < 20; ++n) battle->hpwhiteFunction();
    EXPECT_EQ(battle->whiteHp[1], battle->maxHp[1] - 6000000 + 1000000);  // stops below the HP
    EXPECT_LE(battle->whiteHp[1], battle->hp[1]);
    // Raising the HP must not pull the trailing bar up with it.
    battle->hp[1] = battle->maxHp[1];
    battle->hpwhiteFunction();
    EXPECT_EQ(battle->whiteHp[1], battle->maxHp[1] - 6000000 + 1000000);
}

TEST_F(BattleRules, ABuffIconTouchHandsItsKindOn) {
    struct IconCase {
        int row;
        int k;
        int kind;
        float x;
        int expected;
    };
    // Icon k of row 0 covers x from 8 + 65k to 72 + 65k; row 1 is its mirror image, from 1272 -
    // 65k down to 1208 - 65k. Kinds above 1000 are handed on less 1000, so 1340 gives 340, while
    // 1000 itself stays. The last two cases lie one pixel outside their icon and give 0.
    const IconCase cases[] = {
        {0, 0, 340, 8.f, 340},     {0, 3, 1000, 8.f + 65.f * 3, 1000}, {0, 1, 1340, 72.f + 65.f, 340},
        {1, 0, 25, 1272.f, 25},    {1, 2, 31, 1208.f - 130.f, 31},     {0, 0, 340, 7.f, 0},
        {1, 0, 25, 1207.f, 0},
    };
    for (const IconCase& c : cases) {
        // Every other icon is emptied, so a touch that falls on a neighbour answers 0 and not a
        // kind left from the case before.
        for (auto& row : battle->buffIconKind) std::fill(std::begin(row), std::end(row), 0);
        battle->buffIconKind[c.row][c.k] = c.kind;
        savedata.setbufftouchcnt(0);
        h().touchDown(c.x, 600.f);
        EXPECT_EQ(savedata.getbufftouchcnt(), c.expected) << c.row << "/" << c.k << " at " << c.x;
        h().touchUp(c.x, 600.f);
        // The kind is held only while the finger is down, and the release clears it.
        EXPECT_EQ(savedata.getbufftouchcnt(), 0);
    }
}

TEST_F(BattleRules, BuffIconsShowTheirKindsAndTheTimeLeft) {
    battle->buffIconKind[0][0] = 340;
    // As with touches, 1000 is taken off the kind to find the picture, so 1025 shows number 25.
    battle->buffIconKind[0][1] = 1025;
    battle->bufficonFunction();
    EXPECT_TRUE(battle->buffIcon[0][0]->isVisible());
    EXPECT_EQ(battle->buffIcon[0][1]->getTexture()->getPath(), "Item/6/25.png");
    EXPECT_FALSE(battle->buffIcon[0][2]->isVisible());
    // Entry 19 times the buff shown as kind 340. The duration is in seconds and the elapsed time
    // in frames: 15 seconds are 900 frames, so 450 covers half of the icon's 70.
    battle->effectDuration[19] = 15;
    battle->effectElapsed[19] = 450;
    battle->buffdelayFunction();
    EXPECT_FLOAT_EQ(battle->buffIconCover[0][0]->getTextureRect().size.height, 35.f);
    // An elapsed time past the end must stop at the full 70 and not stretch the cover beyond the
    // icon.
    battle->effectElapsed[19] = 5000;
    battle->buffdelayFunction();
    EXPECT_FLOAT_EQ(battle->buffIconCover[0][0]->getTextureRect().size.height, 70.f);
}

}  // namespace
}  // namespace tutorial_test
