#include "engine/base/LogCapture.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
thread_local LogCapture* running = nullptr;
}  // namespace

LogCapture::~LogCapture() { stop(); }

void LogCapture::start() {
    if (m_running) return;
    m_previous = running;
    running = this;
    m_running = true;
}

void LogCapture::stop() {
    if (!m_running) return;
    // Stopped on the thread it started on, innermost first.
    if (running == this) running = m_previous;
    m_previous = nullptr;
    m_running = false;
}

void LogCapture::writeAll() const {
    for (std::size_t i = 0; i < m_ends.size(); ++i) Log::write(line(i));
}

std::string_view LogCapture::line(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_text).substr(begin, m_ends[i] - begin);
}

bool LogCapture::keep(std::string_view line) {
    LogCapture* capture = running;
    if (capture == nullptr) return false;
    capture->m_text.append(line);
    capture->m_ends.push_back(capture->m_text.size());
    return true;
}

}  // namespace engine
