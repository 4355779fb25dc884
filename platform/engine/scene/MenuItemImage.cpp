/*
 * Builds a three-state menu item out of picture files or sprite frames. The create() forms lead to
 * initWithNormalImage(), which turns the file names into sprites and hands them to the base item.
 * The frame setters wrap a frame in a new Sprite and pass it to the base's image setters.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/base/CreateNode.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// An empty name gives null, which the base item takes as no image for that state.
Node* imageOf(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
}  // namespace

MenuItemImage* MenuItemImage::create() { return create("", "", "", nullptr); }

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const MenuCallback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const MenuCallback& callback) {
    return createNodeWith<MenuItemImage>(
        [&](MenuItemImage* item) { return item->initWithNormalImage(normal, selected, disabled, callback); });
}

// Even without pictures the base set-up runs: centred anchor, enabled, cascading colour and
// opacity.
bool MenuItemImage::init() { return initWithNormalImage("", "", "", nullptr); }

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const MenuCallback& callback) {
    return initWithNormalSprite(imageOf(normal), imageOf(selected), imageOf(disabled), callback);
}

// The base setter also gives the item the new sprite's content size.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace engine
