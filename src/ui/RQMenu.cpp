/*
 * Follows one finger over a menu's items and lays those items out in lines or grids. A touch is
 * taken only in the WAITING state: onTouchBegan looks for a scroll container among the parents,
 * picks the item and moves to TRACKING, onTouchMoved hands the pressed look from item to item, and
 * the end or a cancel goes back to WAITING. The listener's swallow flag doubles as the sign that
 * the menu sits in a scroll container, which the later handlers read to tell a scroll from a
 * press. The alignment methods depend only on the order and sizes of the children, not on the
 * touch state.
 */
#include "ui/RQMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "ui/TouchInches.h"
#include "ui/RQMenuItem.h"
#include "ui/RQScrollView.h"
#include "ui/ScrollContainers.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {
// A finger that travelled farther than this inside a scroll container scrolled it.
constexpr float kScrollInch = 0.05f;
constexpr float kDefaultPadding = 5.f;

// Whether the point, in world coordinates, lies inside the container's own box.
bool insideContainer(const Node* container, const Vec2& point) {
    const Vec2 local = container->convertToNodeSpace(point);
    const Rect box = container->getBoundingBox();
    return Rect(0.f, 0.f, box.size.width, box.size.height).containsPoint(local);
}
}  // namespace

RQMenu* RQMenu::create() { return createWithArray({}); }

// A null item gives an empty menu, because initWithArray skips null entries.
RQMenu* RQMenu::createWithItem(RQMenuItem* item) { return createWithArray({item}); }

// Nulls are dropped before the list is passed on, so the z-orders have no gaps: F with {A, null,
// B} gives F 0, A 1 and B 2.
RQMenu* RQMenu::createWithItems(RQMenuItem* first, const std::vector<RQMenuItem*>& others) {
    std::vector<RQMenuItem*> items;
    if (first) items.push_back(first);
    for (RQMenuItem* item : others)
        if (item) items.push_back(item);
    return createWithArray(items);
}

// A failed init releases the only reference and gives null. A menu that succeeds is autoreleased,
// so the caller has to add it to a parent or retain it to keep it.
RQMenu* RQMenu::createWithArray(const std::vector<RQMenuItem*>& items) {
    auto* menu = new (std::nothrow) RQMenu();
    if (!menu) return nullptr;
    if (!menu->initWithArray(items)) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

RQMenu::~RQMenu() = default;

std::string RQMenu::getDescription() const {
    char text[64];
    // The longest text, with an eleven-character negative tag, takes 28 characters and the
    // terminator, so the buffer never cuts it.
    std::snprintf(text, sizeof text, "<RQMenu | Tag = %d>", getTag());
    return text;
}

bool RQMenu::init() { return initWithArray({}); }

bool RQMenu::initWithArray(const std::vector<RQMenuItem*>& items) {
    if (!engine::Layer::init()) return false;
    m_enabled = true;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // With the anchor ignored, the position places the menu's own origin. In a 1280 by 720 window
    // that origin stands at (640, 360), so an item at (0, 0) appears in the middle of the window;
    // the alignment methods count on this.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Vec2(win.width / 2.f, win.height / 2.f));
    int z = 0;
    for (RQMenuItem* item : items) {
        if (item) addChild(item, z);
        // A null entry still uses up its z-order: {A, null, B} puts A at 0 and B at 2.
        ++z;
    }
    m_selectedItem = nullptr;
    m_state = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    // The menu starts out swallowing the touches it accepts. The listener is remembered because
    // onTouchBegan turns swallowing off inside a scroll container and the later handlers read the
    // flag back.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
    return true;
}

float RQMenu::convertDistanceFromPointToInch(float points) const { return TouchInches::fromPoints(points); }

void RQMenu::removeChild(Node* child, bool cleanup) {
    // The selection is a plain pointer and the removal may free the child, so it is forgotten
    // first. A touch still being tracked then ends without activating anything, unless the finger
    // moves onto another item.
    if (child && child == m_selectedItem) m_selectedItem = nullptr;
    engine::Layer::removeChild(child, cleanup);
}

void RQMenu::removeAllChildrenWithCleanup(bool cleanup) {
    m_selectedItem = nullptr;
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
}

void RQMenu::onEnter() { engine::Layer::onEnter(); }

void RQMenu::onExit() {
    // A menu taken off the screen in the middle of a press must not stay in TRACKING, or
    // onTouchBegan would refuse every later touch. The item also loses its pressed look here.
    if (m_state == State::TRACKING) {
        if (m_selectedItem) {
            m_selectedItem->unselected();
            m_selectedItem = nullptr;
        }
        m_state = State::WAITING;
    }
    engine::Layer::onExit();
}

// Gives null when no camera is drawing and the menu is in no scene; onTouchBegan refuses the touch
// then.
const engine::Camera* RQMenu::touchCamera() const {
    if (const engine::Camera* visiting = engine::Camera::getVisitingCamera()) return visiting;
    const engine::Scene* scene = getScene();
    return scene ? scene->getDefaultCamera() : nullptr;
}

// Turns the screen point into a world point and tests the items against it: x 500 with a window
// offset of 100 and a camera offset of 30 becomes 430. A null camera adds no offset.
RQMenuItem* RQMenu::getItemForTouch(engine::Touch* touch, const engine::Camera* camera) {
    Vec2 location = touch->getLocation();
    location.x -= static_cast<float>(m_winWidthOffset);
    // What the camera sees at that screen point.
    if (camera) location += camera->getOffset();
    const std::vector<Node*>& children = getChildren();
    // Going from the last child to the first lets the item drawn on top win where two overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<RQMenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The point is brought into the item's own space, which undoes its scale, so it is
        // compared with the unscaled content size.
        const Vec2 local = item->convertToNodeSpace(location);
        const engine::Size& size = item->getContentSize();
        if (Rect(0.f, 0.f, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

float RQMenu::travelledPoints(const engine::Touch* touch) const {
    Vec2 location = touch->getLocation();
    // m_touchStart already has the offset taken off; without the same step here a finger at rest
    // would seem to have travelled by the offset.
    location.x -= static_cast<float>(m_winWidthOffset);
    const float dx = std::fabs(location.x - m_touchStart.x);
    const float dy = std::fabs(location.y - m_touchStart.y);
    return dx > dy ? dx : dy;
}

bool RQMenu::movedTooFar(const engine::Touch* touch) const {
    return convertDistanceFromPointToInch(travelledPoints(touch)) > kScrollInch;
}

bool RQMenu::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Camera* camera = touchCamera();
    // Asking for WAITING keeps the menu to one finger: a second one is refused while the first is
    // tracked.
    if (m_state != State::WAITING || !isVisible() || !camera || !m_enabled) return false;
    for (const Node* c = getParent(); c; c = c->getParent())
        if (!c->isVisible()) return false;

    m_touchStart = touch->getStartLocation();
    m_touchStart.x -= static_cast<float>(m_winWidthOffset);

    // Only the nearest scroll container counts, and the walk stops there. A widget scroll view
    // always refuses a start outside its box, an RQScrollView only when it clips, and a page view
    // makes no such test.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (ScrollContainers::isWidgetScrollView(p)) {
            if (!insideContainer(p, m_touchStart)) return false;
            m_touchListener->setSwallowTouches(false);
            break;
        }
        if (const auto* scroll = dynamic_cast<const RQScrollView*>(p)) {
            if (scroll->isClippingToBounds() && !insideContainer(scroll, m_touchStart)) return false;
            m_touchListener->setSwallowTouches(false);
            break;
        }
        if (ScrollContainers::isWidgetPageView(p)) {
            m_touchListener->setSwallowTouches(false);
            break;
        }
    }

    m_selectedItem = getItemForTouch(touch, camera);
    // Refusing a touch that hits no item leaves it to whatever lies below the menu, and the state
    // stays WAITING.
    if (!m_selectedItem) return false;
    m_state = State::TRACKING;
    // The camera of the first contact is kept so that the moves look for items through the same
    // view.
    m_selectedWithCamera = camera;
    m_selectedItem->selected();
    return true;
}

void RQMenu::onTouchMoved(engine::Touch* touch, engine::Event*) {
    RQMenuItem* current = getItemForTouch(touch, m_selectedWithCamera);
    // Nothing is done while the finger stays over the same item, so its press animation is not
    // started again at each move. Off the items the selection is null but tracking goes on, and
    // sliding back onto one selects it.
    if (current == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = current;
    if (m_selectedItem) m_selectedItem->selected();
    // Inside a scroll container a finger that travelled this far is scrolling, not pressing.
    if (!m_touchListener->isSwallowTouches() && movedTooFar(touch) && m_selectedItem) m_selectedItem->unselected();
}

void RQMenu::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The item's callback may drop the last outside reference to the menu, and the lines after
    // activate still write its members.
    engine::RefPtr<RQMenu> keep(this);
    if (!m_touchListener->isSwallowTouches() && movedTooFar(touch)) {
        if (m_selectedItem) m_selectedItem->unselected();
        m_state = State::WAITING;
        return;
    }
    // The item is held as well, since its callback may remove it from the menu. It is released
    // before it is activated because both calls stop the running actions, and the activation's
    // animation has to be the one left. The state is still TRACKING during the callback, so if
    // that takes the menu off the screen, onExit clears the selection.
    engine::RefPtr<RQMenuItem> item(m_selectedItem);
    if (item) {
        item->unselected();
        item->activate();
    }
    m_state = State::WAITING;
    m_selectedWithCamera = nullptr;
}

void RQMenu::onTouchCancelled(engine::Touch*, engine::Event*) {
    engine::RefPtr<RQMenu> keep(this);
    if (m_selectedItem) m_selectedItem->unselected();
    m_state = State::WAITING;
}

// ---- alignment

void RQMenu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

// Stacks the children downwards in list order, centred on the origin; hidden ones take up room
// too. Starting from minus one padding leaves a gap only between items: heights 40 and 60 with
// padding 5 add up to 105, so the top is at 52.5 and the items go to y 32.5 and -22.5.
void RQMenu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    float height = -padding;
    for (const Node* child : children) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* child : children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void RQMenu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

// The same from left to right: widths 100 and 60 with padding 5 total 165, which puts the items at
// x -32.5 and 52.5.
void RQMenu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    float width = -padding;
    for (const Node* child : children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* child : children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

void RQMenu::alignItemsInColumnsWithArray(const std::vector<int>& rows) {
    const std::vector<Node*>& children = getChildren();
    // Each row is as high as its highest item; the rows stand centred on the menu's origin,
    // and the items of a row share the window's width evenly.
    std::vector<float> heights;
    // One index runs through the children across the rows. Counts beyond the last child place
    // nothing, and children beyond the sum of the counts keep their position.
    std::size_t next = 0;
    for (int count : rows) {
        float rowHeight = 0.f;
        for (int i = 0; i < count && next < children.size(); ++i, ++next)
            rowHeight = std::max(rowHeight, children[next]->getContentSize().height * children[next]->getScaleY());
        heights.push_back(rowHeight);
    }
    float total = -kDefaultPadding;
    for (float h : heights) total += h + kDefaultPadding;
    const float width = getContentSize().width;
    float y = total / 2.f;
    // The second pass has to share out the children exactly as the first did, or the measured
    // heights would belong to other rows.
    next = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // At least 1, so that a count of -1 cannot make the divisor below zero. A row of 0 places
        // nothing but still takes its padding.
        const int count = std::max(rows[row], 1);
        // Three items in a width of 1280 are 320 apart and stand at x -320, 0 and 320.
        const float step = width / static_cast<float>(count + 1);
        for (int i = 0; i < rows[row] && next < children.size(); ++i, ++next)
            children[next]->setPosition(Vec2(step * static_cast<float>(i + 1) - width / 2.f, y - heights[row] / 2.f));
        y -= heights[row] + kDefaultPadding;
    }
}

void RQMenu::alignItemsInRowsWithArray(const std::vector<int>& columns) {
    const std::vector<Node*>& children = getChildren();
    std::vector<float> widths;
    std::size_t next = 0;
    for (int count : columns) {
        float columnWidth = 0.f;
        for (int i = 0; i < count && next < children.size(); ++i, ++next)
            columnWidth = std::max(columnWidth, children[next]->getContentSize().width * children[next]->getScaleX());
        widths.push_back(columnWidth);
    }
    float total = -kDefaultPadding;
    for (float w : widths) total += w + kDefaultPadding;
    const float height = getContentSize().height;
    float x = -total / 2.f;
    next = 0;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const int count = std::max(columns[column], 1);
        // Items run from the top down: two in a height of 720 are 240 apart and stand at y 120 and
        // -120.
        const float step = height / static_cast<float>(count + 1);
        for (int i = 0; i < columns[column] && next < children.size(); ++i, ++next)
            children[next]->setPosition(
                Vec2(x + widths[column] / 2.f, height / 2.f - step * static_cast<float>(i + 1)));
        x += widths[column] + kDefaultPadding;
    }
}
