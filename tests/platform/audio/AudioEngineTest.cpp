/*
 * Runs the audio engine against a backend that records commands instead of playing sound, and
 * checks both the state the engine reports and the commands it sends. The fixture ends the engine
 * singleton before and after each test, so effects, music and volumes start afresh. Music is
 * covered by a table of call sequences with the state expected after each; effects, missing files
 * and volumes have tests of their own. The last test exercises the recording backend alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"

using audio::AudioCommand;
using audio::AudioEngine;

namespace {

struct AudioTest : ::testing::Test {
    AudioEngine* engine = nullptr;
    std::vector<std::string> logLines;

    void SetUp() override {
        // Ends any engine left from earlier, so that getInstance starts from a clean state and an
        // empty recording.
        AudioEngine::end();
        engine = AudioEngine::getInstance();
        engine::Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds this fixture's address and must be removed before the fixture is
        // destroyed. Doing it first also keeps lines logged during the shutdown out of logLines.
        engine::Log::setSink({});
        AudioEngine::end();
    }
    // Dereferences without a check, so it may be used only while the engine runs on the recording
    // backend.
    audio::RecordingAudioBackend& rec() { return *engine->getRecording(); }
};

// A sequence of calls made on a fresh engine and the state expected after it. `current` is the
// track's file name, or empty when there is none.
struct MusicCase {
    const char* name;
    std::function<void(AudioEngine&)> calls;
    bool playing;
    bool paused;
    const char* current;
};

// GoogleTest finds this by overload and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }

// AudioTest is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class MusicStates : public AudioTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicStates, FollowTheCalls) {
    GetParam().calls(*engine);
    EXPECT_EQ(engine->isBackgroundMusicPlaying(), GetParam().playing);
    EXPECT_EQ(engine->isBackgroundMusicPaused(), GetParam().paused);
    EXPECT_EQ(engine->getBackgroundMusic(), GetParam().current);
}

// Pausing keeps the track's name while stopping clears it, and playing and paused are never both
// true. The case names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Audio, MusicStates,
    ::testing::Values(
        MusicCase{"play", [](AudioEngine& e) { e.playBackgroundMusic("a.mp3", true); }, true, false, "a.mp3"},
        MusicCase{"replace",
                  [](AudioEngine& e) {
                      e.playBackgroundMusic("a.mp3", true);
                      e.playBackgroundMusic("b.mp3", true);
                  },
                  true, false, "b.mp3"},
        MusicCase{"pause",
                  [](AudioEngine& e) {
                      e.playBackgroundMusic("a.mp3", true);
                      e.pauseBackgroundMusic();
                  },
                  false, true, "a.mp3"},
        MusicCase{"pauseThenResume",
                  [](AudioEngine& e) {
                      e.playBackgroundMusic("a.mp3", true);
                      e.pauseBackgroundMusic();
                      e.resumeBackgroundMusic();
                  },
                  true, false, "a.mp3"},
        MusicCase{"resumeWithoutPauseChangesNothing",
                  [](AudioEngine& e) { e.resumeBackgroundMusic(); }, false, false, ""},
        MusicCase{"pauseOfStoppedMusicStaysStopped",
                  [](AudioEngine& e) {
                      e.playBackgroundMusic("a.mp3", true);
                      e.stopBackgroundMusic();
                      // Nothing is playing, so this pause must not be remembered; if it were, the
                      // resume after it would bring the stopped track back.
                      e.pauseBackgroundMusic();
                      e.resumeBackgroundMusic();
                  },
                  false, false, ""},
        MusicCase{"playWhilePausedStartsTheNewTrack",
                  [](AudioEngine& e) {
                      e.playBackgroundMusic("a.mp3", true);
                      e.pauseBackgroundMusic();
                      // Starting a track also ends the pause, so the new one plays without a
                      // resume.
                      e.playBackgroundMusic("b.mp3", false);
                  },
                  true, false, "b.mp3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, StopWithReleaseUnloadsTheTrackAndWithoutKeepsIt) {
    engine->preloadBackgroundMusic("a.mp3");
    engine->playBackgroundMusic("a.mp3", true);
    engine->stopBackgroundMusic(false);
    EXPECT_TRUE(engine->isMusicPreloaded("a.mp3"));
    engine->playBackgroundMusic("a.mp3", true);
    engine->stopBackgroundMusic(true);
    EXPECT_FALSE(engine->isMusicPreloaded("a.mp3"));
    auto stops = rec().commandsOfKind(AudioCommand::Kind::StopMusic);
    // The indexing below needs both entries, so a wrong count ends the test here.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_FALSE(stops[0].releaseData);
    EXPECT_TRUE(stops[1].releaseData);
    // A stop with nothing playing still reaches the backend.
    engine->stopBackgroundMusic();
    EXPECT_EQ(rec().commandsOfKind(AudioCommand::Kind::StopMusic).size(), 3u);
}

TEST_F(AudioTest, EffectsGetDistinctIdsAndOnlyLoopsStayUntilStopped) {
    unsigned once = engine->playEffect("hit.mp3", false, 1.5f, -0.5f, 0.8f);
    unsigned loop = engine->playEffect("typing.mp3", true);
    unsigned other = engine->playEffect("typing.mp3", true);
    EXPECT_NE(once, 0u);
    EXPECT_NE(once, loop);
    EXPECT_NE(loop, other);
    // An effect that does not loop is not tracked as playing, even right after its start; its id
    // is still nonzero, since 0 means that nothing was played.
    EXPECT_FALSE(engine->isEffectPlaying(once));
    EXPECT_TRUE(engine->isEffectPlaying(loop));

    auto plays = rec().commandsOfKind(AudioCommand::Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].file, "hit.mp3");
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(plays[0].pan, -0.5f);
    EXPECT_FLOAT_EQ(plays[0].gain, 0.8f);
    EXPECT_TRUE(plays[1].loop);

    engine->stopEffect(loop);
    EXPECT_FALSE(engine->isEffectPlaying(loop));
    // Both loops play the same file, so stopping goes by id and not by file name.
    EXPECT_TRUE(engine->isEffectPlaying(other));
    engine->stopEffect(loop);   // already stopped
    engine->stopEffect(9999);   // never existed
    // Only the first stop reaches the backend. Ids that are stopped or unknown are dropped in the
    // engine, unlike a music stop, which is passed on even with nothing playing.
    EXPECT_EQ(rec().commandsOfKind(AudioCommand::Kind::StopEffect).size(), 1u);
}

TEST_F(AudioTest, StopAllEffectsAlsoStopsPausedLoops) {
    unsigned a = engine->playEffect("a.mp3", true);
    unsigned b = engine->playEffect("b.mp3", true);
    engine->pauseEffect(b);
    EXPECT_FALSE(engine->isEffectPlaying(b));
    // A paused loop no longer counts as playing but keeps its entry, which is how stopAllEffects
    // can still find it.
    ASSERT_NE(engine->getEffect(b), nullptr);
    engine->stopAllEffects();
    EXPECT_EQ(engine->getEffect(a), nullptr);
    EXPECT_EQ(engine->getEffect(b), nullptr);
    EXPECT_TRUE(engine->getPlayingEffects().empty());
    EXPECT_EQ(rec().commandsOfKind(AudioCommand::Kind::StopEffect).size(), 2u);
}

TEST_F(AudioTest, PauseAndResumeAllEffectsTouchOnlyThoseInThatState) {
    unsigned a = engine->playEffect("a.mp3", true);
    unsigned b = engine->playEffect("b.mp3", true);
    engine->pauseEffect(a);
    engine->pauseAllEffects();
    // One pause came from pauseEffect(a) and one from pauseAllEffects, which reached only b.
    // Pausing a again would make it three.
    EXPECT_EQ(rec().commandsOfKind(AudioCommand::Kind::PauseEffect).size(), 2u);
    engine->resumeAllEffects();
    EXPECT_TRUE(engine->isEffectPlaying(a));
    EXPECT_TRUE(engine->isEffectPlaying(b));
    // Both were paused by now, so each gets one resume, however it was paused.
    EXPECT_EQ(rec().commandsOfKind(AudioCommand::Kind::ResumeEffect).size(), 2u);
}

TEST_F(AudioTest, MissingFilesAreSilentLoggedOnceAndStopTheOldTrack) {
    // Stands in for the file system: every name but "gone.mp3" counts as present.
    engine->setFileCheck([](const std::string& f) { return f != "gone.mp3"; });
    engine->playBackgroundMusic("a.mp3", true);
    engine->playBackgroundMusic("gone.mp3", true);
    // Asking for a missing track still ends the one before it, so a.mp3 does not play on in its
    // place.
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(engine->getBackgroundMusic(), "");
    // 0 is the id for an effect that was not started, as with the empty name below.
    EXPECT_EQ(engine->playEffect("gone.mp3"), 0u);
    engine->preloadEffect("gone.mp3");
    EXPECT_FALSE(engine->isEffectPreloaded("gone.mp3"));
    EXPECT_EQ(engine->playEffect(""), 0u);
    int mentions = 0;
    // Each line that names the file adds one, as the bool converts to 0 or 1.
    for (const auto& l : logLines) mentions += l.find("gone.mp3") != std::string::npos;
    // Three requests named the file, as music, as an effect and as a preload, yet it is logged
    // once.
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(rec().commandsOfKind(AudioCommand::Kind::PlayEffect).empty());
}

TEST_F(AudioTest, VolumesAreClampedAndCarriedOnPlays) {
    engine->setEffectsVolume(3.f);
    // Volumes are held between 0 and 1: 3 becomes 1, and -1 becomes 0.
    EXPECT_FLOAT_EQ(engine->getEffectsVolume(), 1.f);
    engine->setBackgroundMusicVolume(-1.f);
    EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 0.f);
    engine->setEffectsVolume(0.25f);
    engine->playEffect("a.mp3");
    // The command carries the effects volume set before the play, apart from the effect's own
    // gain.
    EXPECT_FLOAT_EQ(rec().commandsOfKind(AudioCommand::Kind::PlayEffect).back().volume, 0.25f);
}

TEST(RecordingAudioBackend, KeepsTheNewestCommandsWithinItsCapacity) {
    audio::RecordingAudioBackend rec(3);
    for (int i = 0; i < 5; ++i) {
        AudioCommand c;
        c.kind = AudioCommand::Kind::PlayEffect;
        c.effectId = static_cast<unsigned>(i);
        rec.execute(c);
    }
    ASSERT_EQ(rec.commands().size(), 3u);
    // Ids 0 to 4 went into room for three, so 0 and 1 were dropped and 2 is now the oldest.
    EXPECT_EQ(rec.commands().front().effectId, 2u);
    // The total also counts the commands that were dropped.
    EXPECT_EQ(rec.total(), 5u);
}

}  // namespace
