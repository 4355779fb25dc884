/*
 * Collects a thread's log lines in one string plus a list of end offsets, and writes them out
 * later as a batch. Captures on a thread form a chain through m_previous with the innermost in
 * `running`, which is the one that keep() and keptByRunning() append to. The batch goes to the
 * lines sink if there is one, else line by line through LogState.
 */
#include "engine/base/LogCapture.h"

#include <mutex>

#include "engine/base/LogState.h"

namespace engine {

namespace {
thread_local LogCapture* running = nullptr;
}  // namespace

// Keeps the thread's `running` pointer from outliving the capture.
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
    if (m_ends.empty() || keptByRunning()) return;
    LogState& state = LogState::instance();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.linesSink) {
        state.linesSink(*this);
        return;
    }
    // The lock is already held here, so this calls writeHeld; Log::write would lock again.
    for (std::size_t i = 0; i < m_ends.size(); ++i) state.writeHeld(line(i));
}

std::string_view LogCapture::line(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : m_ends[i - 1] + 1;
    return std::string_view(m_text).substr(begin, m_ends[i] - begin);
}

bool LogCapture::keep(std::string_view line) {
    LogCapture* capture = running;
    if (capture == nullptr) return false;
    capture->m_text.append(line);
    capture->m_ends.push_back(capture->m_text.size());
    capture->m_text.push_back('\n');
    return true;
}

void LogCapture::setLinesSink(LinesSink sink) {
    LogState& state = LogState::instance();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.linesSink = std::move(sink);
}

bool LogCapture::keptByRunning() const {
    LogCapture* capture = running;
    if (capture == nullptr) return false;
    // Counted first: the running capture may be this one.
    const std::size_t count = m_ends.size();
    // Offsets shift by the text already there: with 5 bytes present, an end at 2 becomes 7.
    const std::size_t base = capture->m_text.size();
    capture->m_text.append(m_text);
    capture->m_ends.reserve(capture->m_ends.size() + count);
    for (std::size_t i = 0; i < count; ++i) capture->m_ends.push_back(base + m_ends[i]);
    return true;
}

}  // namespace engine
