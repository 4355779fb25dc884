#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

using MenuCallback = std::function<void(Ref* sender)>;

// A touchable entry of a Menu: enabled or not, selected while a finger is on it, activated (its
// callback runs with the item) when the finger lifts on it. Derived items show it.
class MenuItem : public Node {
public:
    static MenuItem* create(const MenuCallback& callback = nullptr);
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(const MenuCallback& callback);
    const char* getTypeName() const override { return "MenuItem"; }

    // Runs the callback while the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setCallback(const MenuCallback& callback) { m_callback = callback; }

    // The content rectangle in the parent's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    bool m_enabled = true;
    bool m_selected = false;
    MenuCallback m_callback;
};

}  // namespace engine
