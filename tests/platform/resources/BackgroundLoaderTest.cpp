/*
 * Posts small jobs to the shared BackgroundLoader and uses finishAll as the barrier after which
 * their results may be checked, for order, thread and survival of a throwing job.
 */
#include "engine/resources/BackgroundLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "testing/LogCapture.h"

namespace {

using engine::BackgroundLoader;

TEST(BackgroundLoader, RunsJobsInOrderOffTheCallingThreadAndFinishAllWaitsForThem) {
    BackgroundLoader& loader = BackgroundLoader::getInstance();
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    // The number and sleep are copied because the returned job outlives this call; the rest is
    // captured by reference and lives until finishAll returns.
    auto job = [&](int n, int sleepMillis) {
        return [&, n, sleepMillis] {
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMillis));
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(n);
            threads.push_back(std::this_thread::get_id());
        };
    };
    // The first job sleeps longest on purpose: run side by side, the jobs would end as 2, 3, 1.
    loader.post(job(1, 30));
    loader.post(job(2, 0));
    loader.post(job(3, 10));
    loader.finishAll();
    EXPECT_EQ(loader.pending(), 0u);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(BackgroundLoader, AJobThatThrowsIsLoggedAndTheNextStillRuns) {
    engine::testkit::LogCapture capture;
    BackgroundLoader& loader = BackgroundLoader::getInstance();
    bool ran = false;
    loader.post([] { throw std::runtime_error("unreadable"); });
    loader.post([&ran] { ran = true; });
    loader.finishAll();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(capture.contains("BackgroundLoader: a load failed (unreadable)"))
        << testing::PrintToString(capture.lines());
}

}  // namespace
