#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

// A push button: normal, pressed and disabled pictures, an optional title, touch on from the
// start.
//
// While pressed it shows the pressed picture, or, without one, the normal picture in the pressed
// tint. While disabled it shows the disabled picture, or the normal one in grey. With the press
// zoom on, the pictures and the title grow by the zoom scale (1 + 0.1 unless set) while pressed.
// Its size is the normal picture's unless nine-slicing is on or a size was given with
// ignoreContentAdaptWithSize(false), in which case the pictures stretch to it.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);
    const char* getTypeName() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return m_normalFile; }
    const std::string& getPressedFile() const { return m_pressedFile; }
    const std::string& getDisabledFile() const { return m_disabledFile; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect& capInsets);

    void setPressedActionEnabled(bool enabled) { m_pressedAction = enabled; }
    bool isPressedActionEnabled() const { return m_pressedAction; }
    void setZoomScale(float scale) { m_zoomScale = scale; }
    float getZoomScale() const { return m_zoomScale; }
    // The colour of the normal picture while pressed when there is no pressed picture.
    void setPressedTint(const Color3B& tint) { m_pressedTint = tint; }
    const Color3B& getPressedTint() const { return m_pressedTint; }

    // ---- title
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return m_titleFontSize; }
    // A font file (".ttf", ".otf") or a system font name.
    void setTitleFontName(const std::string& font);
    const std::string& getTitleFontName() const { return m_titleFontName; }
    // The title's label (made on first use).
    Label* getTitleLabel();
    // A label of the owner's, placed at the centre as the title.
    void setTitleLabel(Label* label);

    Scale9Sprite* getRendererNormal() const { return m_normal; }
    Scale9Sprite* getRendererClicked() const { return m_pressed; }
    Scale9Sprite* getRendererDisabled() const { return m_disabled; }
    // The normal picture's own size.
    Size getVirtualRendererSize() const;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

private:
    Scale9Sprite* loadRenderer(Scale9Sprite* current, const std::string& file, TextureResType type);
    void adaptSize();
    void setRenderersScale(float scale);

    Scale9Sprite* m_normal = nullptr;  // children
    Scale9Sprite* m_pressed = nullptr;
    Scale9Sprite* m_disabled = nullptr;
    Label* m_title = nullptr;
    std::string m_normalFile, m_pressedFile, m_disabledFile;
    bool m_scale9 = false;
    Rect m_capInsets;
    bool m_pressedAction = false;
    float m_zoomScale = 0.1f;
    Color3B m_pressedTint{200, 200, 200};
    std::string m_titleFontName = "Arial";
    float m_titleFontSize = 14.f;
    Color3B m_titleColor = Color3B::WHITE;
};

}  // namespace engine::ui
