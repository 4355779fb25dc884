/*
 * Lets a menu item be made from image file names, and its pictures be swapped later for sprite
 * frames, while the base class holds the images and picks the one to show.
 */
#pragma once

#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace engine {

class SpriteFrame;

// A menu item of pictures by file: normal, selected and disabled (empty names: none).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    // Without a disabled picture, a disabled item goes on showing the normal one.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const MenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const MenuCallback& callback = nullptr);
    bool init() override;
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const MenuCallback& callback);
    const char* getTypeName() const override { return "MenuItemImage"; }

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

}  // namespace engine
