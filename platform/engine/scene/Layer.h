#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

// A full-window node that screens and popups derive from. The touch and key handlers are
// virtual so that a derived layer can bind its own listeners to them; the layer registers no
// listener by itself.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);
};

}  // namespace engine
