// The story scene after the dragon battle: the cover, the eyes, the four characters, the shake,
// the step it writes at its end and the hand-off to the title scene.
#include "TutorialTestFixture.h"

#include "boot/IntroScene.h"
#include "boot/TutorialScene.h"
#include "net/ReloadPopup.h"

namespace tutorial_test {
namespace {

// The story's frames: 29 black, 51 clearing, 218 of the eyes, then the characters; the step is
// written on the 596th.
constexpr int kStepFrame = 596;

class Story : public TutorialTest {
protected:
    TutorialScene* start() {
        story = TutorialScene::createScene();
        h().run(story);
        // Frames run until the story's first tick.
        while (story->storyTick == 0) h().step();
        ticks = 1;
        return story;
    }

    void advance(int n = 1) {
        h().step(n);
        ticks += n;
    }

    // The picture the sprite shows.
    static std::string picture(const engine::Sprite* sprite) {
        return sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }

    TutorialScene* story = nullptr;
    int ticks = 0;
};

TEST_F(Story, WritesTheFirstStepAtItsEndAndHandsOverToTheTitle) {
    start();
    story->retain();
    advance(kStepFrame - 2);
    EXPECT_EQ(savedata.gettutorialcnt(), 0);
    advance();
    EXPECT_EQ(ticks, kStepFrame);
    EXPECT_EQ(savedata.gettutorialcnt(), 1);
    // The title takes over in the same frame.
    EXPECT_NE(dynamic_cast<IntroScene*>(h().scene()), nullptr);
    story->release();
}

struct Moment {
    int tick;
    float cover;
    const char* eye;
    bool character;
    const char* characterPicture;
};

class StoryMoments : public Story, public ::testing::WithParamInterface<Moment> {};

TEST_P(StoryMoments, TheScreenAtEachMoment) {
    start();
    advance(GetParam().tick - 1);
    EXPECT_EQ(story->storyCover->getOpacity(), static_cast<uint8_t>(GetParam().cover));
    EXPECT_EQ(picture(story->eyeSprite), GetParam().eye);
    EXPECT_EQ(story->charSprite->isVisible(), GetParam().character);
    if (GetParam().characterPicture) {
        EXPECT_EQ(picture(story->charSprite), GetParam().characterPicture);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timeline, StoryMoments,
    ::testing::Values(Moment{29, 255, "Tutorial/eye1.png", true, nullptr},
                      Moment{30, 250, "Tutorial/eye1.png", true, nullptr},
                      Moment{80, 0, "Tutorial/eye1.png", true, nullptr},
                      Moment{109, 0, "Tutorial/eye1.png", true, "Tutorial/en/char1.png"},
                      Moment{198, 0, "Tutorial/eye1.png", true, "Tutorial/en/char1.png"},
                      Moment{199, 0, "Tutorial/eye1.png", false, nullptr},
                      Moment{209, 0, "Tutorial/eye2.png", false, nullptr},
                      Moment{212, 0, "Tutorial/eye3.png", false, nullptr},
                      Moment{237, 0, "Tutorial/eye4.png", false, nullptr},
                      Moment{242, 0, "Tutorial/eye3.png", false, nullptr},
                      // The eye step 4 rebuilds the first picture but keeps it hidden.
                      Moment{272, 0, "Tutorial/eye3.png", false, "Tutorial/en/char1.png"},
                      Moment{292, 0, "Tutorial/eye4.png", false, nullptr},
                      Moment{297, 0, "Tutorial/eye3.png", false, nullptr},
                      Moment{356, 0, "Tutorial/eye3.png", true, "Tutorial/en/char2.png"},
                      Moment{436, 0, "Tutorial/eye3.png", false, nullptr},
                      Moment{486, 0, "Tutorial/eye3.png", true, "Tutorial/char3.png"},
                      Moment{526, 0, "Tutorial/eye3.png", false, nullptr},
                      Moment{536, 0, "Tutorial/eye3.png", true, "Tutorial/en/char4.png"}));

TEST_F(Story, TheBackgroundShakesWhileTheThirdCharacterShows) {
    start();
    advance(485);  // the third character's frame
    EXPECT_EQ(story->shakeOn, 1);
    std::vector<float> xs;
    for (int n = 0; n < 6; ++n) {
        xs.push_back(story->storyBackground->getPositionX());
        advance();
    }
    EXPECT_EQ(xs, (std::vector<float>{640.f, 620.f, 640.f, 640.f, 620.f, 640.f}));
    advance(40);
    EXPECT_EQ(story->shakeOn, 0);
    const float rest = story->storyBackground->getPositionX();
    advance(3);
    EXPECT_FLOAT_EQ(story->storyBackground->getPositionX(), rest);
}

TEST_F(Story, TouchesChangeNothing) {
    start();
    for (int n = 0; n < kStepFrame - 1; ++n) {
        h().touch(640.f, 360.f);
        h().touchDown(100.f, 100.f);
        advance();
        h().touchUp(100.f, 100.f);
    }
    EXPECT_EQ(ticks, kStepFrame);
    EXPECT_EQ(savedata.gettutorialcnt(), 1);
}

TEST_F(Story, OnAWideScreenTheEyesStretchFromTheWindowsLeftEdge) {
    for (float width : {1280.f, 1520.f}) {
        open(width);
        start();
        EXPECT_FLOAT_EQ(story->eyeSprite->getScaleX(), width == 1520.f ? 1.22f : 1.f);
        EXPECT_FLOAT_EQ(story->eyeSprite->getPositionX(), -static_cast<float>(gm()->winWidthOffset));
        EXPECT_FLOAT_EQ(story->getPositionX(), static_cast<float>(gm()->winWidthOffset));
    }
}

TEST_F(Story, TheStoryStopsTheBattleMusic) {
    audio::AudioEngine::getInstance()->playBackgroundMusic("Sound/backdragon.mp3", true);
    start();
    EXPECT_FALSE(audio::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(Story, ARequestLeftOpenIsFinishedOrRetried) {
    start();
    // A sign-in wait that another screen left behind is cleared once it has its replies.
    savedata.setwhatserverloading(40);
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(1);
    advance();
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    EXPECT_EQ(savedata.getfullloadingcnt(), 0);
    // A given-up request shows the reload popup.
    savedata.setreloadonoff(998);
    advance();
    EXPECT_EQ(savedata.getreloadonoff(), 997);
    EXPECT_NE(h().find<ReloadPopup>(), nullptr);
}

}  // namespace
}  // namespace tutorial_test
