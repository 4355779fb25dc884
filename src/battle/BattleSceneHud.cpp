// The battle's HUD: made with the battle, and given a clock when the enemy's monster row has one.
#include "battle/BattleScene.h"
#include "battle/SkillButtonPopup.h"

engine::Node* BattleScene::createSkillButtonPopup() { return SkillButtonPopup::create(); }

void BattleScene::settingHudTimer(engine::Node* hud, int seconds) {
    if (auto* popup = dynamic_cast<SkillButtonPopup*>(hud)) popup->SettingTimer(seconds);
}
