#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One worker thread for loads asked for ahead of need (files to read and parse), so that the
// frame which needs them finds them done. Jobs run in the order posted. A job keeps its result in
// a store of its own that is safe across threads, or posts it to the main-thread queue; it never
// touches nodes, textures or the autorelease pool. A job's result must not depend on when it
// runs: whoever needs it and finds it missing does the load itself.
class BackgroundLoader final {
public:
    static BackgroundLoader& getInstance();

    ~BackgroundLoader();
    BackgroundLoader(const BackgroundLoader&) = delete;
    BackgroundLoader& operator=(const BackgroundLoader&) = delete;

    void post(std::function<void()> job);
    // Blocks until every job posted before the call has run. A scripted host calls it between
    // frames, so that a run is the same frame by frame on every machine; the game never does.
    void finishAll();
    // Jobs posted and not yet finished.
    std::size_t pending() const;

private:
    BackgroundLoader() = default;
    void workerLoop();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    std::size_t m_running = 0;
    bool m_quit = false;
    std::thread m_worker;
};

}  // namespace engine
