#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "skeleton/Event.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/TrackEntry.h"

namespace skeleton {

// Plays animations on numbered tracks and tells listeners what happens. Advance it with
// update(dt), then pose a skeleton with apply().
//
// - setAnimation replaces what a track plays (mixing from it over the mix duration set for the
//   pair, else the default mix); addAnimation queues after what is there: with a delay of 0 or
//   less it starts when the previous entry ends (non-looping) or at the end of its current loop,
//   less the mix duration; a positive delay counts from the previous entry's start.
// - Events fire once each time their key's time is passed, in time order; complete fires at the
//   end of every loop of a looping entry and once when a non-looping one reaches its end, which
//   then holds its last pose. Start fires when an entry becomes current; end when it is replaced
//   (after its mix out) or its track is cleared. An entry mixing out fires nothing else.
// - Time scale: update's dt is multiplied by the state's time scale and then each entry's.
// - Listeners may call back into the state; what that causes is told after the current listener
//   returns. Entries are valid during the listener call that names them.
class AnimationState final {
public:
    using EntryListener = std::function<void(const TrackEntry& entry)>;
    using EventListener = std::function<void(int trackIndex, const Event& event)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Null for an unknown animation name or a negative track; nothing changes then.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* getCurrent(int track) const;
    int getTrackCount() const { return static_cast<int>(m_tracks.size()); }

    void update(float dt);
    void apply(Skeleton& skeleton) const;

    void setTimeScale(float timeScale) { m_timeScale = timeScale; }
    float getTimeScale() const { return m_timeScale; }
    // False when either animation is unknown.
    bool setMix(const std::string& from, const std::string& to, float duration);
    void setDefaultMix(float duration) { m_defaultMix = duration; }
    float getMix(const Animation& from, const Animation& to) const;

    void setStartListener(EntryListener l) { m_onStart = std::move(l); }
    void setEndListener(EntryListener l) { m_onEnd = std::move(l); }
    void setCompleteListener(EntryListener l) { m_onComplete = std::move(l); }
    void setEventListener(EventListener l) { m_onEvent = std::move(l); }

    // No listener is called any more; for a state being replaced from inside a listener.
    void dispose();

    const SkeletonData& getData() const { return *m_data; }

private:
    struct Pending {
        enum class Kind { Start, End, Complete, Event } kind;
        const TrackEntry* entry;
        std::optional<Event> event;
    };

    void advance(TrackEntry& entry, double delta);
    void fireRange(TrackEntry& entry, double from, double to);
    void updateTrack(std::size_t track, double dt);
    void setCurrent(std::size_t track, std::unique_ptr<TrackEntry> entry);
    void retire(std::unique_ptr<TrackEntry> entry, bool fireEnd);
    void disposeQueue(TrackEntry& entry);
    void applyEntry(const TrackEntry& entry, Skeleton& skeleton, bool attachments) const;
    void queue(Pending::Kind kind, const TrackEntry& entry, std::optional<Event> event = std::nullopt);
    void drain();

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<std::unique_ptr<TrackEntry>> m_tracks;
    std::map<std::pair<const Animation*, const Animation*>, float> m_mixes;
    float m_defaultMix = 0.f;
    float m_timeScale = 1.f;
    EntryListener m_onStart, m_onEnd, m_onComplete;
    EventListener m_onEvent;
    std::vector<Pending> m_pending;
    std::vector<std::unique_ptr<TrackEntry>> m_retired;
    bool m_draining = false;
    bool m_disposed = false;
};

}  // namespace skeleton
