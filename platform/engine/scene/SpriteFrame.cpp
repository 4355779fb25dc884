/*
 * Builds sprite frames that pair a texture with a rectangle inside it. Loading from a file,
 * wrapping a texture and cloning all end in the five-argument createWithTexture, which fills the
 * frame.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/ResourceHooks.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    Texture2D* texture = ResourceHooks::loadTexture(textureFile);
    if (!texture) {
        log("SpriteFrame: no texture for \"%s\"", textureFile.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // A frame given only a rectangle counts as unturned and untrimmed: 32 by 16 also becomes its
    // original size.
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::clone() const {
    // The clone shares the texture but has its own rectangle and trim values.
    return createWithTexture(m_texture.get(), m_rect, m_rotated, m_offset, m_originalSize);
}

}  // namespace engine
