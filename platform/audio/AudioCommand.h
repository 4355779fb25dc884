#pragma once

#include <string>

namespace audio {

// One instruction the audio engine gave its backend: what would have reached the speakers.
struct AudioCommand {
    enum class Kind {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        EffectsVolume,
    };

    Kind kind = Kind::PlayMusic;
    std::string file;      // the name the caller gave, for commands about a file
    unsigned effectId = 0; // for effect commands
    bool loop = false;
    bool releaseData = false;  // StopMusic: the music's data is unloaded too
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
    float volume = 1.f;  // volume commands
};

const char* toString(AudioCommand::Kind kind);

}  // namespace audio
