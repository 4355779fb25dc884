// The battle's first frame: the HUD's start cover and the fade both stand fully opaque over
// the field, so that frame draws the cover alone (and puts the field in draw order); the field's
// first whole draw comes with the next frame, when the covers begin to clear. Nothing but the
// drawing waits: the build, the tick and every value are those of the frame the battle opens on.
#include "battle/BattleScene.h"
#include "battle/OpeningCover.h"
#include "battle/SkillButtonPopup.h"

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
    return hud && OpeningCover::drawAlone(renderer, this, parentTransform, hud, hud->startcover);
}
