/*
 * Checks which audio commands the members of Sound cause by reading them back from a recording
 * backend, so nothing has to be heard. Two saved switches, one for music and one for effects,
 * decide whether a call gets through, and the tests set them through SaveData before calling
 * Sound. Two tables pair members with the files they should play, and the tests walk them for
 * playing, silence and preloading. Commands pile up in the backend until it is cleared, so a test
 * that counts them either clears first or counts from the start of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestFixture.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Sound.h"

namespace {

using audio::AudioCommand;
using Kind = AudioCommand::Kind;

// Ends the audio engine on both sides of each test, so that no recorded command, playing effect or
// preloaded file carries over into the next one. The totals checked without a clear rely on this.
class SoundTest : public CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        audio::AudioEngine::end();
    }
    void TearDown() override {
        // Teardown mirrors SetUp in reverse: the engine goes first, while what the base fixture
        // prepared is still in place.
        audio::AudioEngine::end();
        CoreTestFixture::TearDown();
    }

    // Writes through a SaveData of its own, not through the Sound under test. Tests flip the
    // switches between calls on the same `sound`, so they also show that the saved value is looked
    // up at the time of the call and not kept from an earlier one.
    static void switches(int musicSwitch, int effectSwitch) {
        SaveData save;
        save.setbackgroundsoundonoff(musicSwitch);
        save.seteffectsoundonoff(effectSwitch);
    }
    // Asks for the engine on each use instead of keeping a reference, because a kept one would not
    // outlast the end() in SetUp and TearDown.
    static audio::RecordingAudioBackend& recording() { return *audio::AudioEngine::getInstance()->getRecording(); }
    // Returns a vector by value, so a result stays usable after the backend is cleared or records
    // more.
    static std::vector<AudioCommand> commands(Kind kind) { return recording().commandsOfKind(kind); }

    Sound sound;
};

// Only members without parameters and result fit this pointer type. typingsount returns an id and
// voicesound takes a number, so both are tested on their own.
struct EffectCase {
    void (Sound::*member)();
    const char* file;
};

// The preload test counts on this table as well: of its 59 files all but two are preloaded, so a
// new entry also affects the numbers there.
const EffectCase kEffects[] = {
    {&Sound::normalbuttonsound, "Sound/normalbutton.mp3"},
    {&Sound::warningsound, "Sound/warning.mp3"},
    {&Sound::warning2sound, "Sound/warning2.mp3"},
    {&Sound::card0sound, "Sound/card0.mp3"},
    {&Sound::card1sound, "Sound/card1.mp3"},
    {&Sound::card2sound, "Sound/card2.mp3"},
    {&Sound::card3sound, "Sound/card3.mp3"},
    {&Sound::gearwearsound, "Sound/gearwear.mp3"},
    {&Sound::gaginsound, "Sound/gagin.mp3"},
    {&Sound::gagin2sound, "Sound/gagin2.mp3"},
    {&Sound::gaginupgradesound, "Sound/gaginupgrade.mp3"},
    {&Sound::titlesound, "Sound/title.mp3"},
    {&Sound::winsound, "Sound/win.mp3"},
    {&Sound::losesound, "Sound/lose.mp3"},
    {&Sound::wintitlesound, "Sound/wintitle.mp3"},
    {&Sound::lvupsound, "Sound/lvup.mp3"},
    {&Sound::eatboxsound, "Sound/eatbox.mp3"},
    {&Sound::goldgiftsound, "Sound/goldgift.mp3"},
    {&Sound::passive5sound, "Sound/passive5.mp3"},
    {&Sound::passive9sound, "Sound/passive9.mp3"},
    {&Sound::passive10sound, "Sound/passive10.mp3"},
    {&Sound::passive15sound, "Sound/passive15.mp3"},
    {&Sound::passive16sound, "Sound/passive16.mp3"},
    {&Sound::passive17sound, "Sound/passive17.mp3"},
    {&Sound::passive20sound, "Sound/passive20.mp3"},
    {&Sound::passive21sound, "Sound/passive21.mp3"},
    {&Sound::passive25sound, "Sound/passive25.mp3"},
    {&Sound::passive26sound, "Sound/passive26.mp3"},
    {&Sound::passive27sound, "Sound/passive27.mp3"},
    {&Sound::passive29sound, "Sound/passive29.mp3"},
    {&Sound::passive30sound, "Sound/passive30.mp3"},
    {&Sound::passivehitsound, "Sound/passivehit.mp3"},
    {&Sound::passivehealsound, "Sound/passiveheal.mp3"},
    {&Sound::revivalsound, "Sound/revival.mp3"},
    {&Sound::active31d1sound, "Sound/active31d1.mp3"},
    {&Sound::active31d2sound, "Sound/active31d2.mp3"},
    {&Sound::active31d3sound, "Sound/active31d3.mp3"},
    {&Sound::active31d4sound, "Sound/active31d4.mp3"},
    {&Sound::active32sound, "Sound/active32.mp3"},
    {&Sound::active32d1sound, "Sound/active32d1.mp3"},
    {&Sound::active32d2sound, "Sound/active32d2.mp3"},
    {&Sound::active32d3sound, "Sound/active32d3.mp3"},
    {&Sound::active32d4sound, "Sound/active32d4.mp3"},
    {&Sound::active32d5sound, "Sound/active32d5.mp3"},
    {&Sound::active32d6sound, "Sound/active32d6.mp3"},
    {&Sound::active33d1sound, "Sound/active33d1.mp3"},
    {&Sound::active33d2sound, "Sound/active33d2.mp3"},
    {&Sound::active33d3sound, "Sound/active33d3.mp3"},
    {&Sound::active34sound, "Sound/active34.mp3"},
    {&Sound::active34d2sound, "Sound/active34d2.mp3"},
    {&Sound::active35sound, "Sound/active35.mp3"},
    {&Sound::sword1sound, "Sound/sword1.mp3"},
    {&Sound::sword2sound, "Sound/sword2.mp3"},
    {&Sound::walksound, "Sound/walk.mp3"},
    {&Sound::diysound, "Sound/diy.mp3"},
    {&Sound::diymonsound, "Sound/diymon.mp3"},
    {&Sound::dragonfiresound, "Sound/dragonfire.mp3"},
    {&Sound::tutorialeyesound, "Sound/tutorialeye.mp3"},
    {&Sound::tutorialhitsound, "Sound/tutorialhit.mp3"},
};

// The numbered members backingamesound and tbackmainsound take an argument and so cannot be listed
// with this type; the tests call them separately.
struct MusicCase {
    void (Sound::*member)();
    const char* file;
};

// File names do not always follow the member's name: illusionsound plays illusionstage.mp3.
const MusicCase kMusic[] = {
    {&Sound::backintrosound, "Sound/backintro.mp3"},     {&Sound::backmainsound, "Sound/backmain.mp3"},
    {&Sound::backguildsound, "Sound/backguild.mp3"},     {&Sound::backvssound, "Sound/backvs.mp3"},
    {&Sound::backdragonsound, "Sound/backdragon.mp3"},   {&Sound::backmirrorsound, "Sound/backmirror.mp3"},
    {&Sound::backhellsound, "Sound/backhell.mp3"},       {&Sound::backpuresound, "Sound/backpure.mp3"},
    {&Sound::illusionsound, "Sound/illusionstage.mp3"},  {&Sound::backtowersound, "Sound/backtower.mp3"},
    {&Sound::backdonggulsound, "Sound/backdonggul.mp3"},
};

TEST_F(SoundTest, EveryEffectPlaysItsOwnFileOnceWhileEffectsAreOn) {
    // Music stays off, so an effect that depended on the wrong switch would record nothing and
    // fail.
    switches(0, 1);
    for (const EffectCase& c : kEffects) {
        // Clearing before each call makes the count of one below belong to this member alone.
        recording().clear();
        (sound.*c.member)();
        const auto played = commands(Kind::PlayEffect);
        // Has to be an ASSERT, since the lines below read played[0], which does not exist when
        // nothing was played.
        ASSERT_EQ(played.size(), 1u) << c.file;
        EXPECT_EQ(played[0].file, c.file);
        EXPECT_FALSE(played[0].loop) << c.file;
        EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
        EXPECT_FLOAT_EQ(played[0].pan, 0.0f);
        EXPECT_FLOAT_EQ(played[0].gain, 1.0f);
    }
    EXPECT_TRUE(commands(Kind::PlayMusic).empty());
}

TEST_F(SoundTest, EveryMusicLoopsItsOwnFileWhileMusicIsOn) {
    switches(1, 0);
    for (const MusicCase& c : kMusic) {
        (sound.*c.member)();
        // The engine holds one background track, so each call must have replaced the track of the
        // call before it.
        EXPECT_EQ(audio::AudioEngine::getInstance()->getBackgroundMusic(), c.file);
        EXPECT_TRUE(audio::AudioEngine::getInstance()->isBackgroundMusicLooping()) << c.file;
    }
    // The number becomes part of the file name, so 7 gives "backingame7.mp3".
    sound.backingamesound(7);
    EXPECT_EQ(audio::AudioEngine::getInstance()->getBackgroundMusic(), "Sound/backingame7.mp3");
    sound.tbackmainsound(3);
    EXPECT_EQ(audio::AudioEngine::getInstance()->getBackgroundMusic(), "Sound/backmain3.mp3");
    // Nothing was cleared in between, so this is the sum for the whole test: 11 table entries and
    // the two numbered calls make 13, one start for each call.
    EXPECT_EQ(commands(Kind::PlayMusic).size(), std::size(kMusic) + 2);
    EXPECT_TRUE(commands(Kind::PlayEffect).empty());
}

// Only the value 1 opens a switch; keys never written read 0.
TEST_F(SoundTest, SwitchesOtherThanOneSilenceTheirMembers) {
    // The values lie on both sides of 1, and -1, 2 and 99 would count as on if the switch were
    // merely tested for being non-zero.
    for (int value : {-1, 0, 2, 99}) {
        switches(value, value);
        recording().clear();
        for (const EffectCase& c : kEffects) (sound.*c.member)();
        for (const MusicCase& c : kMusic) (sound.*c.member)();
        sound.backingamesound(1);
        sound.typingsount();
        sound.voicesound(3);
        // Resuming and stopping effects are held back by the switches too, unlike StopBackground
        // and pauseBackground, which are therefore not called here.
        sound.resumeBackground();
        sound.Stopeffect();
        EXPECT_EQ(recording().commands().size(), 0u) << value;
    }
}

// Deliberately sets no switch, so the members see what a fresh store gives for a missing key.
TEST_F(SoundTest, NeverWrittenSwitchesKeepEverythingSilent) {
    sound.backmainsound();
    sound.warningsound();
    sound.typingsount();
    EXPECT_EQ(recording().total(), 0u);
}

TEST_F(SoundTest, StopAndPauseReachTheEngineWhateverTheSwitches) {
    switches(1, 0);
    sound.backmainsound();
    // The switches close only after the track has started; with them closed from the outset there
    // would be no music to pause or stop.
    switches(0, 0);
    sound.pauseBackground();
    EXPECT_EQ(commands(Kind::PauseMusic).size(), 1u);
    sound.StopBackground();
    const auto stops = commands(Kind::StopMusic);
    ASSERT_EQ(stops.size(), 1u);
    // The stop must not ask for the track's data to be released as well.
    EXPECT_FALSE(stops[0].releaseData);
    EXPECT_FALSE(audio::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(SoundTest, ResumeNeedsTheMusicSwitch) {
    switches(1, 0);
    sound.backmainsound();
    sound.pauseBackground();
    switches(0, 0);
    // With the switch closed this call must leave the track paused. The same call after the switch
    // opens then resumes it, which shows that the switch alone made the difference.
    sound.resumeBackground();
    EXPECT_TRUE(audio::AudioEngine::getInstance()->isBackgroundMusicPaused());
    switches(1, 0);
    sound.resumeBackground();
    EXPECT_TRUE(audio::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(SoundTest, TypingLoopsUntilStopeffectWhichStopsEveryEffect) {
    switches(0, 1);
    sound.typingsount();
    const auto played = commands(Kind::PlayEffect);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "Sound/typing.mp3");
    EXPECT_TRUE(played[0].loop);
    // A loop does not end by itself, so the effect is still listed here and its disappearance
    // below is the work of Stopeffect.
    EXPECT_EQ(audio::AudioEngine::getInstance()->getPlayingEffects().size(), 1u);
    sound.Stopeffect();
    EXPECT_TRUE(audio::AudioEngine::getInstance()->getPlayingEffects().empty());
}

// The guide stops its own typing loop by the id it was given, leaving other effects alone.
TEST_F(SoundTest, TypingLoopStopsByItsId) {
    switches(0, 1);
    const unsigned id = sound.typingsount();
    // 0 is what a silenced call returns, as the end of this test shows, so a loop that really
    // started must have another id.
    ASSERT_NE(id, 0u);
    sound.voicesound(1);  // no voice outside Korean: the loop is the one effect playing
    audio::AudioEngine::getInstance()->stopEffect(id);
    EXPECT_TRUE(audio::AudioEngine::getInstance()->getPlayingEffects().empty());
    switches(0, 0);
    EXPECT_EQ(sound.typingsount(), 0u);
}

TEST_F(SoundTest, VoicesPlayOnlyInKorean) {
    switches(0, 1);
    struct Case {
        int language;
        bool plays;
    };
    // Language 8 is the one in which voices play. Its neighbour 9 is tried along with 0 and 1, so
    // a range check in place of an exact match would be noticed.
    for (const Case& c : {Case{8, true}, Case{0, false}, Case{9, false}, Case{1, false}}) {
        GameManager::getInstance()->language = c.language;
        recording().clear();
        sound.voicesound(3);
        // Serves as a control: a warning plays in any language, so the count is 2 with a voice and
        // 1 without. This proves that the effect switch was open when the voice stayed silent.
        sound.warningsound();
        const auto played = commands(Kind::PlayEffect);
        ASSERT_EQ(played.size(), c.plays ? 2u : 1u) << c.language;
        if (c.plays) {
            EXPECT_EQ(played[0].file, "Sound/voice3.mp3");
            EXPECT_FALSE(played[0].loop);
        }
    }
}

TEST_F(SoundTest, PreloadTakesTheStartListsWhateverTheSwitches) {
    sound.soundload();
    // The 18 are the 11 files of the music table and the seven chapter tracks checked below.
    EXPECT_EQ(commands(Kind::PreloadMusic).size(), 18u);
    // The 58 are the 59 files of the effect table without gagin2 and active32d5, plus the typing
    // loop, which is not in the table.
    EXPECT_EQ(commands(Kind::PreloadEffect).size(), 58u);
    audio::AudioEngine* engine = audio::AudioEngine::getInstance();
    for (int chapter = 1; chapter <= 7; ++chapter) {
        EXPECT_TRUE(engine->isMusicPreloaded("Sound/backingame" + std::to_string(chapter) + ".mp3"));
    }
    EXPECT_TRUE(engine->isEffectPreloaded("Sound/typing.mp3"));
    EXPECT_TRUE(engine->isEffectPreloaded("Sound/warning2.mp3"));
    // Loaded on first play instead.
    EXPECT_FALSE(engine->isEffectPreloaded("Sound/gagin2.mp3"));
    EXPECT_FALSE(engine->isEffectPreloaded("Sound/active32d5.mp3"));
    // The plain backmain.mp3 is preloaded as part of the music table, but the numbered variants
    // that tbackmainsound plays are not.
    EXPECT_FALSE(engine->isMusicPreloaded("Sound/backmain1.mp3"));
    for (const EffectCase& c : kEffects) {
        const std::string file = c.file;
        // The two files left out are those expected above to be missing from the preload; an
        // effect moved into or out of the start list must be changed in both places and in the
        // count.
        if (file != "Sound/gagin2.mp3" && file != "Sound/active32d5.mp3") {
            EXPECT_TRUE(engine->isEffectPreloaded(file)) << file;
        }
    }
    for (const MusicCase& c : kMusic) {
        EXPECT_TRUE(engine->isMusicPreloaded(c.file)) << c.file;
    }
}

}  // namespace
