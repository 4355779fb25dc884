#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testkit {

// Collects every log line written while it lives (from any thread) instead of printing it.
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // Lines that contain the text.
    std::vector<std::string> linesWith(std::string_view text) const;
    // Whether any line contains the text.
    bool contains(std::string_view text) const;
    // Forgets the lines collected so far.
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    Log::Sink m_previous;
};

}  // namespace engine::testkit
