/*
 * Counts frames of play and, on each change, sets both engine clocks anew from that count and the
 * pinned second.
 */
#include "PinnedClock.h"

#include "HostOptions.h"
#include "engine/base/Clock.h"

void PinnedClock::start() const { pin(); }

void PinnedClock::afterFrame(bool building) {
    if (!building) ++m_played;
    pin();
}

std::int64_t PinnedClock::wallSeconds() const { return m_seconds + m_played / HostOptions::kFramesPerSecond; }

void PinnedClock::advance(std::int64_t seconds) {
    m_seconds += seconds;
    pin();
}

void PinnedClock::pin() const {
    constexpr std::int64_t kNanosPerSecond = 1000000000;
    engine::Clock::setWallOverride(m_seconds + m_played / HostOptions::kFramesPerSecond);
    // Multiplying before dividing keeps the fraction of a second; divided first, this clock would
    // stand still between whole seconds.
    engine::Clock::setMonotonicOverride(m_seconds * kNanosPerSecond +
                                        std::int64_t{m_played} * kNanosPerSecond / HostOptions::kFramesPerSecond);
}
