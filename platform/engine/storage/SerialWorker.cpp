/*
 * Runs posted jobs on one thread, started on demand, and keeps working after the process forks.
 * Callers and the thread share a State: post queues a job and counts it, the run loop takes it out
 * and runs it unlocked, and wait sleeps until the count is back at 0. A fork counter, raised in
 * the child, tells a worker there that its State belongs to a thread that does not exist in this
 * process.
 */
#include "engine/storage/SerialWorker.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/BackgroundThread.h"

namespace engine {

namespace {

std::atomic<uint64_t> g_forkGeneration{0};
std::once_flag g_forkHandler;

void noteFork() { g_forkGeneration.fetch_add(1); }

std::mutex g_abandonedMutex;
std::vector<void*> g_abandoned;  // workers inherited from a parent process

}  // namespace

struct SerialWorker::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<Job> queue;
    // Posted and not finished; read without the lock in a forked child, whose copy of the mutex
    // may be held by a thread that is not there.
    std::atomic<std::size_t> unfinished{0};
    bool stop = false;
    bool allDone = true;
    std::thread thread;

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !queue.empty(); });
            // The queue is empty here only after a stop, so jobs already posted still run before
            // the thread ends.
            if (queue.empty()) return;
            Job job = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            const bool ok = job();
            // Frees what the job captured before it is counted as finished, so a wait for it does
            // not return while its captures are alive.
            job = nullptr;
            lock.lock();
            allDone = allDone && ok;
            if (unfinished.fetch_sub(1) == 1) done.notify_all();
        }
    }
};

SerialWorker::SerialWorker(const char* name) : m_name(name) {
    std::call_once(g_forkHandler, [] { pthread_atfork(nullptr, nullptr, noteFork); });
    m_forkGeneration = g_forkGeneration.load();
}

SerialWorker::~SerialWorker() {
    // In a forked child there is no thread to join and the copied mutex may stay locked for good,
    // so the State is not touched.
    if (!m_state || m_forkGeneration != g_forkGeneration.load()) return;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stop = true;
    }
    m_state->wake.notify_all();
    if (m_state->thread.joinable()) m_state->thread.join();
    delete m_state;
}

SerialWorker::State& SerialWorker::state() {
    const uint64_t generation = g_forkGeneration.load();
    if (m_state && m_forkGeneration != generation) {
        // If the parent had two jobs unfinished at the fork, the child's first wait returns false;
        // the next returns true unless a newer job failed.
        m_lostJobs = m_lostJobs || m_state->unfinished.load() != 0;
        std::lock_guard<std::mutex> lock(g_abandonedMutex);
        g_abandoned.push_back(m_state);
        m_state = nullptr;
    }
    m_forkGeneration = generation;
    if (!m_state) m_state = new State;
    return *m_state;
}

void SerialWorker::post(Job job) {
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.queue.push_back(std::move(job));
        s.unfinished.fetch_add(1);
        if (!s.thread.joinable()) s.thread = std::thread([&s, name = m_name] {
            markBackgroundThread(name);
            s.run();
        });
    }
    s.wake.notify_one();
}

bool SerialWorker::busy() const {
    // A forked child's copy of its parent's worker runs nothing; its next wait reports the jobs.
    return m_state && m_forkGeneration == g_forkGeneration.load() && m_state->unfinished.load() != 0;
}

bool SerialWorker::wait() {
    if (!m_state && m_forkGeneration == g_forkGeneration.load()) return true;
    State& s = state();
    bool ok;
    {
        std::unique_lock<std::mutex> lock(s.mutex);
        s.done.wait(lock, [&s] { return s.unfinished.load() == 0; });
        ok = s.allDone;
        s.allDone = true;
    }
    ok = ok && !m_lostJobs;
    m_lostJobs = false;
    return ok;
}

}  // namespace engine
