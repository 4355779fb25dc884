/*
 * Runs a menu as a small touch state machine over its child items and lays those items out around
 * its origin. A touch that starts on an item moves the menu from WAITING to TRACKING_TOUCH; moves
 * shift the selection, and the end activates whatever is selected then. Every way out of tracking
 * returns to WAITING, since a new touch is refused until then. The align methods use the children
 * in list order and set positions only.
 */
#include "engine/scene/Menu.h"

#include <algorithm>
#include <cstdarg>

#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuItem.h"

namespace engine {

namespace {
Menu* make(const std::vector<MenuItem*>& items) {
    return createNodeWith<Menu>([&](Menu* menu) { return menu->initWithArray(items); });
}

// A node's own visible flag says nothing about its parents, so the walk checks the node and each
// ancestor up to the root.
bool shownUpTheTree(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Counts the node's own scale only, not its rotation or its parents' scale.
Size scaledSize(const Node* node) {
    return Size(node->getContentSize().width * node->getScaleX(), node->getContentSize().height * node->getScaleY());
}
}  // namespace

Menu* Menu::create() { return make({}); }

Menu* Menu::create(MenuItem* item, ...) {
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // The argument list must end with a null MenuItem pointer, which stops the loop; a null first
    // argument gives an empty menu.
    for (MenuItem* i = item; i; i = va_arg(args, MenuItem*)) items.push_back(i);
    va_end(args);
    return make(items);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) { return make(items); }

Menu* Menu::createWithItem(MenuItem* item) { return make(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{}); }

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    m_enabled = true;
    Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    // Puts the menu's origin at half the window size, which is why the align methods place items
    // around (0, 0).
    setPosition(Vec2(win.width / 2.f, win.height / 2.f));
    int z = 0;
    for (MenuItem* item : items) addChild(item, z++);
    m_selectedItem = nullptr;
    m_state = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    // A repeated init keeps the first listener, so one touch is not handled twice.
    if (!m_listener) {
        m_listener = EventListenerTouchOneByOne::create();
        m_listener->setSwallowTouches(true);
        m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
    }
    return true;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Forgets a selected item before it leaves, so later touch events do not call into it.
    // Tracking goes on, and a move can still select another item.
    if (child && child == m_selectedItem) m_selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Leaving in the middle of a touch must reset the state here, or onTouchBegan would refuse
    // touches after the menu returns.
    if (m_state == State::TRACKING_TOUCH) {
        if (m_selectedItem) {
            m_selectedItem->unselected();
            m_selectedItem = nullptr;
        }
        m_state = State::WAITING;
    }
    Layer::onExit();
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    const Vec2& location = touch->getLocation();
    const std::vector<Node*>& children = getChildren();
    // Goes from the back of the child list, so of two overlapping items the later one wins.
    // Children that are not menu items, are hidden or are disabled are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The test runs in the item's own space, so its unscaled content size is the right box.
        Vec2 local = item->convertToNodeSpace(location);
        if (Rect(Vec2(), item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // One touch is tracked at a time; a second one is refused while the first lasts.
    if (m_state != State::WAITING || !m_enabled || !shownUpTheTree(this)) return false;
    m_selectedItem = getItemForTouch(touch);
    if (!m_selectedItem) return false;
    m_state = State::TRACKING_TOUCH;
    m_selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    MenuItem* current = getItemForTouch(touch);
    if (current == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    // May become null when the finger slides off all items; releasing there activates nothing.
    m_selectedItem = current;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    // A callback may remove the menu.
    RefPtr<Menu> keep(this);
    if (m_selectedItem) {
        // Held locally because the callback may remove the item, which clears m_selectedItem. The
        // state is still TRACKING_TOUCH during the callback, so this menu takes no new touch until
        // it returns.
        MenuItem* item = m_selectedItem;
        item->unselected();
        item->activate();
    }
    m_state = State::WAITING;
}

void Menu::onTouchCancelled(Touch*, Event*) {
    RefPtr<Menu> keep(this);
    if (m_selectedItem) m_selectedItem->unselected();
    m_state = State::WAITING;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    // Starting at minus one padding leaves gaps only between items. Heights 40 and 60 with padding
    // 10 total 110, so the centres land at y 35 and -25. Hidden children take up room too.
    float height = -padding;
    for (Node* child : children) height += scaledSize(child).height + padding;
    float y = height / 2.f;
    for (Node* child : children) {
        float h = scaledSize(child).height;
        child->setPosition(Vec2(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    float width = -padding;
    for (Node* child : children) width += scaledSize(child).width + padding;
    float x = -width / 2.f;
    for (Node* child : children) {
        float w = scaledSize(child).width;
        child->setPosition(Vec2(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

// Each entry is the number of items in one row, filled left to right from the top. The first pass
// finds the tallest item of each row, the second places them; children beyond the counts keep
// their positions.
void Menu::alignItemsInColumnsWithArray(const std::vector<int>& itemsPerRow) {
    const std::vector<Node*> children = getChildren();
    const float padding = 5.f;
    std::vector<float> rowHeights;
    std::size_t index = 0;
    for (int count : itemsPerRow) {
        float tallest = 0.f;
        for (int i = 0; i < count && index < children.size(); ++i, ++index)
            tallest = std::max(tallest, scaledSize(children[index]).height);
        rowHeights.push_back(tallest);
    }
    float total = -padding;
    for (float h : rowHeights) total += h + padding;
    float top = total / 2.f;
    index = 0;
    for (std::size_t r = 0; r < itemsPerRow.size(); ++r) {
        // Keeps the divisor below at 2 or more, where a count of -1 would make it 0.
        int count = std::max(1, itemsPerRow[r]);
        Size win = getContentSize();
        // Spreads a row evenly: with width 600, two items get a cell of 200 and sit at x -100 and
        // 100, while a single item sits at 0.
        float cell = win.width / (count + 1.f);
        for (int i = 0; i < itemsPerRow[r] && index < children.size(); ++i, ++index)
            children[index]->setPosition(Vec2(cell * (i + 1) - win.width / 2.f, top - rowHeights[r] / 2.f));
        top -= rowHeights[r] + padding;
    }
}

// The same two passes turned sideways: each entry counts the items of one column, columns run left
// to right, and each is as wide as its widest item.
void Menu::alignItemsInRowsWithArray(const std::vector<int>& itemsPerColumn) {
    const std::vector<Node*> children = getChildren();
    const float padding = 5.f;
    std::vector<float> columnWidths;
    std::size_t index = 0;
    for (int count : itemsPerColumn) {
        float widest = 0.f;
        for (int i = 0; i < count && index < children.size(); ++i, ++index)
            widest = std::max(widest, scaledSize(children[index]).width);
        columnWidths.push_back(widest);
    }
    float total = -padding;
    for (float w : columnWidths) total += w + padding;
    float left = -total / 2.f;
    index = 0;
    for (std::size_t c = 0; c < itemsPerColumn.size(); ++c) {
        int count = std::max(1, itemsPerColumn[c]);
        Size win = getContentSize();
        // With height 320 and three items the cell is 80, giving y 80, 0 and -80 from the top
        // down.
        float cell = win.height / (count + 1.f);
        for (int i = 0; i < itemsPerColumn[c] && index < children.size(); ++i, ++index)
            children[index]->setPosition(Vec2(left + columnWidths[c] / 2.f, win.height / 2.f - cell * (i + 1)));
        left += columnWidths[c] + padding;
    }
}

}  // namespace engine
