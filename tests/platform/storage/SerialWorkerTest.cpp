#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/SerialWorker.h"

using engine::SerialWorker;

namespace {

// Jobs posted in one go, each with the result it gives, then a wait.
struct RoundCase {
    const char* name;
    std::vector<bool> results;
    bool waitSays;
};

class SerialWorkerRounds : public ::testing::TestWithParam<RoundCase> {};

// A job that runs until it is let go.
struct HeldJob {
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};

    // Posts it and returns once it runs.
    void postTo(SerialWorker& worker) {
        worker.post([this] {
            started = true;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        });
        while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

}  // namespace

// Each job runs once, in the order posted, on another thread than the poster's; the wait after
// them tells whether every one succeeded, and the wait after that starts clean.
TEST_P(SerialWorkerRounds, RunInOrderAndReportWhetherAllSucceeded) {
    const RoundCase& c = GetParam();
    SerialWorker worker;
    std::mutex mutex;
    std::vector<int> ran;
    std::atomic<int> onCaller{0};
    const std::thread::id caller = std::this_thread::get_id();
    for (std::size_t i = 0; i < c.results.size(); ++i) {
        worker.post([&, i] {
            // Slow enough that later posts queue up behind it.
            std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 20 : 0));
            if (std::this_thread::get_id() == caller) onCaller.fetch_add(1);
            std::lock_guard<std::mutex> lock(mutex);
            ran.push_back(static_cast<int>(i));
            return c.results[i];
        });
    }
    EXPECT_EQ(worker.wait(), c.waitSays);
    std::vector<int> expected;
    for (std::size_t i = 0; i < c.results.size(); ++i) expected.push_back(static_cast<int>(i));
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(onCaller.load(), 0);
    EXPECT_TRUE(worker.wait());
    worker.post([] { return true; });
    EXPECT_TRUE(worker.wait());
}

INSTANTIATE_TEST_SUITE_P(Rounds, SerialWorkerRounds,
                         ::testing::Values(RoundCase{"none", {}, true}, RoundCase{"oneGood", {true}, true},
                                           RoundCase{"oneFailed", {false}, false},
                                           RoundCase{"failureInTheMiddle", {true, false, true, true}, false},
                                           RoundCase{"manyGood", std::vector<bool>(50, true), true}),
                         [](const ::testing::TestParamInfo<RoundCase>& info) { return info.param.name; });

// A child forked while the parent's job runs has no worker thread: its wait does not hang, tells
// that the job it cannot know about failed, and its own jobs run. The parent's job runs on.
TEST(SerialWorker, AForkedChildCountsTheParentsJobInFlightAsFailed) {
    SerialWorker worker;
    HeldJob held;
    held.postTo(worker);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        if (worker.wait()) ::_exit(1);
        bool ran = false;
        worker.post([&ran] { return ran = true; });
        ::_exit(worker.wait() && ran ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    held.release = true;
    EXPECT_TRUE(worker.wait());
}

// Busy from a post until its job is done: before any post, while a job runs and while one waits
// behind it, and not once the wait has returned.
TEST(SerialWorker, IsBusyFromAPostUntilItsJobIsDone) {
    SerialWorker worker;
    EXPECT_FALSE(worker.busy());
    HeldJob held;
    held.postTo(worker);
    worker.post([] { return true; });
    EXPECT_TRUE(worker.busy());
    held.release = true;
    EXPECT_TRUE(worker.wait());
    EXPECT_FALSE(worker.busy());
}
