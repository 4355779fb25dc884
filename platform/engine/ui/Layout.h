#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/render/ScissorClip.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

// A container widget: an optional background (a solid colour, two colours of a gradient, and/or
// a picture stretched over it), optional clipping of its children to its rectangle, and a layout
// of its children: ABSOLUTE (where they were put), VERTICAL (stacked from the top, left edges on
// the left) or HORIZONTAL (side by side from the left, top edges at the top), each child counted
// with its scaled size. The layout runs before the next drawing, or at once with forceDoLayout.
class Layout : public Widget {
public:
    // It lays its children out and clips them as it draws.
    Layout() { keepNoDraws(); }
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    bool init() override;
    const char* getTypeName() const override { return "Layout"; }

    void setLayoutType(Type type);
    Type getLayoutType() const { return m_layoutType; }
    void requestDoLayout() { m_layoutDirty = true; }
    void forceDoLayout();

    void setBackGroundColorType(BackGroundColorType type) { m_colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return m_colorType; }
    void setBackGroundColor(const Color3B& color) { m_color = color; }
    void setBackGroundColor(const Color3B& start, const Color3B& end) {
        m_gradientStart = start;
        m_gradientEnd = end;
    }
    const Color3B& getBackGroundColor() const { return m_color; }
    const Color3B& getBackGroundStartColor() const { return m_gradientStart; }
    const Color3B& getBackGroundEndColor() const { return m_gradientEnd; }
    void setBackGroundColorOpacity(uint8_t opacity) { m_colorOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return m_colorOpacity; }

    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void setBackGroundImageScale9Enabled(bool enabled);
    void setBackGroundImageCapInsets(const Rect& capInsets);
    void removeBackGroundImage();
    // The background picture's node, or null.
    Scale9Sprite* getBackGroundImage() const { return m_backgroundImage; }

    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const { return m_clipping; }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    void onSizeChanged() override;
    // Children that are part of the layout's own look (not laid out).
    virtual bool isOwnPart(const Node* child) const;
    // Adds a child that is part of the widget's own look, below everything the owner adds.
    void addOwnPart(Node* part, int localZOrder);
    bool isAddingOwnPart() const { return m_addingOwnPart; }

private:
    void doLayout();

    Type m_layoutType = Type::ABSOLUTE;
    bool m_layoutDirty = true;
    BackGroundColorType m_colorType = BackGroundColorType::NONE;
    Color3B m_color = Color3B::WHITE;
    Color3B m_gradientStart = Color3B::WHITE;
    Color3B m_gradientEnd = Color3B::WHITE;
    uint8_t m_colorOpacity = 255;
    Scale9Sprite* m_backgroundImage = nullptr;  // child
    bool m_backgroundScale9 = false;
    bool m_clipping = false;
    ScissorClip m_clip;
    bool m_addingOwnPart = false;
};

}  // namespace engine::ui
