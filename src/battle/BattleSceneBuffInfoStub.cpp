// The buff information panel (IngameSpecialInformationPopup) is built by the HUD's unit; until it
// exists an icon touch hands its id over and opens nothing, as when the panel cannot be built.
#include "battle/BattleScene.h"

engine::Node* BattleScene::createBuffInfoPopup() { return nullptr; }
