#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    // Writes what the log file holds in its buffer; the host calls it between frames, so that a
    // frame's lines reach the file after the frame and the frame itself makes no write.
    void flush();

private:
    std::FILE* m_file = nullptr;
    // Room for the lines of the busiest frames, which write them once, between frames.
    std::vector<char> m_buffer;
    bool m_installed = false;
    std::function<void(std::string_view)> m_listener;
};
