/*
 * Gives the shared hub its raid behaviour: the main button opens the grade picker or, in the
 * cross-server town, sends the start request 145, whose granted answer leads straight into the
 * battle.
 */
#include "contents/DragonPopup.h"

#include "battle/BattleScene.h"
#include "contents/DragonChoosePopup.h"
#include "core/GameManager.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "net/ServerWait.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kWorldRaidStart = 145;

}  // namespace

const HubTwin DragonPopup::kTwin = {
    "DragonPopup", CONTENTS_DRAGON_RAID, 6, 0, true,
    "Popup/dragonpopup.png", "Popup/worldraidpopup.png",
    "globalstr524", "globalstr2063",
    "globalstr525", "globalstr2065",
    "globalstr1562", "globalstr2064",
    4, 7, 9, 24.f, 190.f, false,
};

DragonPopup* DragonPopup::create() { return engine::createNode<DragonPopup>(); }

std::string DragonPopup::bestText() {
    return GameManager::getInstance()->insert_separator(std::to_string(bestRecord), ',', 3);
}

void DragonPopup::enter() {
    if (crossServerRaid()) {
        startRequest(kWorldRaidStart);
        return;
    }
    if (DragonChoosePopup* picker = DragonChoosePopup::create()) {
        picker->setAnchorPoint(engine::Vec2(0.f, 0.f));
        picker->setPosition(engine::Vec2(0.f, 0.f));
        addChild(picker, 99999);
    }
}

// The hub's tick calls this before it handles the shared answers; until request 145 is done it
// changes nothing.
void DragonPopup::ownAnswers() {
    if (!ScreenRequests::isDone(kWorldRaidStart)) return;
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict != 1) {
        showRefusal(verdict, true);
        return;
    }
    GameManager* manager = GameManager::getInstance();
    // Title and grade 100 are stored first, since the call that starts the battle passes on just
    // the battle type.
    manager->selectedName = kWorldTitle;
    manager->guildSelectIndex = kWorldGrade;
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_DRAGONRAID);
}
