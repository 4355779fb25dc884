// The card pieces and effects that every reveal scene shares.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearTestFixture.h"
#include "gear/RevealCard.h"
#include "gear/RevealEffects.h"

namespace {

using gear_test::GearTest;

// ----- the shared counters, frame by frame (values worked out by hand from the rules)

struct Trajectory {
    const char* name;
    // frame number (1 = after the first step) -> value expected after that frame
    std::map<int, int> expected;
};

// Plays the pulse from opacity 0 with phase and count at 0, and keeps the value only at the frames
// that are keys of wanted, so that the result can be compared with the expected map as a whole. A
// key above frames is never reached and stays out of the result, which makes that comparison fail;
// the callers therefore pass their last key as frames.
std::map<int, int> runPulse(RevealEffects::PulseShape shape, int frames, const std::map<int, int>& wanted) {
    int opacity = 0;
    int phase = 0;
    int count = 0;
    std::map<int, int> seen;
    for (int f = 1; f <= frames; ++f) {
        RevealEffects::pulseStep(opacity, phase, count, shape);
        if (wanted.count(f)) seen[f] = opacity;
    }
    return seen;
}

TEST(RevealEffectsRules, ThePulseOfTheComposeRevealRestsAtTheTopAndAt69) {
    // Up by 5 from 0: 250 after 50 frames, 255 from frame 51 to 54 (four frames at the top),
    // down by 2 from frame 55 (253), 71 at frame 146, 69 from frame 147 to 166 (twenty
    // frames), up again at 167 (74), 254 at 203 and 255 at 204.
    const std::map<int, int> expected{{1, 5},    {50, 250}, {51, 255}, {54, 255}, {55, 253}, {146, 71},
                                      {147, 69}, {166, 69}, {167, 74}, {203, 254}, {204, 255}};
    EXPECT_EQ(runPulse(RevealEffects::kComposePulse, 204, expected), expected);
}

// The fall takes 2 a frame from 253 at frame 51, so frame 152 is 253 - 2 x 101 = 51. Frame 173 is
// the first of the new rise, 49 + 5 = 54.
TEST(RevealEffectsRules, ThePulseThatTurnsAtTheTopRestsOnlyAt49) {
    // 250 after 50 frames; frame 51 reaches 255 and already falls (253); 51 at frame 152, 49
    // from frame 153 to 172, up again at 173.
    const std::map<int, int> expected{{50, 250}, {51, 253}, {152, 51}, {153, 49}, {172, 49}, {173, 54}};
    EXPECT_EQ(runPulse(RevealEffects::kTurnAtTopPulse, 173, expected), expected);
}

TEST(RevealEffectsRules, TheGlowFallsTo130RestsNineFramesAndRisesToRestTwenty) {
    // 255 - 2 a frame: 131 after frame 62, 130 from frame 63 to 71, the rise starts in frame 72
    // (135), 250 at frame 95, 255 from frame 96 to 115, falling again at 116.
    const std::map<int, int> expected{{1, 253}, {62, 131}, {63, 130}, {71, 130}, {72, 135},
                                      {95, 250}, {96, 255}, {115, 255}, {116, 253}};
    // The glow starts from the top, where the pulse starts from 0. Two a frame from 255 leaves 131
    // after 62 frames; the next step would give 129, and the expected 130 shows that the fall
    // stops at its floor.
    int opacity = 255;
    int phase = 0;
    int count = 0;
    std::map<int, int> seen;
    for (int f = 1; f <= 116; ++f) {
        RevealEffects::glowStep(opacity, phase, count);
        if (expected.count(f)) seen[f] = opacity;
    }
    EXPECT_EQ(seen, expected);
}

// The fade takes 7 a frame: frame 10 is 255 - 7 = 248 and frame 45 is 255 - 36 x 7 = 3. Frame 46
// would go to -4 and is held at 0. The last four of the 50 frames show that a finished light
// reports no more changes.
TEST(RevealEffectsRules, TheLightOfATurnedCardHoldsNineFramesAndFadesOverThirtySeven) {
    int state = 1;
    int wait = 0;
    int opacity = 255;
    std::vector<int> changedAt;
    std::map<int, int> seen;
    for (int f = 1; f <= 50; ++f) {
        if (RevealEffects::lightStep(state, wait, opacity)) changedAt.push_back(f);
        seen[f] = opacity;
    }
    EXPECT_EQ(seen[9], 255);
    EXPECT_EQ(seen[10], 248);
    EXPECT_EQ(seen[45], 3);
    EXPECT_EQ(seen[46], 0);
    EXPECT_EQ(state, 3);
    // Frames 10 to 46 make 37 changes. The size is asserted because front() and back() need a
    // vector that is not empty.
    ASSERT_EQ(changedAt.size(), 37u);
    EXPECT_EQ(changedAt.front(), 10);
    EXPECT_EQ(changedAt.back(), 46);
}

// fadeFlash() also returns true in the frame that reaches 0, so the 26th call still counts; the
// 27th returns false and ends the loop.
TEST(RevealEffectsRules, TheSceneFlashFadesByTenAndEndsAtZero) {
    RevealEffects effects;
    int frames = 0;
    while (effects.fadeFlash(nullptr)) ++frames;
    // 255, 245, ... 5 after 25 frames, then 0.
    EXPECT_EQ(frames, 26);
    EXPECT_EQ(effects.flashOpacity, 0);
}

TEST(RevealEffectsRules, ADroppedCardLandsAtScaleOne) {
    // dropStep() takes by off the scale and returns true once, in the frame that reaches 1: from 4
    // that is after 12 steps of 0.25. From 1.1 the first step would give 0.85, and the scale is
    // held at 1 instead.
    struct Case {
        float from;
        float by;
        int landsAt;
    } cases[] = {{4.f, 0.25f, 12}, {1.5f, 0.25f, 2}, {1.1f, 0.25f, 1}};
    for (const Case& c : cases) {
        float scale = c.from;
        int landed = 0;
        for (int f = 1; f <= 20; ++f) {
            if (RevealEffects::dropStep(scale, c.by)) {
                // landed is still 0 at the first landing; a second true within the 20 frames fails
                // here.
                EXPECT_EQ(landed, 0) << c.from;
                landed = f;
            }
        }
        EXPECT_EQ(landed, c.landsAt) << c.from;
        EXPECT_FLOAT_EQ(scale, 1.f);
    }
    // A card already at scale 1 is not falling, so it has no landing to report.
    float resting = 1.f;
    EXPECT_FALSE(RevealEffects::dropStep(resting));
}

// A step takes 1 off the angle, adds 5 to the pulse from 0 and takes 2 off the glow from 255.
TEST(RevealEffectsRules, OneStepTurnsTheSpinAndMovesPulseAndGlow) {
    RevealEffects effects;
    effects.step();
    effects.step();
    EXPECT_EQ(effects.spinAngle, -2);
    EXPECT_EQ(effects.pulseOpacity, 10);
    EXPECT_EQ(effects.glowOpacity, 251);
}

// ----- one card on a scene

class RevealCardTest : public GearTest {
protected:
    // Each call builds another card on the same scene, at the fixed point from which the positions
    // and touch limits below are worked out.
    RevealCard card(const RevealCard::Look& look = {}) {
        return RevealCard::build(h().scene(), engine::Vec2(240.f, 459.f), look);
    }
};

TEST_F(RevealCardTest, ABuiltCardIsHiddenUntilDealt) {
    const RevealCard c = card();
    EXPECT_EQ(c.state, RevealCard::kEmpty);
    EXPECT_FALSE(c.back->isVisible());
    EXPECT_FALSE(c.frame->isVisible());
    EXPECT_FALSE(c.spin->isVisible());
    EXPECT_FALSE(c.pulse->isVisible());
    EXPECT_EQ(c.light->getOpacity(), 0);
    EXPECT_FLOAT_EQ(c.spin->getScale(), 0.9f);
    // The frame stands 78 left of the card's point and 87 below it: 240 - 78 = 162 and 459 - 87 =
    // 372.
    EXPECT_EQ(c.frame->getPosition(), engine::Vec2(162.f, 372.f));

    RevealCard::Look shown;
    shown.shown = true;
    shown.light = "Effect/gearlight5.png";
    const RevealCard up = card(shown);
    EXPECT_TRUE(up.back->isVisible());
    EXPECT_TRUE(up.spin->isVisible());
    EXPECT_EQ(pictureOf(up.light), "Effect/gearlight5.png");
}

TEST_F(RevealCardTest, DealingShowsTheItemFaceDown) {
    RevealCard c = card();
    c.deal(5, 6, 3);
    EXPECT_EQ(c.state, RevealCard::kFaceDown);
    EXPECT_EQ(c.item, 3);
    EXPECT_EQ(pictureOf(c.back), "Popup/card1-5.png");
    EXPECT_EQ(pictureOf(c.picture), "Item/8/3-6.png");
    EXPECT_EQ(pictureOf(c.star), "Gear/star6.png");
    // 35 x 4 + 5 x 5 + 3
    EXPECT_EQ(c.name->getString(), "itemname168");
    for (engine::Node* n : {static_cast<engine::Node*>(c.back), static_cast<engine::Node*>(c.frame),
                            static_cast<engine::Node*>(c.spin), static_cast<engine::Node*>(c.pulse)}) {
        EXPECT_TRUE(n->isVisible());
    }

    // The language stays 1 for both cards below, so the missing _cn in the second one's picture
    // comes from the fourth argument alone.
    gm()->language = 1;
    RevealCard chinese = card();
    chinese.deal(5, 6, 3);
    EXPECT_EQ(pictureOf(chinese.picture), "Item/8/3-6_cn.png");
    RevealCard plain = card();
    plain.deal(5, 6, 3, false);
    EXPECT_EQ(pictureOf(plain.picture), "Item/8/3-6.png");
}

TEST_F(RevealCardTest, ACardTakesTouchesFrom81LeftTo80RightAnd90BelowTo89Above) {
    const RevealCard c = card();
    // Offsets from the card's point. Each limit is tried on both sides: the last offset that hits
    // and the next one that misses. The pair (-81, 89) takes two limits at once.
    struct Case {
        float dx;
        float dy;
        bool hit;
    } cases[] = {{0, 0, true},    {-81, 0, true}, {-82, 0, false}, {80, 0, true},  {81, 0, false},
                 {0, -90, true},  {0, -91, false}, {0, 89, true},   {0, 90, false}, {-81, 89, true}};
    for (const Case& k : cases) {
        EXPECT_EQ(c.hitBy(RevealCard::touchRect(engine::Vec2(240.f + k.dx, 459.f + k.dy))), k.hit)
            << k.dx << ", " << k.dy;
    }
}

TEST_F(RevealCardTest, MovingACardCarriesItsNodesAndItsHitRectangle) {
    RevealCard c = card();
    c.placeAt(engine::Vec2(-1040.f, 239.f));
    // rect.x and rect.y are the point given to placeAt() itself. The frame keeps its own offset
    // from it: -1040 - 78 = -1118 and 239 - 87 = 152.
    EXPECT_EQ(c.rect.x, -1040);
    EXPECT_EQ(c.rect.y, 239);
    EXPECT_EQ(c.back->getPosition(), engine::Vec2(-1040.f, 239.f));
    EXPECT_EQ(c.pulse->getPosition(), engine::Vec2(-1040.f, 239.f));
    EXPECT_EQ(c.frame->getPosition(), engine::Vec2(-1118.f, 152.f));
    EXPECT_FALSE(c.hitBy(RevealCard::touchRect(engine::Vec2(240.f, 459.f))));
}

TEST_F(RevealCardTest, TurningFlashesTheFaceAndAGlowingCardFollowsTheGlow) {
    RevealCard c = card();
    c.deal(1, 4, 2);
    RevealEffects effects;
    // The shared counters move first and frameStep() then copies them to the card; in the other
    // order the card would show the values of the frame before.
    effects.step();
    c.frameStep(effects);
    EXPECT_EQ(c.pulse->getOpacity(), 5);
    EXPECT_FLOAT_EQ(c.spin->getRotation(), -1.f);

    c.turn();
    EXPECT_EQ(c.state, RevealCard::kTurned);
    EXPECT_FALSE(c.back->isVisible());
    EXPECT_FALSE(c.spin->isVisible());
    EXPECT_FALSE(c.pulse->isVisible());
    EXPECT_EQ(c.light->getOpacity(), 255);

    // turn() hid the pulse node; glowStar() gives it another picture and shows it again, and from
    // here on frameStep() feeds it from glowOpacity.
    c.glowStar(4);
    EXPECT_EQ(pictureOf(c.pulse), "Effect/gear4.png");
    EXPECT_TRUE(c.pulse->isVisible());
    for (int f = 0; f < 10; ++f) {
        effects.step();
        c.frameStep(effects);
    }
    // The turned card's spin stays where it was; the pulse picture shows the glow.
    EXPECT_FLOAT_EQ(c.spin->getRotation(), -1.f);
    // After 11 steps the glow is 255 - 22 = 233 while the pulse counter is at 55, so this check
    // tells the two sources apart. The light has had ten frames since turn(), nine held and one
    // that took 7.
    EXPECT_EQ(c.pulse->getOpacity(), effects.glowOpacity);
    EXPECT_EQ(c.light->getOpacity(), 248);
}

TEST_F(RevealCardTest, AFaceUpRowShowsItsCountAndNoStar) {
    RevealCard c = card();
    c.showFaceUp("Item/7/2-3.png", "material43", 12);
    // The state stays kEmpty although frame and picture are on display, so the state alone does
    // not tell whether a card shows something.
    EXPECT_EQ(c.state, RevealCard::kEmpty);
    EXPECT_FALSE(c.back->isVisible());
    EXPECT_FALSE(c.star->isVisible());
    EXPECT_TRUE(c.frame->isVisible());
    EXPECT_EQ(pictureOf(c.picture), "Item/7/2-3.png");
    EXPECT_EQ(c.name->getString(), "material43");
    ASSERT_NE(c.count, nullptr);
    EXPECT_EQ(c.count->getString(), "12");
    // Anchored at its right end, the number grows to the left as it gets longer.
    EXPECT_EQ(c.count->getAnchorPoint(), engine::Vec2(1.f, 1.f));
}

}  // namespace
