/*
 * Keeps up to three child images and shows one of them by state. The image setters go through
 * replace(), and a state change first updates the base flags, then calls updateImagesVisibility(),
 * which reads them.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/base/CreateNode.h"

namespace engine {

namespace {
// Equal z is enough, as no two images are visible together.
constexpr int kNormalZ = 0;
constexpr int kSelectedZ = 0;
constexpr int kDisabledZ = 0;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const MenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
    return createNodeWith<MenuItemSprite>(
        [&](MenuItemSprite* item) { return item->initWithNormalSprite(normal, selected, disabled, callback); });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
    // Comes first, since the visibility worked out by the setters below depends on the flags it
    // sets.
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Writes the member itself through the reference. The old image is removed with cleanup, which
// stops its actions and schedules; a null image just empties the slot.
void MenuItemSprite::replace(Node*& slot, Node* image, int zOrder) {
    if (slot == image) return;
    if (image) {
        addChild(image, zOrder);
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(m_normal, image, kNormalZ);
    // A null normal image leaves the earlier size in place.
    if (m_normal) setContentSize(m_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replace(m_selectedImage, image, kSelectedZ); }

void MenuItemSprite::setDisabledImage(Node* image) { replace(m_disabled, image, kDisabledZ); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    // Disabled wins over selected: an item that is both, with no disabled image, shows the normal
    // one and not the selected one. If there is no normal image either, nothing is shown.
    if (!m_enabled && m_disabled) shown = m_disabled;
    else if (m_enabled && m_selected && m_selectedImage) shown = m_selectedImage;
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image) image->setVisible(image == shown);
}

}  // namespace engine
