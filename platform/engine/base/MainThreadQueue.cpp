/*
 * Takes functions from any thread under a mutex and runs them in batches on the thread that calls
 * drain().
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

MainThreadQueue::MainThreadQueue() : m_mainThread(std::this_thread::get_id()) {}

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(fn));
    ++m_posts;
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap. The functions run after it is released, so they can post
        // more work without deadlock, and that work lands in the emptied m_queue.
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_queue);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

std::uint64_t MainThreadQueue::postCount() const {
    // Draining does not lower this count, unlike pending().
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_posts;
}

}  // namespace engine
