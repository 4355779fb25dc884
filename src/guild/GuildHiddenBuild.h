#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/CreateNode.h"
#include "ui/PopupPlacement.h"

namespace engine {
class Node;
}  // namespace engine

// A popup without a cover made over the frames after it opens: it stays hidden while its steps
// run, one a frame on the popup's own scheduler, and shows whole after the last. While hidden it
// still stands between the finger and the screen under it, as the whole popup would: a touch
// makes it whole at once and goes no further, or, for a popup that takes every touch itself,
// goes on to the popup's own listener (added after start()). The popup's keys and its other
// calls that need all of it call finish() first.
class GuildHiddenBuild final {
public:
    using Step = std::function<void()>;
    enum class HiddenTouch { Swallowed, PassedOn };

    // Hides the popup and runs the steps on the next frames, the first on the frame after.
    void start(engine::Node* popup, std::vector<Step> steps, HiddenTouch touch = HiddenTouch::Swallowed);
    // Runs the steps still to run, at once, and shows the popup.
    void finish();
    // True when there were no steps or all have run.
    bool isBuilt() const { return next >= steps.size(); }

    // A popup of that class made in steps (its `inSteps` set before its init runs; the class
    // befriends GuildHiddenBuild for it), placed on the hub at (0, 0), z-order 99999.
    template <class Popup>
    static Popup* openInStepsOn(engine::Node* hub) {
        if (!hub) return nullptr;
        Popup* popup = engine::createNodeWith<Popup>([](Popup* made) {
            made->inSteps = true;
            return made->init();
        });
        PopupPlacement::place(hub, popup);
        return popup;
    }

private:
    void runNext();

    engine::Node* popup = nullptr;
    std::vector<Step> steps;
    std::size_t next = 0;
};
