#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A nine-slice picture: its corners keep their size, its edges stretch along one axis and its
// centre along both, so a panel picture fits any preferred (content) size.
//
// Cap insets are the centre rectangle in the picture's points, measured from its top left (the
// way picture editors show it); an empty rectangle means the middle third on each axis. When the
// preferred size is smaller than both fixed edges together, the edges shrink in proportion and
// the centre disappears. With nine-slicing off the whole picture stretches.
//
// It draws up to nine quads of its texture, each with the part of the picture it shows.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    // Null (with a log line) when the sprite-frame cache does not know the name.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    bool init() override;
    // A rect of zero size means the whole picture. The preferred size becomes the rect's.
    bool initWithFile(const std::string& file, const Rect& rect = Rect(), const Rect& capInsets = Rect());
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    const char* getTypeName() const override { return "Scale9Sprite"; }

    // Replace the picture and keep the preferred size (cap insets as given).
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    void setTexture(const std::string& file, const Rect& capInsets = Rect());
    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getTextureRect() const { return m_rect; }
    // The size of the picture itself.
    const Size& getOriginalSize() const { return m_originalSize; }

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    void setCapInsets(const Rect& capInsets);
    // The insets in use (the middle third when none were given).
    Rect getCapInsets() const;
    float getInsetLeft() const { return m_left; }
    float getInsetTop() const { return m_top; }
    float getInsetRight() const { return m_right; }
    float getInsetBottom() const { return m_bottom; }
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);

    void setScale9Enabled(bool enabled) {
        m_scale9 = enabled;
        markDrawChanged();
    }
    bool isScale9Enabled() const { return m_scale9; }
    void setFlippedX(bool flipped) {
        m_flippedX = flipped;
        markDrawChanged();
    }
    void setFlippedY(bool flipped) {
        m_flippedY = flipped;
        markDrawChanged();
    }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    // One slice as drawn: where it lies in this node's space and the part of the picture it shows.
    struct Slice {
        Rect local;
        Rect texture;
    };
    // The slices of the current size, bottom row first, left to right; empty ones left out.
    std::vector<Slice> getSlices() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    // The slices into `out`, answering how many: drawing needs no list of its own each frame.
    std::size_t fillSlices(Slice (&out)[9]) const;
    // What the slices are made from; drawing makes them again only when it differs from the
    // last frame's (a panel keeps its size and picture for as long as it is shown).
    struct SliceSource {
        Size size;
        Rect rect;
        Size original;
        float left, top, right, bottom;
        bool scale9;
        bool operator==(const SliceSource&) const = default;
    };
    void setPicture(Texture2D* texture, const Rect& rect, const Size& original, const Rect& capInsets);

    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    Size m_originalSize;
    float m_left = 0.f, m_top = 0.f, m_right = 0.f, m_bottom = 0.f;
    bool m_scale9 = true;
    bool m_flippedX = false;
    bool m_flippedY = false;
    bool m_slicesKept = false;
    uint8_t m_keptCount = 0;
    SliceSource m_keptSource{};
    Slice m_kept[9];
};

}  // namespace engine

namespace engine::ui {
// Screens name it from the widget set too.
using engine::Scale9Sprite;
}  // namespace engine::ui
