#pragma once

#include <deque>
#include <functional>

#include "engine/ui/Layout.h"

namespace engine::ui {

// A clipped window onto an inner container that one finger scrolls.
//
// The inner container is at least the view's size; its position is the scroll offset, between
// (view - inner) and (0, 0) on each axis; a new inner container starts with its top at the view's
// top. Children added to the scroll view go into the inner container.
//
// Dragging moves the container along the direction; beyond an edge it follows at half the
// finger's speed when bounce is on, and stops at the edge when it is off. Released with speed
// (inertia on), the container glides on, slowing by a factor of 20 a second, stopping at an edge
// when bounce is off; whatever lies beyond an edge when it comes to rest is pulled back over
// 0.3 s. A child widget's touch scrolls the view once the finger has moved 0.05 inch; the child
// then loses its highlight and reports CANCELED instead of a click.
//
// Reports: SCROLLING_BEGAN at the first move of a drag; SCROLLING and CONTAINER_MOVED at every
// move; SCROLL_TO_TOP / BOTTOM / LEFT / RIGHT when the container reaches that edge; BOUNCE_TOP /
// BOTTOM / LEFT / RIGHT when a pull-back starts; SCROLLING_ENDED when a drag, glide or pull-back
// comes to rest; AUTOSCROLL_ENDED when a scrollTo... finishes. All is driven by frames.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING,
        BOUNCE_TOP, BOUNCE_BOTTOM, BOUNCE_LEFT, BOUNCE_RIGHT, CONTAINER_MOVED,
        SCROLLING_BEGAN, SCROLLING_ENDED, AUTOSCROLL_ENDED,
    };
    using ccScrollViewCallback = std::function<void(Ref* sender, EventType type)>;

    static constexpr float CHILD_FOCUS_CANCEL_INCHES = 0.05f;
    static constexpr float BOUNCE_BACK_SECONDS = 0.3f;

    static ScrollView* create();
    bool init() override;
    const char* getTypeName() const override { return "ScrollView"; }

    virtual void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    Layout* getInnerContainer() const { return m_inner; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void setLayoutType(Type type);

    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    bool isBounceEnabled() const { return m_bounce; }
    void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
    bool isInertiaScrollEnabled() const { return m_inertia; }
    void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
    bool isScrollBarEnabled() const { return m_scrollBar; }
    void addEventListener(const ccScrollViewCallback& callback) { m_eventCallback = callback; }

    // ---- moving by program
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Over `time` seconds, slowing towards the end when attenuated.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void stopAutoScroll();
    bool isAutoScrolling() const { return m_auto; }
    // A finger drags, the container glides or is pulled back.
    bool isScrolling() const { return m_dragging || m_gliding || m_auto; }

    // ---- children go into the inner container
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    void update(float dt) override;

protected:
    void onSizeChanged() override;
    bool isOwnPart(const Node* child) const override { return child == m_inner || Layout::isOwnPart(child); }

    // The lowest offset on each axis (the highest is 0).
    Vec2 minOffset() const;
    Vec2 clamp(const Vec2& offset) const;
    void moveTo(const Vec2& offset);
    void startAutoScroll(const Vec2& target, float time, bool attenuated, bool bounceBack);
    virtual void handlePress(const Vec2& location);
    virtual void handleMove(Touch* touch);
    virtual void handleRelease();
    // Where the container comes to rest after a release; the pull-back target by default.
    virtual void onReleasedAtRest();
    void dispatch(EventType type);
    // Restricts a move to the direction.
    Vec2 alongDirection(const Vec2& delta) const;

private:
    void bounceBackIfNeeded();
    float pointsToInches(float points) const;

    Layout* m_inner = nullptr;  // child
    Direction m_direction = Direction::VERTICAL;
    bool m_bounce = false;
    bool m_inertia = true;
    bool m_scrollBar = true;
    ccScrollViewCallback m_eventCallback;

    double m_time = 0.0;  // frame time since init
    bool m_dragging = false;
    bool m_moved = false;
    Vec2 m_pressLocation;
    struct Move {
        double time;
        Vec2 delta;
    };
    std::deque<Move> m_moves;

    bool m_gliding = false;
    Vec2 m_velocity;

    bool m_auto = false;
    bool m_autoIsBounce = false;
    Vec2 m_autoFrom, m_autoTo;
    float m_autoTime = 0.f, m_autoElapsed = 0.f;
    bool m_autoAttenuated = false;
};

}  // namespace engine::ui
