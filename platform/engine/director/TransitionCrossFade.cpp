/*
 * Draws the new scene at full strength, then the old one over it at a falling alpha; at progress
 * 0.25 the old scene is drawn with alpha 0.75.
 */
#include "engine/director/TransitionCrossFade.h"

#include "engine/base/CreateNode.h"
#include "engine/render/Renderer.h"

namespace engine {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    return createNode<TransitionCrossFade>(duration, scene);
}

void TransitionCrossFade::drawScenes(Renderer* renderer, float progress) {
    drawScene(getInScene(), renderer);
    if (progress < 1.f && getOutScene()) {
        renderer->pushAlpha(1.f - progress);
        drawScene(getOutScene(), renderer);
        renderer->popAlpha();
    }
}

}  // namespace engine
