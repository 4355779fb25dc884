#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;

// A layer of menu items that follows one finger: the item under the finger is selected, the one
// the finger lifts on is activated. Touches are swallowed once claimed. A touch is refused while
// the menu is disabled, hidden, or under a hidden node, and when no enabled, visible item is
// under it.
//
// Set-up as screens expect: the menu is the window's size and its origin is placed at the window's
// centre (it ignores its anchor for positioning), so an item at (0, 0) sits in the middle of the
// window; each item gets its place in the list as z-order. Colour and opacity cascade to the
// items.
class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    // The items up to a null one.
    static Menu* create(MenuItem* item, ...) __attribute__((sentinel));
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);
    const char* getTypeName() const override { return "Menu"; }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    State getState() const { return m_state; }
    MenuItem* getSelectedItem() const { return m_selectedItem; }

    // Stack the items top to bottom (or left to right), centred on the menu's origin, `padding`
    // apart; each counts with its scaled size.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.f); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.f); }
    void alignItemsHorizontallyWithPadding(float padding);
    // Rows of the given numbers of items, top to bottom, each row centred.
    void alignItemsInColumnsWithArray(const std::vector<int>& itemsPerRow);
    // Columns of the given numbers of items, left to right, each column centred.
    void alignItemsInRowsWithArray(const std::vector<int>& itemsPerColumn);

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // The enabled, visible item under the touch (the front-most), or null.
    virtual MenuItem* getItemForTouch(Touch* touch);
    EventListenerTouchOneByOne* getTouchListener() const { return m_listener; }

private:
    bool m_enabled = false;
    State m_state = State::WAITING;
    MenuItem* m_selectedItem = nullptr;  // a child
    EventListenerTouchOneByOne* m_listener = nullptr;  // held by the dispatcher
};

}  // namespace engine
