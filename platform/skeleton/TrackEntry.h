#pragma once

#include <memory>

#include "skeleton/Animation.h"

namespace skeleton {

class AnimationState;

// One animation playing (or queued) on a track.
class TrackEntry final {
public:
    TrackEntry(int trackIndex, const Animation& animation, bool loop)
        : m_trackIndex(trackIndex), m_animation(&animation), m_loop(loop) {}
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    int getTrackIndex() const { return m_trackIndex; }
    const Animation& getAnimation() const { return *m_animation; }
    bool getLoop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float timeScale) { m_timeScale = timeScale; }
    // Time since the entry started, in its own (scaled) time.
    float getTrackTime() const { return static_cast<float>(m_trackTime); }
    // Where in the animation it stands: wrapped for loops, held at the end otherwise.
    float getAnimationTime() const;
    float getDelay() const { return m_delay; }
    float getMixDuration() const { return m_mixDuration; }
    void setMixDuration(float duration) { m_mixDuration = duration; }
    // Finished at least once: the end of a loop, or a non-looping animation at its end.
    bool isComplete() const { return m_loops > 0; }
    int getCompletedLoops() const { return m_loops; }
    const TrackEntry* getNext() const { return m_next.get(); }
    const TrackEntry* getMixingFrom() const { return m_mixingFrom.get(); }

private:
    friend class AnimationState;

    int m_trackIndex;
    const Animation* m_animation;
    bool m_loop;
    float m_timeScale = 1.f;
    double m_trackTime = 0.0;
    double m_eventTime = -1.0;  // animation time up to which events have fired; -1 before the first
    float m_delay = 0.f;        // queued: the previous entry's track time at which this one starts
    float m_mixDuration = 0.f;
    float m_mixTime = 0.f;
    int m_loops = 0;
    bool m_started = false;
    std::unique_ptr<TrackEntry> m_next;
    std::unique_ptr<TrackEntry> m_mixingFrom;
};

}  // namespace skeleton
