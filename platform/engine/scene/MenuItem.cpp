/*
 * Keeps the enabled and selected flags and the callback of a menu entry, and runs that callback,
 * with the item as sender, on activate().
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/CreateNode.h"

namespace engine {

MenuItem* MenuItem::create(const MenuCallback& callback) {
    MenuItem* item = createNode<MenuItem>();
    if (item) item->setCallback(callback);
    return item;
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_callback = callback;
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove the item: hold it while it runs.
    RefPtr<Ref> keep(this);
    // Run from a copy: the callback may call setCallback(), which would destroy the function
    // object while it is still executing.
    MenuCallback callback = m_callback;
    callback(this);
}

void MenuItem::selected() { m_selected = true; }

void MenuItem::unselected() { m_selected = false; }

void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

}  // namespace engine
