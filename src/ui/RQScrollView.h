#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/actions/ActionTweenDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class EventListenerTouchOneByOne;
class Renderer;
class Touch;
}  // namespace engine

class RQScrollViewDelegate;

// The game's scroll view: a clipped window of a fixed view size onto a content node (the
// container) that one finger scrolls with deceleration and an elastic edge and two fingers zoom.
// Its node content size is the view size; getContentSize/setContentSize speak of the container.
//
// A drag starts only after the finger has travelled 7/160 inch; the first move past that only
// arms it. A released drag decelerates by 0.75 per frame and ends in exactly one of
// scrollViewDidScrollEnd, scrollViewDidScrollTencionLeft or scrollViewDidScrollTencionRight.
class RQScrollView : public engine::Layer, public engine::ActionTweenDelegate {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    static RQScrollView* create(const engine::Size& viewSize, engine::Node* container = nullptr);
    static RQScrollView* create();

    RQScrollView();
    ~RQScrollView() override;
    RQScrollView(const RQScrollView&) = delete;
    RQScrollView& operator=(const RQScrollView&) = delete;

    const char* getTypeName() const override { return "RQScrollView"; }

    bool init() override;
    virtual bool initWithViewSize(const engine::Size& viewSize, engine::Node* container = nullptr);

    // ---- set-up
    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return m_viewSize; }
    // Ignored for null; the old container and the view's other children go.
    void setContainer(engine::Node* container);
    engine::Node* getContainer() const { return m_container.get(); }
    virtual void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setDelegate(RQScrollViewDelegate* delegate) { m_delegate = delegate; }
    RQScrollViewDelegate* getDelegate() const { return m_delegate; }
    void setBounceable(bool on) { m_bounceable = on; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool on) { m_clippingToBounds = on; }
    bool isClippingToBounds() const { return m_clippingToBounds; }
    void setMinScale(float scale) { m_minScale = scale; }
    void setMaxScale(float scale) { m_maxScale = scale; }
    float getMinScale() const { return m_minScale; }
    float getMaxScale() const { return m_maxScale; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return m_touchListener != nullptr; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener; }

    // ---- content and offset
    // The container's content size (not the view's).
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const override;
    void updateInset();
    engine::Vec2 getContentOffset() const;
    void setContentOffset(engine::Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(const engine::Vec2& offset, float duration);
    void stopAnimatedContentOffset();
    engine::Vec2 minContainerOffset() const;
    engine::Vec2 maxContainerOffset() const;
    const engine::Vec2& getMinInset() const { return m_minInset; }
    const engine::Vec2& getMaxInset() const { return m_maxInset; }
    void relocateContainer(bool animated);
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }

    // ---- zoom
    float getZoomScale() const;
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float duration);
    void updateTweenAction(float value, const std::string& key) override;

    // ---- queries
    bool isNodeVisible(const engine::Node* node) const;
    // The view's rectangle in world coordinates.
    engine::Rect getViewRect() const;
    bool hasVisibleParents() const;
    // Pauses (resumes) the container and its children.
    using engine::Node::pause;
    using engine::Node::resume;
    void pause(engine::Ref* sender);
    void resume(engine::Ref* sender);

    // ---- children go to the container (except the container itself)
    using engine::Node::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) override;

    // ---- touches (bound to the view's listener; subclasses override them)
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Fingers held by the view right now.
    std::size_t getTouchCount() const { return m_touches.size(); }

protected:
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(engine::Node* node);
    bool holdsTouch(const engine::Touch* touch) const;
    void reportScroll();

    RQScrollViewDelegate* m_delegate = nullptr;
    Direction m_direction = Direction::BOTH;
    bool m_dragging = false;
    engine::RefPtr<engine::Node> m_container;
    bool m_touchMoved = false;
    engine::Vec2 m_maxInset;
    engine::Vec2 m_minInset;
    bool m_bounceable = true;
    bool m_clippingToBounds = true;
    engine::Vec2 m_scrollDistance;
    engine::Vec2 m_touchPoint;
    float m_touchLength = 0.f;
    std::vector<engine::RefPtr<engine::Touch>> m_touches;
    engine::Size m_viewSize;
    float m_minScale = 1.f;
    float m_maxScale = 1.f;
    engine::Rect m_parentScissorRect;
    bool m_scissorRestored = false;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;  // held by the dispatcher
    engine::RefPtr<engine::Action> m_animatedScroll;

private:
    void beforeDraw();
    void afterDraw();
};
