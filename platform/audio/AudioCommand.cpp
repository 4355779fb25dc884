/*
 * Maps each command kind to a fixed, readable name, for example PlayMusic to "play-music", for
 * printouts of commands.
 */
#include "audio/AudioCommand.h"

namespace audio {

// The result points to a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* toString(AudioCommand::Kind kind) {
    switch (kind) {
        case AudioCommand::Kind::PreloadMusic: return "preload-music";
        case AudioCommand::Kind::PlayMusic: return "play-music";
        case AudioCommand::Kind::StopMusic: return "stop-music";
        case AudioCommand::Kind::PauseMusic: return "pause-music";
        case AudioCommand::Kind::ResumeMusic: return "resume-music";
        case AudioCommand::Kind::MusicVolume: return "music-volume";
        case AudioCommand::Kind::PreloadEffect: return "preload-effect";
        case AudioCommand::Kind::UnloadEffect: return "unload-effect";
        case AudioCommand::Kind::PlayEffect: return "play-effect";
        case AudioCommand::Kind::StopEffect: return "stop-effect";
        case AudioCommand::Kind::PauseEffect: return "pause-effect";
        case AudioCommand::Kind::ResumeEffect: return "resume-effect";
        case AudioCommand::Kind::EffectsVolume: return "effects-volume";
    }
    // Reached only when the value matches no case, such as an integer cast to Kind, so callers
    // never get a null pointer.
    return "?";
}

}  // namespace audio
