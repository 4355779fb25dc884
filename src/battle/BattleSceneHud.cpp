// The battle's HUD: made over the set-up's parts, and given a clock when the enemy's monster row
// has one.
#include "battle/BattleScene.h"
#include "battle/SkillButtonPopup.h"
#include "core/ObjBattleMonsterInfo.h"

bool BattleScene::buildHudPart() {
    auto* hud = static_cast<SkillButtonPopup*>(hudbuilding.get());
    if (!hud) {
        hudbuilding = SkillButtonPopup::createInParts();
        return static_cast<bool>(hudbuilding);
    }
    if (hud->initNextPart()) return true;
    hud->setAnchorPoint(engine::Vec2(0.f, 0.f));
    hud->setPosition(0.f, 0.f);
    addChild(hud, 11999999);
    hudlayer = hud;
    if (monsterinfo && monsterinfo->nTimer >= 1) hud->SettingTimer(monsterinfo->nTimer);
    hudbuilding = nullptr;
    return false;
}
