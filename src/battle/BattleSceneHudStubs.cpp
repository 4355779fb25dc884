// The battle's HUD (SkillButtonPopup) is built by its own unit; until it exists a battle goes on
// without one, as it does when the HUD cannot be built.
#include "battle/BattleScene.h"

engine::Node* BattleScene::createSkillButtonPopup() { return nullptr; }
void BattleScene::settingHudTimer(engine::Node*, int) {}
