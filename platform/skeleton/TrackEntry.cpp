/*
 * Maps growing track time onto the animation's length: 2.5 s on a 1 s animation gives 0.5 looping,
 * 1 otherwise.
 */
#include "skeleton/TrackEntry.h"

#include <cmath>

namespace skeleton {

float TrackEntry::getAnimationTime() const {
    double duration = m_animation->getDuration();
    if (duration <= 0.0) return 0.f;
    if (m_loop) return static_cast<float>(std::fmod(m_trackTime, duration));
    return static_cast<float>(std::min(m_trackTime, duration));
}

}  // namespace skeleton
