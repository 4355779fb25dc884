#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

// A picture as a widget (touch off unless switched on). Its size is the picture's unless
// nine-slicing is on or a size was given with ignoreContentAdaptWithSize(false).
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& file, TextureResType type);
    const char* getTypeName() const override { return "ImageView"; }

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getFile() const { return m_file; }
    // Shows part of the picture.
    void setTextureRect(const Rect& rect);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect& capInsets);
    Scale9Sprite* getRenderer() const { return m_renderer; }
    Size getVirtualRendererSize() const;

protected:
    void onSizeChanged() override;

private:
    Scale9Sprite* m_renderer = nullptr;  // child
    std::string m_file;
    bool m_scale9 = false;
    Rect m_capInsets;
};

}  // namespace engine::ui
