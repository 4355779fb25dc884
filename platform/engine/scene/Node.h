#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Geometry.h"
#include "engine/base/NodePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// The element of the scene graph. A node has a parent, children sorted by local z-order (equal
// z-orders keep the order in which the children were added or last reordered), a transform
// (position, anchor point, scale, rotation clockwise in degrees), a content size, visibility,
// opacity and colour (passed down to children when cascading is on), a tag and a name.
//
// Life cycle: a node is "running" between onEnter and onExit, that is while it is part of the
// scene on screen. Its actions, schedules and listeners run only while it is running and not
// paused; anything started before it runs waits until it enters. cleanup() (on removal with
// cleanup, or when its scene is replaced) stops its actions and schedules for good.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

    // Nodes of every class come from the node pool; the size handed back is the object's own,
    // since every node is freed through its virtual destructor.
    static void* operator new(std::size_t size) { return NodePool::allocate(size); }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        try {
            return NodePool::allocate(size);
        } catch (...) {
            return nullptr;
        }
    }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* block, std::size_t size) noexcept { NodePool::release(block, size); }
    static void operator delete(void*, void*) noexcept {}

    static Node* create();
    // Construct through create() or createNode<T>(), which run init and autorelease.
    Node();
    virtual bool init();
    ~Node() override;

    // Kind of node for tree queries ("Node", "Sprite", ...); derived engine classes override it.
    virtual const char* getTypeName() const { return "Node"; }
    // "<Sprite | tag = 3, name = "x">" for logs and test messages.
    virtual std::string getDescription() const;

    // ---- tree
    // The one-argument form keeps the child's tag, name and local z-order.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    template <typename T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    // Sorted by local z-order, then order of arrival. Inline: every visit of every frame asks, and
    // the children are sorted again only after a change.
    const std::vector<Node*>& getChildren() const {
        if (!m_childrenSorted) sortChildrenNow();
        return m_children;
    }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // The scene this node is part of, or null.
    Scene* getScene() const;

    // Removal with cleanup stops the node's actions and schedules (and its children's).
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Reordering moves the child behind the others of its new z-order.
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return m_localZOrder; }
    uint64_t getOrderOfArrival() const { return m_orderOfArrival; }
    // Draw commands are executed by global z first (default 0), then in tree order.
    virtual void setGlobalZOrder(float globalZOrder) {
        if (m_globalZOrder == globalZOrder) return;
        m_globalZOrder = globalZOrder;
        markDrawChanged();
    }
    float getGlobalZOrder() const { return m_globalZOrder; }

    virtual void setTag(int tag) {
        if (m_tag == tag) return;
        m_tag = tag;
        markDrawChanged();
    }
    int getTag() const { return m_tag; }
    virtual void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // ---- transform
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    // Normalised: (0, 0) bottom left, (1, 1) top right of the content.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
    }
    // When set, the position places the node's bottom-left corner, whatever the anchor (scenes
    // and layers); scale and rotation still turn about the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
    void setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }
    // The x scale (scale x and y are the same unless set apart).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    // ---- appearance
    virtual void setVisible(bool visible) {
        if (m_visible == visible) return;
        m_visible = visible;
        markDrawChanged();
    }
    bool isVisible() const { return m_visible; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    virtual void setOpacityModifyRGB(bool value) { m_opacityModifyRGB = value; }
    bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }

    // ---- geometry
    // The content rectangle in the parent's space.
    // Virtual so that nodes whose drawing is not their content rectangle (skeletons) can answer.
    virtual Rect getBoundingBox() const;
    // What the node itself draws, in its own space (the content rectangle for most nodes).
    virtual Rect getLocalDrawBounds() const { return Rect(Vec2(), m_contentSize); }

    // Inline: every visit of every frame asks, and it is only made again after a change.
    const AffineTransform& getNodeToParentTransform() const {
        if (m_transformDirty) makeNodeToParentTransform();
        return m_transform;
    }
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The AR forms measure node points from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // ---- actions
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- schedules
    using ScheduleCallback = std::function<void(float)>;
    // Every frame.
    void schedule(const ScheduleCallback& callback, const std::string& key);
    // Every `interval` seconds (0: every frame).
    void schedule(const ScheduleCallback& callback, float interval, const std::string& key);
    // First after `delay` (or after one interval when delay is 0), then `repeat` more times.
    void schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Member-function forms: this->schedule(&MyLayer::tick), this->unschedule(&MyLayer::tick).
    template <typename T>
    void schedule(void (T::*function)(float), float interval = 0.f, unsigned repeat = REPEAT_FOREVER,
                  float delay = 0.f) {
        const MemberSchedule<T>& member = memberSchedule(function);
        scheduleHeld(memberCallback(member), interval, repeat, delay, member.key);
    }
    template <typename T>
    void scheduleOnce(void (T::*function)(float), float delay) {
        const MemberSchedule<T>& member = memberSchedule(function);
        scheduleHeld(memberCallback(member), 0.f, 0, delay, member.key);
    }
    template <typename T>
    void unschedule(void (T::*function)(float)) {
        unschedule(memberSchedule(function).key);
    }
    template <typename T>
    bool isScheduled(void (T::*function)(float)) const {
        return isScheduled(memberSchedule(function).key);
    }

    // update(dt) every frame, by priority (lower first).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void unscheduleAllCallbacks();

    // Stops (and resume() restarts) this node's actions, schedules and listeners; children are
    // not affected.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return m_paused; }
    bool isRunning() const { return m_running; }

    // ---- life cycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();

    // ---- drawing
    // Queues this node and its visible children in draw order: children with negative z, the
    // node itself, then the other children.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    // Queues what the node itself shows; `transform` is its node-to-world transform.
    virtual void draw(Renderer* renderer, const AffineTransform& transform);
    // The world transform of the last visit.
    const AffineTransform& getLastWorldTransform() const { return m_worldTransform; }
    // Whether a change since the last visit may make the node or a node below it draw otherwise.
    bool isDrawChanged() const { return m_drawChanged; }

    // ---- owner data
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    // Retained while set.
    void setUserObject(Ref* object) { m_userObject = object; }
    Ref* getUserObject() const { return m_userObject.get(); }

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    void markTransformDirty() {
        m_transformDirty = true;
        markDrawChanged();
    }
    // What the node draws may have changed: its items, and those of every node above it, are
    // filled anew on the next visit instead of kept. Every setter that changes what a class's
    // draw queues calls it. The walk stops at a node already marked: a visit clears the mark of
    // every node it reaches, so the nodes above a marked one are marked too, but for a hidden
    // one (not reached), whose own showing marks its parent.
    void markDrawChanged() {
        m_drawChanged = true;
        for (Node* above = m_parent; above && !above->m_drawChanged; above = above->m_parent) above->m_drawChanged = true;
    }
    // For classes whose visit or draw reads what no setter of theirs reports (a clip, an
    // animation's time, another node's picture, a first frame drawn apart): their items and those
    // of the nodes above them are made anew every frame; their children may still keep theirs.
    void keepNoDraws() { m_keepsDraws = false; }
    // Whether anything started now would wait (not running or paused).
    bool isHeld() const { return !m_running || m_paused; }

private:
    void makeNodeToParentTransform() const;
    ScheduleCallback heldDuring(const ScheduleCallback& callback);
    // `held` keeps the node while it runs, as heldDuring's callbacks do.
    void scheduleHeld(ScheduleCallback held, float interval, unsigned repeat, float delay, const std::string& key);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void dirtyChildOrder() { m_childrenSorted = false; }
    void sortChildrenNow() const;
    // Visits a child, or keeps its items of the frame before when nothing of it changed.
    // `fresh` is the frame the child's record must be of for its items to still be in place (0:
    // none, this node's world transform changed).
    // `fadedAbove`: kept under a fade with a node above, the child's items may hold that fade
    // whatever its own record says.
    void visitChild(Renderer* renderer, Node* child, uint32_t fresh, bool fadedAbove);
    void checkKeptItems(Renderer* renderer, const AffineTransform& parentTransform, bool fadedAbove);
    struct KeptRecord;
    struct KeptState;
    void collectRecords(std::vector<KeptState>& out);

    // The life-cycle walks over a subtree in which every node keeps the engine's own enter, exit,
    // cleanup, pause and resume: no callback can run there, so they need no virtual calls and no
    // snapshot of the children, and leaving the screen's transition does nothing there at all.
    // Inline: asked of a node on every join and walk, and known after the first time.
    bool changesLifeCycle() {
        return (m_lifeCycle & kLifeCycleKnown) ? (m_lifeCycle & kLifeCycleOwn) != 0 : learnLifeCycle();
    }
    bool learnLifeCycle();
    bool walksPlainly() { return !(m_lifeCycle & kLifeCycleBelow) && !changesLifeCycle(); }
    void noteLifeCycleBelow();
    // Asks for what the life-cycle walks read of each child (its flags and its list of children)
    // before the walk gets to it: a subtree that comes back cold then waits for its nodes' lines
    // side by side, not one after another down the walk.
    static void prefetchForWalk(const std::vector<Node*>& children) {
        for (const Node* child : children) {
            __builtin_prefetch(&child->m_running);
            __builtin_prefetch(&child->m_releaseMark);
        }
    }
    void enterPlainly();
    void enterChildrenPlainly();
    void finishEnterPlainly();
    void exitPlainly();
    void exitChildrenPlainly();
    void cleanupPlainly();
    void cleanupChildrenPlainly();

    // A scheduled member and its key, made the first time the member is scheduled or asked about
    // and kept for the run: scheduling and unscheduling by member then write no text.
    template <typename T>
    struct MemberSchedule {
        void (T::*function)(float);
        std::string key;
    };
    template <typename T>
    static const MemberSchedule<T>& memberSchedule(void (T::*function)(float)) {
        // One list per class, which schedules a few members at most. Never freed: nodes alive at
        // exit unschedule from their destructors.
        static auto& known = *new std::vector<std::unique_ptr<MemberSchedule<T>>>();
        for (const auto& entry : known)
            if (entry->function == function) return *entry;
        known.push_back(std::make_unique<MemberSchedule<T>>(MemberSchedule<T>{function, memberKey(function)}));
        return *known.back();
    }
    // Keeps the node while the member runs, as heldDuring does, in one callback small enough for
    // the callback's own room.
    template <typename T>
    ScheduleCallback memberCallback(const MemberSchedule<T>& member) {
        Node* self = this;
        const MemberSchedule<T>* entry = &member;
        return [self, entry](float dt) {
            RefPtr<Node> keep(self);
            (static_cast<T*>(self)->*(entry->function))(dt);
        };
    }
    // "#member:", the class's name, ':' and the member's bytes in hex.
    template <typename T>
    static std::string memberKey(void (T::*function)(float)) {
        unsigned char bytes[sizeof(function)];
        std::memcpy(bytes, &function, sizeof(function));
        constexpr std::string_view prefix = "#member:";
        const char* type = typeid(T).name();
        const std::size_t typeLength = std::strlen(type);
        std::string key(prefix.size() + typeLength + 1 + 2 * sizeof(bytes), ':');
        char* out = key.data();
        std::memcpy(out, prefix.data(), prefix.size());
        out += prefix.size();
        std::memcpy(out, type, typeLength);
        out += typeLength + 1;  // past the ':' the key is filled with
        static constexpr char hex[] = "0123456789abcdef";
        for (unsigned char b : bytes) {
            *out++ = hex[b >> 4];
            *out++ = hex[b & 15];
        }
        return key;
    }

    // What the walks of entering and leaving read of each node lies with its children, right
    // behind the reference count, and what every frame's visit reads follows: a screen that comes
    // back cold costs its life-cycle walk as few cache lines per node as can be.
    bool m_running = false;
    bool m_paused = false;
    bool m_transitionFinished = false;
    // What the node ever handed to the director's scheduler, action manager and event dispatcher
    // (bits below): entering, leaving, cleaning up and freeing a node skip the lookups of the
    // ones it never used, which were most of the cost of building and dropping a screen.
    uint8_t m_handedTo = 0;
    static constexpr uint8_t kHandedToScheduler = 1;
    static constexpr uint8_t kHandedToActions = 2;
    static constexpr uint8_t kHandedToDispatcher = 4;
    mutable std::vector<Node*> m_children;  // each retained
    // Whether the node's class changes a life-cycle call (found once), and whether a node below it
    // may: set when such a node joins the subtree, kept when it leaves, so that it errs only
    // towards the walk that makes every call.
    uint8_t m_lifeCycle = 0;
    static constexpr uint8_t kLifeCycleKnown = 1;
    static constexpr uint8_t kLifeCycleOwn = 2;
    static constexpr uint8_t kLifeCycleBelow = 4;
    // The release queue's mark of a node above (or being) one freed at once, for one drop.
    mutable uint16_t m_releaseMark = 0;
    AffineTransform m_worldTransform;
    // Where the node's subtree placed its items in the frame it was last visited or kept (see
    // Renderer::keep): the frame, the frame of its last whole visit (its children's records are
    // of that one while it keeps), the first item and their count, and whether the items may be
    // kept at all. The transform is its parent's world transform, which the parent compares with
    // its own of the last visit; kept items take this frame's fade.
    struct KeptRecord {
        uint32_t pass = 0;
        uint32_t fullPass = 0;
        uint32_t first = 0;
        uint32_t count = 0;
        bool keepable = false;
        bool faded = false;  // drawn under a transition's fade
    };
    KeptRecord m_kept;
    bool m_drawChanged = true;
    bool m_keepsDraws = true;
    mutable AffineTransform m_transform;
    int m_localZOrder = 0;
    float m_globalZOrder = 0.f;
    int m_tag = INVALID_TAG;
    bool m_visible = true;
    mutable bool m_childrenSorted = true;
    mutable bool m_transformDirty = true;
    uint8_t m_displayedOpacity = 255;
    Color3B m_displayedColor = Color3B::WHITE;
    Size m_contentSize;

    Node* m_parent = nullptr;
    uint64_t m_orderOfArrival = 0;
    Vec2 m_position;
    Vec2 m_anchorPoint;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    bool m_ignoreAnchorPointForPosition = false;
    uint8_t m_realOpacity = 255;
    Color3B m_realColor = Color3B::WHITE;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_opacityModifyRGB = false;
    friend class EventDispatcher;
    friend class NodeReleaseQueue;
    std::string m_name;

    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;
};

}  // namespace engine
