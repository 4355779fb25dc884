/*
 * Keeps the fill in the node's own colour and opacity, so no separate colour field exists. The
 * shorter init overloads pass through to the one taking a colour and a size, and draw queues one
 * quad from the values in force at that moment.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return createNode<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) { return createNode<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createNode<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    // A width or height of zero or less queues no quad.
    if (size.width <= 0.f || size.height <= 0.f) return;
    DrawItem& item = renderer->addDraw(DrawKind::QUAD, this, getGlobalZOrder());
    item.typeName = getTypeName();
    item.tag = getTag();
    item.rect = transform.apply(Rect(Vec2(), size));
    item.color = getDisplayedColor();
    renderer->setOpacity(item, getDisplayedOpacity());
    item.localZ = getLocalZOrder();
}

}  // namespace engine
