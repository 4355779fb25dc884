/*
 * Runs track entries through time and turns what happens to them into listener calls. update()
 * moves each track forward, starting queued entries and ending finished mixes, while the notices
 * collect in m_pending; drain() then delivers them in order. Entries that leave a track move to
 * m_retired, which keeps them alive until the notices naming them have been delivered. apply()
 * only reads this state to pose a skeleton, so it follows update() in each frame.
 */
#include "skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace skeleton {

namespace {
// Loops handled in one update at most; beyond, a tiny animation under a huge step would spin.
constexpr int kMaxLoopsPerUpdate = 1000;
// Entries that may start one after another within one update.
constexpr int kMaxSwitchesPerUpdate = 64;
}  // namespace

// Null data is replaced by an empty set, so the other methods use m_data without checking it.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : m_data(data ? std::move(data) : std::make_shared<SkeletonData>()) {}

// Only records the notice. The entry is kept by address, so it has to stay on its track, in a mix
// or in m_retired until drain() is done.
void AnimationState::queue(Pending::Kind kind, const TrackEntry& entry, std::optional<Event> event) {
    if (m_disposed) return;
    m_pending.push_back(Pending{kind, &entry, std::move(event)});
}

// A listener that calls setAnimation or clearTrack reaches drain() again; that inner call returns
// at once, and the outer loop delivers the new notices.
void AnimationState::drain() {
    if (m_draining) return;
    m_draining = true;
    // Listeners may queue more while this runs; they are told in the same loop.
    for (std::size_t i = 0; i < m_pending.size() && !m_disposed; ++i) {
        // Moved out first, because a listener may queue more and make the vector reallocate, or
        // call dispose() and clear it.
        Pending p = std::move(m_pending[i]);
        switch (p.kind) {
            case Pending::Kind::Start: if (m_onStart) m_onStart(*p.entry); break;
            case Pending::Kind::End: if (m_onEnd) m_onEnd(*p.entry); break;
            case Pending::Kind::Complete: if (m_onComplete) m_onComplete(*p.entry); break;
            case Pending::Kind::Event: if (m_onEvent) m_onEvent(p.entry->getTrackIndex(), *p.event); break;
        }
    }
    m_pending.clear();
    // Freed only now, since notices handled above may point at these entries.
    m_retired.clear();
    m_draining = false;
}

// Retired entries are left alone here: a listener may be running with a reference to one of them.
// The drain() around it frees them once the listener returns.
void AnimationState::dispose() {
    m_disposed = true;
    m_pending.clear();
    m_onStart = m_onEnd = m_onComplete = nullptr;
    m_onEvent = nullptr;
}

// The pair is ordered, so a mix set from A to B does not apply from B to A.
float AnimationState::getMix(const Animation& from, const Animation& to) const {
    auto it = m_mixes.find({&from, &to});
    return it == m_mixes.end() ? m_defaultMix : it->second;
}

bool AnimationState::setMix(const std::string& from, const std::string& to, float duration) {
    const Animation* a = m_data->findAnimation(from);
    const Animation* b = m_data->findAnimation(to);
    if (!a || !b) return false;
    m_mixes[{a, b}] = std::max(0.f, duration);
    return true;
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) return nullptr;
    return m_tracks[static_cast<std::size_t>(track)].get();
}

// The entry still mixing out goes first, so its end is told before that of the entry that replaced
// it. Entries queued behind are dropped without notices.
void AnimationState::retire(std::unique_ptr<TrackEntry> entry, bool fireEnd) {
    if (!entry) return;
    if (entry->m_mixingFrom) retire(std::move(entry->m_mixingFrom), true);
    disposeQueue(*entry);
    if (fireEnd) queue(Pending::Kind::End, *entry);
    m_retired.push_back(std::move(entry));
}

void AnimationState::disposeQueue(TrackEntry& entry) {
    // Queued entries never started: they go without a word. Unlinked one by one so that a
    // long queue is not freed recursively.
    std::unique_ptr<TrackEntry> next = std::move(entry.m_next);
    while (next) next = std::move(next->m_next);
}

// Expects the entry's mix duration to be set already, as it decides whether the old entry stays on
// to mix out or ends now. At most one entry hangs behind the current one, which keeps the
// recursion in retire() and applyEntry() shallow.
void AnimationState::setCurrent(std::size_t track, std::unique_ptr<TrackEntry> entry) {
    std::unique_ptr<TrackEntry> from = std::move(m_tracks[track]);
    if (from) {
        disposeQueue(*from);
        // Only one animation mixes out at a time: an older one goes now.
        if (from->m_mixingFrom) retire(std::move(from->m_mixingFrom), true);
        if (entry->m_mixDuration > 0.f) {
            entry->m_mixingFrom = std::move(from);
        } else {
            retire(std::move(from), true);
        }
    }
    entry->m_started = true;
    entry->m_mixTime = 0.f;
    m_tracks[track] = std::move(entry);
    queue(Pending::Kind::Start, *m_tracks[track]);
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* anim = m_data->findAnimation(name);
    if (!anim || track < 0) return nullptr;
    auto t = static_cast<std::size_t>(track);
    if (m_tracks.size() <= t) m_tracks.resize(t + 1);
    auto entry = std::make_unique<TrackEntry>(track, *anim, loop);
    if (const TrackEntry* cur = m_tracks[t].get()) entry->m_mixDuration = getMix(cur->getAnimation(), *anim);
    TrackEntry* raw = entry.get();
    setCurrent(t, std::move(entry));
    drain();
    return raw;
}

// The delay is measured in the previous entry's track time. On an empty track there is no previous
// entry, so the new one becomes current at once and waits out its own delay in updateTrack().
TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* anim = m_data->findAnimation(name);
    if (!anim || track < 0) return nullptr;
    auto t = static_cast<std::size_t>(track);
    if (m_tracks.size() <= t) m_tracks.resize(t + 1);
    auto entry = std::make_unique<TrackEntry>(track, *anim, loop);
    TrackEntry* raw = entry.get();
    if (!m_tracks[t]) {
        entry->m_delay = std::max(0.f, delay);  // waits this long before its time runs
        setCurrent(t, std::move(entry));
        drain();
        return raw;
    }
    TrackEntry* last = m_tracks[t].get();
    while (last->m_next) last = last->m_next.get();
    entry->m_mixDuration = getMix(last->getAnimation(), *anim);
    // For a looping entry of duration 2 at track time 3, the current loop ends at 4; with a mix of
    // 0.5 and delay 0 the new entry starts at 3.5. A negative delay moves that start earlier, but
    // not below 0.
    if (delay <= 0.f) {
        double d = last->getAnimation().getDuration();
        double end;
        if (d <= 0.0) end = last->m_trackTime;
        else if (last->m_loop) end = d * (1.0 + std::floor(last->m_trackTime / d));
        else end = std::max(d, last->m_trackTime);
        delay = static_cast<float>(std::max(0.0, end + delay - entry->m_mixDuration));
    }
    entry->m_delay = delay;
    last->m_next = std::move(entry);
    return raw;
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) return;
    retire(std::move(m_tracks[static_cast<std::size_t>(track)]), true);
    drain();
}

// All tracks are emptied before any listener runs, so an animation started from an end listener is
// not cleared by this same call.
void AnimationState::clearTracks() {
    for (auto& t : m_tracks) retire(std::move(t), true);
    drain();
}

// The early break relies on the events being sorted by time. A from of -1 lets a key at time 0
// through.
void AnimationState::fireRange(TrackEntry& entry, double from, double to) {
    // Keys with from < time <= to, in animation time.
    for (const auto& key : entry.getAnimation().events()) {
        if (key.time <= from) continue;
        if (key.time > to) break;
        const auto& events = m_data->getEvents();
        if (key.event < 0 || static_cast<std::size_t>(key.event) >= events.size()) continue;
        queue(Pending::Kind::Event, entry,
              Event(events[static_cast<std::size_t>(key.event)], key.time, key.intValue, key.floatValue, key.stringValue));
    }
}

void AnimationState::advance(TrackEntry& entry, double delta) {
    double a = entry.m_eventTime;  // -1 before the first advance, so keys at 0 fire
    double b = entry.m_trackTime + std::max(0.0, delta);
    entry.m_trackTime = b;
    entry.m_eventTime = b;
    double d = entry.getAnimation().getDuration();
    // The range stops at the duration, so later updates find no more keys. A duration of 0
    // completes on the first advance, because the event time is then still -1.
    if (!entry.m_loop || d <= 0.0) {
        fireRange(entry, a, std::min(b, std::max(d, 0.0)));
        if (entry.m_loops == 0 && a < d && b >= d) {
            entry.m_loops = 1;
            queue(Pending::Kind::Complete, entry);
        }
        return;
    }
    // Splits both times into a loop count and a time within the loop. With duration 2, going from
    // 1.5 to 4.5 fires (1.5, 2], then one full loop, then keys up to 0.5, with two completes.
    double ca = a < 0.0 ? 0.0 : std::floor(a / d);
    double la = a < 0.0 ? -1.0 : a - ca * d;
    double cb = std::floor(b / d);
    double lb = b - cb * d;
    if (ca == cb) {
        fireRange(entry, la, lb);
        return;
    }
    fireRange(entry, la, d);
    ++entry.m_loops;
    queue(Pending::Kind::Complete, entry);
    int guard = 0;
    for (double c = ca + 1; c < cb && guard < kMaxLoopsPerUpdate; c += 1.0, ++guard) {
        fireRange(entry, -1.0, d);
        ++entry.m_loops;
        queue(Pending::Kind::Complete, entry);
    }
    fireRange(entry, -1.0, lb);
}

// Switches to queued entries as their start times are passed, carrying unused time over so that a
// long step loses none between entries.
void AnimationState::updateTrack(std::size_t track, double dt) {
    TrackEntry* cur = m_tracks[track].get();
    if (!cur) return;
    double remaining = dt;
    if (cur->m_delay > 0.f && cur->m_eventTime < 0.0) {
        // A first entry added with a delay waits before its time runs.
        double wait = cur->m_delay;
        if (remaining < wait) {
            cur->m_delay = static_cast<float>(wait - remaining);
            return;
        }
        remaining -= wait;
        cur->m_delay = 0.f;
    }
    for (int switches = 0; switches < kMaxSwitchesPerUpdate; ++switches) {
        double delta = remaining * cur->m_timeScale;
        TrackEntry* next = cur->m_next.get();
        if (next && cur->m_trackTime + delta >= next->m_delay) {
            // At time scale 2, track time 0.8 and a next start of 1, the old entry needs 0.2 of
            // track time. That costs 0.1 of a 0.5 step, and 0.4 is left for the next entry.
            double needed = std::max(0.0, static_cast<double>(next->m_delay) - cur->m_trackTime);
            advance(*cur, needed);
            remaining = cur->m_timeScale > 0.f ? std::max(0.0, remaining - needed / cur->m_timeScale) : 0.0;
            // The move takes the next entry out of the old one before setCurrent() drops the old
            // one's queue; entries behind it stay linked to it.
            setCurrent(track, std::move(cur->m_next));
            cur = m_tracks[track].get();
            // Left in place, this delay would make apply() treat the entry as waiting until its
            // first advance.
            cur->m_delay = 0.f;  // it has started; the delay was its start point
            continue;
        }
        advance(*cur, delta);
        break;
    }
    if (TrackEntry* from = cur->m_mixingFrom.get()) {
        // Track time is moved directly instead of through advance(), so an entry mixing out keeps
        // animating but fires no events or completes.
        from->m_trackTime += dt * from->m_timeScale;
        cur->m_mixTime += static_cast<float>(dt);
        if (cur->m_mixTime >= cur->m_mixDuration) retire(std::move(cur->m_mixingFrom), true);
    }
}

// Negative, NaN and infinite steps count as 0. A zero step still runs the tracks, so keys at time
// 0 can fire.
void AnimationState::update(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt)) dt = 0.f;
    double scaled = static_cast<double>(dt) * m_timeScale;
    if (scaled < 0.0) scaled = 0.0;
    for (std::size_t t = 0; t < m_tracks.size(); ++t) updateTrack(t, scaled);
    // Listeners run only after the loop over the tracks, so they cannot replace an entry or resize
    // m_tracks while updateTrack() is using it.
    drain();
}

// Poses the entry mixing out first at full strength, then the current one over it: a mix time of
// 0.1 out of 0.4 gives alpha 0.25.
void AnimationState::applyEntry(const TrackEntry& entry, Skeleton& skeleton, bool attachments) const {
    float alpha = 1.f;
    if (const TrackEntry* from = entry.m_mixingFrom.get()) {
        applyEntry(*from, skeleton, false);
        alpha = entry.m_mixDuration > 0.f ? std::min(1.f, entry.m_mixTime / entry.m_mixDuration) : 1.f;
    }
    entry.getAnimation().apply(skeleton, entry.getAnimationTime(), alpha, attachments);
}

// Bones restart from the setup pose in each call, so blends do not build up from frame to frame.
// Tracks go in index order, and a higher one overrides the bones it keys.
void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setBonesToSetupPose();
    for (const auto& t : m_tracks) {
        if (!t || (t->m_delay > 0.f && t->m_eventTime < 0.0)) continue;  // still waiting
        applyEntry(*t, skeleton, true);
    }
    skeleton.updateWorldTransform();
}

}  // namespace skeleton
