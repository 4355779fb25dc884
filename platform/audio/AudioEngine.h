#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"

namespace audio {

class RecordingAudioBackend;

// The simple audio engine: one music track at a time beside any number of effects. It keeps what
// plays and hands every change to its backend (by default one that records and makes no sound).
// Main thread only.
//
// A file the file check does not find gives silence and one log line per name: music that was
// playing stops (the new track replaced it), an effect answers id 0. Effects played without the
// loop flag are fire-and-forget: they get an id but are not kept as playing, since nothing knows
// their length. Looping effects play until stopped.
class AudioEngine final {
public:
    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
        float pitch = 1.f;
        float pan = 0.f;
        float gain = 1.f;
    };
    using FileCheck = std::function<bool(const std::string& file)>;

    static AudioEngine* getInstance();
    // Drops the instance; the next getInstance() starts afresh.
    static void end();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The check that decides whether a sound file exists; without one every file does.
    void setFileCheck(FileCheck check);
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *m_backend; }
    // The backend when it is the recording one, else null.
    RecordingAudioBackend* getRecording();

    // Music.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return m_musicState == MusicState::Playing; }
    bool isBackgroundMusicPaused() const { return m_musicState == MusicState::Paused; }
    bool isBackgroundMusicLooping() const { return m_musicState != MusicState::Stopped && m_musicLoop; }
    // The current track (playing or paused), empty when none.
    const std::string& getBackgroundMusic() const { return m_music; }
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);  // clamped to 0..1

    // Effects.
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Returns the effect's id (1 upwards), or 0 when the file is missing.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(unsigned effectId);
    void pauseEffect(unsigned effectId);
    void resumeEffect(unsigned effectId);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);  // clamped to 0..1

    bool isEffectPlaying(unsigned effectId) const;  // kept and not paused
    const Effect* getEffect(unsigned effectId) const;  // a kept (looping) effect, else null
    std::vector<unsigned> getPlayingEffects() const;

    bool isMusicPreloaded(const std::string& file) const { return m_preloadedMusic.count(file) != 0; }
    bool isEffectPreloaded(const std::string& file) const { return m_preloadedEffects.count(file) != 0; }

private:
    enum class MusicState { Stopped, Playing, Paused };

    AudioEngine();
    bool exists(const std::string& file);
    void send(AudioCommand command);

    std::unique_ptr<AudioBackend> m_backend;
    FileCheck m_fileCheck;
    std::set<std::string> m_reportedMissing;
    std::set<std::string> m_preloadedMusic;
    std::set<std::string> m_preloadedEffects;
    std::string m_music;
    bool m_musicLoop = false;
    MusicState m_musicState = MusicState::Stopped;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    unsigned m_nextEffectId = 1;
    std::map<unsigned, Effect> m_effects;
};

}  // namespace audio
