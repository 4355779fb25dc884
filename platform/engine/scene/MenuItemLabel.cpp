/*
 * Shows a node as a menu entry and animates the entry's scale as it is selected and released. Both
 * zooms carry ZOOM_ACTION_TAG, by which a new one finds and stops the one before. m_originalScale,
 * read when a selection starts with no zoom running, is the scale that shrinking and activation go
 * back to.
 */
#include "engine/scene/MenuItemLabel.h"

#include "engine/base/CreateNode.h"
#include "engine/director/actions/ScaleTo.h"
#include "engine/scene/Label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
    return createNodeWith<MenuItemLabel>([&](MenuItemLabel* item) { return item->initWithLabel(label, callback); });
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback) {
    if (!initWithCallback(callback)) return false;
    m_originalScale = 1.f;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == m_label) return;
    if (label) {
        addChild(label);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(0, 0));
        // rect() is built from the content size, so this makes it cover the label.
        setContentSize(label->getContentSize());
    }
    if (m_label) removeChild(m_label, true);
    m_label = label;
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(m_label)) {
        label->setString(text);
        setContentSize(label->getContentSize());
    }
}

std::string MenuItemLabel::getString() const {
    auto* label = dynamic_cast<Label*>(m_label);
    return label ? label->getString() : std::string();
}

void MenuItemLabel::activate() {
    if (!m_enabled) return;
    // The item is back at its original scale before the callback runs, with no zoom left to change
    // it.
    stopAllActionsByTag(ZOOM_ACTION_TAG);
    setScale(m_originalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!m_enabled) return;
    MenuItem::selected();
    // A running zoom means the scale is in between: caught at 1.1 on its way back to 1, taking it
    // as the original would make the next target 1.32 instead of 1.2.
    if (getActionByTag(ZOOM_ACTION_TAG))
        stopActionByTag(ZOOM_ACTION_TAG);
    else
        m_originalScale = getScale();
    Action* zoom = ScaleTo::create(0.1f, m_originalScale * 1.2f);
    zoom->setTag(ZOOM_ACTION_TAG);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!m_enabled) return;
    MenuItem::unselected();
    stopActionByTag(ZOOM_ACTION_TAG);
    Action* zoom = ScaleTo::create(0.1f, m_originalScale);
    zoom->setTag(ZOOM_ACTION_TAG);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice would otherwise save the disabled colour as the one to restore.
    if (m_enabled == enabled) return;
    if (m_label) {
        if (!enabled) {
            m_colorBackup = m_label->getColor();
            m_label->setColor(m_disabledColor);
        } else {
            m_label->setColor(m_colorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
