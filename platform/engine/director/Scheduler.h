#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Runs callbacks as frame time passes. Each frame (update(dt)) it runs, in this order: the
// per-frame updates by priority (lower first; the action manager runs at the system priority,
// before everything else), then the timers in the order their targets were first scheduled.
//
// A timer fires at most once per frame. Its first firing is after `delay` seconds when a delay is
// given, else after one `interval` (an interval of 0 fires every frame); then `repeat` more times,
// each one `interval` after the last (REPEAT_FOREVER: until unscheduled). The callback receives
// the time since the timer last fired (or was scheduled). Time is kept in double precision and
// a step lands on a boundary within a few microseconds of it, so that 59 frames of 1/59 s make
// one second.
//
// Everything scheduled while update runs starts with the next frame; everything unscheduled
// while update runs does not run again, the current frame included. Pausing a target holds its
// updates and timers (time does not pass for them) until it is resumed.
class Scheduler final {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    // Two moments this close count as the same.
    static constexpr double TIME_EPSILON = 1e-5;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A key already scheduled for the target is replaced (and starts counting anew).
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target; scheduling again changes the priority and callback.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    // Everything but the system-priority updates.
    void unscheduleAll();

    // Targets without anything scheduled are remembered as paused too, so what they schedule
    // later waits as well.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Scales the dt of every callback (1 = real time).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    void update(float dt);

    std::size_t getTimerCount() const;

private:
    struct Timer;
    struct TargetTimers;
    struct UpdateEntry;

    TargetTimers* timersOf(const void* target) const;
    void tick(Timer& timer, double dt);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void compact();
    // Marks something dead outside an update: its callback goes at once (what it holds is
    // released when it was before), and the slots are swept now and then, not after every
    // removal, which made tearing down a large scene quadratic.
    void retire(Callback& callback, std::vector<Callback>& dying);
    void sweepLater(std::size_t retired);

    std::vector<std::unique_ptr<TargetTimers>> m_timerTargets;  // order of first schedule
    std::unordered_map<const void*, TargetTimers*> m_timerIndex;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;  // by priority, then order of scheduling
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;
    std::unordered_map<const void*, UpdateEntry*> m_updateIndex;
    std::unordered_set<const void*> m_pausedTargets;
    uint64_t m_nextSequence = 1;
    float m_timeScale = 1.f;
    bool m_inUpdate = false;
    bool m_needsCompaction = false;
    std::size_t m_retiredSinceSweep = 0;
};

}  // namespace engine
