#include "engine/storage/FileSyncWorker.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A forked child has none of its parent's threads: a worker of the parent is left alone there
// (kept reachable, never joined) and the child starts its own on its first request.
std::atomic<uint64_t> g_forkGeneration{0};
std::once_flag g_forkHandler;

void noteFork() { g_forkGeneration.fetch_add(1); }

// Flushes one file; false when it exists but cannot be flushed.
bool syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        log("cannot open %s to flush it to the disk (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    int rc;
    do rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    const int err = errno;
    ::close(fd);
    if (rc != 0) log("flushing %s to the disk failed (%s)", path.c_str(), std::strerror(err));
    return rc == 0;
}

}  // namespace

struct FileSyncWorker::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<std::string> queue;
    bool busy = false;
    bool stop = false;
    bool allSynced = true;
    std::thread thread;

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !queue.empty(); });
            if (queue.empty()) return;
            std::string path = std::move(queue.front());
            queue.pop_front();
            busy = true;
            lock.unlock();
            const bool ok = syncFile(path);
            lock.lock();
            busy = false;
            allSynced = allSynced && ok;
            if (queue.empty()) done.notify_all();
        }
    }
};

namespace {
std::mutex g_abandonedMutex;
std::vector<void*> g_abandoned;  // workers inherited from a parent process
}  // namespace

FileSyncWorker::FileSyncWorker() {
    std::call_once(g_forkHandler, [] { pthread_atfork(nullptr, nullptr, noteFork); });
    m_forkGeneration = g_forkGeneration.load();
}

FileSyncWorker::~FileSyncWorker() {
    if (!m_state || m_forkGeneration != g_forkGeneration.load()) return;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stop = true;
    }
    m_state->wake.notify_all();
    if (m_state->thread.joinable()) m_state->thread.join();
    delete m_state;
}

FileSyncWorker::State& FileSyncWorker::state() {
    const uint64_t generation = g_forkGeneration.load();
    if (m_state && m_forkGeneration != generation) {
        std::lock_guard<std::mutex> lock(g_abandonedMutex);
        g_abandoned.push_back(m_state);
        m_state = nullptr;
    }
    m_forkGeneration = generation;
    if (!m_state) m_state = new State;
    return *m_state;
}

void FileSyncWorker::request(const std::string& path) {
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.queue.push_back(path);
        if (!s.thread.joinable()) s.thread = std::thread([&s] { s.run(); });
    }
    s.wake.notify_one();
}

bool FileSyncWorker::wait() {
    if (!m_state && m_forkGeneration == g_forkGeneration.load()) return true;
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.done.wait(lock, [&s] { return s.queue.empty() && !s.busy; });
    const bool ok = s.allSynced;
    s.allSynced = true;
    return ok;
}

}  // namespace engine
