/*
 * Counts the frames a stored wait stands with nothing to end it; one frame without that state
 * starts the count anew.
 */
#include "StoredWaitWatch.h"

std::optional<std::string> StoredWaitWatch::afterFrame(const Seen& seen, long frame) {
    const bool left = seen.code != 0 && !seen.waitShown && !seen.requestsOut && !seen.transition && !seen.reloadAsked;
    if (!left) {
        m_since = -1;
        return std::nullopt;
    }
    if (m_since < 0) m_since = frame;
    // First seen at frame 100, it is told from frame 700 on, at each call.
    if (frame - m_since < kLeftFrames) return std::nullopt;
    return "the stored wait " + std::to_string(seen.code) + " " + std::to_string(seen.replies) + "/" +
           std::to_string(seen.repliesWaited) + " reload " + std::to_string(seen.reload) + " has stood in " + seen.screen +
           " for " + std::to_string(frame - m_since) + " frames with no request out, no wait shown and no reload popup";
}
