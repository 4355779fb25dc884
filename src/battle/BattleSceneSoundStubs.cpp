// The battle's music and effect sounds belong to the game's Sound accessor; until it exists the
// battle plays nothing. The Sound unit's arrival replaces these two turns.
#include "battle/BattleScene.h"

void BattleScene::playBattleMusic() {}
void BattleScene::playEffectSound(const char*) {}
