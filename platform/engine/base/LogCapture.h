#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The lines one thread logs while a capture runs there, kept instead of written: work done off
// the frame (a reply read on the HTTP client's thread) hands its lines to the frame that takes
// its result, which writes them where they would have come had the work run there.
class LogCapture final {
public:
    LogCapture() = default;
    ~LogCapture();
    // The capture is bound to the thread it runs on while it runs.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // From now on this thread's lines are kept here (a capture already running on the thread
    // waits until this one stops).
    void start();
    void stop();

    // The kept lines, written in the order they were logged.
    void writeAll() const;
    std::size_t size() const { return m_ends.size(); }
    std::string_view line(std::size_t i) const;

    // Keeps the line when a capture runs on this thread; false when none does.
    static bool keep(std::string_view line);

private:
    std::string m_text;
    std::vector<std::size_t> m_ends;  // where each line ends in m_text
    LogCapture* m_previous = nullptr;
    bool m_running = false;
};

}  // namespace engine
