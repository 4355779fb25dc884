/*
 * Creates the shared log state on first use and routes a finished line: an installed sink gets it
 * without a newline even when quiet is on, while stderr gets one added.
 */
#include "engine/base/LogState.h"

#include <cstdio>

namespace engine {

LogState& LogState::instance() {
    static LogState* const state = new LogState();
    return *state;
}

void LogState::writeHeld(std::string_view line) const {
    if (sink) {
        sink(line);
    } else if (!quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

}  // namespace engine
