/*
 * Stores a copy of each executed command in a bounded queue, oldest first, beside a running count.
 */
#include "audio/RecordingAudioBackend.h"

namespace audio {

// A capacity of 0 becomes 1, so the latest command is always kept.
RecordingAudioBackend::RecordingAudioBackend(std::size_t capacity) : m_capacity(capacity ? capacity : 1) {}

void RecordingAudioBackend::execute(const AudioCommand& command) {
    ++m_total;
    m_commands.push_back(command);
    while (m_commands.size() > m_capacity) m_commands.pop_front();
}

std::vector<AudioCommand> RecordingAudioBackend::commandsOfKind(AudioCommand::Kind kind) const {
    std::vector<AudioCommand> out;
    for (const auto& c : m_commands)
        if (c.kind == kind) out.push_back(c);
    return out;
}

// Restarts the count as well; the capacity stays.
void RecordingAudioBackend::clear() {
    m_commands.clear();
    m_total = 0;
}

}  // namespace audio
