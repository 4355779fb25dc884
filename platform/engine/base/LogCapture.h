#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The lines one thread logs while a capture runs there, kept instead of written: work done off
// the frame (a reply read on the HTTP client's thread) hands its lines to the frame that takes
// its result, which writes them where they would have come had the work run there.
class LogCapture final {
public:
    // A log sink's form for a capture's lines at once, called under the log's lock.
    using LinesSink = std::function<void(const LogCapture& lines)>;

    LogCapture() = default;
    ~LogCapture();
    // The capture is bound to the thread it runs on while it runs.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // From now on this thread's lines are kept here (a capture already running on the thread
    // waits until this one stops).
    void start();
    void stop();

    // The kept lines, written in the order they were logged under one lock of the log, so that
    // no other thread's line comes between them; a capture running on this thread keeps them.
    void writeAll() const;
    std::size_t size() const { return m_ends.size(); }
    std::string_view line(std::size_t i) const;
    // The kept lines as they stand, each followed by '\n'.
    std::string_view text() const { return m_text; }

    // Keeps the line when a capture runs on this thread; false when none does.
    static bool keep(std::string_view line);
    // Gives the installed log sink a form that takes a capture's lines at once; Log::setSink
    // drops it with the sink it belongs to. Without one, the sink takes them one at a time.
    static void setLinesSink(LinesSink sink);

private:
    // Hands the lines to the capture running on this thread; false when none does.
    bool keptByRunning() const;

    std::string m_text;
    std::vector<std::size_t> m_ends;  // where each line ends in m_text, before its '\n'
    LogCapture* m_previous = nullptr;
    bool m_running = false;
};

}  // namespace engine
