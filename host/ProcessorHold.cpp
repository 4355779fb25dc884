/*
 * A background thread sleeps on the condition variable until hold() names a processor, pins itself
 * there and pauses in a loop until release() clears m_keepPausing. m_mutex guards the plain flags
 * and the processor number; the loop itself runs unlocked and touches only the two atomics.
 */
#include "ProcessorHold.h"

#include <pthread.h>
#include <sched.h>

// m_thread is the last member declared, so the mutex, the condition variable and the flags exist
// before run() uses them.
ProcessorHold::ProcessorHold() : m_thread([this] { run(); }) {}

ProcessorHold::~ProcessorHold() {
    // The pause loop does not look at m_quit, so the hold has to end first or join() would never
    // return.
    release();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ProcessorHold::hold() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_held) return;
        m_held = true;
        m_processor = sched_getcpu();
        m_keepPausing.store(true, std::memory_order_relaxed);
    }
    m_changed.notify_all();
}

void ProcessorHold::release() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_held) return;
    m_held = false;
    m_keepPausing.store(false, std::memory_order_relaxed);
    // Waiting blocks this thread, so the holder gets the processor back long enough to stop.
    m_changed.wait(lock, [this] { return !m_pausing; });
}

void ProcessorHold::run() {
    // Any other thread that wants the processor preempts this one.
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
    pthread_setname_np(pthread_self(), "processor-hold");
    int placedOn = -1;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_quit || m_held; });
        if (m_quit) return;
        if (m_processor >= 0 && m_processor != placedOn) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(m_processor, &set);
            if (pthread_setaffinity_np(pthread_self(), sizeof set, &set) == 0) placedOn = m_processor;
        }
        // Set before the lock is dropped, so a release() that gets the lock next sees it and
        // waits.
        m_pausing = true;
        lock.unlock();
        std::uint64_t made = 0;
        while (m_keepPausing.load(std::memory_order_relaxed)) {
            __builtin_ia32_pause();
            // Counted in blocks to touch the shared counter rarely: 2500 pauses add 1024 twice
            // here and the remaining 452 after the loop.
            if ((++made & 1023) == 0) m_pauses.fetch_add(1024, std::memory_order_relaxed);
        }
        m_pauses.fetch_add(made & 1023, std::memory_order_relaxed);
        lock.lock();
        m_pausing = false;
        m_changed.notify_all();
    }
}
