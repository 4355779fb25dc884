/*
 * Decides whether a cover picture hides the whole scene, and if so draws that picture alone while
 * still walking the visible nodes for their order. Every check comes before the draw, so a false
 * answer means nothing was drawn and the caller still has the whole scene to draw.
 */
#include "battle/OpeningCover.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace {

// What the frame's draw would have put in draw order, the visible nodes' children.
void sortVisible(engine::Node* node) {
    // A hidden node is skipped with everything under it.
    for (engine::Node* child : node->getChildren())
        if (child->isVisible()) sortVisible(child);
}

// Equal edges count as held, so a cover exactly as large as the screen passes.
bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.getMinX() <= inner.getMinX() && outer.getMaxX() >= inner.getMaxX() &&
           outer.getMinY() <= inner.getMinY() && outer.getMaxY() >= inner.getMaxY();
}

}  // namespace

bool OpeningCover::drawAlone(engine::Renderer* renderer, engine::Node* scene, const engine::AffineTransform& parentTransform,
                             engine::Node* layer, engine::Sprite* cover) {
    if (!layer || !layer->isVisible() || layer->getParent() != scene) return false;
    // Even at opacity 254 the scene would show through, so only 255 will do.
    if (!cover || !cover->isVisible() || cover->getParent() != layer || cover->getDisplayedOpacity() != 255) return false;
    const engine::AffineTransform layerWorld =
        parentTransform.concat(scene->getNodeToParentTransform()).concat(layer->getNodeToParentTransform());
    const engine::Rect covered =
        layerWorld.concat(cover->getNodeToParentTransform()).apply(engine::Rect(engine::Vec2(), cover->getContentSize()));
    const engine::Director* director = engine::Director::getInstance();
    if (!holds(covered, engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()))) return false;
    // The cover gets its parent's transform here; its own was added above only to measure it.
    cover->visit(renderer, layerWorld);
    sortVisible(scene);
    return true;
}
