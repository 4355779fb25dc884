// Empty turns of the combat rules that the tick and the set-up already call. The combat rules
// replace this unit with their own; until then a battle stands set up and does not fight.
#include "battle/BattleScene.h"

bool BattleScene::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void BattleScene::onTouchMoved(engine::Touch*, engine::Event*) {}
void BattleScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void BattleScene::buffdelayFunction() {}
void BattleScene::charbuffFunction() {}
void BattleScene::passivedamageFunction() {}
void BattleScene::activepassiveFunction() {}
void BattleScene::activepassiveFunction2() {}
void BattleScene::activeFunction() {}
void BattleScene::activeeffectFuction() {}
void BattleScene::activeFunction2() {}
void BattleScene::activeeffectFuction2() {}
void BattleScene::hostilepassiveskillFunctionLoof(int) {}
