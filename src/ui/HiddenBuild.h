#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace engine {
class EventDispatcher;
class Node;
}  // namespace engine

// A popup without an entry cover made over the frames after it opens: it stays hidden while its
// queued parts are made, a few a frame from the popup's own scheduler, and shows whole on the
// frame the last is made, so the player never sees it half made. A touch or a key on those
// frames finishes it at once and then reaches it whole, as if it had been made in one frame.
// The popup keeps the build as a member; parts queued after the build ended run at once.
class HiddenBuild final {
public:
    HiddenBuild() = default;
    ~HiddenBuild();
    HiddenBuild(const HiddenBuild&) = delete;
    HiddenBuild& operator=(const HiddenBuild&) = delete;

    // Hides the popup and makes queued parts on the following frames: as many as the first count
    // on the first frame, the second on the second, and so on, the last count on every frame
    // after. A lighter last frame leaves room for drawing the whole popup on it.
    void begin(engine::Node* popup, std::initializer_list<int> partsPerFrame);
    // Queues a part of `holder` (a row cell, say), after the parts queued before it.
    void add(const engine::Ref* holder, std::function<void()> part);
    // Drops the parts still queued for `holder`: a list cell taken again for another row, whose
    // new parts follow.
    void drop(const engine::Ref* holder);
    // Makes what is left and shows the popup.
    void finish();
    bool isBuilding() const { return m_popup != nullptr; }

private:
    struct Part {
        const engine::Ref* holder;
        std::function<void()> make;
    };

    void step();
    bool leftTheScreen();
    void stopListening();

    engine::Node* m_popup = nullptr;
    engine::EventDispatcher* m_dispatcher = nullptr;
    std::vector<int> m_partsPerFrame;
    std::size_t m_frame = 0;
    std::vector<Part> m_parts;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_touches;
    engine::RefPtr<engine::EventListenerKeyboard> m_keys;
};
