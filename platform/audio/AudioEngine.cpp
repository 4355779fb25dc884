/*
 * Keeps the state of one music track and of the looping effects, and turns each accepted request
 * into an AudioCommand for the backend. Requests to preload or play a file first pass exists().
 * State members change before send() runs, so queries already give the new answer while the
 * backend executes the command. Calls on a single effect look its id up in m_effects and do
 * nothing for an unknown one, and the calls on all effects gather ids first and then go through
 * the single-effect methods.
 */
#include "audio/AudioEngine.h"

#include <algorithm>

#include "audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"

namespace audio {

namespace {
// The static local is built on first use, so getInstance() does not depend on the initialization
// order of other source files.
std::unique_ptr<AudioEngine>& slot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

float clampVolume(float v) { return std::clamp(v, 0.f, 1.f); }

AudioCommand command(AudioCommand::Kind kind, const std::string& file = {}) {
    AudioCommand c;
    c.kind = kind;
    c.file = file;
    return c;
}
}  // namespace

AudioEngine::AudioEngine() : m_backend(std::make_unique<RecordingAudioBackend>()) {}

AudioEngine* AudioEngine::getInstance() {
    auto& s = slot();
    // The constructor is private, so std::make_unique could not call it; new works here because
    // this is a member.
    if (!s) s.reset(new AudioEngine());
    return s.get();
}

// Destroys the engine and its backend, so pointers from an earlier getInstance() must not be used
// afterwards.
void AudioEngine::end() { slot().reset(); }

void AudioEngine::setFileCheck(FileCheck check) {
    m_fileCheck = std::move(check);
    // Names found missing by the old check may be logged once more under the new one.
    m_reportedMissing.clear();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument selects a fresh recording backend, which keeps m_backend non-null; send()
    // and getBackend() dereference it unchecked.
    m_backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

RecordingAudioBackend* AudioEngine::getRecording() {
    return dynamic_cast<RecordingAudioBackend*>(m_backend.get());
}

// An empty name counts as missing even when no check is set. insert().second is true only for a
// name not yet in the set, which limits the log to one line per name.
bool AudioEngine::exists(const std::string& file) {
    if (!file.empty() && (!m_fileCheck || m_fileCheck(file))) return true;
    if (m_reportedMissing.insert(file).second) engine::log("audio: no sound file \"%s\", silent", file.c_str());
    return false;
}

void AudioEngine::send(AudioCommand c) { m_backend->execute(c); }

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (!exists(file)) return;
    m_preloadedMusic.insert(file);
    send(command(AudioCommand::Kind::PreloadMusic, file));
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!exists(file)) {
        // The old track gives way even though the new one cannot play.
        if (m_musicState != MusicState::Stopped) stopBackgroundMusic(false);
        return;
    }
    // No StopMusic is sent for a track that is still playing or paused, so a backend has to take
    // PlayMusic as replacing the current one.
    m_music = file;
    m_musicLoop = loop;
    m_musicState = MusicState::Playing;
    m_preloadedMusic.insert(file);
    AudioCommand c = command(AudioCommand::Kind::PlayMusic, file);
    c.loop = loop;
    c.volume = m_musicVolume;
    send(c);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // The command copies the track name before m_music is cleared below. With nothing playing,
    // StopMusic still goes out, with an empty file name.
    AudioCommand c = command(AudioCommand::Kind::StopMusic, m_music);
    c.releaseData = releaseData;
    if (releaseData && !m_music.empty()) m_preloadedMusic.erase(m_music);
    m_music.clear();
    m_musicLoop = false;
    m_musicState = MusicState::Stopped;
    send(c);
}

void AudioEngine::pauseBackgroundMusic() {
    // Only a playing track can be paused, so a second pause or one after a stop sends nothing.
    if (m_musicState != MusicState::Playing) return;
    m_musicState = MusicState::Paused;
    send(command(AudioCommand::Kind::PauseMusic, m_music));
}

void AudioEngine::resumeBackgroundMusic() {
    if (m_musicState != MusicState::Paused) return;
    m_musicState = MusicState::Playing;
    send(command(AudioCommand::Kind::ResumeMusic, m_music));
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is kept because each later PlayMusic carries it too: 1.5 is stored and
    // sent as 1.
    m_musicVolume = clampVolume(volume);
    AudioCommand c = command(AudioCommand::Kind::MusicVolume);
    c.volume = m_musicVolume;
    send(c);
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (!exists(file)) return;
    m_preloadedEffects.insert(file);
    send(command(AudioCommand::Kind::PreloadEffect, file));
}

void AudioEngine::unloadEffect(const std::string& file) {
    // erase() returns 0 for a file that was not preloaded or played, so the backend gets no unload
    // for it.
    if (!m_preloadedEffects.erase(file)) return;
    send(command(AudioCommand::Kind::UnloadEffect, file));
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!exists(file)) return 0;
    unsigned id = m_nextEffectId++;
    // Unsigned overflow wraps to 0: after 4294967295 with a 32-bit unsigned, the next id is 1.
    if (m_nextEffectId == 0) m_nextEffectId = 1;  // 0 stays "nothing played"
    m_preloadedEffects.insert(file);
    // Only loops are kept, so stopping, pausing or resuming the id of a one-shot effect finds no
    // entry and does nothing.
    if (loop) m_effects[id] = Effect{file, true, false, pitch, pan, gain};
    AudioCommand c = command(AudioCommand::Kind::PlayEffect, file);
    c.effectId = id;
    c.loop = loop;
    c.pitch = pitch;
    // Pan and gain are limited in the command: pan 1.5 goes out as 1 and gain -0.5 as 0, while
    // pitch passes unchanged.
    c.pan = std::clamp(pan, -1.f, 1.f);
    c.gain = std::max(gain, 0.f);
    c.volume = m_effectsVolume;
    send(c);
    return id;
}

void AudioEngine::stopEffect(unsigned effectId) {
    auto it = m_effects.find(effectId);
    if (it == m_effects.end()) return;
    // The file name has to be copied into the command before erase() destroys the entry that holds
    // it.
    AudioCommand c = command(AudioCommand::Kind::StopEffect, it->second.file);
    c.effectId = effectId;
    m_effects.erase(it);
    send(c);
}

void AudioEngine::pauseEffect(unsigned effectId) {
    auto it = m_effects.find(effectId);
    if (it == m_effects.end() || it->second.paused) return;
    it->second.paused = true;
    AudioCommand c = command(AudioCommand::Kind::PauseEffect, it->second.file);
    c.effectId = effectId;
    send(c);
}

void AudioEngine::resumeEffect(unsigned effectId) {
    auto it = m_effects.find(effectId);
    if (it == m_effects.end() || !it->second.paused) return;
    it->second.paused = false;
    AudioCommand c = command(AudioCommand::Kind::ResumeEffect, it->second.file);
    c.effectId = effectId;
    send(c);
}

void AudioEngine::stopAllEffects() {
    // stopEffect() erases from m_effects, so looping over the map itself would invalidate the
    // iterator; a list of ids avoids that. Sorting merges both groups into id order: playing 1, 4
    // and paused 2 give 1, 4, 2 and then 1, 2, 4.
    std::vector<unsigned> ids = getPlayingEffects();
    for (const auto& [id, effect] : m_effects)
        if (effect.paused) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (unsigned id : ids) stopEffect(id);
}

void AudioEngine::pauseAllEffects() {
    for (unsigned id : getPlayingEffects()) pauseEffect(id);
}

void AudioEngine::resumeAllEffects() {
    std::vector<unsigned> paused;
    for (const auto& [id, effect] : m_effects)
        if (effect.paused) paused.push_back(id);
    for (unsigned id : paused) resumeEffect(id);
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    AudioCommand c = command(AudioCommand::Kind::EffectsVolume);
    c.volume = m_effectsVolume;
    send(c);
}

bool AudioEngine::isEffectPlaying(unsigned effectId) const {
    auto it = m_effects.find(effectId);
    return it != m_effects.end() && !it->second.paused;
}

// The pointer refers to the map's own entry and stays valid until that effect is stopped or the
// engine ends; adding other effects does not move it.
const AudioEngine::Effect* AudioEngine::getEffect(unsigned effectId) const {
    auto it = m_effects.find(effectId);
    return it == m_effects.end() ? nullptr : &it->second;
}

// The ids come out in ascending order because the map is sorted by id.
std::vector<unsigned> AudioEngine::getPlayingEffects() const {
    std::vector<unsigned> ids;
    for (const auto& [id, effect] : m_effects)
        if (!effect.paused) ids.push_back(id);
    return ids;
}

}  // namespace audio
