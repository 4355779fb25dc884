/*
 * Shows one scene at a time and lays a window-sized quad over it, whose opacity peaks at the
 * midpoint, where the drawn scene switches.
 */
#include "engine/director/TransitionFade.h"

#include <cmath>

#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) { return create(duration, scene, Color3B::BLACK); }

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createNode<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    // The base refuses a null scene, and the colour is stored only once it has accepted.
    if (!TransitionScene::init(duration, scene)) return false;
    m_color = color;
    return true;
}

void TransitionFade::drawScenes(Renderer* renderer, float progress) {
    bool firstHalf = progress < 0.5f;
    drawScene(firstHalf ? getOutScene() : getInScene(), renderer);
    // The cover is opaque at the middle and clear at both ends.
    float cover = firstHalf ? progress * 2.f : (1.f - progress) * 2.f;
    DrawItem& item = renderer->addDraw(DrawKind::QUAD, this, 0.f);
    item.typeName = getTypeName();
    item.tag = getTag();
    item.rect = Rect(Vec2(), Director::getInstance()->getWinSize());
    item.color = m_color;
    // Progress 0.25 gives a cover of 0.5, so 127.5 rounds to 128; progress 0.5 gives the full 255.
    item.opacity = static_cast<uint8_t>(std::lround(cover * 255.f));
}

}  // namespace engine
