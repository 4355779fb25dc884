#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class LogCapture;
}  // namespace engine

// Where the engine's log goes while the host runs: standard error or a file, and to one
// listener (the script's wait-log). The sink before it comes back when it goes.
class HostLog final {
public:
    HostLog() = default;
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    // Installs the sink; false when the file cannot be opened for writing.
    bool open(const std::string& file);
    void setListener(std::function<void(std::string_view)> listener) { m_listener = std::move(listener); }
    // The listener's form for a capture's lines at once: one call for the batch instead of one a
    // line. Without it, the listener hears a batch's lines one at a time.
    void setBatchListener(std::function<void(const engine::LogCapture&)> listener) {
        m_batchListener = std::move(listener);
    }
    // Writes what the log file holds in its buffer; the host calls it between frames, so that a
    // frame's lines reach the file after the frame and the frame itself makes no write.
    void flush();

private:
    // What the log file has not been given yet goes to it (the log's lock held).
    void writePending();
    // One line into the pending lines; onto standard error, its stream's lock held.
    void pend(std::string_view line);
    static void writeUnlocked(std::string_view line);
    // A capture's lines at once: one line end after each, as the single lines get.
    void pendAll(const engine::LogCapture& lines);
    void writeAllToStderr(const engine::LogCapture& lines);
    void hearAll(const engine::LogCapture& lines) const;

    std::FILE* m_file = nullptr;
    // The lines not in the file yet, with room for the busiest frames, which write them once,
    // between frames. A line costs a copy here: no stream lock and no stream call per line.
    std::string m_pending;
    bool m_installed = false;
    std::function<void(std::string_view)> m_listener;
    std::function<void(const engine::LogCapture&)> m_batchListener;
};
