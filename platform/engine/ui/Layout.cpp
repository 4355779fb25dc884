/*
 * Draws a background, lays children out in a row or column and can clip them. Changes to the
 * children, the size or the layout type only set m_layoutDirty; the next visit of a visible layout
 * does the placing, before anything is drawn. The background picture is a child too, but it is
 * kept out of the layout and stretched to the full size.
 */
#include "engine/ui/Layout.h"

#include "engine/base/CreateNode.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceHooks.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

namespace {
uint8_t mid(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b) / 2); }
// Scales one 0 to 255 value by another: 255 leaves it unchanged, and 128 with 128 gives 16384 /
// 255 = 64.
uint8_t mix(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }
constexpr int kBackgroundZ = -100;
}  // namespace

Layout* Layout::create() { return createNode<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    // Containers are placed by their bottom left corner.
    setAnchorPoint(Vec2(0, 0));
    ignoreContentAdaptWithSize(false);
    return true;
}

bool Layout::isOwnPart(const Node* child) const { return child == m_backgroundImage; }

void Layout::setLayoutType(Type type) {
    m_layoutType = type;
    m_layoutDirty = true;
}

void Layout::addOwnPart(Node* part, int localZOrder) {
    // While the flag is set, adding a child by z-order or tag does not ask for a new layout, as
    // the part takes no place in it.
    m_addingOwnPart = true;
    Widget::addChild(part, localZOrder);
    m_addingOwnPart = false;
}

void Layout::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void Layout::addChild(Node* child, int localZOrder) {
    Widget::addChild(child, localZOrder);
    if (!m_addingOwnPart) m_layoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, int tag) {
    Widget::addChild(child, localZOrder, tag);
    if (!m_addingOwnPart) m_layoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
    Widget::addChild(child, localZOrder, name);
    m_layoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup) {
    // The owner may remove the background picture like any other child; the pointer must go first
    // so that no later call uses a removed node.
    if (child && child == m_backgroundImage) m_backgroundImage = nullptr;
    Widget::removeChild(child, cleanup);
    m_layoutDirty = true;
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    if (file.empty()) return;
    Scale9Sprite* image = type == TextureResType::PLIST ? Scale9Sprite::createWithSpriteFrameName(file)
                                                        : Scale9Sprite::create(file);
    // The old picture is removed only once the new one has loaded, so a failed load leaves the
    // background as it was.
    if (!image) return;
    removeBackGroundImage();
    m_backgroundImage = image;
    image->setScale9Enabled(m_backgroundScale9);
    addOwnPart(image, kBackgroundZ + 1);
    onSizeChanged();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    m_backgroundScale9 = enabled;
    if (m_backgroundImage) m_backgroundImage->setScale9Enabled(enabled);
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
    // Unlike the nine-slice flag, the insets are not remembered: set them after the picture, and
    // again after changing it.
    if (m_backgroundImage) m_backgroundImage->setCapInsets(capInsets);
}

void Layout::removeBackGroundImage() {
    if (!m_backgroundImage) return;
    Scale9Sprite* image = m_backgroundImage;
    m_backgroundImage = nullptr;
    Widget::removeChild(image, true);
}

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    const Size& size = getContentSize();
    if (m_backgroundImage) {
        m_backgroundImage->setPreferredSize(size);
        m_backgroundImage->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
    }
    m_layoutDirty = true;
}

void Layout::forceDoLayout() {
    m_layoutDirty = true;
    doLayout();
}

void Layout::doLayout() {
    if (!m_layoutDirty) return;
    // Cleared even for ABSOLUTE, which moves nothing; setLayoutType sets it again when the type
    // changes.
    m_layoutDirty = false;
    if (m_layoutType == Type::ABSOLUTE) return;
    const Size& size = getContentSize();
    // The cursor is the next free edge: it moves down from the top for VERTICAL, and right from 0
    // for HORIZONTAL.
    float cursor = m_layoutType == Type::VERTICAL ? size.height : 0.f;
    for (Node* child : getChildren()) {
        if (isOwnPart(child)) continue;
        // Visibility is not checked, so a hidden child still takes up its room.
        Size s(child->getContentSize().width * child->getScaleX(), child->getContentSize().height * child->getScaleY());
        const Vec2& a = child->getAnchorPoint();
        if (m_layoutType == Type::VERTICAL) {
            // The anchor is worked in so that the child's top edge meets the cursor. In a height
            // of 100, a child 40 high with anchor y 0.5 goes to y = 100 - 20 = 80, covers 60 to
            // 100, and leaves the cursor at 60.
            child->setPosition(Vec2(a.x * s.width, cursor - (1.f - a.y) * s.height));
            cursor -= s.height;
        } else {
            child->setPosition(Vec2(cursor + a.x * s.width, size.height - (1.f - a.y) * s.height));
            cursor += s.width;
        }
    }
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // A hidden layout stays dirty and is laid out when it is next shown.
    if (!isVisible()) return;
    doLayout();
    if (!m_clipping) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // The clip rectangle is in world coordinates, while Widget::visit still gets the parent's
    // transform. Begin and end use the same global z-order and must stay paired around the visit.
    m_clip.begin(renderer, getGlobalZOrder(), world.apply(Rect(Vec2(), getContentSize())));
    Widget::visit(renderer, parentTransform);
    m_clip.end(renderer, getGlobalZOrder());
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    if (m_colorType == BackGroundColorType::NONE || size.empty()) return;
    DrawItem& item = renderer->addDraw(DrawKind::QUAD, this, getGlobalZOrder());
    item.typeName = getTypeName();
    item.tag = getTag();
    item.rect = transform.apply(Rect(Vec2(), size));
    // A gradient is drawn as one flat quad in the average of its two colours, so 0 and 255 give
    // 127.
    Color3B base = m_colorType == BackGroundColorType::SOLID
                       ? m_color
                       : Color3B(mid(m_gradientStart.r, m_gradientEnd.r), mid(m_gradientStart.g, m_gradientEnd.g),
                                 mid(m_gradientStart.b, m_gradientEnd.b));
    const Color3B& shown = getDisplayedColor();
    item.color = Color3B(mix(base.r, shown.r), mix(base.g, shown.g), mix(base.b, shown.b));
    renderer->setOpacity(item, mix(m_colorOpacity, getDisplayedOpacity()));
    item.localZ = getLocalZOrder();
}

}  // namespace engine::ui
