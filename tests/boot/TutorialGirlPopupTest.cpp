// The guide's dialogue: three lines typed one per tap, the taps it refuses while typing, the end
// of each step, its voices and typing sound, the marker and the tutorial reward.
#include "TutorialTestFixture.h"

#include "engine/base/RefPtr.h"

#include "boot/TutorialGirlPopup.h"
#include "boot/TutorialJoinPopup.h"
#include "net/ReloadPopup.h"
#include "support/EffectsPlayed.h"
#include "ui/LabelTypingEffect.h"

namespace tutorial_test {
namespace {

using Reply = engine::testkit::ScriptedReply;

class GuideDialogue : public TutorialTest {
protected:
    TutorialGirlPopup* openAt(int step) {
        savedata.settutorialcnt(step);
        scene = engine::Scene::create();
        h().run(scene);
        popup = TutorialGirlPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(0.f, 0.f);
        scene->addChild(popup, 99999);
        held = popup;  // so that a closed popup can still be asked where it is
        h().step();
        return popup;
    }

    bool isOpen() const { return popup && popup->getParent() == scene; }
    bool markerReady() const { return popup->nextMarker->isVisible() && popup->lineFinished == 1; }

    void tap() { h().touch(640.f, 400.f); }

    // Waits until the line being typed is out.
    void finishLine() { ASSERT_GE(framesUntil([&] { return markerReady(); }, 600), 0); }

    // Says the three lines of the step and taps on past them.
    void readAll() {
        for (int line = 0; line < 3; ++line) {
            tap();
            finishLine();
        }
        tap();
    }

    engine::Scene* scene = nullptr;
    TutorialGirlPopup* popup = nullptr;
    engine::RefPtr<engine::Node> held;
};

TEST_F(GuideDialogue, EachTapTypesTheNextLineAndTapsWhileTypingAreIgnored) {
    openAt(1);
    EXPECT_TRUE(markerReady());
    for (engine::Label* line : popup->lineLabels) EXPECT_FALSE(line->isVisible());
    for (int line = 0; line < 3; ++line) {
        tap();
        EXPECT_TRUE(popup->lineLabels[line]->isVisible());
        EXPECT_TRUE(LabelTypingEffect::isTyping(popup->lineLabels[line]));
        EXPECT_FALSE(popup->nextMarker->isVisible());
        h().step(3);
        // A tap while the line is typed does nothing.
        tap();
        if (line < 2) {
            EXPECT_FALSE(popup->lineLabels[line + 1]->isVisible());
        }
        // Nor does a touch that began while typing and ends once the line is out.
        h().touchDown(640.f, 400.f);
        finishLine();
        h().touchUp(640.f, 400.f);
        if (line < 2) {
            EXPECT_FALSE(popup->lineLabels[line + 1]->isVisible());
        }
        EXPECT_TRUE(markerReady());
        EXPECT_EQ(popup->lineLabels[line]->getString(), text("globalstr" + std::to_string(1101 + line)) + " ");
        EXPECT_TRUE(h().showsText(text("globalstr" + std::to_string(1101 + line))));
    }
    EXPECT_EQ(savedata.gettutorialcnt(), 1);
    // The fourth tap ends the step: step 2 follows in the same popup, under the nickname entry.
    tap();
    EXPECT_EQ(savedata.gettutorialcnt(), 2);
    EXPECT_FALSE(popup->nextMarker->isVisible());
    h().step();
    EXPECT_TRUE(isOpen());
    EXPECT_NE(h().find<TutorialJoinPopup>(popup), nullptr);
    EXPECT_TRUE(markerReady());
    for (engine::Label* line : popup->lineLabels) EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(popup->lineLabels[0]->getString(), text("globalstr1104"));
}

TEST_F(GuideDialogue, WithANicknameMadeStepTwoFollowsWithoutTheEntry) {
    savedata.setidmakeonoff(1);
    openAt(1);
    readAll();
    EXPECT_EQ(savedata.gettutorialcnt(), 2);
    EXPECT_TRUE(markerReady());
    h().step(5);
    EXPECT_EQ(h().find<TutorialJoinPopup>(), nullptr);
    tap();
    EXPECT_TRUE(popup->lineLabels[0]->isVisible());
}

struct StepEnd {
    int step;
    int next;
};

class GuideStepEnds : public GuideDialogue, public ::testing::WithParamInterface<StepEnd> {};

TEST_P(GuideStepEnds, TheTapAfterTheThirdLineMovesOnAndCloses) {
    savedata.setidmakeonoff(1);
    openAt(GetParam().step);
    readAll();
    EXPECT_EQ(savedata.gettutorialcnt(), GetParam().next);
    EXPECT_FALSE(isOpen());
}

INSTANTIATE_TEST_SUITE_P(Steps, GuideStepEnds,
                         ::testing::Values(StepEnd{2, 3}, StepEnd{5, 6}, StepEnd{13, 14}));

// The lines are hidden until the first tap; they are written one a frame on the three frames
// after the opening, or all by a tap that comes before; then every label holds its line of the
// step, outlined and in its place, and the line the tap types is typed out whole.
struct LinesAtOpening {
    const char* name;
    int step;
    bool tapFirst;
    const char* keys[3];
    float x;
};

class GuideLinesAtOpening : public GuideDialogue, public ::testing::WithParamInterface<LinesAtOpening> {};

TEST_P(GuideLinesAtOpening, EachLabelHoldsItsLineOfTheStep) {
    const LinesAtOpening& c = GetParam();
    savedata.setidmakeonoff(1);
    savedata.settutorialcnt(c.step);
    scene = engine::Scene::create();
    h().run(scene);
    popup = TutorialGirlPopup::create();
    scene->addChild(popup, 99999);
    held = popup;
    if (c.tapFirst) {
        tap();
        finishLine();
    } else {
        for (int frame = 1; frame <= 3; ++frame) {
            h().step();
            for (int i = 0; i < 3; ++i) {
                const bool written = i < frame;
                EXPECT_EQ(popup->lineLabels[i]->getString(), written ? text(c.keys[i]) : "") << frame << " " << i;
                EXPECT_FALSE(popup->lineLabels[i]->isVisible()) << frame << " " << i;
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        engine::Label* line = popup->lineLabels[i];
        const bool typed = c.tapFirst && i == 0;
        EXPECT_EQ(line->getString(), text(c.keys[i]) + (typed ? " " : "")) << i;
        EXPECT_EQ(line->isVisible(), typed) << i;
        EXPECT_EQ(line->getOutlineSize(), 1) << i;
        EXPECT_FLOAT_EQ(line->getPositionX(), c.x) << i;
    }
    if (c.tapFirst) {
        EXPECT_TRUE(h().showsText(text(c.keys[0])));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GuideLinesAtOpening,
    ::testing::Values(
        LinesAtOpening{"FirstFrameStepOne", 1, false, {"globalstr1101", "globalstr1102", "globalstr1103"}, 330.f},
        LinesAtOpening{"FirstFrameStepFifteen", 15, false, {"globalstr1113", "globalstr1114", "globalstr1115"}, 380.f},
        LinesAtOpening{"TapFirstStepFive", 5, true, {"globalstr1107", "globalstr1108", "globalstr1109"}, 330.f},
        LinesAtOpening{"TapFirstStepThirteen", 13, true, {"globalstr1110", "globalstr1111", "globalstr1112"}, 330.f},
        LinesAtOpening{"TapFirstStepFifteen", 15, true, {"globalstr1113", "globalstr1114", "globalstr1115"}, 380.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideDialogue, ATapWhileTheLinesAreStillBeingWrittenWritesTheRestFirst) {
    openAt(13);
    ASSERT_EQ(popup->lineLabels[1]->getString(), "");
    tap();
    finishLine();
    EXPECT_EQ(popup->lineLabels[0]->getString(), text("globalstr1110") + " ");
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(popup->lineLabels[i]->getString(), text("globalstr" + std::to_string(1110 + i))) << i;
        EXPECT_EQ(popup->lineLabels[i]->getOutlineSize(), 1) << i;
        EXPECT_FALSE(popup->lineLabels[i]->isVisible()) << i;
    }
    // The next ticks write nothing again: the second line is typed from its own text.
    h().step(3);
    tap();
    finishLine();
    EXPECT_EQ(popup->lineLabels[1]->getString(), text("globalstr1111") + " ");
}

TEST_F(GuideDialogue, EnglishLinesTypeWithALoopingSoundAndNoVoice) {
    openAt(13);
    tap();
    auto& engine = *audio::AudioEngine::getInstance();
    ASSERT_EQ(engine.getPlayingEffects().size(), 1u);
    EXPECT_EQ(popup->typingEffectId, engine.getPlayingEffects().front());
    finishLine();
    EXPECT_TRUE(engine.getPlayingEffects().empty());
    for (const std::string& file : effectsPlayed()) EXPECT_EQ(file.find("voice"), std::string::npos) << file;
}

TEST_F(GuideDialogue, KoreanLinesSpeakTheirVoiceWithoutTypingSound) {
    gm()->language = 8;
    openAt(13);
    for (int line = 0; line < 3; ++line) {
        tap();
        finishLine();
    }
    std::vector<std::string> voices;
    for (const std::string& file : effectsPlayed()) {
        EXPECT_NE(file, "Sound/typing.mp3");
        if (file.find("voice") != std::string::npos) voices.push_back(file);
    }
    EXPECT_EQ(voices, (std::vector<std::string>{"Sound/voice10.mp3", "Sound/voice11.mp3", "Sound/voice12.mp3"}));
}

TEST_F(GuideDialogue, EnglishTypesFasterThanOtherLanguages) {
    // Every letter of the line but the appended space is typed, one per delay.
    auto typingTime = [&](int language, double delay) {
        gm()->language = language;
        openAt(13);
        tap();
        const double letters = static_cast<double>(text("globalstr1110").size());
        return framesUntil([&] { return markerReady(); }, 600) - letters * delay * 59.0;
    };
    EXPECT_NEAR(typingTime(0, 0.03), 0.0, 2.0);
    EXPECT_NEAR(typingTime(4, 0.04), 0.0, 2.0);
}

TEST_F(GuideDialogue, TheFirstLineOfStepFiveIsSpokenWithClosedMouth) {
    openAt(5);
    tap();
    EXPECT_EQ(popup->portraitSprite->getTexture()->getPath(), "Tutorial/tutorialgirl2.png");
    EXPECT_EQ(popup->expressionSprite->getTexture()->getPath(), "Tutorial/tutorialgirlmouse3.png");
    for (int frame = 0; frame < 60 && !markerReady(); ++frame) {
        EXPECT_FALSE(popup->mouthSprite->isVisible()) << frame;
        h().step();
    }
    finishLine();
    tap();  // the second line: the other portrait, and the mouth moves
    EXPECT_EQ(popup->portraitSprite->getTexture()->getPath(), "Tutorial/tutorialgirl1.png");
    EXPECT_TRUE(popup->mouthSprite->isVisible());
}

TEST_F(GuideDialogue, TheMouthClosesThreeFramesInTwentyFiveOfALongLine) {
    openAt(5);
    tap();
    finishLine();
    tap();
    finishLine();
    tap();  // the third line talks for 190 frames
    std::vector<int> closed;
    for (int frame = 1; frame <= 60; ++frame) {
        h().step();
        if (!popup->mouthSprite->isVisible()) closed.push_back(frame);
        if (markerReady()) break;
    }
    ASSERT_GE(closed.size(), 3u);
    EXPECT_EQ(closed[0], 25);
    EXPECT_EQ(closed[1], 26);
    EXPECT_EQ(closed[2], 27);
}

TEST_F(GuideDialogue, TheMarkerBobsTenPointsAroundEighty) {
    openAt(13);
    float low = 1000.f, high = -1000.f;
    for (int frame = 0; frame < 80; ++frame) {
        h().step();
        low = std::min(low, popup->nextMarker->getPositionY());
        high = std::max(high, popup->nextMarker->getPositionY());
    }
    EXPECT_FLOAT_EQ(low, 75.f);
    EXPECT_FLOAT_EQ(high, 85.f);
}

TEST_F(GuideDialogue, OnAWideScreenOnlyTheXMoves) {
    open(1520.f);
    openAt(13);
    EXPECT_FLOAT_EQ(popup->nextMarker->getPositionX(), 120.f + 1210.f);
    EXPECT_FLOAT_EQ(popup->dialogueBox->getPositionX(), 120.f + 20.f);
    EXPECT_FLOAT_EQ(popup->lineLabels[0]->getPositionX(), 120.f + 330.f);
    h().step(20);
    EXPECT_LE(std::abs(popup->nextMarker->getPositionY() - 80.f), 5.f);
}

// The last dialogue claims the reward; the device adds it only when the server granted it, and
// only for a player still in the first stages.
struct RewardCase {
    const char* name;
    const char* reply;
    int stage;
    bool granted;
};

class GuideReward : public GuideDialogue, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(GuideReward, TheLastDialogueEndsTheTutorial) {
    savedata.setmydiavalue(100);
    savedata.setmyticketvalue(3, false);
    savedata.setticketstarttime(50000);
    savedata.setnowstage(GetParam().stage);
    answer("tutorialbosang", Reply::ok(GetParam().reply).after(5));
    openAt(15);
    EXPECT_FLOAT_EQ(popup->lineLabels[0]->getPositionX(), 380.f);
    readAll();
    ASSERT_EQ(sent("tutorialbosang").size(), 1u);
    EXPECT_TRUE(isOpen());  // waits for the reply
    EXPECT_EQ(savedata.gettutorialcnt(), 15);
    ASSERT_GE(framesUntil([&] { return !isOpen(); }, 100), 0);
    EXPECT_EQ(savedata.gettutorialcnt(), 999);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    const bool granted = GetParam().granted;
    EXPECT_EQ(savedata.getmydiavalue(), granted ? 150 : 100);
    EXPECT_EQ(savedata.getmyticketvalue(), granted ? 18 : 3);
    EXPECT_EQ(savedata.getticketstarttime(), granted ? 41000 : 50000);
    EXPECT_EQ(savedata.getalarmcnt(), granted ? 80 : 0);
    EXPECT_EQ(savedata.getmainvaluenew(), granted ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(Replies, GuideReward,
                         ::testing::Values(RewardCase{"Granted", R"([{"return":1}])", 2, true},
                                           RewardCase{"GrantedAtStageThree", R"([{"return":1}])", 3, true},
                                           RewardCase{"PastTheFirstStages", R"([{"return":1}])", 4, false},
                                           RewardCase{"Refused", R"([{"return":0}])", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideDialogue, AFailedRewardRequestEndsInTheReloadPopupAndIsSentAgain) {
    // The runner sends once and re-sends four times before it gives up.
    answer("tutorialbosang", Reply::failure(), 5);
    answer("tutorialbosang", Reply::ok(R"([{"return":1}])"));
    openAt(15);
    readAll();
    ASSERT_GE(framesUntil([&] { return savedata.getreloadonoff() == 997; }, 2000), 0);
    EXPECT_NE(h().find<ReloadPopup>(popup), nullptr);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(savedata.gettutorialcnt(), 15);
    // The player asks again: a new runner sends the same request.
    EXPECT_EQ(sent("tutorialbosang").size(), 5u);
    const std::size_t before = sent("tutorialbosang").size();
    savedata.setreloadonoff(1);
    ASSERT_GE(framesUntil([&] { return !isOpen(); }, 200), 0);
    EXPECT_EQ(sent("tutorialbosang").size(), before + 1);
    EXPECT_EQ(savedata.gettutorialcnt(), 999);
}

TEST(GuideSteps, TheGuideSpeaksAtFiveSteps) {
    for (int step = 0; step <= 16; ++step) {
        const bool speaks = step == 1 || step == 2 || step == 5 || step == 13 || step == 15;
        EXPECT_EQ(TutorialGirlPopup::speaksAt(step), speaks) << step;
    }
    EXPECT_FALSE(TutorialGirlPopup::speaksAt(999));
}

}  // namespace
}  // namespace tutorial_test
