#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Director;
}  // namespace engine

// Times each frame of a run on the steady clock and keeps the slowest, with the screen it ran,
// so that a run can say how far its heaviest frame stays under the frame budget. The host waits
// for each reply inside the frame that sent the request; that wait is the server's, not the
// game's, and is left out.
class FrameTimer final {
public:
    // `waited`: the time spent waiting for replies so far.
    // `over`: frames longer than this are listed on `overOut` as they end.
    explicit FrameTimer(std::function<std::chrono::nanoseconds()> waited,
                        std::optional<std::chrono::microseconds> over = std::nullopt, std::FILE* overOut = stderr)
        : m_waited(std::move(waited)), m_over(over), m_overOut(overOut) {}

    void beforeFrame();
    // After the frame numbered `frame`: keeps it when it is the slowest so far.
    void afterFrame(const engine::Director& director, long frame);

    // "slowest frame: <us> us at frame <n> in <Screen>, <p> % of the 1/59 s budget", or an
    // empty text when no frame ran.
    std::string line() const;

private:
    std::function<std::chrono::nanoseconds()> m_waited;
    std::optional<std::chrono::microseconds> m_over;
    std::FILE* m_overOut;
    std::chrono::steady_clock::time_point m_start{};
    std::chrono::nanoseconds m_waitedBefore{0};
    std::chrono::nanoseconds m_slowest{-1};
    long m_frame = -1;
    std::string m_screen;
};
