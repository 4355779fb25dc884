#pragma once

#include <cstdint>

// The clocks of a pinned run (--clock): the wall clock moves on a second every 59 frames of play,
// the monotonic one 1/59 s a frame of play (from the pinned second), so that round trips and
// debounces are timed in frames whatever the machine's load. A frame in which the screen in
// front stands still while the next one is made (and the frame that shows it) is no frame of
// play: the clocks read in those frames what they read in the frame that asked for the screen,
// so that a road plays the same however many frames its screens take to make.
class PinnedClock final {
public:
    explicit PinnedClock(std::int64_t seconds) : m_seconds(seconds) {}

    // Sets the clocks of the first frame.
    void start() const;
    // After a frame: `building` when a screen is still being made when it ends.
    void afterFrame(bool building);
    long framesOfPlay() const { return m_played; }
    // The wall clock's seconds now; moved on by `seconds` at once (a phone left for a while, or
    // a run started again where the one before ended), the monotonic clock with it.
    std::int64_t wallSeconds() const;
    void advance(std::int64_t seconds);

private:
    void pin() const;

    std::int64_t m_seconds;
    long m_played = 0;
};
