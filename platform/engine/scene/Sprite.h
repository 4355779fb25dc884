#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A picture: a texture and the rectangle of it shown (float rects, so sub-pixel parts work),
// flipped on either axis on request. Its content size is the shown rectangle's (untrimmed) size
// and its anchor the centre. Pictures come from ResourceHooks, so a missing file still gives a
// sprite that can be placed and touched.
class Sprite : public Node {
public:
    // An empty sprite: no texture and no size until one is set.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (with a log line) when the sprite-frame cache does not know the name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // Each init resets the anchor to the centre and clears both flips; an existing sprite can be
    // initialised again with another picture.
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    const char* getTypeName() const override { return "Sprite"; }

    // By file: the whole picture is shown. By texture: the texture rect stays (the whole picture
    // when none was set).
    virtual void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }

    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    virtual void setSpriteFrame(const std::string& name);
    // A new frame describing what is shown now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    virtual void setFlippedX(bool flipped) {
        m_flippedX = flipped;
        markDrawChanged();
    }
    virtual void setFlippedY(bool flipped) {
        m_flippedY = flipped;
        markDrawChanged();
    }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_frameOffset;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace engine
