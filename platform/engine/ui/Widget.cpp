#include "engine/ui/Widget.h"

#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

Widget* Widget::create() { return createNode<Widget>(); }

Widget::Widget() = default;

Widget::~Widget() {
    // The dispatcher drops a node's listeners with the node; nothing more to do.
}

bool Widget::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_ignoreSize = true;
    return true;
}

// ---- state

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    m_bright = bright;
    if (m_bright) {
        m_brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (m_brightStyle == style) return;
    m_brightStyle = style;
    if (style == BrightStyle::NORMAL) onPressStateChangedToNormal();
    if (style == BrightStyle::HIGHLIGHT) onPressStateChangedToPressed();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    if (!m_bright) {
        onPressStateChangedToDisabled();
        return;
    }
    if (highlighted)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

// ---- touches

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (enabled) {
        m_touchListener = EventListenerTouchOneByOne::create();
        m_touchListener->setSwallowTouches(m_swallowTouches);
        m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        m_touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
    } else if (m_touchListener) {
        dispatcher->removeEventListener(m_touchListener);
        m_touchListener = nullptr;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallowTouches = swallow;
    if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* p = getParent(); p; p = p->getParent()) {
        auto* layout = dynamic_cast<const Layout*>(p);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

bool Widget::ancestorsEnabled() const {
    for (const Node* p = getParent(); p; p = p->getParent()) {
        auto* widget = dynamic_cast<const Widget*>(p);
        if (widget && !widget->isEnabled()) return false;
    }
    return true;
}

bool Widget::ancestorsVisible() const {
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (m_propagateTouchEvents) propagateTouchEvent(event, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    m_hit = false;
    if (isVisible() && m_enabled && ancestorsEnabled() && ancestorsVisible()) {
        m_touchBeganPosition = touch->getLocation();
        m_hit = hitTest(m_touchBeganPosition) && isClippingParentContainsPoint(m_touchBeganPosition);
    }
    if (!m_hit) return false;
    RefPtr<Widget> keep(this);
    setHighlighted(true);
    if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    m_touchMovePosition = touch->getLocation();
    setHighlighted(hitTest(m_touchMovePosition));
    if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    m_touchEndPosition = touch->getLocation();
    if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    bool highlighted = m_highlighted;
    setHighlighted(false);
    if (highlighted && m_enabled)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::pushDownEvent() {
    if (m_touchListenerCallback) m_touchListenerCallback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (m_touchListenerCallback) m_touchListenerCallback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    // Copies: a callback may replace the listeners or remove the widget.
    TouchEventListener touched = m_touchListenerCallback;
    ClickEventListener clicked = m_clickCallback;
    if (touched) touched(this, TouchEventType::ENDED);
    if (clicked) clicked(this);
}

void Widget::cancelUpEvent() {
    TouchEventListener touched = m_touchListenerCallback;
    if (touched) touched(this, TouchEventType::CANCELED);
}

// ---- size

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    m_ignoreSize = ignore;
    // Back to the size the owner gave, if any.
    if (!ignore && !m_customSize.empty()) setRendererSize(m_customSize);
    onSizeChanged();
}

void Widget::setContentSize(const Size& size) {
    if (!m_settingRendererSize) m_customSize = size;
    Node::setContentSize(size);
    if (!m_settingRendererSize) onSizeChanged();
}

void Widget::setRendererSize(const Size& size) {
    m_settingRendererSize = true;
    Node::setContentSize(size);
    m_settingRendererSize = false;
}

}  // namespace engine::ui
