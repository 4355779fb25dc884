// The pause popup over a battle: the leave lock of the arenas, guild versus and the illusion
// trial, press feedback, resume and the back key, the music and effect switches.
#include "HudTestFixture.h"
#include "battle/IngameStopPopup.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/HomeOkPopup.h"

using namespace hud_test;

namespace {

using Kind = audio::AudioCommand::Kind;

// Pauses a HUD with its own button and then works the popup's four buttons by touching their
// screen positions. What a press did is read back from the saved values, the popup's sprites and
// labels, the click count and the recorded audio commands. The stop count carries the pause
// between popup and battle: 1 once paused, 2 when a running battle has taken it up, 3 when resume
// is asked for, and 0 when the battle goes on. Most tests have no battle behind the HUD, so there
// the count stays where the popup left it.
class PausePopup : public HudTest {
protected:
    // A battle kind's HUD, paused by its button.
    IngameStopPopup* paused(BATTLE_TYPE type) {
        // Kept in the member so that a test can look at the HUD underneath as well. The returned
        // popup comes from a search and is null if the pause button opened nothing.
        hud = hudAlone(type);
        tapPause();
        return harness->find<IngameStopPopup>();
    }
    // The buttons stand in one row, 109 apart: index 0 is at x 476, 1 at 585, 2 at 694 and 3 at
    // 803.
    static engine::Vec2 centreOf(int index) { return {476.f + 109.f * static_cast<float>(index), 366.f}; }
    void press(int index) { harness->touch(centreOf(index)); }
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }

    SkillButtonPopup* hud = nullptr;
};

// These numbers serve both as positions for centreOf and as indices into the popup's buttonsprite
// and buttonlabel, so the order must match in all three.
constexpr int kMusic = 0;
constexpr int kEffects = 1;
constexpr int kLeave = 2;
constexpr int kResume = 3;

struct LockCase {
    BATTLE_TYPE type;
    bool locked;
};

TEST_F(PausePopup, LeavingIsLockedInTheArenasGuildVersusAndTheIllusionTrial) {
    const LockCase cases[] = {
        {BATTLE_TYPE_ARENA, true},         {BATTLE_TYPE_GUILDVS, true},     {BATTLE_TYPE_PUREARENA, true},
        {BATTLE_TYPE_ILLUSION, true},      {BATTLE_TYPE_DRAGONRAID, false}, {BATTLE_TYPE_MIRROR, false},
        {BATTLE_TYPE_HELL, false},         {BATTLE_TYPE_TOWERDEFENCE, false}, {BATTLE_TYPE_GUILDDOLL, false},
        {BATTLE_TYPE_INFINITETOWER, false}, {BATTLE_TYPE_STAGE, false},     {BATTLE_TYPE_CAVE, false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle type " << static_cast<int>(c.type));
        IngameStopPopup* popup = paused(c.type);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->exitlockonoff, c.locked);
        // The padlock is recognised by type, as the single Scale9Sprite beneath the leave button;
        // an unlocked button has none.
        EXPECT_EQ(harness->findAllByType("Scale9Sprite", popup->buttonsprite[kLeave]).size(), c.locked ? 1u : 0u);

        harness->touchDown(centreOf(kLeave).x, centreOf(kLeave).y);
        // A locked button gives no press feedback, yet its release still clicks and brings up the
        // refusal text.
        EXPECT_EQ(popup->buttonsprite[kLeave]->getColor(),
                  c.locked ? engine::Color3B(255, 255, 255) : engine::Color3B(130, 130, 130));
        // Taken between touch down and touch up, so the one click expected below belongs to the
        // release.
        const int before = clicks();
        harness->touchUp(centreOf(kLeave).x, centreOf(kLeave).y);
        harness->step();
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(textBanners("You cannot leave this battle"), c.locked ? 1 : 0);
        HomeOkPopup* confirm = harness->find<HomeOkPopup>();
        EXPECT_EQ(confirm != nullptr, !c.locked);
        if (confirm) {
            // The question hangs on the popup itself, so it goes away with it.
            EXPECT_EQ(confirm->getParent(), popup);
            EXPECT_EQ(confirm->getLocalZOrder(), 99);
        }
    }
}

TEST_F(PausePopup, OnlyAReleaseOnThePressedButtonActs) {
    IngameStopPopup* popup = paused(BATTLE_TYPE_CAVE);
    const engine::Color3B grey(130, 130, 130);
    const engine::Color3B white(255, 255, 255);
    const engine::Vec2 resume = centreOf(kResume);
    harness->touchDown(resume.x, resume.y);
    EXPECT_EQ(popup->buttonsprite[kResume]->getColor(), grey);
    EXPECT_EQ(popup->buttonlabel[kResume]->getColor(), grey);
    // Sliding off lifts the grey without ending the press: the touch still belongs to resume, and
    // sliding back greys it again.
    harness->touchMove(centreOf(kLeave).x, centreOf(kLeave).y);
    EXPECT_EQ(popup->buttonsprite[kResume]->getColor(), white);
    // A caption returns to its own pale blue, not to white as the sprite does.
    EXPECT_EQ(popup->buttonlabel[kResume]->getColor(), engine::Color3B(203, 223, 255));
    EXPECT_EQ(popup->buttonsprite[kLeave]->getColor(), white) << "only the pressed button shows";
    harness->touchMove(resume.x, resume.y);
    EXPECT_EQ(popup->buttonsprite[kResume]->getColor(), grey);
    harness->touchMove(centreOf(kLeave).x, centreOf(kLeave).y);
    harness->touchUp(centreOf(kLeave).x, centreOf(kLeave).y);
    EXPECT_EQ(popup->buttonsprite[kResume]->getColor(), white);
    // The finger went down on resume and came up on leave, so neither may act: no question opens,
    // and the stop count stays at 1 instead of going to 3.
    EXPECT_EQ(harness->find<HomeOkPopup>(), nullptr);
    EXPECT_EQ(savedata.getstopcnt(), 1);
    // A release in the gap between two buttons, and a touch outside them all.
    harness->touchDown(resume.x, resume.y);
    // x 749 lies midway between leave at 694 and resume at 803.
    harness->touchUp(749.f, 366.f);
    harness->touch(200.f, 600.f);
    EXPECT_EQ(savedata.getstopcnt(), 1);
    EXPECT_EQ(harness->find<IngameStopPopup>(), popup);
}

TEST_F(PausePopup, NothingBelowThePopupIsTouched) {
    paused(BATTLE_TYPE_STAGE);
    // The sweep test sets the same value before its slot tap, so the fight's state should not be
    // what holds the taps back here.
    savedata.setfightcnt(1);
    tapSlot(0);
    tapAuto();
    EXPECT_EQ(savedata.getskilluseonoff(), 0);
    EXPECT_EQ(savedata.getautoonoff(), 0);
}

TEST_F(PausePopup, ResumeAsksTheBattleToGoOnAndCloses) {
    IngameStopPopup* popup = paused(BATTLE_TYPE_CAVE);
    ASSERT_NE(popup, nullptr);
    const int before = clicks();
    press(kResume);
    // The request is written during the press, while the popup itself goes only with the next
    // step. No battle runs here to answer the 3, so it can still be read.
    EXPECT_EQ(savedata.getstopcnt(), 3);
    EXPECT_EQ(clicks(), before + 1);
    harness->step();
    EXPECT_EQ(harness->find<IngameStopPopup>(), nullptr);
}

TEST_F(PausePopup, TheBackKeyResumesOnlyWhenItsGuardIsDown) {
    paused(BATTLE_TYPE_CAVE);
    // Any count above zero would do for a guard that must reach 0; from 3 it gets there within the
    // three steps allowed below.
    savedata.setbackbuttoncnt(3);  // an earlier back key
    harness->backKey();
    EXPECT_EQ(savedata.getstopcnt(), 1);
    ASSERT_TRUE(harness->stepUntil([&] { return savedata.getbackbuttoncnt() == 0; }, 3));
    harness->backKey();
    EXPECT_EQ(savedata.getstopcnt(), 3);
    // The key that resumes raises the guard again, which keeps the HUD, reachable once the popup
    // is gone, from taking the same key as a new pause.
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
    harness->step();
    EXPECT_EQ(harness->find<IngameStopPopup>(), nullptr);
    EXPECT_TRUE(harness->findAllOf<IngameStopPopup>().empty()) << "the same key does not pause again";
}

TEST_F(PausePopup, TheSweepsGoOnOnTheFirstRunningFrame) {
    hud = hudAlone(BATTLE_TYPE_CAVE);
    savedata.setfightcnt(1);
    // The slot must be tapped before the pause, because the popup keeps touches from the HUD.
    tapSlot(2);
    savedata.setskilluseonoff(0);
    tapPause();
    EXPECT_TRUE(hud->cooldownsweep[2]->isPaused());
    press(kResume);
    harness->step();
    // The popup has closed by now but the stop count is still 3, so the sweep waits for the count
    // and not for the popup.
    EXPECT_TRUE(hud->cooldownsweep[2]->isPaused()) << "until the battle has resumed";
    savedata.setstopcnt(0);  // the battle's tick answers the resume
    harness->step();
    EXPECT_FALSE(hud->cooldownsweep[2]->isPaused());
}

TEST_F(PausePopup, PauseAndResumeHoldAndReleaseARealBattle) {
    BattleScene* b = start(BATTLE_TYPE_CAVE);
    harness->step(30);
    tapPause();
    harness->step();
    // With a real battle each request is answered within one step: 1 becomes 2 and the hero's
    // skeleton halts, then 3 becomes 0 and it moves again.
    EXPECT_EQ(savedata.getstopcnt(), 2);
    EXPECT_TRUE(b->heroskeleton->isPaused());
    press(kResume);
    harness->step();
    EXPECT_EQ(savedata.getstopcnt(), 0);
    EXPECT_FALSE(b->heroskeleton->isPaused());
}

// ---- The switches

TEST_F(PausePopup, TheMusicSwitchPausesAndResumesTheBattlesMusic) {
    Sound().backdonggulsound();  // the cave's music plays
    IngameStopPopup* popup = paused(BATTLE_TYPE_CAVE);
    EXPECT_EQ(picture(popup->buttonsprite[kMusic]), "Button/stopbutton1.png");
    EXPECT_EQ(popup->buttonlabel[kMusic]->getString(), "Music on");
    EXPECT_TRUE(audio::AudioEngine::getInstance()->isBackgroundMusicPlaying()) << "pausing leaves the music alone";
    // Counted after the cave's music has started, so an unchanged number later proves that
    // switching back on resumed the track and did not play it from the beginning.
    const std::size_t started = recording().commandsOfKind(Kind::PlayMusic).size();

    press(kMusic);
    EXPECT_EQ(savedata.getbackgroundsoundonoff(), 0);
    EXPECT_FALSE(audio::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(picture(popup->buttonsprite[kMusic]), "Button/stopbutton2.png");
    EXPECT_EQ(popup->buttonlabel[kMusic]->getString(), "Music off");

    press(kMusic);
    EXPECT_EQ(savedata.getbackgroundsoundonoff(), 1);
    EXPECT_TRUE(audio::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(recording().commandsOfKind(Kind::ResumeMusic).size(), 1u);
    EXPECT_EQ(recording().commandsOfKind(Kind::PlayMusic).size(), started) << "resumed where it was";

    press(kResume);
    EXPECT_TRUE(audio::AudioEngine::getInstance()->isBackgroundMusicPlaying()) << "resuming leaves it alone";
}

struct MusicCase {
    int nowmusiccnt;
    // Several numbers share a track: 1, 4, 5 and 6 lead to one file, 2 and 8 to another, 3 and 9
    // to a third.
    const char* file;  // null: nothing starts
};

TEST_F(PausePopup, MusicTurnedOnStartsTheBattlesMusicWhenItNeverPlayed) {
    const MusicCase cases[] = {
        {1, "Sound/backingame3.mp3"}, {4, "Sound/backingame3.mp3"}, {5, "Sound/backingame3.mp3"},
        {6, "Sound/backingame3.mp3"}, {2, "Sound/backdragon.mp3"},  {8, "Sound/backdragon.mp3"},
        {3, "Sound/backhell.mp3"},    {9, "Sound/backhell.mp3"},    {7, "Sound/backdonggul.mp3"},
        {10, "Sound/backmirror.mp3"}, {11, nullptr},                {0, nullptr},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.nowmusiccnt);
        // Every row expects at most one start in the recording, so the audio engine is ended first
        // and nothing from the row before is left playing.
        audio::AudioEngine::end();
        // Off before the popup opens, so that the first press is the one that turns music on.
        savedata.setbackgroundsoundonoff(0);
        savedata.setnowmusiccnt(c.nowmusiccnt);
        savedata.setrealtempvalue8(3);
        paused(BATTLE_TYPE_STAGE);
        EXPECT_EQ(savedata.getstartmusiconoff(), 0);
        press(kMusic);
        EXPECT_EQ(savedata.getbackgroundsoundonoff(), 1);
        // The flag goes up even for 11 and 0, where no file starts; it records that the switch has
        // made its attempt, not that music is heard.
        EXPECT_EQ(savedata.getstartmusiconoff(), 1);
        const std::vector<audio::AudioCommand> played = recording().commandsOfKind(Kind::PlayMusic);
        if (c.file) {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].file, c.file);
            EXPECT_TRUE(played[0].loop);
        } else {
            EXPECT_TRUE(played.empty());
        }
        // From now on the switch pauses and resumes that music.
        press(kMusic);
        // Off and on again must add no further start: the count stays at 1, or at 0 for the rows
        // without a file.
        press(kMusic);
        EXPECT_EQ(recording().commandsOfKind(Kind::PlayMusic).size(), played.size());
    }
}

TEST_F(PausePopup, TheEffectSwitchClicksOnlyWhenItTurnsEffectsOn) {
    IngameStopPopup* popup = paused(BATTLE_TYPE_CAVE);
    EXPECT_EQ(picture(popup->buttonsprite[kEffects]), "Button/stopbutton3.png");
    const int before = clicks();
    press(kEffects);
    EXPECT_EQ(savedata.geteffectsoundonoff(), 0);
    EXPECT_EQ(picture(popup->buttonsprite[kEffects]), "Button/stopbutton4.png");
    EXPECT_EQ(popup->buttonlabel[kEffects]->getString(), "Sound off");
    // The click obeys the new state of the switch: turning effects off is silent, and turning them
    // on is heard, giving one click over both presses.
    EXPECT_EQ(clicks(), before);
    press(kEffects);
    EXPECT_EQ(savedata.geteffectsoundonoff(), 1);
    EXPECT_EQ(popup->buttonlabel[kEffects]->getString(), "Sound on");
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(PausePopup, CaptionsShrinkToFitTheirButtons) {
    IngameStopPopup* popup = paused(BATTLE_TYPE_CAVE);
    // With centres 109 apart, captions centred on their buttons and at most 100 wide keep at least
    // 9 between neighbours.
    for (engine::Label* caption : popup->buttonlabel) EXPECT_LE(caption->getContentSize().width, 100.f);
    EXPECT_EQ(popup->buttonlabel[kLeave]->getString(), "Leave");
    EXPECT_EQ(popup->buttonlabel[kResume]->getString(), "Resume");
    EXPECT_EQ(picture(popup->buttonsprite[kLeave]), "Button/gameoverbutton4.png");
    EXPECT_EQ(picture(popup->buttonsprite[kResume]), "Button/gameoverbutton5.png");
}

}  // namespace
