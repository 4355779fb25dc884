/*
 * Shows a percentage as a cut-out of a held sprite's picture. The setters clamp their input,
 * getBarRect turns percentage, midpoint and change rate into a rectangle in node space, and draw
 * maps that rectangle back onto the sprite's texture rect. The content size taken over in
 * setSprite is the scale for both steps.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/base/CreateNode.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
uint8_t mix(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }
float unit(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createNode<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

// The sprite's size is read here only, so a sprite resized later has to be set again for this node
// to follow.
void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN counts as nothing shown.
    m_percentage = percentage > 0.f ? std::min(percentage, 100.f) : 0.f;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { m_midpoint = Vec2(unit(midpoint.x), unit(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { m_barChangeRate = Vec2(unit(rate.x), unit(rate.y)); }

Rect ProgressTimer::getBarRect() const {
    const Size& size = getContentSize();
    const float alpha = m_percentage / 100.f;
    // With mid 0.25, rate 1, alpha 0.4 and length 200, share is 0.4, start 30 and extent 80: 20 of
    // the 50 units below the midpoint show and 60 of the 150 above it.
    auto span = [alpha](float mid, float rate, float length, float& start, float& extent) {
        float share = (1.f - rate) + rate * alpha;
        start = (mid - share * mid) * length;
        extent = share * length;
    };
    float x, w, y, h;
    span(m_midpoint.x, m_barChangeRate.x, size.width, x, w);
    span(m_midpoint.y, m_barChangeRate.y, size.height, y, h);
    if (w <= 0.f || h <= 0.f) return Rect();
    return Rect(x, y, w, h);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform) {
    // A change rate of 0 on both axes keeps the bar rectangle whole even at 0 percent, so the
    // percentage is tested by itself.
    if (!m_sprite || m_percentage <= 0.f) return;
    const Size& size = getContentSize();
    Rect local = m_type == Type::BAR ? getBarRect() : Rect(Vec2(), size);
    if (local.size.empty()) return;
    DrawItem& item = renderer->addDraw(DrawKind::QUAD, this, getGlobalZOrder(), m_sprite->getTexture());
    item.typeName = getTypeName();
    item.tag = getTag();
    const Rect& full = m_sprite->getTextureRect();
    Rect part = full;
    if (m_type == Type::BAR && !size.empty()) {
        // The picture's rows count from the top.
        float fx = full.size.width / size.width, fy = full.size.height / size.height;
        // Node y grows upwards, so the top edge is measured from size.height. A bar filling the
        // lowest 25 of 100 units starts 75 percent down the texture rect.
        part = Rect(full.origin.x + local.origin.x * fx, full.origin.y + (size.height - local.getMaxY()) * fy,
                    local.size.width * fx, local.size.height * fy);
    }
    item.textureRect = part;
    item.rect = transform.apply(local);
    const Color3B& own = getDisplayedColor();
    const Color3B& pic = m_sprite->getColor();
    item.color = Color3B(mix(own.r, pic.r), mix(own.g, pic.g), mix(own.b, pic.b));
    renderer->setOpacity(item, mix(getDisplayedOpacity(), m_sprite->getOpacity()));
    item.localZ = getLocalZOrder();
    item.flippedX = m_sprite->isFlippedX();
    item.flippedY = m_sprite->isFlippedY();
}

}  // namespace engine
