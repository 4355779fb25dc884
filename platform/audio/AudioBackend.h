#pragma once

#include "audio/AudioCommand.h"

namespace audio {

// Where the audio engine sends what should be heard. The engine keeps all state (what plays,
// what is paused, effect ids); a backend only renders the commands.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void execute(const AudioCommand& command) = 0;
};

}  // namespace audio
