#include "GameProcess.h"

#include "battle/BattleNodesAhead.h"
#include "battle/ResultPicturesAhead.h"
#include "core/BattleMonsterManager.h"
#include "core/CristalManager.h"
#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/GoldMakeGangWhaManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/PlayData.h"
#include "core/RewardManager.h"
#include "core/TableLoader.h"
#include "guild/GuildBarPicture.h"
#include "guild/GuildStreetPicture.h"
#include "lobby/ChattingPopup.h"
#include "lobby/TownPicture.h"
#include "net/ReplyLedger.h"
#include "net/ReplyPacer.h"
#include "net/ServerHelper.h"
#include "net/TowerRewardRoll.h"
#include "net/ZelOrvelRest.h"
#include "pvp/ArenaScreenPicture.h"
#include "ui/AlarmKindTexts.h"

namespace {

template <typename Manager>
void endTable(Manager*& instance) {
    Manager* table = instance;
    instance = nullptr;
    if (table) table->release();
}

}  // namespace

void GameProcess::end() {
    // The publisher platform's facade and client: no ban asked, no verification in flight.
    ServerHelper::destroyInstance();
    Orvel::ZelOrvelRest::destroyInstance();
    // A runner that gave up leaves its bodies to the next runner of its code, in this process only.
    ReplyLedger::forgetLeftBodies();
    // Replies waiting for their turn belong to this process.
    ReplyPacer::drop();
    TowerRewardRoll::settle(TowerRewardRoll::Report::Battle);
    TowerRewardRoll::settle(TowerRewardRoll::Report::Sweep);
    endTable(BattleMonsterManager::pMonsterManagerInstance_);
    endTable(CristalManager::pCristalManagerInstance_);
    endTable(RewardManager::pRewardManagerInstance_);
    endTable(GoldMakeLevelManager::pGoldMakeLevelManagerInstance_);
    endTable(GoldMakeGangWhaManager::pGoldMakeGangWhaManagerInstance_);
    endTable(DailyRewardManager::pDailyRewardManagerInstance_);
    TableLoader::dropPrepared();
    PlayData::forget();
    BattleNodesAhead::reset();
    ResultPicturesAhead::reset();
    TownPicture::dropAhead();
    ChattingPopup::dropAhead();
    GuildStreetPicture::dropAhead();
    GuildBarPicture::dropAhead();
    ArenaScreenPicture::dropAhead();
    // The banners' texts were read from this process's text table.
    AlarmKindTexts::forget();
    GameManager::destroyInstance();
}
