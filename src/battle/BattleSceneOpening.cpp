// The battle's first frame: the HUD's start cover and the fade both stand fully opaque over
// the field, so that frame draws the cover alone; the field's first whole draw comes with the
// next frame, when the covers begin to clear. Nothing but the drawing waits: the build, the
// tick and every value are those of the frame the battle opens on.
#include "battle/BattleScene.h"
#include "battle/SkillButtonPopup.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace {

bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.getMinX() <= inner.getMinX() && outer.getMaxX() >= inner.getMaxX() &&
           outer.getMinY() <= inner.getMinY() && outer.getMaxY() >= inner.getMaxY();
}

}  // namespace

void BattleScene::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) {
    const bool opening = !openingDrawn;
    openingDrawn = true;
    if (opening && drawOpeningCover(renderer, parentTransform)) return;
    engine::Layer::visit(renderer, parentTransform);
}

// Only while the cover hides all of the screen: a wide window it does not reach, a cover already
// clearing or a HUD that is not there draw the whole battle.
bool BattleScene::drawOpeningCover(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) {
    auto* hud = dynamic_cast<SkillButtonPopup*>(hudlayer);
    if (!hud || !hud->isVisible() || hud->getParent() != this) return false;
    engine::Sprite* cover = hud->startcover;
    if (!cover || !cover->isVisible() || cover->getParent() != hud || cover->getDisplayedOpacity() != 255) return false;
    const engine::AffineTransform hudWorld = parentTransform.concat(getNodeToParentTransform())
                                                 .concat(hud->getNodeToParentTransform());
    const engine::Rect covered =
        hudWorld.concat(cover->getNodeToParentTransform()).apply(engine::Rect(engine::Vec2(), cover->getContentSize()));
    const engine::Director* director = engine::Director::getInstance();
    if (!holds(covered, engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()))) return false;
    cover->visit(renderer, hudWorld);
    return true;
}
