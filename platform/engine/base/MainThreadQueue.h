#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Functions that other threads hand to the main thread. The director runs them at the start of
// each frame, in the order they were posted.
class MainThreadQueue final {
public:
    static MainThreadQueue& instance();

    void post(std::function<void()> fn);
    // Runs what was queued before the call; functions posted while draining wait for the next
    // drain. Returns how many ran.
    std::size_t drain();
    std::size_t pending() const;
    // How many functions were ever posted: a caller that finds it unchanged since its own post
    // knows nothing was queued behind that post.
    std::uint64_t postCount() const;

    // The thread that created the queue (the first caller of instance()) is the main thread.
    bool isMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    void adoptCurrentThreadAsMain() { m_mainThread = std::this_thread::get_id(); }

private:
    MainThreadQueue();
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
    std::uint64_t m_posts = 0;
    std::thread::id m_mainThread;
};

}  // namespace engine
