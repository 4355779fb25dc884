/*
 * Formats log lines and passes them to whoever takes them. log() tries the hand-written formatter
 * first, then vsnprintf on the stack, then a heap buffer, and each path ends in Log::write. There
 * a capture on the calling thread gets the line first; otherwise it goes out under the lock in
 * LogState, which the setters take as well.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/LogFormat.h"
#include "engine/base/LogState.h"

namespace engine {

void log(const char* format, ...) {
    char stackBuf[1024];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The usual line is written by hand; vsnprintf writes the rest from the copy.
    const int written = LogFormat::write(stackBuf, sizeof stackBuf, format, args);
    va_end(args);
    if (written >= 0) {
        va_end(copy);
        Log::write(std::string_view(stackBuf, static_cast<std::size_t>(written)));
        return;
    }
    // Each vsnprintf uses up its argument list, and a long line needs a second pass, so another
    // copy is set aside first.
    va_list again;
    va_copy(again, copy);
    int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, copy);
    va_end(copy);
    if (n < 0) {
        va_end(again);
        return;
    }
    // The length excludes the closing NUL: 1023 characters still fit the buffer, 1024 need the
    // heap.
    if (static_cast<std::size_t>(n) < sizeof stackBuf) {
        va_end(again);
        Log::write(std::string_view(stackBuf, static_cast<std::size_t>(n)));
        return;
    }
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, again);
    va_end(again);
    Log::write(std::string_view(big.data(), static_cast<std::size_t>(n)));
}

void Log::write(std::string_view line) {
    // Asked before locking, since a capture belongs to the calling thread alone.
    if (LogCapture::keep(line)) return;
    LogState& state = LogState::instance();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.writeHeld(line);
}

Log::Sink Log::setSink(Sink sink) {
    LogState& state = LogState::instance();
    // Lines are written under the same lock, so one in progress finishes with the old sink before
    // the swap.
    std::lock_guard<std::mutex> lock(state.mutex);
    Sink old = std::move(state.sink);
    state.sink = std::move(sink);
    // A form for many lines belongs to the sink it came with.
    state.linesSink = nullptr;
    return old;
}

void Log::setQuiet(bool quiet) {
    LogState& state = LogState::instance();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.quiet = quiet;
}

void Log::whileHeld(const std::function<void()>& work) {
    // The mutex is not recursive: `work` must not call setSink or setQuiet, nor log a line unless
    // a capture on this thread takes it.
    std::lock_guard<std::mutex> lock(LogState::instance().mutex);
    if (work) work();
}

}  // namespace engine
