#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "audio/AudioBackend.h"

namespace audio {

// The built-in backend: makes no sound and keeps the most recent commands so that tests and
// tools can see what would have played. Older commands are dropped beyond the capacity so a
// long session does not grow without bound; total() still counts every command.
class RecordingAudioBackend final : public AudioBackend {
public:
    explicit RecordingAudioBackend(std::size_t capacity = 4096);

    void execute(const AudioCommand& command) override;

    const std::deque<AudioCommand>& commands() const { return m_commands; }
    std::vector<AudioCommand> commandsOfKind(AudioCommand::Kind kind) const;
    std::size_t total() const { return m_total; }
    void clear();

private:
    std::size_t m_capacity;
    std::size_t m_total = 0;
    std::deque<AudioCommand> m_commands;
};

}  // namespace audio
