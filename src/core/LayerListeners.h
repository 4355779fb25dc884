#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"

// The listeners a screen or popup binds to its own touch and key handlers, added with the
// screen's scene-graph priority so that they pause, resume and go with it. Each returns its
// listener for a screen that keeps it or binds more to it.
class LayerListeners final {
public:
    template <class Screen>
    static engine::EventListenerTouchOneByOne* touches(Screen* screen, bool swallow) {
        return touchesAt(screen, screen, swallow);
    }

    // The screen's handlers with the priority of one of its nodes (a scroll view's container
    // that should hear the finger before the scroll view does).
    template <class Screen>
    static engine::EventListenerTouchOneByOne* touchesAt(Screen* screen, engine::Node* node, bool swallow) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [screen](engine::Touch* t, engine::Event* e) { return screen->onTouchBegan(t, e); };
        listener->onTouchMoved = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchMoved(t, e); };
        listener->onTouchEnded = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchEnded(t, e); };
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // A listener that only follows the finger beside a scroll view that takes it too: it does
    // not swallow, and it stands (pauses, goes) with the container it follows rather than the
    // screen.
    template <class Screen>
    static engine::EventListenerTouchOneByOne* follow(Screen* screen, engine::Node* container) {
        return touchesAt(screen, container, false);
    }

    template <class Screen>
    static engine::EventListenerKeyboard* keys(Screen* screen) {
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyReleased = [screen](engine::KeyCode key, engine::Event* e) { screen->onKeyReleased(key, e); };
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
        return listener;
    }
};
