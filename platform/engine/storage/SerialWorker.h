#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {

// Runs jobs on a thread of its own, one after another in the order they were posted, so that the
// caller does not wait for the disk. The thread starts with the first job. wait() blocks until
// every job posted so far is done.
//
// A forked child has none of its parent's threads: the parent's worker is left alone there (kept
// reachable, never joined) and the child starts its own with its first job. Jobs the parent had
// not finished when it forked count as failed in the child, since nothing tells whether they ran.
class SerialWorker final {
public:
    // A job tells whether it did what it was posted for.
    using Job = std::function<bool()>;

    // `name`: the thread's (a literal; at most 15 bytes are kept).
    explicit SerialWorker(const char* name = "serial-worker");
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(Job job);
    // True when every job done since the wait before returned true.
    bool wait();
    // Whether a job posted is not finished yet.
    bool busy() const;

private:
    struct State;
    State& state();
    const char* m_name;
    State* m_state = nullptr;
    uint64_t m_forkGeneration = 0;
    // Jobs left unfinished by the parent of a forked child.
    bool m_lostJobs = false;
};

}  // namespace engine
