/*
 * Cuts one region of a texture into a three by three grid and adds a quad for each cell that has
 * any area. Every way of setting a picture ends in setPicture, which stores the region and the
 * original size and then derives four edge insets from the cap rectangle. fillSlices combines
 * those insets with the content size. draw keeps its result and refills it only when one of the
 * inputs has changed.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceHooks.h"

namespace engine {

namespace {
template <typename Init>
Scale9Sprite* make(Init init) {
    return createNodeWith<Scale9Sprite>(init);
}
}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return make([](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return make([&](Scale9Sprite* s) { return s->initWithFile(file); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect) {
    return make([&](Scale9Sprite* s) { return s->initWithFile(file, rect); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    // The empty rect stands for the whole picture, so only the cap insets differ from the plain
    // file form.
    return make([&](Scale9Sprite* s) { return s->initWithFile(file, Rect(), capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

bool Scale9Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    init();
    Texture2D* texture = ResourceHooks::loadTexture(file);
    if (!texture) {
        log("Scale9Sprite: no picture \"%s\"", file.c_str());
        return false;
    }
    Rect shown = rect.size.empty() ? Rect(Vec2(), texture->getContentSize()) : rect;
    setPicture(texture, shown, shown.size, capInsets);
    setContentSize(shown.size);
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    init();
    if (!frame) {
        log("Scale9Sprite: null sprite frame");
        return false;
    }
    // The insets are measured against this size, so a frame that carries no original size falls
    // back to that of its rectangle.
    Size original = frame->getOriginalSize().empty() ? frame->getRect().size : frame->getOriginalSize();
    setPicture(frame->getTexture(), frame->getRect(), original, capInsets);
    setContentSize(original);
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = ResourceHooks::findSpriteFrame(name);
    if (!frame) {
        log("Scale9Sprite: no sprite frame \"%s\"", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // A null frame leaves the current picture, insets and size as they were.
    if (!frame) {
        log("Scale9Sprite::setSpriteFrame: null frame ignored");
        return;
    }
    Size original = frame->getOriginalSize().empty() ? frame->getRect().size : frame->getOriginalSize();
    setPicture(frame->getTexture(), frame->getRect(), original, capInsets);
}

void Scale9Sprite::setTexture(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = ResourceHooks::loadTexture(file);
    if (!texture) {
        log("Scale9Sprite: no picture \"%s\"", file.c_str());
        return;
    }
    Rect whole(Vec2(), texture->getContentSize());
    setPicture(texture, whole, whole.size, capInsets);
}

// The original size has to be stored before setCapInsets runs, because the insets are clamped
// against it. That call also marks the drawing as changed.
void Scale9Sprite::setPicture(Texture2D* texture, const Rect& rect, const Size& original, const Rect& capInsets) {
    m_texture = texture;
    m_rect = rect;
    m_originalSize = original;
    setCapInsets(capInsets);
}

// Turns the centre rectangle into distances from the four edges. For a 60 x 60 picture and a
// centre at (10, 20) sized 30 x 20, left is 10, top 20, right 60 - 40 = 20 and bottom 60 - 40 =
// 20.
void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const float w = m_originalSize.width, h = m_originalSize.height;
    Rect centre = capInsets.size.empty() ? Rect(w / 3.f, h / 3.f, w / 3.f, h / 3.f) : capInsets;
    m_left = std::clamp(centre.origin.x, 0.f, w);
    m_top = std::clamp(centre.origin.y, 0.f, h);
    // Left and top are settled first and limit the opposite edge, so left + right never exceeds
    // the width and the upper bound given to clamp is never below zero. A centre reaching past the
    // picture gives an inset of 0 here.
    m_right = std::clamp(w - centre.getMaxX(), 0.f, w - m_left);
    m_bottom = std::clamp(h - centre.getMaxY(), 0.f, h - m_top);
    markDrawChanged();
}

// Rebuilds the centre from the stored insets, so after clamping it can differ from the rectangle
// that was passed in.
Rect Scale9Sprite::getCapInsets() const {
    return Rect(m_left, m_top, m_originalSize.width - m_left - m_right, m_originalSize.height - m_top - m_bottom);
}

// The opposite inset sets the limit: at width 60 with a right inset of 20, asking for 50 gives 40.
// When both edges change, lower the one that shrinks first, or the other is cut short. The other
// three setters work the same way.
void Scale9Sprite::setInsetLeft(float inset) {
    m_left = std::clamp(inset, 0.f, m_originalSize.width - m_right);
    markDrawChanged();
}

void Scale9Sprite::setInsetTop(float inset) {
    m_top = std::clamp(inset, 0.f, m_originalSize.height - m_bottom);
    markDrawChanged();
}

void Scale9Sprite::setInsetRight(float inset) {
    m_right = std::clamp(inset, 0.f, m_originalSize.width - m_left);
    markDrawChanged();
}

void Scale9Sprite::setInsetBottom(float inset) {
    m_bottom = std::clamp(inset, 0.f, m_originalSize.height - m_top);
    markDrawChanged();
}

// Computes a fresh list without touching the slices kept for draw. Flips are not applied to it,
// since draw mirrors each slice itself.
std::vector<Scale9Sprite::Slice> Scale9Sprite::getSlices() const {
    Slice slices[9];
    return std::vector<Slice>(slices, slices + fillSlices(slices));
}

std::size_t Scale9Sprite::fillSlices(Slice (&out)[9]) const {
    std::size_t count = 0;
    const Size& size = getContentSize();
    // This also keeps the divisions by the original size further down from dividing by zero.
    if (size.empty() || m_originalSize.empty()) return count;
    if (!m_scale9) {
        out[count++] = {Rect(Vec2(), size), m_rect};
        return count;
    }
    // Shown widths of the three columns and heights of the three rows (bottom row first).
    auto spans = [](float total, float low, float high, float out3[3]) {
        float fixed = low + high;
        float k = fixed > total && fixed > 0.f ? total / fixed : 1.f;
        out3[0] = low * k;
        out3[2] = high * k;
        out3[1] = std::max(0.f, total - out3[0] - out3[2]);
    };
    float cols[3], rows[3];
    spans(size.width, m_left, m_right, cols);
    spans(size.height, m_bottom, m_top, rows);
    // The same parts of the picture, whose rows count from the top.
    const float pw[3] = {m_left, m_originalSize.width - m_left - m_right, m_right};
    const float ph[3] = {m_bottom, m_originalSize.height - m_top - m_bottom, m_top};
    // Insets are in original-size units while the texture rect may be smaller. A rect 45 wide for
    // an original of 60 gives sx = 0.75, so an inset of 20 covers 15 units of the texture.
    const float sx = m_rect.size.width / m_originalSize.width, sy = m_rect.size.height / m_originalSize.height;
    // Rows go up in node space from y = 0 and, in step, up the picture from its lowest edge, where
    // y is largest. With a rect spanning 0 to 60 and a bottom inset of 20, the first row reads 40
    // to 60.
    float y = 0.f, picBottom = m_rect.getMaxY();
    for (int r = 0; r < 3; ++r) {
        float x = 0.f, picX = m_rect.origin.x;
        float picTop = picBottom - ph[r] * sy;
        for (int c = 0; c < 3; ++c) {
            if (cols[c] > 0.f && rows[r] > 0.f)
                out[count++] = {Rect(x, y, cols[c], rows[r]), Rect(picX, picTop, pw[c] * sx, ph[r] * sy)};
            // Both positions advance even when a cell was skipped. If the centre column has
            // collapsed, picX still passes over its part of the picture, and the right column
            // reads its own edge.
            x += cols[c];
            picX += pw[c] * sx;
        }
        y += rows[r];
        picBottom = picTop;
    }
    return count;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    // Holds everything fillSlices reads, so a new input there must be added here too or draw will
    // go on using old slices. The texture and the flips are left out because they are applied to
    // each item below.
    const SliceSource source{getContentSize(), m_rect, m_originalSize, m_left, m_top, m_right, m_bottom, m_scale9};
    if (!m_slicesKept || !(source == m_keptSource)) {
        m_keptCount = static_cast<uint8_t>(fillSlices(m_kept));
        m_keptSource = source;
        m_slicesKept = true;
    }
    const Slice* slices = m_kept;
    const std::size_t count = m_keptCount;
    if (count == 0) return;
    // What the slices share is read once, not once a slice.
    const char* typeName = getTypeName();
    const int tag = getTag();
    const float globalZ = getGlobalZOrder();
    const Size& size = getContentSize();
    const Color3B& color = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    const int localZ = getLocalZOrder();
    for (std::size_t i = 0; i < count; ++i) {
        const Slice& slice = slices[i];
        DrawItem& item = renderer->addDraw(DrawKind::QUAD, this, globalZ, m_texture.get());
        item.typeName = typeName;
        item.tag = tag;
        item.textureRect = slice.texture;
        Rect local = slice.local;
        // Mirrors the slice's place within the node: at width 100, a slice from 0 to 20 moves to
        // 80 to 100. The flag set on the item below records the flip for the picture inside the
        // slice.
        if (m_flippedX) local.origin.x = size.width - local.getMaxX();
        if (m_flippedY) local.origin.y = size.height - local.getMaxY();
        item.rect = transform.apply(local);
        item.color = color;
        renderer->setOpacity(item, opacity);
        item.localZ = localZ;
        item.flippedX = m_flippedX;
        item.flippedY = m_flippedY;
    }
}

}  // namespace engine
