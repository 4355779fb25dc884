/*
 * Keeps a list of timers for each target and one sorted list of per-frame callbacks, and runs both
 * from update(). The vectors own the entries while hash maps from target to entry serve the
 * look-ups, so an entry and its index slot have to change together. Removal only sets a dead flag;
 * compact() frees the slots later, at the end of the outermost update or once enough removals have
 * piled up outside one. While m_inUpdate is set no slot is erased and new per-frame entries wait
 * in m_pendingUpdates, which lets the loops walk by index while callbacks schedule and unschedule.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

struct Scheduler::Timer {
    std::string key;
    Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = REPEAT_FOREVER;
    // Firings so far; the timer ends when this exceeds `repeat`, so a repeat of 2 gives three
    // firings.
    unsigned fired = 0;
    double elapsed = 0.0;
    // True only until the first firing, which waits for `delay` in place of `interval`.
    bool useDelay = false;
    bool dead = false;
};

struct Scheduler::TargetTimers {
    void* target = nullptr;
    bool paused = false;
    bool dead = false;
    std::vector<std::unique_ptr<Timer>> timers;
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    // Breaks ties between equal priorities, so that they run in the order they were scheduled.
    uint64_t sequence = 0;
    Callback callback;
    bool paused = false;
    bool dead = false;
};

namespace {
// Dead slots swept together once this many piled up (and at the end of every update).
constexpr std::size_t kSweepAfter = 256;
}  // namespace

Scheduler::Scheduler() = default;
// Defaulted here because the unique_ptr members need the complete entry types to destroy them, and
// the header only declares those.
Scheduler::~Scheduler() = default;

// A hit is never a dead entry: whatever marks an entry dead also drops it from the index in the
// same call.
Scheduler::TargetTimers* Scheduler::timersOf(const void* target) const {
    auto it = m_timerIndex.find(target);
    return it == m_timerIndex.end() ? nullptr : it->second;
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (!callback || key.empty()) {
        log("Scheduler: a timer needs a callback and a key; \"%s\" ignored", key.c_str());
        return;
    }
    TargetTimers* entry = timersOf(target);
    if (!entry) {
        auto created = std::make_unique<TargetTimers>();
        created->target = target;
        // Decided only when the entry is created; for a target that already has one, the `paused`
        // argument is ignored and the new timer follows the entry's state.
        created->paused = paused || m_pausedTargets.count(target) > 0;
        entry = created.get();
        m_timerTargets.push_back(std::move(created));
        m_timerIndex[target] = entry;
    }
    // Holds the replaced callbacks until return, so that whatever their captures release runs
    // after the new timer is in place and the lists are consistent.
    std::vector<Callback> dying;
    std::size_t retired = 0;
    for (auto& timer : entry->timers)
        if (!timer->dead && timer->key == key) {
            timer->dead = true;
            retire(timer->callback, dying);
            ++retired;
        }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0, static_cast<double>(interval));
    timer->delay = std::max(0.0, static_cast<double>(delay));
    timer->useDelay = timer->delay > 0.0;
    timer->repeat = repeat;
    entry->timers.push_back(std::move(timer));
    sweepLater(retired);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    TargetTimers* entry = timersOf(target);
    if (!entry) return;
    std::vector<Callback> dying;
    std::size_t retired = 0;
    // Set when any timer of the target is still live, whatever its key, since the entry may only
    // be given up when none is.
    bool anyLeft = false;
    for (auto& timer : entry->timers) {
        if (!timer->dead && timer->key == key) {
            timer->dead = true;
            retire(timer->callback, dying);
            ++retired;
        }
        anyLeft = anyLeft || !timer->dead;
    }
    if (retired > 0 && !anyLeft && !m_inUpdate) {
        // As a sweep would: what the target schedules next starts a new entry, in order.
        entry->dead = true;
        m_timerIndex.erase(target);
    }
    sweepLater(retired);
}

// A timer on its last firing already counts as gone here, because tick() marks it dead before
// calling it.
bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    TargetTimers* entry = timersOf(target);
    if (!entry) return false;
    for (const auto& timer : entry->timers)
        if (!timer->dead && timer->key == key) return true;
    return false;
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // Lands after every entry of the same priority with a lower sequence: with priorities 0, 0, 5
    // in the list, a new 0 goes third, before the 5.
    auto at = std::upper_bound(m_updates.begin(), m_updates.end(), entry,
                               [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                                   return a->priority != b->priority ? a->priority < b->priority
                                                                     : a->sequence < b->sequence;
                               });
    m_updates.insert(at, std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    if (!callback) return;
    auto existing = m_updateIndex.find(target);
    std::vector<Callback> dying;
    std::size_t retired = 0;
    if (existing != m_updateIndex.end()) {
        // Rescheduling keeps the current pause state and disregards the argument; only a first
        // schedule looks at the argument and the paused set.
        paused = existing->second->paused;
        existing->second->dead = true;
        retire(existing->second->callback, dying);
        retired = 1;
    } else {
        paused = paused || m_pausedTargets.count(target) > 0;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->sequence = m_nextSequence++;
    entry->callback = std::move(callback);
    entry->paused = paused;
    m_updateIndex[target] = entry.get();
    // Inserting into the sorted list now could shift entries under the index loop in update() and
    // run one of them twice, so the entry waits until the loops are done.
    if (m_inUpdate)
        m_pendingUpdates.push_back(std::move(entry));
    else
        insertUpdate(std::move(entry));
    sweepLater(retired);
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = m_updateIndex.find(target);
    if (it == m_updateIndex.end()) return;
    std::vector<Callback> dying;
    it->second->dead = true;
    retire(it->second->callback, dying);
    m_updateIndex.erase(it);
    sweepLater(1);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    // Every node of a dropped screen that ever scheduled comes here: one look-up per index, and
    // the callbacks of a target with only a few wait on the stack instead of in a list.
    constexpr std::size_t kOnStack = 3;
    Callback onStack[kOnStack];
    std::size_t kept = 0;
    std::vector<Callback> dying;
    // During an update the callback stays in its slot, as it may be the one running; the dead flag
    // alone stops it from running again.
    auto retireHere = [&](Callback& callback) {
        if (m_inUpdate || !callback) return;
        if (kept < kOnStack)
            onStack[kept++] = std::move(callback);
        else
            dying.push_back(std::move(callback));
    };
    std::size_t retired = 0;
    if (auto it = m_timerIndex.find(target); it != m_timerIndex.end()) {
        TargetTimers* entry = it->second;
        for (auto& timer : entry->timers) {
            if (!timer->dead) retireHere(timer->callback);
            timer->dead = true;
        }
        entry->dead = true;
        m_timerIndex.erase(it);
        // The whole entry counts as one removal, however many timers it had.
        retired = 1;
    }
    // The pause is forgotten too, so what this target schedules later does not start held because
    // of it.
    if (!m_pausedTargets.empty()) m_pausedTargets.erase(target);
    if (auto it = m_updateIndex.find(target); it != m_updateIndex.end()) {
        it->second->dead = true;
        retireHere(it->second->callback);
        m_updateIndex.erase(it);
        ++retired;
    }
    sweepLater(retired);
    // Released in the order they were taken, as from one list.
    for (std::size_t i = 0; i < kept; ++i) onStack[i] = nullptr;
    dying.clear();
}

void Scheduler::retire(Callback& callback, std::vector<Callback>& dying) {
    // A callback that runs now is kept until the update's own sweep.
    if (!m_inUpdate && callback) dying.push_back(std::move(callback));
}

// Sweeping once per batch spreads the cost of walking all lists: 255 removals only leave dead
// slots, and the 256th sweeps them together. Inside an update compact() returns at once, and the
// flag set here makes the update's end do the work.
void Scheduler::sweepLater(std::size_t retired) {
    if (retired == 0) return;
    m_needsCompaction = true;
    m_retiredSinceSweep += retired;
    if (m_retiredSinceSweep >= kSweepAfter) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : m_timerTargets) {
        for (auto& timer : entry->timers) timer->dead = true;
        entry->dead = true;
    }
    m_timerIndex.clear();
    // Entries already dead are passed over because the index may by now hold a newer entry for the
    // same target, for instance one rescheduled at system priority, and erasing by target would
    // lose it.
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& entry : *list)
            if (entry->priority != PRIORITY_SYSTEM && !entry->dead) {
                entry->dead = true;
                m_updateIndex.erase(entry->target);
            }
    m_pausedTargets.clear();
    m_needsCompaction = true;
    compact();
}

// The set covers entries created later; the flags on the existing entries are what update() reads.
void Scheduler::pauseTarget(void* target) {
    m_pausedTargets.insert(target);
    if (TargetTimers* entry = timersOf(target)) entry->paused = true;
    auto it = m_updateIndex.find(target);
    if (it != m_updateIndex.end()) it->second->paused = true;
}

// Also lifts a pause that was given as an argument when scheduling, since both end up in the same
// entry flags.
void Scheduler::resumeTarget(void* target) {
    m_pausedTargets.erase(target);
    if (TargetTimers* entry = timersOf(target)) entry->paused = false;
    auto it = m_updateIndex.find(target);
    if (it != m_updateIndex.end()) it->second->paused = false;
}

// Knows only of pauseTarget(); a target merely scheduled with `paused` set is not reported.
bool Scheduler::isTargetPaused(const void* target) const { return m_pausedTargets.count(target) > 0; }

void Scheduler::tick(Timer& timer, double dt) {
    timer.elapsed += dt;
    double due = timer.useDelay ? timer.delay : timer.interval;
    if (timer.elapsed + TIME_EPSILON < due) return;
    float passed = static_cast<float>(timer.elapsed);
    double left = timer.elapsed - due;
    // At most one firing per frame: a backlog longer than an interval is dropped.
    timer.elapsed = (left < 0.0 || left + TIME_EPSILON >= timer.interval) ? 0.0 : left;
    timer.useDelay = false;
    ++timer.fired;
    // Marked dead before the call, so a callback that schedules its own key again adds a fresh
    // timer and leaves this one to the sweep.
    if (timer.repeat != REPEAT_FOREVER && timer.fired > timer.repeat) {
        timer.dead = true;
        m_needsCompaction = true;
    }
    // The timer object outlives its callback even when the callback unschedules it.
    timer.callback(passed);
}

void Scheduler::update(float frameDt) {
    double dt = static_cast<double>(frameDt) * m_timeScale;
    float scaled = static_cast<float>(dt);
    // A callback may call update() again; only the outermost call clears the flag, merges the
    // pending entries and sweeps, since the outer loops still rely on the slots staying put.
    bool outer = !m_inUpdate;
    m_inUpdate = true;

    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry* entry = m_updates[i].get();
        if (!entry->dead && !entry->paused) entry->callback(scaled);
    }

    // Fixed before the loop, so targets added by timer callbacks are not reached in it. Slots are
    // fetched by index each time because an addition may reallocate the vector, while the entries
    // themselves stay where they are on the heap.
    std::size_t targets = m_timerTargets.size();
    for (std::size_t i = 0; i < targets; ++i) {
        TargetTimers* entry = m_timerTargets[i].get();
        if (entry->dead || entry->paused) continue;
        std::size_t count = entry->timers.size();
        for (std::size_t j = 0; j < count; ++j) {
            // Checked before each timer, as the previous callback may have paused or unscheduled
            // its own target.
            if (entry->dead || entry->paused) break;
            Timer* timer = entry->timers[j].get();
            if (!timer->dead) tick(*timer, dt);
        }
    }

    if (!outer) return;
    // Has to be cleared before compact(), which does nothing while it is set.
    m_inUpdate = false;
    for (auto& pending : m_pendingUpdates) {
        if (pending->dead) continue;
        insertUpdate(std::move(pending));
    }
    m_pendingUpdates.clear();
    compact();
}

void Scheduler::compact() {
    if (m_inUpdate || !m_needsCompaction) return;
    m_needsCompaction = false;
    m_retiredSinceSweep = 0;
    for (auto& entry : m_timerTargets)
        std::erase_if(entry->timers, [](const std::unique_ptr<Timer>& t) { return t->dead; });
    // Also drops entries that are not marked dead but whose timers have all run out; those are
    // still in the index and must leave it before they are freed.
    std::erase_if(m_timerTargets, [this](const std::unique_ptr<TargetTimers>& entry) {
        if (!entry->dead && !entry->timers.empty()) return false;
        auto it = m_timerIndex.find(entry->target);
        // The target may have been unscheduled and scheduled again since the last sweep; the index
        // then points at the newer entry, which has to stay.
        if (it != m_timerIndex.end() && it->second == entry.get()) m_timerIndex.erase(it);
        return true;
    });
    // No index work is needed here: the slot was erased or pointed at a replacement when the entry
    // was marked dead.
    std::erase_if(m_updates, [](const std::unique_ptr<UpdateEntry>& e) { return e->dead; });
    std::erase_if(m_pendingUpdates, [](const std::unique_ptr<UpdateEntry>& e) { return e->dead; });
}

// Paused timers are counted, dead ones awaiting a sweep and per-frame updates are not.
std::size_t Scheduler::getTimerCount() const {
    std::size_t n = 0;
    for (const auto& entry : m_timerTargets)
        if (!entry->dead)
            for (const auto& timer : entry->timers)
                if (!timer->dead) ++n;
    return n;
}

}  // namespace engine
