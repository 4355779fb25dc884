#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// One-finger touch listener. onTouchBegan answers whether the listener claims the touch; only a
// claimed touch reaches its onTouchMoved, onTouchEnded and onTouchCancelled. A swallowing
// listener that claims a touch keeps it from every listener behind it.
class EventListenerTouchOneByOne final : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using Callback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();

    BeganCallback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

    // May change at any time, also while a touch is claimed.
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

    // Touch ids this listener has claimed and not yet seen end.
    const std::vector<int>& getClaimedTouches() const { return m_claimed; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    bool m_swallow = false;
    std::vector<int> m_claimed;
};

}  // namespace engine
