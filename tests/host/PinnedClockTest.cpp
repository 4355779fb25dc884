// A pinned run's clocks: a second every 59 frames of play; the frames a screen is made in, and the
// frame that shows it, leave them where the frame that asked for it had them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "PinnedClock.h"
#include "engine/base/Clock.h"

namespace {

constexpr std::int64_t kStart = 1767225600;
constexpr std::int64_t kNanosPerSecond = 1000000000;

class PinnedClocks : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Clock::setWallOverride(std::nullopt);
        engine::Clock::setMonotonicOverride(std::nullopt);
    }
};

TEST_F(PinnedClocks, ASecondEveryFiftyNineFramesOfPlay) {
    PinnedClock clock(kStart);
    clock.start();
    EXPECT_EQ(engine::Clock::wallSeconds(), kStart);
    EXPECT_EQ(engine::Clock::nowNanos(), kStart * kNanosPerSecond);
    for (int frame = 0; frame < 58; ++frame) clock.afterFrame(false);
    EXPECT_EQ(engine::Clock::wallSeconds(), kStart);
    // 58/59 s, rounded down to the nanosecond.
    EXPECT_EQ(engine::Clock::nowNanos(), kStart * kNanosPerSecond + 983050847);
    clock.afterFrame(false);
    EXPECT_EQ(engine::Clock::wallSeconds(), kStart + 1);
    EXPECT_EQ(engine::Clock::nowNanos(), (kStart + 1) * kNanosPerSecond);
}

// A phone left for a while, or a run started again where the one before ended: both clocks move
// on at once and go on with the frames from there.
TEST_F(PinnedClocks, MovedOnAtOnceBothGoOnFromThere) {
    PinnedClock clock(kStart);
    clock.start();
    for (int frame = 0; frame < 59 + 30; ++frame) clock.afterFrame(false);
    clock.advance(86400 + 5);
    EXPECT_EQ(clock.wallSeconds(), kStart + 1 + 86400 + 5);
    EXPECT_EQ(engine::Clock::wallSeconds(), kStart + 1 + 86400 + 5);
    // 89 frames of play: 1 s and 30/59 s.
    EXPECT_EQ(engine::Clock::nowNanos(), (kStart + 86400 + 5) * kNanosPerSecond + 89 * kNanosPerSecond / 59);
    for (int frame = 0; frame < 29; ++frame) clock.afterFrame(false);
    EXPECT_EQ(engine::Clock::wallSeconds(), kStart + 2 + 86400 + 5);
}

TEST_F(PinnedClocks, FramesThatMakeAScreenDoNotMoveThem) {
    PinnedClock clock(kStart);
    clock.start();
    for (int frame = 0; frame < 58; ++frame) clock.afterFrame(false);
    // The frame that asks for a screen ends building, as do its parts' frames; the show's does not.
    for (int frame = 0; frame < 5; ++frame) {
        clock.afterFrame(true);
        EXPECT_EQ(engine::Clock::wallSeconds(), kStart);
        EXPECT_EQ(clock.framesOfPlay(), 58);
    }
    clock.afterFrame(false);
    EXPECT_EQ(engine::Clock::wallSeconds(), kStart + 1) << "the 59th frame of play";
    EXPECT_EQ(clock.framesOfPlay(), 59);
}

}  // namespace
