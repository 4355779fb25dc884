// The processor hold pauses only between hold() and release(), and release() returns only once
// it has stopped: a frame that starts after it never shares its processor with the holder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "ProcessorHold.h"

namespace {

using namespace std::chrono_literals;

// The holder is in the lowest scheduling class: on a busy machine it may wait for its turn.
bool pausesGrowWithin(const ProcessorHold& holder, std::uint64_t from, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (holder.pauses() > from) return true;
        std::this_thread::sleep_for(1ms);
    }
    return holder.pauses() > from;
}

}  // namespace

TEST(ProcessorHold, PausesWhileHeldAndNotOnceReleased) {
    ProcessorHold holder;
    EXPECT_EQ(holder.pauses(), 0u);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(holder.pauses(), 0u) << "it paused before any hold";

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::uint64_t before = holder.pauses();
        holder.hold();
        EXPECT_TRUE(pausesGrowWithin(holder, before, 5000ms));
        holder.release();
        const std::uint64_t released = holder.pauses();
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(holder.pauses(), released) << "it went on pausing after the release";
    }
}

TEST(ProcessorHold, RepeatedCallsAndAnEndWhileHeldAreHarmless) {
    auto holder = std::make_unique<ProcessorHold>();
    holder->release();  // never held
    holder->hold();
    holder->hold();
    EXPECT_TRUE(pausesGrowWithin(*holder, 0, 5000ms));
    holder->release();
    holder->release();
    const std::uint64_t released = holder->pauses();
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(holder->pauses(), released);

    holder->hold();
    holder.reset();  // ends the hold and the thread
    SUCCEED();
}
