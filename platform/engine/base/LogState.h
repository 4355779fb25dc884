#pragma once

#include <mutex>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"

namespace engine {

// The log's lock and where its lines go, shared by Log's single lines and a capture's batch.
struct LogState final {
    // Never destroyed: a line logged while the program ends still finds it.
    static LogState& instance();

    // Writes one line where it goes; the caller holds `mutex`.
    void writeHeld(std::string_view line) const;

    std::mutex mutex;
    Log::Sink sink;
    // The sink's own form for a capture's lines; dropped whenever the sink is replaced.
    LogCapture::LinesSink linesSink;
    bool quiet = false;
};

}  // namespace engine
