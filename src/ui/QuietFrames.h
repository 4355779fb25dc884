#pragma once

#include <cstddef>

#include "core/SaveData.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

// Counts the frames a screen has stayed quiet, so that work it makes ahead for the next screen
// runs only while the player is looking at a still screen: quiet means the same number of
// children (no popup or banner come or gone), no wait for the server and no scene change running
// (its frames draw two scenes, and its last one lets the old scene go).
class QuietFrames {
public:
    // Frames a screen stays quiet before it makes anything ahead.
    static constexpr int kFramesBefore = 8;

    // True once `screen` has been quiet for kFramesBefore frames before this one; a change starts
    // the count again.
    bool tick(const engine::Node& screen) {
        const bool busy = SaveData().getwhatserverloading() != 0 || engine::Director::getInstance()->getTransition() != nullptr;
        return tick(screen.getChildrenCount(), busy, kFramesBefore);
    }

private:
    bool tick(std::size_t children, bool busy, int needed) {
        if (children != m_children || busy) {
            m_children = children;
            m_frames = 0;
            return false;
        }
        if (m_frames < needed) {
            ++m_frames;
            return false;
        }
        return true;
    }

    std::size_t m_children = 0;
    int m_frames = 0;
};
