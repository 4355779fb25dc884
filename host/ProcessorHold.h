// Keeps a thread's processor busy while that thread waits on something outside the process.
// Under a hypervisor a processor that goes idle is handed to other work, and what runs next on it
// finds caches that someone else filled. The holding thread only pauses, in the lowest scheduling
// class, so any other thread of the process takes the processor from it at once, and it leaves
// the caches as they were.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class ProcessorHold final {
public:
    ProcessorHold();
    ~ProcessorHold();
    ProcessorHold(const ProcessorHold&) = delete;
    ProcessorHold& operator=(const ProcessorHold&) = delete;

    // Starts holding the processor the calling thread runs on.
    void hold();
    // Ends the hold; when it returns the holding thread has stopped pausing.
    void release();

    // Holds the processor for as long as it lives.
    class Scope final {
    public:
        explicit Scope(ProcessorHold& hold) : m_hold(hold) { m_hold.hold(); }
        ~Scope() { m_hold.release(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ProcessorHold& m_hold;
    };

    // How many pauses the holding thread has made in all.
    std::uint64_t pauses() const { return m_pauses.load(std::memory_order_relaxed); }

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_pausing = false;
    bool m_quit = false;
    int m_processor = -1;
    std::atomic<bool> m_keepPausing{false};
    std::atomic<std::uint64_t> m_pauses{0};
    std::thread m_thread;
};
