// The dragon battle's script as the engine drives it: the five prompts at their battle ticks,
// the clock that stands while a prompt waits or a skill is cast, the buttons that are refused,
// and the fade into the story.
#include "TutorialTestFixture.h"

#include "boot/TutorialScene.h"
#include "skeleton/SkeletonAnimation.h"

namespace tutorial_test {
namespace {

class DragonScript : public TutorialTest {};

TEST_F(DragonScript, FirstPromptAfterExactly260BattleFrames) {
    startBattle();  // the first tick has run
    h().step(258);
    EXPECT_EQ(dragonStep(), 0);
    EXPECT_FALSE(h().isShown(battle->guideHand));
    h().step();
    EXPECT_EQ(dragonStep(), 1);
    EXPECT_EQ(savedata.getstopcnt(), 2);  // paused in the same frame
    EXPECT_TRUE(h().isShown(battle->guideHand));
    EXPECT_TRUE(h().isShown(battle->guideRing));
    EXPECT_TRUE(h().isShown(battle->guideBubble));
    EXPECT_TRUE(h().isShown(battle->guideCover));
    EXPECT_EQ(battle->guideLabel->getString(), text("globalstr1096"));
    EXPECT_TRUE(h().showsText(text("globalstr1096")));
    // The ring stands on the fifth button; the bubble fits the text.
    EXPECT_FLOAT_EQ(battle->guideRing->getPositionX(), 873.f + 66.f);
    EXPECT_FLOAT_EQ(battle->guideBubble->getContentSize().width,
                    static_cast<float>(static_cast<int>(battle->guideLabel->getContentSize().width + 30.f)));
}

// While the prompt waits the clock stands: however long the player takes, the next prompt comes
// 120 battle frames after the cast, and the frames of the cast are not counted either.
class DragonClock : public DragonScript, public ::testing::WithParamInterface<int> {};

TEST_P(DragonClock, WaitingAndCastingFramesAreNotCounted) {
    startBattle();
    playToPrompt(0);
    h().step(GetParam());
    EXPECT_EQ(dragonStep(), 1);
    EXPECT_EQ(battle->tick, 260);
    tapButton(4);
    EXPECT_EQ(dragonStep(), 2);
    int castFrames = 0;
    int frames = 0;
    while (dragonStep() != 3 && frames < 3000) {
        // A frame that begins with the cast running belongs to the cast.
        if (savedata.getskilluseonoff() != 0) ++castFrames;
        h().step();
        ++frames;
    }
    EXPECT_GT(castFrames, 100);
    EXPECT_EQ(frames, castFrames + 120);
    EXPECT_EQ(battle->tick, 380);
}

INSTANTIATE_TEST_SUITE_P(Waits, DragonClock, ::testing::Values(0, 1, 400));

TEST_F(DragonScript, OnlyThePointedButtonAnswersEachPrompt) {
    startBattle();
    for (int i = 0; i < 5; ++i) {
        const PromptCase& prompt = kPrompts[i];
        ASSERT_GE(framesUntil([&] { return dragonStep() == prompt.waitStep; }), 0);
        EXPECT_EQ(battle->tick, prompt.tick) << "prompt " << i;
        h().step();
        EXPECT_FLOAT_EQ(battle->guideRing->getPositionX(), static_cast<float>(prompt.handX + 66)) << i;
        for (int k = 0; k < 5; ++k) {
            if (k == prompt.button) continue;
            tapButton(k);
            h().step();
            EXPECT_EQ(dragonStep(), prompt.waitStep) << "prompt " << i << " button " << k;
            EXPECT_EQ(savedata.getstopcnt(), 2);
            EXPECT_EQ(savedata.getskilluseonoff(), 0);
            EXPECT_EQ(battle->tick, prompt.tick);
        }
        tapButton(prompt.button);
        EXPECT_EQ(dragonStep(), prompt.waitStep + 1) << "prompt " << i;
        EXPECT_EQ(savedata.getskillusecnt(), prompt.button + 1);
        // A second tap on the button just used finds it cooling.
        h().step();
        tapButton(prompt.button);
        EXPECT_EQ(savedata.getskillusecnt(), prompt.button + 1);
        EXPECT_EQ(dragonStep(), prompt.waitStep + 1);
    }
}

TEST_F(DragonScript, BetweenPromptsTheGuideIsHiddenEveryFrame) {
    startBattle();
    playToPrompt(1);  // answered the first, waits at the second
    // Back in the fight after the first skill: something makes the guide visible again.
    ASSERT_EQ(dragonStep(), 3);
    h().step();
    tapButton(0);
    ASSERT_EQ(dragonStep(), 4);
    for (int frame = 0; frame < 3; ++frame) {
        battle->guideHand->setVisible(true);
        battle->guideRing->setVisible(true);
        battle->guideBubble->setVisible(true);
        battle->guideLabel->setVisible(true);
        h().step();
        EXPECT_FALSE(battle->guideHand->isVisible());
        EXPECT_FALSE(battle->guideRing->isVisible());
        EXPECT_FALSE(battle->guideBubble->isVisible());
        EXPECT_FALSE(battle->guideLabel->isVisible());
    }
}

TEST_F(DragonScript, From830TheScreenFadesIntoTheStory) {
    startBattle();
    playToPrompt(4);
    tapButton(kPrompts[4].button);
    ASSERT_GE(framesUntil([&] { return battle->tick == 830; }), 0);
    EXPECT_EQ(dragonStep(), 11);
    EXPECT_TRUE(battle->guideCover->isVisible());
    EXPECT_EQ(battle->guideCover->getLocalZOrder(), 90000000);
    EXPECT_EQ(battle->guideCover->getOpacity(), 2);
    for (int expected = 4; expected <= 254; expected += 2) {
        h().step();
        ASSERT_EQ(battle->guideCover->getOpacity(), expected);
        ASSERT_EQ(h().scene(), battle);
    }
    // The frame after the one that showed 254 asks for the story, with the cover black; the
    // story takes over at the end of that frame.
    battle->retain();
    h().step();
    EXPECT_EQ(battle->guideCover->getOpacity(), 255);
    EXPECT_STREQ(h().scene()->getTypeName(), "TutorialScene");
    battle->release();
    // The battle did not touch the tutorial step: the story writes it.
    EXPECT_EQ(savedata.gettutorialcnt(), 0);
}

TEST_F(DragonScript, EachEntryStartsTheBattleAgain) {
    savedata.settutorialdragoncnt(7);
    savedata.setstopcnt(2);
    savedata.setskilluseonoff(1);
    startBattle();
    EXPECT_EQ(dragonStep(), 0);
    EXPECT_EQ(savedata.getstopcnt(), 0);
    EXPECT_EQ(savedata.getskilluseonoff(), 0);
    EXPECT_EQ(savedata.getwhatcontentcnt(), 999);
    EXPECT_EQ(savedata.getnowmusiccnt(), 2);
}

// The skill layer fades the battle in and the fight's figures start where the set-up puts them.
TEST_F(DragonScript, EntryCoverClearsInThirteenFrames) {
    TutorialDragonScene* scene = TutorialDragonScene::createScene();
    h().run(scene);
    TutorialSkillButton* layer = h().find<TutorialSkillButton>();
    ASSERT_NE(layer, nullptr);
    const int before = framesUntil([&] { return layer->entryCoverOpacity < 255; });
    ASSERT_GE(before, 0);
    EXPECT_EQ(framesUntil([&] { return layer->entryCoverOpacity == 0; }), 12);
    EXPECT_EQ(layer->entryCover->getOpacity(), 0);
}

struct ScreenCase {
    const char* name;
    float width;
    float dragonX;
    float dragonScale;
};

class DragonScreens : public DragonScript, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(DragonScreens, DragonStandsByTheWindowShape) {
    open(GetParam().width);
    startBattle();
    EXPECT_FLOAT_EQ(battle->dragon->getPositionX(), GetParam().dragonX);
    EXPECT_FLOAT_EQ(battle->dragon->getScaleX(), GetParam().dragonScale);
    EXPECT_FLOAT_EQ(battle->getPositionX(), static_cast<float>(gm()->winWidthOffset));
    // The buttons and their hit boxes move with the offset.
    playToPrompt(0);
    tapButton(4);
    EXPECT_EQ(dragonStep(), 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, DragonScreens,
                         ::testing::Values(ScreenCase{"Standard", 1280.f, 1080.f, 1.f},
                                           ScreenCase{"Wide", 1520.f, 1200.f, 1.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tutorial_test
