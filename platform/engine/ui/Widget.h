#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

// Where a widget's pictures come from: files, or frames of the sprite-frame cache.
enum class TextureResType { LOCAL, PLIST };

// The base of the UI widgets: a node that can take touches and report them.
//
// A widget takes a touch when touch is enabled and it is enabled and visible, no widget above it
// is disabled, no node above it is hidden, the touch lies on it (its content rectangle) and
// inside every clipping layout above it. It then reports BEGAN; MOVED while the finger moves
// (highlighted only while the finger is on it); ENDED and the click when the finger lifts while
// it is highlighted, CANCELED otherwise or when the system cancels the touch. A swallowing
// widget (the default) keeps the touches it takes from what lies behind it. With touch
// propagation on (the default) its touches are also shown to the widgets above it, so that a
// scroll view can scroll when a button inside it is dragged.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    using TouchEventListener = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickEventListener = std::function<void(Ref* sender)>;

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;
    const char* getTypeName() const override { return "Widget"; }

    // ---- state
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return m_brightStyle; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    // ---- touches
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }
    void addTouchEventListener(const TouchEventListener& listener) { m_touchListenerCallback = listener; }
    void addClickEventListener(const ClickEventListener& listener) { m_clickCallback = listener; }

    // Whether a world point lies on the widget.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping layout above the widget contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }
    // The widget whose child this is, or null.
    Widget* getWidgetParent() const;
    // A touch of a widget below this one (a container decides what to do with it).
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // ---- size
    // When on, the widget's size follows its picture; when off, it keeps the size it was given.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
    void setContentSize(const Size& size) override;
    // The size last given by the owner.
    const Size& getCustomSize() const { return m_customSize; }

protected:
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void onSizeChanged() {}
    // Sets the node's size without taking it as the owner's.
    void setRendererSize(const Size& size);
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    void pushDownEvent();
    void moveEvent();
    void releaseUpEvent();
    void cancelUpEvent();

private:
    bool ancestorsEnabled() const;
    bool ancestorsVisible() const;

    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    BrightStyle m_brightStyle = BrightStyle::NONE;
    bool m_touchEnabled = false;
    bool m_swallowTouches = true;
    bool m_propagateTouchEvents = true;
    bool m_hit = false;
    bool m_ignoreSize = false;
    bool m_settingRendererSize = false;
    Size m_customSize;
    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;
    EventListenerTouchOneByOne* m_touchListener = nullptr;  // held by the dispatcher
    TouchEventListener m_touchListenerCallback;
    ClickEventListener m_clickCallback;
};

}  // namespace engine::ui
