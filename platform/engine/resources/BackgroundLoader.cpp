#include "engine/resources/BackgroundLoader.h"

#include <exception>

#include "engine/base/BackgroundThread.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/resources/FileUtils.h"

namespace engine {

BackgroundLoader& BackgroundLoader::getInstance() {
    // What jobs use is made first, so that it outlives the worker.
    MainThreadQueue::instance();
    FileUtils::getInstance();
    static BackgroundLoader instance;
    return instance;
}

BackgroundLoader::~BackgroundLoader() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void BackgroundLoader::post(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_quit) return;
        m_jobs.push_back(std::move(job));
        if (!m_worker.joinable()) m_worker = std::thread([this] {
            markBackgroundThread("loads-ahead");
            workerLoop();
        });
    }
    m_wake.notify_one();
}

void BackgroundLoader::finishAll() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && m_running == 0; });
}

std::size_t BackgroundLoader::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.size() + m_running;
}

void BackgroundLoader::workerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
        if (m_quit) return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_running;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            log("BackgroundLoader: a load failed (%s)", e.what());
        } catch (...) {
            log("BackgroundLoader: a load failed");
        }
        job = nullptr;  // what the job held goes before it counts as done
        lock.lock();
        --m_running;
        if (m_jobs.empty() && m_running == 0) m_idle.notify_all();
    }
}

}  // namespace engine
