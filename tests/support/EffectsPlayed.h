#pragma once

#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"

// The sound effects the recording audio engine played since it was last cleared, in order.
inline std::vector<std::string> effectsPlayed() {
    std::vector<std::string> files;
    for (const auto& command :
         audio::AudioEngine::getInstance()->getRecording()->commandsOfKind(audio::AudioCommand::Kind::PlayEffect)) {
        files.push_back(command.file);
    }
    return files;
}
