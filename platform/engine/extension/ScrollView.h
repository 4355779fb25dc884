#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/actions/Action.h"
#include "engine/director/actions/ActionTweenDelegate.h"
#include "engine/render/ScissorClip.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

namespace engine::extension {

class ScrollView;

// What a scroll view reports, both empty by default.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

// The engine's own scroll view: a clipped window of the view size onto a container node whose
// position is the content offset. One finger scrolls it, two zoom it.
//
// - Offsets between minContainerOffset() and maxContainerOffset() keep the window covered
//   ((view - content, 0) with the container's anchor at the origin).
// - A drag starts once the finger has moved 7/160 inch along the direction; the first move past
//   that only arms it. Beyond an edge the content follows at 0.35 of the finger's speed.
// - Released after moving, the last drag step carries on and decays by 0.75 every frame until
//   it is at most 1 point or reaches an inset (the resting limits widened by a fifth of the view);
//   then the content is pulled back within the limits over 0.15 s.
// - Without bounce every offset is clamped to the limits at once.
// - Every change of offset reports scrollViewDidScroll; animated offsets report every frame.
// Children added to the view go into the container; removing all children empties the container
// and keeps it. A vertical view inside a widget page view shares its touches with the page view.
class ScrollView : public Layer, public ActionTweenDelegate {
public:
    ScrollView();
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    static constexpr float ANIMATION_SECONDS = 0.15f;
    static constexpr float START_THRESHOLD_INCHES = 7.f / 160.f;
    static constexpr float EDGE_FACTOR = 0.35f;
    static constexpr float DECELERATION = 0.75f;
    static constexpr float INSET_SHARE = 0.2f;

    // A 200 x 200 view.
    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    const char* getTypeName() const override { return "extension::ScrollView"; }

    // ---- set-up
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    // Null is ignored; the old container and everything in it go.
    void setContainer(Node* container);
    Node* getContainer() const { return m_container; }
    virtual void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clipping) { m_clipping = clipping; }
    bool isClippingToBounds() const { return m_clipping; }
    // Off forgets the fingers held; on makes a new listener.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_listener != nullptr; }
    void setSwallowTouches(bool swallow);
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    std::size_t getTouchCount() const { return m_touches.size(); }

    // ---- content
    // The container's size (ignored while there is none).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    void updateInset();
    Vec2 getContentOffset() const;
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    void stopAnimatedContentOffset();
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Moves the content back within the limits (animated or at once).
    void relocateContainer(bool animated);

    // ---- zoom
    float getZoomScale() const;
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float duration);
    void setMinScale(float scale) { m_minScale = scale; }
    void setMaxScale(float scale) { m_maxScale = scale; }
    void updateTweenAction(float value, const std::string& key) override;

    // ---- queries
    bool isNodeVisible(Node* node) const;
    // The view in world points.
    Rect getViewRect() const;
    bool hasVisibleParents() const;
    // The container and its children.
    void pause(Ref* sender);
    void resume(Ref* sender);
    using Node::pause;
    using Node::resume;

    // ---- children go into the container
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

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(Node* node);
    void reportScroll();
    float pointsToInches(float points) const;

    ScrollViewDelegate* m_delegate = nullptr;
    Direction m_direction = Direction::BOTH;
    Node* m_container = nullptr;  // a child
    Size m_viewSize;

private:
    void addOwn(Node* child);

    bool m_dragging = false;
    bool m_touchMoved = false;
    Vec2 m_maxInset, m_minInset;
    bool m_bounceable = true;
    bool m_clipping = true;
    Vec2 m_scrollDistance;
    Vec2 m_touchPoint;
    float m_touchLength = 0.f;
    std::vector<RefPtr<Touch>> m_touches;
    float m_minScale = 1.f, m_maxScale = 1.f;
    EventListenerTouchOneByOne* m_listener = nullptr;  // held by the dispatcher
    bool m_swallow = true;
    RefPtr<Action> m_animatedScroll;
    ScissorClip m_clip;
    bool m_addingOwn = false;
};

}  // namespace engine::extension
