#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventCustom.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Draw order of the nodes that have listeners: negative-z children, the node, then the rest.
void numberInDrawOrder(const Node* node,
                       const std::unordered_map<const Node*, std::vector<EventListener*>>& withListeners,
                       std::unordered_map<const Node*, int>& order, int& next) {
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], withListeners, order, next);
    if (withListeners.count(node)) order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], withListeners, order, next);
}
}  // namespace

EventDispatcher::~EventDispatcher() {
    for (EventListener* listener : m_listeners) {
        listener->m_registered = false;
        listener->release();
    }
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->m_registered = true;
    listener->m_sequence = m_nextSequence++;
    m_listeners.push_back(listener);
    if (listener->m_node) m_nodeListeners[listener->m_node].push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->m_registered) {
        log("EventDispatcher: the listener is registered already; not added again");
        return;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: the listener on %s lacks its callbacks; not added", node->getDescription().c_str());
        return;
    }
    listener->m_node = node;
    node->m_handedTo |= Node::kHandedToDispatcher;
    listener->m_fixedPriority = 0;
    listener->m_paused = !node->isRunning() || node->isPaused();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return;
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 belongs to the scene graph; listener not added");
        return;
    }
    if (listener->m_registered) {
        log("EventDispatcher: the listener is registered already; not added again");
        return;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: a fixed-priority listener lacks its callbacks; not added");
        return;
    }
    listener->m_node = nullptr;
    listener->m_fixedPriority = fixedPriority;
    listener->m_paused = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->m_registered = false;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed.clear();
    if (listener->m_node) {
        auto it = m_nodeListeners.find(listener->m_node);
        if (it != m_nodeListeners.end()) {
            std::erase(it->second, listener);
            if (it->second.empty()) m_nodeListeners.erase(it);
        }
        listener->m_node = nullptr;
    }
    // Looked for from the newest: a screen going away takes off the listeners it added last, and
    // a listener is in the list once at most.
    auto it = std::find(m_listeners.rbegin(), m_listeners.rend(), listener);
    if (it != m_listeners.rend()) m_listeners.erase(std::next(it).base());
    // A dispatch in progress holds its own reference, so this never frees a listener being called.
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered) return;
    unregister(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> doomed;
    for (EventListener* l : m_listeners)
        if (l->getType() == type) doomed.push_back(l);
    for (EventListener* l : doomed) unregister(l);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    auto it = m_nodeListeners.find(target);
    if (it != m_nodeListeners.end()) {
        std::vector<EventListener*> doomed = it->second;
        for (EventListener* l : doomed) unregister(l);
    }
    if (recursive)
        for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> doomed;
    for (EventListener* l : m_listeners)
        if (l->getType() == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(l)->getEventName() == eventName)
            doomed.push_back(l);
    for (EventListener* l : doomed) unregister(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> doomed = m_listeners;
    for (EventListener* l : doomed) unregister(l);
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (!target) return;
    auto it = m_nodeListeners.find(target);
    if (it != m_nodeListeners.end())
        for (EventListener* l : it->second) l->m_paused = paused;
    if (recursive)
        for (Node* child : target->getChildren()) setPausedForTarget(child, true, paused);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->m_registered || listener->m_node || fixedPriority == 0) return;
    listener->m_fixedPriority = fixedPriority;
}

bool EventDispatcher::hasEventListenersForTarget(const Node* target) const { return m_nodeListeners.count(target) > 0; }

bool EventDispatcher::isAvailable(const EventListener* listener) {
    return listener->m_registered && listener->m_enabled && !listener->m_paused && listener->checkAvailable();
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type,
                                                            const std::string* customName) const {
    auto matches = [&](const EventListener* l) {
        if (l->getType() != type) return false;
        if (customName && static_cast<const EventListenerCustom*>(l)->getEventName() != *customName) return false;
        return true;
    };

    std::unordered_map<const Node*, int> drawOrder;
    if (!m_nodeListeners.empty()) {
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            int next = 0;
            numberInDrawOrder(scene, m_nodeListeners, drawOrder, next);
        }
    }

    struct Ranked {
        EventListener* listener;
        int band;  // 0 fixed below zero, 1 scene graph, 2 fixed above zero
        int rank;
    };
    std::vector<Ranked> ranked;
    for (EventListener* l : m_listeners) {
        if (!matches(l)) continue;
        if (l->m_node) {
            auto it = drawOrder.find(l->m_node);
            if (it == drawOrder.end()) continue;  // not in the scene on screen
            ranked.push_back({l, 1, -it->second});
        } else {
            ranked.push_back({l, l->m_fixedPriority < 0 ? 0 : 2, l->m_fixedPriority});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.band != b.band ? a.band < b.band : a.rank < b.rank;
    });
    std::vector<RefPtr<EventListener>> result;
    result.reserve(ranked.size());
    for (const Ranked& r : ranked) result.emplace_back(r.listener);
    return result;
}

std::vector<EventListener*> EventDispatcher::getListenersInDispatchOrder(EventListener::Type type) const {
    std::vector<EventListener*> result;
    for (const RefPtr<EventListener>& l : ordered(type, nullptr)) result.push_back(l.get());
    return result;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !m_enabled) return;
    switch (event->getType()) {
        case Event::Type::TOUCH: {
            if (m_inputBlocked) return;
            dispatchTouch(*static_cast<EventTouch*>(event));
            return;
        }
        case Event::Type::KEYBOARD: {
            if (m_inputBlocked) return;
            auto* key = static_cast<EventKeyboard*>(event);
            for (const RefPtr<EventListener>& l : ordered(EventListener::Type::KEYBOARD, nullptr)) {
                if (!isAvailable(l.get())) continue;
                auto* keyboard = static_cast<EventListenerKeyboard*>(l.get());
                RefPtr<Node> keepNode(l->m_node);
                event->setCurrentTarget(l->m_node);
                if (key->isPressed()) {
                    if (keyboard->onKeyPressed) keyboard->onKeyPressed(key->getKeyCode(), event);
                } else if (keyboard->onKeyReleased) {
                    keyboard->onKeyReleased(key->getKeyCode(), event);
                }
                if (event->isStopped()) break;
            }
            return;
        }
        case Event::Type::CUSTOM: {
            auto* custom = static_cast<EventCustom*>(event);
            for (const RefPtr<EventListener>& l : ordered(EventListener::Type::CUSTOM, &custom->getEventName())) {
                if (!isAvailable(l.get())) continue;
                RefPtr<Node> keepNode(l->m_node);
                event->setCurrentTarget(l->m_node);
                static_cast<EventListenerCustom*>(l.get())->m_callback(custom);
                if (event->isStopped()) break;
            }
            return;
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch::EventCode code, Touch* touch) {
    if (!touch) return;
    EventTouch event(code, touch);
    if (m_enabled && !m_inputBlocked) {
        dispatchTouch(event);
    } else if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        for (EventListener* l : m_listeners)
            if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
                std::erase(static_cast<EventListenerTouchOneByOne*>(l)->m_claimed, touch->getId());
    }
}

void EventDispatcher::dispatchKeyEvent(KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventTouch& event) {
    Touch* touch = event.getTouch();
    const int id = touch->getId();
    const auto code = event.getEventCode();
    std::vector<RefPtr<EventListener>> listeners = ordered(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr);
    RefPtr<Touch> keepTouch(touch);

    if (code == EventTouch::EventCode::BEGAN) {
        for (const RefPtr<EventListener>& l : listeners) {
            auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
            if (!isAvailable(one)) continue;
            RefPtr<Node> keepNode(one->m_node);
            event.setCurrentTarget(one->m_node);
            bool claimed = one->onTouchBegan(touch, &event);
            if (claimed && one->m_registered) {
                ++m_touchesClaimed;
                if (std::find(one->m_claimed.begin(), one->m_claimed.end(), id) == one->m_claimed.end())
                    one->m_claimed.push_back(id);
                if (one->m_swallow) break;
            }
            if (event.isStopped()) break;
        }
        return;
    }

    const bool finishing = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    for (const RefPtr<EventListener>& l : listeners) {
        auto* one = static_cast<EventListenerTouchOneByOne*>(l.get());
        auto claim = std::find(one->m_claimed.begin(), one->m_claimed.end(), id);
        if (!one->m_registered || claim == one->m_claimed.end()) continue;
        if (finishing) one->m_claimed.erase(claim);
        if (!isAvailable(one)) continue;
        RefPtr<Node> keepNode(one->m_node);
        event.setCurrentTarget(one->m_node);
        switch (code) {
            case EventTouch::EventCode::MOVED:
                if (one->onTouchMoved) one->onTouchMoved(touch, &event);
                break;
            case EventTouch::EventCode::ENDED:
                if (one->onTouchEnded) one->onTouchEnded(touch, &event);
                break;
            case EventTouch::EventCode::CANCELLED:
                if (one->onTouchCancelled) one->onTouchCancelled(touch, &event);
                break;
            case EventTouch::EventCode::BEGAN: break;
        }
        if (one->m_swallow || event.isStopped()) break;
    }
    if (finishing)
        for (EventListener* l : m_listeners)
            if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
                std::erase(static_cast<EventListenerTouchOneByOne*>(l)->m_claimed, id);
}

}  // namespace engine
