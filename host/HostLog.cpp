#include "HostLog.h"

#include "engine/base/Log.h"

HostLog::~HostLog() {
    if (m_installed) engine::Log::setSink({});
    if (m_file != nullptr) std::fclose(m_file);
}

bool HostLog::open(const std::string& file) {
    if (!file.empty()) {
        m_file = std::fopen(file.c_str(), "w");
        if (m_file == nullptr) return false;
    }
    std::FILE* out = m_file != nullptr ? m_file : stderr;
    engine::Log::setSink([this, out](std::string_view line) {
        std::fprintf(out, "%.*s\n", static_cast<int>(line.size()), line.data());
        if (m_listener) m_listener(line);
    });
    m_installed = true;
    return true;
}
