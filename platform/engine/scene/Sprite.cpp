/*
 * Keeps a texture, the rectangle of it to show and a trim offset, and turns them into one quad
 * when drawn. The init functions and setters look up a texture or frame and then pass through the
 * three-argument setTextureRect, which also sets the content size. The content size is the
 * untrimmed size, so a trimmed frame is placed inside it by its offset.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceHooks.h"

namespace engine {

namespace {
template <typename Init>
Sprite* make(Init init) {
    return createNodeWith<Sprite>(init);
}

Rect wholeOf(const Texture2D* texture) { return texture ? Rect(Vec2(), texture->getContentSize()) : Rect(); }
}  // namespace

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

// Goes through the texture form with an empty rect, so a plain sprite gets the same reset of
// anchor, flips and offset.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = ResourceHooks::loadTexture(file);
    if (!texture) {
        log("Sprite: no picture \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture, wholeOf(texture));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = ResourceHooks::loadTexture(file);
    if (!texture) {
        log("Sprite: no picture \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) { return initWithTexture(texture, wholeOf(texture)); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    m_texture = texture;
    m_flippedX = false;
    m_flippedY = false;
    m_frameOffset = Vec2();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The rect's own size serves as the untrimmed size, which is right for a picture without
    // trimming; initWithSpriteFrame corrects it afterwards for frames.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: null sprite frame");
        return false;
    }
    // Holds a reference so that the frame stays alive until the last use below.
    RefPtr<SpriteFrame> keep(frame);
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // This has to follow initWithTexture, which clears the offset and sizes the node to the
    // trimmed rect. For a 40 x 30 rect cut from a 64 x 64 picture, the content size goes from 40 x
    // 30 to 64 x 64 here.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = ResourceHooks::findSpriteFrame(name);
    if (!frame) {
        log("Sprite: no sprite frame \"%s\"", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = ResourceHooks::loadTexture(file);
    if (!texture) log("Sprite: no picture \"%s\"", file.c_str());
    // A failed load is not ignored: the old texture is dropped, and the rect and content size
    // become empty, so draw adds nothing.
    m_texture = texture;
    m_frameOffset = Vec2();
    setTextureRect(wholeOf(texture));
}

// Passing null removes the texture but keeps the rect and the size, and a sprite that has a size
// still draws a quad without a texture.
void Sprite::setTexture(Texture2D* texture) {
    m_texture = texture;
    markDrawChanged();
    if (texture && m_rect.size.empty()) setTextureRect(wholeOf(texture));
}

// Also clears the rotated mark and takes the rect's size as the untrimmed one, but leaves the
// frame offset alone.
void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    markDrawChanged();
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::setSpriteFrame: null frame ignored");
        return;
    }
    RefPtr<SpriteFrame> keep(frame);
    m_texture = frame->getTexture();
    m_frameOffset = frame->getOffset();
    // A frame without an original size counts as untrimmed, so its rect gives the content size.
    Size original = frame->getOriginalSize().empty() ? frame->getRect().size : frame->getOriginalSize();
    setTextureRect(frame->getRect(), frame->isRotated(), original);
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = ResourceHooks::findSpriteFrame(name);
    if (!frame) {
        log("Sprite: no sprite frame \"%s\"", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// The current content size is passed as the original size, so a size set by hand after the frame
// was applied ends up in the new frame.
SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated, m_frameOffset, getContentSize());
}

// Compares the texture and the rectangle only; frames that differ just in offset, rotation or
// original size count as the same.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

// For a content size of 64 x 64, a rect of 40 x 30 and an offset of (5, -3), the quad starts at x
// = 12 + 5 = 17 and y = 17 - 3 = 14.
void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    if (!m_texture && size.empty()) return;
    // A trimmed frame shows its rectangle inside the untrimmed area, moved by the trim offset.
    Rect local(Vec2((size.width - m_rect.size.width) / 2.f + m_frameOffset.x,
                    (size.height - m_rect.size.height) / 2.f + m_frameOffset.y),
               m_rect.size);
    // With no texture or no rect there is no trimmed part to place, so the quad covers the whole
    // content area.
    if (!m_texture || m_rect.size.empty()) local = Rect(Vec2(), size);
    DrawItem& item = renderer->addDraw(DrawKind::QUAD, this, getGlobalZOrder(), m_texture.get());
    item.typeName = getTypeName();
    item.tag = getTag();
    item.textureRect = m_rect;
    item.rect = transform.apply(local);
    item.color = getDisplayedColor();
    renderer->setOpacity(item, getDisplayedOpacity());
    item.localZ = getLocalZOrder();
    item.flippedX = m_flippedX;
    item.flippedY = m_flippedY;
}

}  // namespace engine
