/*
 * Swaps the global log sink for one that stores lines under a mutex, and restores the previous
 * sink on destruction. Captures therefore nest, provided they end in reverse order.
 */
#include "testing/LogCapture.h"

namespace engine::testkit {

LogCapture::LogCapture() {
    m_previous = Log::setSink([this](std::string_view line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.emplace_back(line);
    });
}

LogCapture::~LogCapture() { Log::setSink(std::move(m_previous)); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogCapture::linesWith(std::string_view text) const {
    std::vector<std::string> out;
    // lines() hands over a copy taken under the lock, so its strings can be moved out.
    for (std::string& line : lines()) {
        if (line.find(text) != std::string::npos) out.push_back(std::move(line));
    }
    return out;
}

bool LogCapture::contains(std::string_view text) const { return !linesWith(text).empty(); }

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

}  // namespace engine::testkit
