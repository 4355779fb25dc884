/*
 * Shows one picture through a Scale9Sprite child, which loadTexture throws away and builds anew
 * for each file. The nine-slice flag and cap insets are kept here, so they carry over to the next
 * picture. Each change ends in onSizeChanged, which settles the widget's size and then stretches
 * and centres the sprite.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/CreateNode.h"
#include "engine/render/ResourceHooks.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine::ui {

ImageView* ImageView::create() { return createNode<ImageView>(); }

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    return createNode<ImageView>(file, type);
}

bool ImageView::init() { return init("", TextureResType::LOCAL); }

bool ImageView::init(const std::string& file, TextureResType type) {
    if (!Widget::init()) return false;
    loadTexture(file, type);
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    m_file = file;
    if (m_renderer) {
        removeChild(m_renderer, true);
        m_renderer = nullptr;
    }
    // An empty name leaves the widget with no sprite, so the other methods check m_renderer before
    // using it.
    if (file.empty()) return;
    m_renderer =
        type == TextureResType::PLIST ? Scale9Sprite::createWithSpriteFrameName(file) : Scale9Sprite::create(file);
    if (!m_renderer) return;
    m_renderer->setScale9Enabled(m_scale9);
    if (m_scale9 && !m_capInsets.size.empty()) m_renderer->setCapInsets(m_capInsets);
    addChild(m_renderer, -1);
    onSizeChanged();
}

void ImageView::setTextureRect(const Rect& rect) {
    // The new frame is cut from the texture already loaded, so without one the call does nothing.
    if (!m_renderer || !m_renderer->getTexture()) return;
    SpriteFrame* frame = SpriteFrame::createWithTexture(m_renderer->getTexture(), rect);
    m_renderer->setSpriteFrame(frame, m_capInsets);
    onSizeChanged();
}

void ImageView::setScale9Enabled(bool enabled) {
    m_scale9 = enabled;
    if (m_renderer) m_renderer->setScale9Enabled(enabled);
    // A stretched picture needs a size given from outside. Switching nine-slicing off does not
    // turn adapting back on.
    if (enabled) ignoreContentAdaptWithSize(false);
    onSizeChanged();
}

void ImageView::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    if (m_renderer) m_renderer->setCapInsets(capInsets);
}

Size ImageView::getVirtualRendererSize() const { return m_renderer ? m_renderer->getOriginalSize() : Size(); }

void ImageView::onSizeChanged() {
    // Only a plain picture that still adapts takes its own size.
    if (isIgnoreContentAdaptWithSize() && !m_scale9) setRendererSize(getVirtualRendererSize());
    const Size& size = getContentSize();
    if (m_renderer) {
        m_renderer->setPreferredSize(size);
        m_renderer->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
    }
}

}  // namespace engine::ui
