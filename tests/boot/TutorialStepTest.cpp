// The step rules the screens on the tutorial's road share: the first launch, the scene after the
// user load, the resume rule of the lobby scenes, the refusal and the pointing hand.
#include "TutorialTestFixture.h"

#include "boot/GoogleSignIn.h"
#include "boot/LogoScene.h"
#include "boot/TutorialHand.h"
#include "boot/TutorialStep.h"

namespace tutorial_test {
namespace {

class StepRules : public TutorialTest {};

// The first launch starts the tutorial from the dragon battle, or skips it on a test build.
TEST_F(StepRules, TheFirstLaunchStartsOrSkipsTheTutorial) {
    for (uint8_t testBuild : {0, 1}) {
        gm()->testServer = testBuild;
        savedata.setskilljeryucnt(0);
        savedata.settutorialcnt(7);
        savedata.settutorialdragoncnt(9);
        h().run(LogoScene::createScene());
        EXPECT_EQ(savedata.gettutorialcnt(), testBuild ? 999 : 0);
        EXPECT_EQ(savedata.gettutorialdragoncnt(), 0);
        EXPECT_EQ(TutorialStep::running(), testBuild == 0);
    }
    gm()->testServer = 0;
    // The step survives a restart of the app.
    reopen();
    EXPECT_EQ(store().getInt("savsettutorialcnt", -1), 999);
}

TEST_F(StepRules, TheBootHandOffOpensTheBattleAtItsStart) {
    savedata.settutorialdragoncnt(5);
    engine::Scene* next = LogoScene::createTutorialScene();
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->getTypeName(), "TutorialDragonScene");
    EXPECT_EQ(savedata.gettutorialdragoncnt(), 0);
}

// Loading an existing account ends the tutorial wherever it stood.
TEST_F(StepRules, LoadingAnAccountEndsTheTutorial) {
    for (int step : {0, 2, 4, 11, 15}) {
        savedata.settutorialcnt(step);
        savedata.setidmakeonoff(0);
        GoogleSignIn::resetForLoadedAccount(2, "loaded", false);
        EXPECT_EQ(savedata.gettutorialcnt(), 999) << step;
        EXPECT_EQ(savedata.getidmakeonoff(), 1);
    }
}

// Entering a lobby scene: the equipment and the first rune say where the player really is.
struct ResumeCase {
    const char* name;
    int step;
    int worn[3];
    int rune;
    int resumed;
};

class Resume : public StepRules, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(Resume, StepFollowsWhatThePlayerHas) {
    const ResumeCase& c = GetParam();
    savedata.settutorialcnt(c.step);
    savedata.setwhatitemgearing1(c.worn[0]);
    savedata.setwhatitemgearing2(c.worn[1]);
    savedata.setwhatitemgearing3(c.worn[2]);
    savedata.setskilllunonoff(1, 0, c.rune);
    EXPECT_EQ(TutorialStep::resumeFromEquipment(), c.resumed);
    EXPECT_EQ(savedata.gettutorialcnt(), c.resumed);
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, Resume,
    ::testing::Values(ResumeCase{"StartingItems", 9, {1, 1, 1}, 0, 9},
                      ResumeCase{"FirstDrawnItemWorn", 9, {2, 1, 1}, 0, 10},
                      ResumeCase{"TwoDrawnItemsWorn", 10, {2, 2, 1}, 0, 11},
                      ResumeCase{"AllThreeWorn", 11, {2, 2, 2}, 0, 12},
                      ResumeCase{"AllThreeNeverRaiseAboveTwelve", 13, {2, 2, 2}, 0, 13},
                      ResumeCase{"AllThreeFromAnEarlierStep", 9, {2, 2, 2}, 0, 12},
                      ResumeCase{"RuneUpgraded", 14, {2, 2, 2}, 1, 15},
                      ResumeCase{"OtherItemsLeaveTheStep", 6, {3, 1, 1}, 0, 6},
                      ResumeCase{"OverTheTutorialNothingChanges", 999, {2, 1, 1}, 1, 999}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepRules, TheGuideSpeaksAtItsFiveSteps) {
    for (int step = 0; step <= 15; ++step) {
        EXPECT_EQ(TutorialStep::guideSpeaksAt(step), step == 1 || step == 2 || step == 5 || step == 13 || step == 15)
            << step;
    }
}

TEST_F(StepRules, ARefusedControlShowsTheTutorialMessage) {
    engine::Scene* scene = engine::Scene::create();
    h().run(scene);
    TutorialStep::refuse(scene);
    h().step();
    EXPECT_TRUE(showsMessage("globalstr66"));
    EXPECT_EQ(savedata.getbackbuttoncnt(), 0);
    TutorialStep::refuseBackKey(scene);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
}

TEST_F(StepRules, TheHandPulsesAndDriftsWithThePulse) {
    engine::Scene* scene = engine::Scene::create();
    h().run(scene);
    TutorialHand* hand = TutorialHand::create();
    hand->pointAt(306.f, 72.f);
    scene->addChild(hand);
    h().step();
    float low = 10.f, high = 0.f;
    float left = 1000.f, right = -1000.f;
    for (int frame = 0; frame < 200; ++frame) {
        h().step();
        low = std::min(low, hand->pulse());
        high = std::max(high, hand->pulse());
        left = std::min(left, hand->hand()->getPositionX());
        right = std::max(right, hand->hand()->getPositionX());
        EXPECT_FLOAT_EQ(hand->glow()->getScaleX(), hand->pulse());
        // The hand moves down-right as far as it moves right.
        EXPECT_FLOAT_EQ(hand->hand()->getPositionX() - 20.f, -(hand->hand()->getPositionY() + 25.f));
    }
    // The turn at the top falls in the middle of a frame: 1.0 is reached and left in it.
    EXPECT_FLOAT_EQ(low, 0.8f);
    EXPECT_NEAR(high, 1.f, 0.007f);
    // 0.2 at 0.007 a frame: 29 frames each way.
    EXPECT_NEAR(right - left, 29.f, 1.f);
    EXPECT_FLOAT_EQ(hand->getPositionX(), 306.f);
    EXPECT_FALSE(h().drawnWithTexture("Tutorial/tutorialhand.png").empty());
    EXPECT_FALSE(h().drawnWithTexture("Tutorial/tutorialone1.png").empty());
}

}  // namespace
}  // namespace tutorial_test
