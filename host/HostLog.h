#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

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

private:
    std::FILE* m_file = nullptr;
    bool m_installed = false;
    std::function<void(std::string_view)> m_listener;
};
