#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventTouch.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class Node;
class Touch;

// Delivers input and custom events to listeners.
//
// Order: fixed-priority listeners below 0 (ascending), then the listeners of nodes, front-most
// first (the reverse of draw order in the running scene), then fixed-priority listeners above 0
// (ascending); listeners of the same rank in order of registration.
//
// A node's listeners are paused while the node is paused or not running and are removed when
// the node is destroyed. Visibility does not matter: a hidden node (or one under a hidden parent)
// still receives touches; its handler decides by hit test, or the listener is disabled.
//
// Listeners added during a dispatch receive the next event, not the current one; listeners
// removed during a dispatch receive nothing more, the current event included.
class EventDispatcher final {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // fixedPriority must not be 0 (that rank is the scene graph's).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A fixed-priority (1) listener for the named event.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void setPriority(EventListener* listener, int fixedPriority);

    // When disabled nothing is dispatched at all.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Touches and keys are held back while set (the director sets it from a scene change asked
    // for to its end, transitions and builds over frames included); custom events still go out.
    void setInputBlocked(bool blocked) { m_inputBlocked = blocked; }
    bool isInputBlocked() const { return m_inputBlocked; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchTouchEvent(EventTouch::EventCode code, Touch* touch);
    void dispatchKeyEvent(KeyCode key, bool pressed);

    // The claims listeners made of touches as they began, counted from the start: a finger that
    // none claims reaches no screen.
    std::uint64_t getTouchesClaimed() const { return m_touchesClaimed; }

    bool hasEventListenersForTarget(const Node* target) const;
    std::size_t getListenerCount() const { return m_listeners.size(); }
    // The listeners of a type in the order the next event of that type would reach them.
    std::vector<EventListener*> getListenersInDispatchOrder(EventListener::Type type) const;

private:
    void addListener(EventListener* listener);
    void unregister(EventListener* listener);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type, const std::string* customName) const;
    static bool isAvailable(const EventListener* listener);
    void dispatchTouch(EventTouch& event);

    std::vector<EventListener*> m_listeners;  // each retained, in registration order
    std::unordered_map<const Node*, std::vector<EventListener*>> m_nodeListeners;
    uint64_t m_nextSequence = 1;
    bool m_enabled = true;
    bool m_inputBlocked = false;
    std::uint64_t m_touchesClaimed = 0;
};

}  // namespace engine
