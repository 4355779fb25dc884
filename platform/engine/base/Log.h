#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// printf-style log line (UTF-8). Goes to stderr unless a sink is installed.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log final {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line as it stands (no formatting); a LogCapture running on this thread keeps
    // it instead.
    static void write(std::string_view line);
    // Replaces the sink; an empty function restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);
    // Lines written with quiet on still reach an installed sink, but not stderr.
    static void setQuiet(bool quiet);
    // Runs `work` while no line reaches the sink: the sink's owner empties what the sink keeps.
    static void whileHeld(const std::function<void()>& work);
};

}  // namespace engine
