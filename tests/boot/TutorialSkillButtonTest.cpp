// The tutorial battle's skill buttons: which button each step accepts, the hit boxes, the
// cool-downs and their freeze while a prompt waits. The layer stands alone over an empty scene
// here, so that nothing but its own rules moves the shared values.
#include "TutorialTestFixture.h"

#include "engine/scene/ProgressTimer.h"

namespace tutorial_test {
namespace {

// The cases drive the layer through the shared savedata values: the tutorial step, the cast flag
// and the stop count. Since no battle runs beside it, a changed value comes from the case or from
// the layer itself.
class SkillButtons : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        placeLayer();
    }

    // Kept apart from SetUp because the edge cases reopen the window at another width and then
    // need a fresh layer.
    void placeLayer() {
        engine::Scene* scene = engine::Scene::create();
        h().run(scene);
        layer = TutorialSkillButton::create();
        layer->setAnchorPoint(engine::Vec2(0.f, 0.f));
        layer->setPosition(static_cast<float>(gm()->winWidthOffset), 0.f);
        scene->addChild(layer, 999999);
        // Starts with the fight running and no cast under way. A stop count of 2 would freeze the
        // cool-downs.
        savedata.setstopcnt(0);
        savedata.setskilluseonoff(0);
        h().step();
    }

    void waitAt(int step) {
        savedata.settutorialdragoncnt(step);
        // An accepted tap leaves this flag set, and a cast blocks the next tap, so it is cleared
        // with each new step. The stop count is left alone; cases that need a waiting prompt set
        // it afterwards.
        savedata.setskilluseonoff(0);
    }

    TutorialSkillButton* layer = nullptr;
};

// Every button at every step of the battle: only its own prompt lets it start its skill.
TEST_F(SkillButtons, EachButtonAnswersOnlyItsOwnPrompt) {
    for (int k = 0; k < 5; ++k) {
        for (int step = 0; step <= 11; ++step) {
            // Each of the 60 rounds starts from the same state, with -1 meaning that the button is
            // ready. Otherwise a cool-down begun by an accepted tap would carry over into the
            // following steps.
            waitAt(step);
            savedata.setstopcnt(2);
            layer->cooldown[k] = -1;
            tapButton(k);
            // Button index 4 waits at step 1, for example: a tap there moves the step to 2 and
            // lets the fight go on, while at step 3 the same tap changes nothing.
            const bool accepted = step == TutorialSkillButton::waitingStep(k);
            EXPECT_EQ(dragonStep(), accepted ? step + 1 : step) << "button " << k << " step " << step;
            EXPECT_EQ(savedata.getskilluseonoff(), accepted ? 1 : 0);
            EXPECT_EQ(savedata.getstopcnt(), accepted ? 0 : 2);
            if (accepted) {
                EXPECT_EQ(savedata.getskillusecnt(), k + 1);
                EXPECT_EQ(layer->cooldown[k], TutorialSkillButton::cooldownOf(k));
                // An accepted tap adds a sweep tagged k + 1. It is removed here so that it does
                // not stay into the next round.
                layer->removeChildByTag(k + 1);
            }
        }
    }
}

TEST_F(SkillButtons, TheScriptsOrderOfButtons) {
    // Listed by button, not by time. Sorted by step, the buttons are asked for in the order 4, 0,
    // 3, 1, 2, and an accepted tap fills the even step between two prompts.
    const int steps[5] = {3, 7, 9, 5, 1};
    const int seconds[5] = {25, 25, 25, 30, 50};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(TutorialSkillButton::waitingStep(k), steps[k]);
        EXPECT_EQ(TutorialSkillButton::cooldownOf(k), seconds[k]);
    }
}

struct EdgeCase {
    const char* name;
    float dx;  // from the button's left edge
    float y;
    bool hit;
};

class ButtonEdges : public SkillButtons, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ButtonEdges, LeftAndBottomEdgesCount) {
    for (float width : {1280.f, 1520.f}) {
        // The order counts: the window first, then a layer placed with the new offset, and the
        // prompt last.
        open(width);
        placeLayer();
        waitAt(3);  // button 1's prompt
        // The button's left edge is at 273 from the offset, so the same rows hold at both widths.
        // The box reaches from 0 to 133 across and from 10 to 143 up, with both ends included.
        const float x = static_cast<float>(gm()->winWidthOffset) + 273.f + GetParam().dx;
        h().touch(x, GetParam().y);
        EXPECT_EQ(dragonStep(), GetParam().hit ? 4 : 3) << width;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, ButtonEdges,
                         ::testing::Values(EdgeCase{"LeftEdge", 0.f, 70.f, true},
                                           EdgeCase{"RightEdge", 133.f, 70.f, true},
                                           EdgeCase{"PastRight", 134.f, 70.f, false},
                                           EdgeCase{"BeforeLeft", -1.f, 70.f, false},
                                           EdgeCase{"BottomEdge", 60.f, 10.f, true},
                                           EdgeCase{"TopEdge", 60.f, 143.f, true},
                                           EdgeCase{"PastTop", 60.f, 144.f, false},
                                           EdgeCase{"BelowBottom", 60.f, 9.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillButtons, NoTapIsTakenDuringACast) {
    waitAt(1);
    // Set after waitAt, which clears the flag. Step 1 is this button's own prompt, so the running
    // cast is the one reason for the refusal.
    savedata.setskilluseonoff(2);
    tapButton(4);
    EXPECT_EQ(dragonStep(), 1);
}

TEST_F(SkillButtons, FifthButtonArmsTheBuff) {
    waitAt(1);
    tapButton(4);
    EXPECT_EQ(savedata.getactiveskillbuffonoff(), 1);
}

TEST_F(SkillButtons, CooldownShowsFullSecondsThenCountsEverySixtyFrames) {
    waitAt(3);
    tapButton(0);
    waitAt(4);
    savedata.setskilluseonoff(0);
    engine::Label* label = layer->cooldownLabel[0];
    EXPECT_EQ(label->getString(), "25");
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(layer->cooldownCover[0]->isVisible());
    ASSERT_NE(h().findByTag(1, layer), nullptr);
    // The 25 seconds last 1500 frames. The label drops to 24 on frame 60 and still shows 1 on
    // frame 1499, which is 60 plus 1439.
    h().step(59);
    EXPECT_EQ(label->getString(), "25");
    h().step();
    EXPECT_EQ(label->getString(), "24");
    h().step(60 * 24 - 1);
    EXPECT_EQ(label->getString(), "1");
    EXPECT_EQ(layer->cooldown[0], 1);
    h().step();
    // On frame 1500 the value goes from 1 straight to -1, so a 0 is not left on display. The
    // covers and the sweep go in the same frame.
    EXPECT_EQ(layer->cooldown[0], -1);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(layer->cooldownCover[0]->isVisible());
    EXPECT_FALSE(layer->cooldownCoverTop[0]->isVisible());
    EXPECT_EQ(h().findByTag(1, layer), nullptr);
}

TEST_F(SkillButtons, APromptFreezesTheCooldownsAndGreysTheirLabels) {
    waitAt(1);
    tapButton(4);
    savedata.setskilluseonoff(0);
    // Half a second is used up before the freeze. The 300 frames that follow would take five
    // seconds off a running clock.
    h().step(30);
    waitAt(3);  // the next prompt
    savedata.setstopcnt(2);
    h().step(300);
    EXPECT_EQ(layer->cooldownLabel[4]->getString(), "50");
    EXPECT_EQ(layer->cooldownLabel[4]->getColor(), engine::Color3B(110, 110, 110));
    EXPECT_EQ(savedata.getskillmovestoponoff(), 2);
    auto* sweep = dynamic_cast<engine::ProgressTimer*>(h().findByTag(5, layer));
    ASSERT_NE(sweep, nullptr);
    const float held = sweep->getPercentage();
    h().step(60);
    EXPECT_FLOAT_EQ(sweep->getPercentage(), held);
    // The fight runs again: the count goes on from where it stood.
    waitAt(4);
    savedata.setstopcnt(0);
    h().step(30);
    // The 30 frames from before the prompt and these 30 make one full second, so the part already
    // counted was kept and not started over.
    EXPECT_EQ(layer->cooldownLabel[4]->getString(), "49");
    EXPECT_EQ(layer->cooldownLabel[4]->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_GT(sweep->getPercentage(), held);
}

TEST_F(SkillButtons, CooldownsKeepCountingDuringACast) {
    waitAt(1);
    tapButton(4);
    waitAt(2);
    savedata.setskilluseonoff(2);  // a cast runs: the fight stands, the buttons' clock does not
    // The stop count stays at 0 here. It is the waiting prompt that freezes the cool-downs, not
    // the cast flag.
    h().step(60);
    EXPECT_EQ(layer->cooldownLabel[4]->getString(), "49");
}

TEST_F(SkillButtons, ButtonsShowTheirSkillAndGrade) {
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(layer->buttonIcon[k]->getTexture()->getPath(), "Ingame/skillButton" + std::to_string(k + 1) + ".png");
        EXPECT_FALSE(h().drawnWithTexture("Ingame/skillEdge6.png").empty());
        // Positions are within the layer, which is itself moved by the window offset, so none is
        // added. The icon with k = 2 stands at 573.
        EXPECT_FLOAT_EQ(layer->buttonIcon[k]->getPositionX(), 273.f + 150.f * static_cast<float>(k));
    }
}

TEST(SkillButtonRects, CornersInsideCountEdgesIncluded) {
    using R = TutorialSkillButton::ScrollRect;
    // The first pair shares just the corner at 10, 10 and the second just the one at 0, 0; both
    // count as touching. Starting at 11 leaves a gap of one, which does not.
    EXPECT_TRUE(TutorialSkillButton::collision(R{0, 0, 10, 10}, R{10, 10, 5, 5}));
    EXPECT_TRUE(TutorialSkillButton::collision(R{0, 0, 10, 10}, R{-5, -5, 5, 5}));
    EXPECT_FALSE(TutorialSkillButton::collision(R{0, 0, 10, 10}, R{11, 0, 5, 5}));
}

}  // namespace
}  // namespace tutorial_test
